// Playing a cutscene: one sequence of steps, each a picture growing into its slot with its
// caption, held for the step's delay; the end (or a skip) fades everything out and hands over.
#include "campaign/CutsceneScript.h"

#include <utility>

#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "campaign/DialogText.h"
#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "players/TextLookup.h"
#include "players/UIControls.h"
#include "support/Log.h"

namespace Kel {

namespace {

// Plays one cutscene at a time as a tween sequence and queues any other asked for meanwhile. Build
// makes the nodes once, hidden, and must run before anything plays, because PlayNow writes
// straight to the slots and the caption. Play either queues a request or passes it to PlayNow,
// whose sequence calls Begin at the start of each step. Both its natural end and Skip lead to
// Finish, which fades out, calls the caller back and starts the next request. The flag playing_
// makes sure Finish does its work once per cutscene.
constexpr const char* LOG_CONTEXT = "Cutscene";

constexpr Color BACKDROP = Color::FromRgb(0x0A0E1A);
constexpr Color BUTTON = Color::FromRgb(0x3D5A80);
// A wide screen: three slots in a row above the caption.
constexpr float WIDE_SLOT = 540.0f;
// 60 more than a slot's side, which is the gap left between neighbouring pictures.
constexpr float WIDE_SLOT_STEP = 600.0f;
constexpr float WIDE_SLOT_Y = 70.0f;
constexpr Vec2 WIDE_CAPTION_SIZE{1640.0f, 190.0f};
constexpr float WIDE_CAPTION_Y = -390.0f;
constexpr float WIDE_FONT = 46.0f;
// Upright: one slot across the screen, the caption below it.
constexpr Vec2 PHONE_REFERENCE{1080.0f, 1920.0f};
// Leaves 180 of the 1080 reference units of width free beside the picture.
constexpr float PHONE_SLOT = 900.0f;
constexpr float PHONE_SLOT_Y = 230.0f;
constexpr Vec2 PHONE_CAPTION_SIZE{960.0f, 400.0f};
constexpr float PHONE_CAPTION_Y = -560.0f;
constexpr float PHONE_FONT = 58.0f;

Engine::Node& Box(Engine::Node& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at) {
    Engine::Node& node = parent.CreateChild(name);
    node.AddBehaviour<Engine::RectTransform>().Pin(anchor, size, at);
    return node;
}

using Engine::UITweens::Fade;

}  // namespace

void CutsceneScript::Build() {
    Engine::Node& root = node().CreateChild("Cutscene player");
    root_ = &root;
    auto& canvas = root.AddBehaviour<Engine::Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    if (phone_) {
        canvas.referenceResolution = PHONE_REFERENCE;
        canvas.matchWidthOrHeight = 0.0f;
    } else {
        canvas.matchWidthOrHeight = 1.0f;
    }
    canvasGroup_ = &root.AddBehaviour<Engine::CanvasGroup>();
    // Over the whole screen, taking the pointer from what is below.
    Box(root, "Backdrop", {0.5f, 0.5f}, {4000, 4000}, {}).AddBehaviour<Engine::UIImage>(BACKDROP);
    for (int i = 0; i < SLOTS; ++i) {
        // Centres the row on the middle slot: indices 0, 1 and 2 give x of -600, 0 and 600.
        // Upright, all slots lie on the same spot and PlayNow shows just the first.
        const float x = phone_ ? 0.0f : WIDE_SLOT_STEP * static_cast<float>(i - 1);
        const float side = phone_ ? PHONE_SLOT : WIDE_SLOT;
        Engine::Node& slot = Box(root, ("Image " + std::to_string(i + 1)).c_str(), {0.5f, 0.5f},
                                 {side, side}, {x, phone_ ? PHONE_SLOT_Y : WIDE_SLOT_Y});
        slots_[static_cast<std::size_t>(i)] = &slot.AddBehaviour<Engine::UIImage>(Color::White());
        slots_[static_cast<std::size_t>(i)]->pointerTarget = false;
    }
    Engine::Node& caption =
        Box(root, "Caption", {0.5f, 0.5f}, phone_ ? PHONE_CAPTION_SIZE : WIDE_CAPTION_SIZE,
            {0.0f, phone_ ? PHONE_CAPTION_Y : WIDE_CAPTION_Y});
    caption_ = &caption.AddBehaviour<Engine::UIText>("", phone_ ? PHONE_FONT : WIDE_FONT);
    caption_->wrap = true;
    caption_->shrinkToFit = true;
    caption_->pointerTarget = false;
    Engine::Node& skip = Box(root, "Skip", {1.0f, 1.0f}, {120, 70}, {-90, -55});
    skip.AddBehaviour<Engine::UIImage>(BUTTON);
    auto& label = Box(skip, "Label", {0.5f, 0.5f}, {120, 70}, {})
                      .AddBehaviour<Engine::UIText>("<b>>></b>", 40.0f);
    // The label covers the whole button, so it must not take the pointer in the button's place.
    label.pointerTarget = false;
    skipButton_ = &skip.AddBehaviour<Engine::Button>();
    skipButton_->onClick.Subscribe([this] { Skip(); });
    // Stays hidden, backdrop included, until PlayNow turns it on.
    root.SetActive(false);
}

// Adds no player when the pictures or the scripts are lacking; PlayStart and PlayEnd then run
// their callback at once. The layout is picked here from the screen's shape and passed to the
// player; a square screen counts as wide.
void CutsceneScript::AddTo(Engine::Node& root) {
    Engine::App* app = Engine::App::Current();
    CutscenePictures* pictures = CutscenePictures::Get();
    const Cutscenes* cutscenes = app != nullptr ? app->GetServices().Find<Cutscenes>() : nullptr;
    if (pictures == nullptr || cutscenes == nullptr) {
        return;
    }
    const Engine::PixelSize screen = Engine::Screen::Size();
    root.CreateChild("Cutscenes")
        .AddBehaviour<CutsceneScript>(*cutscenes, *pictures, screen.height > screen.width)
        .Build();
}

// Slots are numbered from 1, so callers subtract 1 to index slots_. A target out of range falls
// back to slot 1, and upright every step uses it: target 3 gives 3 on a wide screen but 1 on a
// phone.
int CutsceneScript::SlotOf(const CutsceneStep& step) const {
    if (phone_ || step.target < 1 || step.target > SLOTS) {
        return 1;
    }
    return step.target;
}

void CutsceneScript::PlayStartCutscene(std::function<void()> ended) {
    Play(cutscenes_.start, std::move(ended));
}

void CutsceneScript::PlayEndCutscene(std::function<void()> ended) {
    Play(cutscenes_.end, std::move(ended));
}

// Without a player the callback still runs, straight away, so whatever follows the cutscene isn't
// held up.
void CutsceneScript::PlayStart(std::function<void()> ended) {
    if (CutsceneScript* player = Instance()) {
        player->PlayStartCutscene(std::move(ended));
        return;
    }
    Log::Error("No cutscene player found.", LOG_CONTEXT);
    if (ended) {
        ended();
    }
}

void CutsceneScript::PlayEnd(std::function<void()> ended) {
    if (CutsceneScript* player = Instance()) {
        player->PlayEndCutscene(std::move(ended));
        return;
    }
    Log::Error("No cutscene player found.", LOG_CONTEXT);
    if (ended) {
        ended();
    }
}

void CutsceneScript::Play(std::span<const CutsceneStep> steps, std::function<void()> ended) {
    // The queue is tested as well as the flag: while Finish runs a callback, playing_ is already
    // false, and a request made there would otherwise overtake those waiting.
    if (playing_ || !waiting_.empty()) {
        Log::Warning("A cutscene is playing: the one asked for now plays after it", LOG_CONTEXT);
        // The request holds a span and not the steps, which must stay in place until its turn.
        waiting_.push_back({steps, std::move(ended)});
        return;
    }
    PlayNow(steps, std::move(ended));
}

void CutsceneScript::PlayNow(std::span<const CutsceneStep> steps, std::function<void()> ended) {
    // The last cutscene's fade-out may still be running. Left alive, it would pull the slots back
    // to transparent and then deactivate the root under the new cutscene.
    sequence_.Kill();
    fadeOut_.Kill();
    callback_ = std::move(ended);
    stepIndex_ = -1;
    stepSlot_ = 1;
    // 1. Clear.
    for (int i = 0; i < SLOTS; ++i) {
        Engine::UIImage& slot = *slots_[static_cast<std::size_t>(i)];
        // An earlier run may have left the slots at any size and opacity, so each starts from
        // nothing and the tweens below bring it to full.
        slot.color.a = 0;
        slot.node().scale = {0, 0};
        slot.node().SetActive(!phone_ || i == 0);
    }
    caption_->text.clear();
    caption_->color.a = 0;
    canvasGroup_->alpha = 0;
    MusicPlayer::Stop();
    // 2.
    root_->SetActive(true);
    playing_ = true;
    Engine::Sequence sequence = Engine::Sequence::Create().SetUpdate(true);
    sequence.Append(Fade(*canvasGroup_, 1, FADE_IN).SetEase(Ease::OutCubic));
    // 3. Each step in turn.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The callback runs long after this loop has moved on, so it captures its own copy of the
        // step.
        const CutsceneStep step = steps[i];
        Engine::UIImage& slot = *slots_[static_cast<std::size_t>(SlotOf(step) - 1)];
        // The picture's fade, its growth and the caption's fade start together, and the delay
        // counts from when they are done. The caption then fades out before the next step, whose
        // Begin replaces its text unseen.
        sequence.AppendCallback([this, step, i] { Begin(step, static_cast<int>(i)); })
            .Append(Fade(slot, 1, IMAGE_FADE))
            .Join(Engine::NodeTweens::Scale(slot.node(), {1, 1}, IMAGE_GROW).SetEase(Ease::OutBack))
            .Join(Fade(*caption_, 1, CAPTION_FADE))
            .AppendInterval(step.delay)
            .Append(Fade(*caption_, 0, CAPTION_FADE));
        // With one slot for all steps, the picture has to leave along with its caption. On a wide
        // screen it stays up until Finish, so the row fills step by step.
        if (phone_) {
            sequence
                .Join(Engine::NodeTweens::Scale(slot.node(), {0, 0}, IMAGE_GROW)
                          .SetEase(Ease::InBack))
                .Join(Fade(slot, 0, IMAGE_FADE));
        }
        sequence.AppendInterval(STEP_GAP);
    }
    // 4.
    sequence.OnComplete([this] { Finish(); });
    // Kept so that Skip can stop it partway. With no steps the sequence is just the fade-in, and
    // Finish still runs.
    sequence_ = sequence;
}

