// The dialogue player: portraits slide in from the left and the right of the screen, and the
// speaker's line shows in a bubble with its name, one line at a time. The action or back input
// goes on to the next line, the special input skips the rest; when the dialogue ends its
// callback runs (the level loads, or the campaign goes on). One plays at a time: a dialogue
// asked for meanwhile waits its turn, so that every callback runs, in the order asked for.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "campaign/CharacterPortraits.h"
#include "campaign/Dialog.h"
#include "engine/Behaviour.h"
#include "engine/Sequence.h"
#include "engine/StaticInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace Kel {

// The parts of one of the player's two arrangements: on a phone held upright, or on a wide screen.
struct DialogLayout {
    Engine::Node* root = nullptr;
    Engine::CanvasGroup* bubbleCanvasGroup = nullptr;
    Engine::UIImage* characterLeft = nullptr;
    Engine::UIImage* spotLeft = nullptr;
    Engine::UIImage* characterRight = nullptr;
    Engine::UIImage* spotRight = nullptr;
    Engine::Node* bubble = nullptr;
    Engine::Node* bubbleShadow = nullptr;
    Engine::UIImage* characterNameBackground = nullptr;
    Engine::UIText* characterName = nullptr;
    Engine::UIText* dialogText = nullptr;
};

class DialogScript : public Engine::Behaviour, public Engine::StaticInstance<DialogScript> {
public:
    // Above the match panels (whose next plays a level's ending dialogue), below the loading
    // screen.
    static constexpr int SORTING_ORDER = 650;
    static constexpr float FADE = 0.5f;
    static constexpr float SLIDE = 0.15f;
    static constexpr float SLIDE_DISTANCE = 960.0f;
    static constexpr float OFF_SCREEN = 1920.0f;
    static constexpr float PUNCH = 75.0f;
    static constexpr float PUNCH_DURATION = 0.35f;
    // Past the last line: a skip jumps here.
    static constexpr int SKIPPED = 9999;

    // portraits: where the characters' pictures come from; phone: the upright arrangement.
    DialogScript(CharacterPortraits& portraits, bool phone)
        : portraits_(portraits), phone_(phone) {}

    // Builds both arrangements and takes this screen's; call once, right after adding the
    // player to its node.
    void Build();

    // Plays the dialogue and calls `ended` once it has ended (after those already playing or
    // waiting). Without a player in the scene, `ended` runs at once (see Play). The dialogue
    // outlives its playing.
    void PlayDialog(const Dialog& dialog, std::function<void()> ended);
    // The same through the scene's player, or at once with the error logged when it has none.
    static void Play(const Dialog& dialog, std::function<void()> ended);

    void NextLine();
    void SkipDialog();

    bool IsPlaying() const { return dialog_ != nullptr; }
    bool CanGoNext() const { return canGoNext_; }
    // A fade, a slide or a line's bubble is under way.
    bool IsAnimating() const { return sequence_.IsActive(); }
    int LineIndex() const { return lineIndex_; }
    const Character* ShownLeft() const { return previousLeft_; }
    const Character* ShownRight() const { return previousRight_; }
    const DialogLayout& Layout() const { return layout_; }
    Engine::Button& NextButton() const { return *nextButton_; }
    Engine::Button& SkipButton() const { return *skipButton_; }

protected:
    void Update() override;

private:
    struct Request {
        const Dialog* dialog;
        std::function<void()> ended;
    };

    void PlayNow(const Dialog& dialog, std::function<void()> ended);
    DialogLayout BuildLayout(Engine::Node& parent, bool phone);
    void ResetPlayer();
    void Stop();
    // The portrait and spot of a side, and its resting horizontal position.
    Engine::UIImage& Portrait(CharacterSide side) const;
    Engine::UIImage& Spot(CharacterSide side) const;
    float StartX(CharacterSide side) const;
    const Character*& Shown(CharacterSide side);
    void ShowFrame(Engine::UIImage& portrait, const DialogLine& line);
    void FillBubble(const DialogLine& line, bool newSpeaker);

    CharacterPortraits& portraits_;
    bool phone_;

    const Dialog* dialog_ = nullptr;
    std::optional<DialogLine> line_;
    int lineIndex_ = -1;
    bool canGoNext_ = true;
    std::function<void()> callback_;
    std::deque<Request> waiting_;
    const Character* previousLeft_ = nullptr;
    const Character* previousRight_ = nullptr;

    Engine::Node* root_ = nullptr;
    Engine::CanvasGroup* canvasGroup_ = nullptr;
    DialogLayout portrait_;
    DialogLayout landscape_;
    DialogLayout layout_;
    Engine::UIImage* background_ = nullptr;
    Engine::UIImage* gradient_ = nullptr;
    Engine::Node* blackBarTop_ = nullptr;
    Engine::Node* blackBarBot_ = nullptr;
    Engine::Button* nextButton_ = nullptr;
    Engine::Button* skipButton_ = nullptr;
    float leftStartX_ = 0;
    float rightStartX_ = 0;
    Engine::Sequence sequence_;
};

}  // namespace Kel
