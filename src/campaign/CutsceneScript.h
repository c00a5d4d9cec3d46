// The cutscene player: a short run of illustrated captions over a dark screen. On a wide screen
// the pictures build up side by side in three slots; on a phone held upright each one takes the
// middle of the screen and leaves before the next. The special input, the skip button or Skip()
// ends it at once; either way its callback runs as the pictures fade out (it usually loads the
// next scene). One plays at a time: a cutscene asked for meanwhile waits its turn, so that every
// callback runs, in the order the cutscenes were asked for.
#pragma once

#include <deque>
#include <functional>
#include <span>

#include "campaign/CutscenePictures.h"
#include "campaign/CutsceneStep.h"
#include "engine/Behaviour.h"
#include "engine/Sequence.h"
#include "engine/StaticInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace Kel {

class CutsceneScript : public Engine::Behaviour, public Engine::StaticInstance<CutsceneScript> {
public:
    // Above the match panels, below the loading screen.
    static constexpr int SORTING_ORDER = 660;
    static constexpr int SLOTS = 3;
    static constexpr float FADE_IN = 0.35f;
    static constexpr float IMAGE_FADE = 0.5f;
    static constexpr float IMAGE_GROW = 0.35f;
    static constexpr float CAPTION_FADE = 0.25f;
    static constexpr float STEP_GAP = 0.1f;
    static constexpr float FADE_OUT = 2.0f;

    // The cutscenes and pictures outlive the player; phone: the upright arrangement.
    CutsceneScript(const Cutscenes& cutscenes, CutscenePictures& pictures, bool phone)
        : cutscenes_(cutscenes), pictures_(pictures), phone_(phone) {}

    // Builds the screen, hidden; call once, right after adding the player to its node.
    void Build();

    void PlayStartCutscene(std::function<void()> ended);
    void PlayEndCutscene(std::function<void()> ended);
    // Ends the cutscene playing at once: its pictures fade out and its callback runs (and the
    // next one waiting starts).
    void Skip();

    // Adds a player to a scene's root, for the running game's cutscenes and pictures, on a phone
    // when the screen stands upright; nothing in a run without them (which draws nothing).
    static void AddTo(Engine::Node& root);

    // The same through the scene's player; without one the error is logged and `ended` runs at
    // once, so the game goes on.
    static void PlayStart(std::function<void()> ended);
    static void PlayEnd(std::function<void()> ended);

    // From Play until the steps are over or skipped.
    bool IsPlaying() const { return playing_; }
    // The step shown, from 0; -1 before the first.
    int StepIndex() const { return stepIndex_; }
    // The slot of the step shown (1 before the first).
    int StepSlot() const { return stepSlot_; }
    // The picture slots 1 to SLOTS and the caption.
    const Engine::UIImage& Slot(int slot) const {
        return *slots_[static_cast<std::size_t>(slot - 1)];
    }
    const Engine::UIText& Caption() const { return *caption_; }
    Engine::Button& SkipButton() const { return *skipButton_; }
    // The slot a step shows in on this screen.
    int SlotOf(const CutsceneStep& step) const;

protected:
    void Update() override;

private:
    struct Request {
        std::span<const CutsceneStep> steps;
        std::function<void()> ended;
    };

    void Play(std::span<const CutsceneStep> steps, std::function<void()> ended);
    void PlayNow(std::span<const CutsceneStep> steps, std::function<void()> ended);
    void Begin(const CutsceneStep& step, int index);
    void Finish();

    const Cutscenes& cutscenes_;
    CutscenePictures& pictures_;
    bool phone_;

    std::function<void()> callback_;
    std::deque<Request> waiting_;
    bool playing_ = false;
    int stepIndex_ = -1;
    int stepSlot_ = 1;

    Engine::Node* root_ = nullptr;
    Engine::CanvasGroup* canvasGroup_ = nullptr;
    std::array<Engine::UIImage*, SLOTS> slots_{};
    Engine::UIText* caption_ = nullptr;
    Engine::Button* skipButton_ = nullptr;
    Engine::Sequence sequence_;
    Engine::Sequence fadeOut_;
};

}  // namespace Kel
