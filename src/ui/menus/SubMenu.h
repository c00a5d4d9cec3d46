// A page that a button of the menu's page row opens: a panel in the middle of the screen with its
// own controls. Back closes it (raising OnExit) and the page row comes back.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "i18n/UILocalizedText.h"
#include "support/Event.h"
#include "ui/InputHints.h"
#include "ui/MenuList.h"
#include "ui/Theme.h"

namespace Kel {

class SubMenu : public Engine::Behaviour {
public:
    static constexpr float SHOW_SECONDS = 0.25f;
    static constexpr Vec2 PANEL_SIZE{1240.0f, 760.0f};

    // The button of the sub-menu selected when the menu reopens it (-1: the first).
    int resumeIndex = -1;
    Event<> OnExit;

    void Open();
    void Close();
    bool IsOpen() const { return open_; }
    const MenuList& Buttons() const { return list_; }
    const UILocalizedText& Heading() const { return *heading_; }

    // One tick of the player's input while the page is open and nothing covers it.
    virtual void HandleInput();

protected:
    // Builds the panel with its heading on this behaviour's node; children go on the body.
    Engine::Node& Build(const std::string& headingKey, Vec2 size = PANEL_SIZE,
                        Vec2 position = {0, -60});
    virtual void OnOpen() {}
    ThemeButton& AddButton(Engine::Node& body, const std::string& name, const std::string& key,
                           Vec2 position, Vec2 size = Theme::BUTTON_SIZE);

    MenuList list_;
    InputHints* hints_ = nullptr;

private:
    UILocalizedText* heading_ = nullptr;
    bool open_ = false;
    std::int64_t openedAt_ = -1;
};

}  // namespace Kel
