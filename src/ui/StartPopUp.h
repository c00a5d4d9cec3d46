// The start pop-up: the match's title, what it asks of the player and the level's targets, shown
// before the boards
// start. Its ready button appears once the first board is ready; pressing it (or the action
// control, or touching the screen) closes the pop-up and starts the match.
#pragma once

#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "i18n/UILocalizedText.h"
#include "orchestration/GameMode.h"
#include "ui/ObjectiveList.h"
#include "ui/ThemeButton.h"

namespace Kel {

class GameSettings;

class StartPopUp : public Engine::Behaviour {
public:
    static constexpr float SHOW_DELAY = 0.25f;
    static constexpr float SHOW_MOVE = 0.5f;
    static constexpr float SHOW_FADE = 0.75f;
    static constexpr float HIDE_DELAY = 0.075f;
    static constexpr float HIDE_FADE = 0.42f;
    static constexpr float HIDE_MOVE = 0.25f;
    // Canvas units below its place that the pop-up comes from, and above it that it goes to.
    static constexpr float TRAVEL = 1500.0f;

    static StartPopUp& Create(Engine::Node& parent);

    // `closed` runs once, when the pop-up has gone.
    void Show(GameMode mode, const GameSettings& settings, std::function<void()> closed);
    // As the ready button: only once shown and with the first board ready.
    void HideAndStart();

    bool IsShown() const { return shown_; }
    bool IsReadyShown() const;
    const UILocalizedText& Title() const { return *title_; }
    const UILocalizedText& Instruction() const { return *instruction_; }
    const ObjectiveList& Objectives() const { return *objectives_; }

    // The text keys of a mode's title and instruction.
    static std::string TitleKey(GameMode mode, const GameSettings& settings);
    static std::string InstructionKey(GameMode mode, const GameSettings& settings);

protected:
    void Update() override;

private:
    static bool FirstBoardReady();

    Engine::Node* panel_ = nullptr;
    UILocalizedText* title_ = nullptr;
    UILocalizedText* instruction_ = nullptr;
    std::optional<ObjectiveList> objectives_;
    ThemeButton* ready_ = nullptr;
    std::function<void()> closed_;
    bool shown_ = false;
    // The show animation has ended.
    bool visible_ = false;
    bool closing_ = false;
};

}  // namespace Kel