// Runs when the step's turn comes, so the text is looked up then and a picture not used before is
// painted then. A step without a clip is silent.
void CutsceneScript::Begin(const CutsceneStep& step, int index) {
    stepIndex_ = index;
    stepSlot_ = SlotOf(step);
    slots_[static_cast<std::size_t>(stepSlot_ - 1)]->sprite = pictures_.Get(step.image);
    caption_->text = DialogText::AddNNBSPToString(TextLookup::Get(step.textKey));
    if (!step.clip.empty()) {
        SoundBank::Play(step.clip);
    }
}

// The sequence is killed first so that no further step begins. A second press during the fade-out
// does nothing, as playing_ is already false.
void CutsceneScript::Skip() {
    if (!playing_) {
        return;
    }
    sequence_.Kill();
    Finish();
}

void CutsceneScript::Finish() {
    if (!playing_) {
        return;
    }
    // Cleared before the callback runs, so that the callback may itself ask for a cutscene and
    // have it start at once if none is waiting.
    playing_ = false;
    Engine::Sequence fade = Engine::Sequence::Create().SetUpdate(true);
    for (Engine::UIImage* slot : slots_) {
        fade.Join(Fade(*slot, 0, FADE_OUT).SetEase(Ease::InCubic));
    }
    fade.Join(Fade(*caption_, 0, FADE_OUT).SetEase(Ease::InCubic)).AppendCallback([this] {
        root_->SetActive(false);
    });
    fadeOut_ = fade;
    sequence_.Kill();
    // Moved out before the call because the callback may start another cutscene, which stores its
    // own callback_. A moved-from function has no definite state, hence the explicit clearing.
    std::function<void()> ended = std::move(callback_);
    callback_ = {};
    if (ended) {
        ended();
    }
    // What the callback asked for waits behind those asked for before.
    if (!playing_ && !waiting_.empty()) {
        // Reached only if the callback started nothing itself. If A ends with B waiting and A's
        // callback asks for C, C is queued, B plays now and C follows.
        Request next = std::move(waiting_.front());
        waiting_.pop_front();
        PlayNow(next.steps, std::move(next.ended));
    }
}

// The special button does the same as the one on the screen.
void CutsceneScript::Update() {
    if (playing_ && UIControls::SpecialWasPressed()) {
        Skip();
    }
}

}  // namespace Kel
