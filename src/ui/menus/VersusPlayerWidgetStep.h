// One choice of a lobby panel (its power, its speed, a computer's difficulty): the items it
// offers, the one shown, whether stepping past an end wraps around, and what it shows of the
// item: a picture, a text (looked up when it is a key) and the arrows that step it with the
// pointer.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "i18n/UILocalizedText.h"
#include "match/PowerType.h"
#include "support/Event.h"

namespace Kel {

class Character;
struct DifficultySettings;

struct ItemData {
    using Value =
        std::variant<std::monostate, const Character*, PowerType, int, const DifficultySettings*>;

    std::string name;
    Engine::Sprite image;
    std::string text;
    Value value;
    // The text is a text key.
    bool localizeText = false;
};

class VersusPlayerWidgetStep : public Engine::Behaviour {
public:
    // Builds the row (its label, picture, value and arrows) on this behaviour's node.
    void Build(const std::string& labelKey, float width);

    std::vector<ItemData> items;
    bool loop = false;

    int Index() const { return index_; }
    const ItemData& Item() const { return items[static_cast<std::size_t>(index_)]; }
    const ItemData::Value& Value() const { return Item().value; }
    // Shows that item (clamped to the list).
    void SetIndex(int index);
    // The item holding that value; logs "Missing value [name] for {row}" and keeps the current
    // one when none does.
    void SetValue(const ItemData::Value& value, const std::string& valueName);
    // One item on or back; false at an end that does not wrap.
    bool Step(int direction);

    // Raised by the arrows: -1 or 1.
    Event<int> OnArrow;
    // The row is the panel's current step: it shows its arrows and lights up.
    void SetActive(bool active);

private:
    void Show();

    int index_ = 0;
    Engine::UIImage* back_ = nullptr;
    Engine::UIImage* valueImage_ = nullptr;
    UILocalizedText* valueText_ = nullptr;
    Engine::Node* arrows_ = nullptr;
};

}  // namespace Kel
