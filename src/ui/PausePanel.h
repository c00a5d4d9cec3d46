// The pause panel: the match stands still behind it, and it offers to resume, restart, change the
// settings or leave for the menu. The pause or back control resumes (the match's hud answers them,
// as it does without a panel, so a replay resumes where the player did); the special control opens
// the settings. Its buttons wait while it fades in or out.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "ui/InputHints.h"
#include "ui/MenuList.h"
#include "ui/ObjectiveList.h"
#include "ui/SettingsPanel.h"

namespace Kel {

class PausePanel : public Engine::Behaviour {
public:
    static constexpr float FADE_IN = 0.35f;
    static constexpr float FADE_OUT = 0.25f;

    static PausePanel& Create(Engine::Node& parent);

    // The match has paused: the panel comes up.
    void Show();
    // The panel fades out.
    void Hide();
    // The match resumes at the next tick (and the panel goes).
    void Resume();
    void Restart();
    void Exit();
    void ShowSettings();

    bool IsDisplayed() const { return displayed_; }
    // How much of the panel shows, through its fades: 0 hidden, 1 fully shown.
    float Visibility() const;
    bool InputsLocked() const { return inputsLocked_; }
    const MenuList& Buttons() const { return list_; }
    SettingsPanel& Settings() { return *settings_; }
    bool ShowsSettings() const { return settings_->IsOpen(); }
    const ObjectiveList& Objectives() const { return *objectives_; }
    bool ShowsObjectives() const { return objectivesPanel_->IsActiveSelf(); }

protected:
    void Update() override;

private:
    Engine::Node* root_ = nullptr;
    MenuList list_;
    SettingsPanel* settings_ = nullptr;
    // Beside the buttons: the level's targets, shown only when it has some.
    Engine::Node* objectivesPanel_ = nullptr;
    std::optional<ObjectiveList> objectives_;
    bool displayed_ = false;
    bool inputsLocked_ = true;
    std::int64_t shownAt_ = -1;
};

}  // namespace Kel
