// One rule row of the versus lobby's mode page: its name, the values it offers (texts shown, each
// a text key or a plain number; numbers stored), the one chosen, and whether it may be changed now
// (an inactive row is drawn faint and ignores input). Stepping past an end wraps around.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "i18n/UILocalizedText.h"
#include "support/Event.h"

namespace Kel {

class VersusSettingsWidget : public Engine::Button {
public:
    static constexpr Vec2 SIZE{940.0f, 58.0f};
    static constexpr float INACTIVE_ALPHA = 0.15f;

    using Name = UILocalizedText::Argument;

    // A row on a new child of `parent`, `y` from the middle; names and rawValues pair up.
    static VersusSettingsWidget& Create(Engine::Node& parent, const std::string& name,
                                        const std::string& labelKey, std::vector<Name> names,
                                        std::vector<int> rawValues, float y);

    std::vector<Name> names;
    std::vector<int> rawValues;
    int selected = 0;
    bool loop = true;

    int Value() const { return rawValues[static_cast<std::size_t>(selected)]; }
    // The value's row (-1 when it offers no such value).
    int IndexOf(int value) const;
    // Takes that value; logs "Missing value [value] for {row}" when it offers none.
    void SetValue(int value);
    // One value on or back (wrapping); nothing while inactive.
    void Step(int direction);

    bool Active() const { return active_; }
    void SetActive(bool active);
    void SetLit(bool lit);

    Event<VersusSettingsWidget&> OnHover;
    Event<VersusSettingsWidget&> OnValueChanged;

    void OnPointerClick() override { Step(1); }

protected:
    void LateUpdate() override;

private:
    void Show();

    bool active_ = true;
    bool wasHovered_ = false;
    Engine::UIImage* back_ = nullptr;
    Engine::CanvasGroup* group_ = nullptr;
    UILocalizedText* value_ = nullptr;
};

}  // namespace Kel
