// A button of the menus and panels: a bar that lights up while it is the selected one of its
// list, with a localized label. Keys and pads reach it through its list (MenuList), which follows
// the player's menu bindings; the pointer hovers and clicks it through the event system.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "i18n/UILocalizedText.h"
#include "support/Math.h"

namespace Kel {

class ThemeButton : public Engine::Button {
public:
    // Builds the bar and its label on a new child of `parent`.
    static ThemeButton& Create(Engine::Node& parent, const std::string& name,
                               const std::string& key, Vec2 size, Vec2 position,
                               Vec2 anchor = {0.5f, 0.5f});

    void SetSelected(bool selected) { selected_ = selected; }
    bool IsSelectedInList() const { return selected_; }
    UILocalizedText& Label() { return *label_; }
    const UILocalizedText& Label() const { return *label_; }

protected:
    void LateUpdate() override;

private:
    Engine::UIImage* back_ = nullptr;
    Engine::Node* marker_ = nullptr;
    UILocalizedText* label_ = nullptr;
    bool selected_ = false;
};

}  // namespace Kel
