// One participant's panel in the versus lobby. A human or a computer player walks it from its
// character (a tile of the page) to its power, its speed and, for a computer, its difficulty,
// then to ready, one state per press and never faster than one change per INPUT_GUARD. A
// computer's panel is driven by the device of the human it was added for: that human's panel
// lends it its device (WidgetAfter) and listens again once it is empty.
#pragma once

#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/input/InputState.h"
#include "engine/ui/UIImage.h"
#include "i18n/UILocalizedText.h"
#include "orchestration/VersusConfig.h"
#include "players/Player.h"
#include "support/Easing.h"
#include "ui/menus/VersusInput.h"
#include "ui/menus/VersusPlayerWidgetStep.h"
#include "ui/menus/VersusState.h"

namespace Kel {

class CharactersData;
class VersusPanel;
class VersusPortrait;

class VersusPlayerWidget : public Engine::Behaviour {
public:
    static constexpr float INPUT_GUARD = 0.15f;
    static constexpr float POP_SECONDS = 0.35f;
    static constexpr float PUNCH_SECONDS = 0.2f;
    static constexpr float PUNCH = 0.35f;
    static constexpr int MAX_SPEED = 9;
    static constexpr Vec2 SIZE{420.0f, 640.0f};

    // A panel (empty) on a new child of `parent`; index is 1-based.
    static VersusPlayerWidget& Create(Engine::Node& parent, VersusPanel& versus, int index,
                                      Vec2 position);

    // The choices: no power and every kind Power makes, on the first kind and wrapping; speeds
    // 1 to 9 from 1 and the cast's difficulty presets from the second, neither wrapping. Empties
    // the panel.
    void Init(const CharactersData* cast);

    // A human or a computer player on `device` (a computer is driven by it), at its character.
    void SetPlayer(bool isAI, const VersusDevice& device);
    // The device that drives a computer's panel (its human's).
    void SetPlayerDevice(const VersusDevice& device) { device_ = device; }
    void SetState(VersusState state, int direction);
    void NextStep();
    void PreviousStep();
    void OnLeft();
    void OnRight();
    // Holds that tile (null: none), releasing the one held before.
    void SetCharacter(VersusPortrait* portrait);
    // A pointer over a tile (click: pressed on it) of a panel choosing its character.
    void SetCharacterMouse(VersusPortrait& portrait, bool click);
    // The seat as the match plays it: its board at its speed, its power, its character and
    // name, and a computer's difficulty.
    Player CreateGridSettings() const;
    // Takes a stored seat: its device, character, power, speed and difficulty, then Ready.
    void RestoreConfig(const VersusConfig& seat);
    void UpdateInfos();

    // One tick of the panel's device: read every tick, acted on while the panel listens.
    void HandleInput(const Engine::InputState& input);
    const VersusPresses& Presses() const { return presses_; }

    int Index() const { return index_; }
    VersusState State() const { return state_; }
    bool HasHumanPlayer() const { return hasHumanPlayer_; }
    bool HasUsedInputsThisFrame() const;
    bool IsEmpty() const { return state_ == VersusState::Empty; }
    bool IsReady() const { return state_ == VersusState::Ready; }
    bool IsKeyboard() const { return device_.IsKeyboard(); }
    // A panel that lent its device to a chained one which is still there or just acted.
    bool IsNotListeningToInputs() const;
    const VersusDevice& Device() const { return device_; }
    // The record of a human, else the computer's.
    const Player& GetPlayer() const { return hasHumanPlayer_ ? player_ : ai_; }
    const Character* GetCharacter() const { return character_; }
    const DifficultySettings* Difficulty() const { return difficulty_; }

    // The panel that borrows this one's device; null for none.
    VersusPlayerWidget* widgetAfter = nullptr;

private:
    VersusPlayerWidgetStep* StepOf(VersusState state) const;
    void Build();
    void MarkUsed();
    // A change of state within INPUT_GUARD: the next waits.
    bool SteppedJustNow() const;
    void Pop(float from, float to, Ease ease);
    void PunchPortrait(float amount);
    void ShowHints(const Engine::InputState& input);

    VersusPanel* versus_ = nullptr;
    int index_ = 1;
    VersusState state_ = VersusState::Empty;
    VersusDevice device_;
    VersusInput input_;
    VersusPresses presses_;
    bool hasHumanPlayer_ = false;
    Player player_;
    Player ai_;
    VersusPortrait* portrait_ = nullptr;
    const Character* character_ = nullptr;
    PowerType power_ = PowerType::None;
    int speedLevel_ = 1;
    const DifficultySettings* difficulty_ = nullptr;
    float usedAt_ = -1.0f;
    float steppedAt_ = -1.0f;

    Engine::Node* card_ = nullptr;
    Engine::Node* join_ = nullptr;
    UILocalizedText* joinText_ = nullptr;
    std::string joinShown_;
    UILocalizedText* title_ = nullptr;
    Engine::UIText* deviceText_ = nullptr;
    UILocalizedText* wins_ = nullptr;
    Engine::Node* face_ = nullptr;
    Engine::UIImage* faceImage_ = nullptr;
    Engine::UIText* name_ = nullptr;
    Engine::Node* ready_ = nullptr;
    Engine::UIText* hints_ = nullptr;
    VersusPlayerWidgetStep* selectPower_ = nullptr;
    VersusPlayerWidgetStep* selectSpeed_ = nullptr;
    VersusPlayerWidgetStep* selectDifficulty_ = nullptr;
};

}  // namespace Kel
