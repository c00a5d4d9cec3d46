// Playing a dialogue line by line. Every animation of a line is one sequence: a new line waits
// for the last one's to finish (canGoNext), and a skip jumps past the last line.
#include "campaign/DialogScript.h"

#include <cmath>
#include <utility>

#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "campaign/DialogText.h"
#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "i18n/I18n.h"
#include "players/UIControls.h"
#include "players/UserSettings.h"
#include "support/Log.h"

namespace Kel {

namespace {

constexpr const char* LOG_CONTEXT = "Dialog";

constexpr Color BACKDROP = Color::FromRgb(0x0B1020, 0.55f);
constexpr Color GRADIENT = Color::FromRgb(0x000000, 0.45f);
constexpr Color BUBBLE = Color::FromRgb(0xFDF6E3);
constexpr Color SHADOW = Color::FromRgb(0x000000, 0.35f);
constexpr Color INK = Color::FromRgb(0x1B1B2F);
constexpr Color NAME_PLATE = Color::FromRgb(0x3D5A80);
// The alpha here is also the level to which NextLine fades a speaker's spot in; ResetPlayer starts
// the spots at 0.
constexpr Color SPOT = Color::FromRgb(0xFFF3B0, 0.5f);
constexpr float BAR_HEIGHT = 110.0f;
constexpr float PORTRAIT_SIZE = 520.0f;

Engine::Node& Box(Engine::Node& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at) {
    Engine::Node& node = parent.CreateChild(name);
    node.AddBehaviour<Engine::RectTransform>().Pin(anchor, size, at);
    return node;
}

Engine::UIImage& Image(Engine::Node& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at,
                       Color color) {
    auto& image = Box(parent, name, anchor, size, at).AddBehaviour<Engine::UIImage>(color);
    // Pictures and texts made by these helpers leave the pointer alone. The two buttons add their
    // images directly, so that they can be clicked, and their labels do not get in the way.
    image.pointerTarget = false;
    return image;
}

Engine::UIText& Text(Engine::Node& parent, const char* name, Vec2 size, Vec2 at, float font,
                     Color color) {
    auto& text = Box(parent, name, {0.5f, 0.5f}, size, at).AddBehaviour<Engine::UIText>("", font);
    text.color = color;
    text.pointerTarget = false;
    return text;
}

// The language every text is shown in: the save's, unless one was asked for the whole run.
Language ShownLanguage() {
    // The settings decide when there is no text service or it has no active language yet.
    if (const I18n* texts = Engine::App::Service<I18n>();
        texts != nullptr && texts->ActiveLanguage() != nullptr) {
        return texts->ActiveLanguage()->language;
    }
    return UserSettings::Current().GetLanguage();
}

Engine::RectTransform& RectOf(Engine::Behaviour& c) {
    return *c.node().GetBehaviour<Engine::RectTransform>();
}

// Slides a picture sideways to x. The lambdas hold the rect's pointer by value, since this
// function has returned by the time the tween runs.
Engine::Tween MoveX(Engine::UIImage& image, float x, float duration) {
    Engine::RectTransform* rect = &RectOf(image);
    return Engine::NodeTweens::Float(
        image.node(), [rect] { return rect->anchoredPosition.x; },
        [rect](float v) { rect->anchoredPosition.x = v; }, x, duration);
}

Engine::Tween MoveY(Engine::UIImage& image, float y, float duration) {
    Engine::RectTransform* rect = &RectOf(image);
    return Engine::NodeTweens::Float(
        image.node(), [rect] { return rect->anchoredPosition.y; },
        [rect](float v) { rect->anchoredPosition.y = v; }, y, duration);
}

using Engine::UITweens::Fade;

// Animates only the height. With the pivots set in Build, the top bar grows downwards and the
// bottom one upwards from the screen's edge.
Engine::Tween Height(Engine::Node& bar, float height, float duration) {
    Engine::RectTransform* rect = bar.GetBehaviour<Engine::RectTransform>();
    return Engine::NodeTweens::Float(
        bar, [rect] { return rect->sizeDelta.y; }, [rect](float v) { rect->sizeDelta.y = v; },
        height, duration);
}

}  // namespace

// Builds one full arrangement and returns pointers to its parts; the nodes belong to the parent.
// Build calls it for both screens, and the rest of the player works through layout_ without asking
// which one it is.
DialogLayout DialogScript::BuildLayout(Engine::Node& parent, bool phone) {
    DialogLayout l;
    l.root = &Box(parent, phone ? "Portrait" : "Landscape", {0.5f, 0.5f}, {1920, 1080}, {});
    // Upright, the portraits stand higher and the bubble spans the width below them.
    const float portraitY = phone ? 40.0f : -160.0f;
    const float sideX = phone ? 300.0f : 600.0f;
    const Vec2 bubbleSize = phone ? Vec2{1040, 420} : Vec2{1180, 230};
    const Vec2 bubbleAt = phone ? Vec2{0, -330} : Vec2{0, -368};
    // The sign serves as both side and direction: on a wide screen -1 puts the left pair at x =
    // -600 and 1 puts the right pair at 600; upright they stand at -300 and 300.
    for (const float side : {-1.0f, 1.0f}) {
        Engine::UIImage& spot =
            Image(*l.root, side < 0 ? "Spot left" : "Spot right", {0.5f, 0.5f},
                  {PORTRAIT_SIZE * 1.3f, PORTRAIT_SIZE * 1.3f}, {side * sideX, portraitY}, SPOT);
        spot.sprite = portraits_.Spot();
        Engine::UIImage& portrait =
            Image(*l.root, side < 0 ? "Character left" : "Character right", {0.5f, 0.5f},
                  {PORTRAIT_SIZE, PORTRAIT_SIZE}, {side * sideX, portraitY}, Color::White());
        (side < 0 ? l.spotLeft : l.spotRight) = &spot;
        (side < 0 ? l.characterLeft : l.characterRight) = &portrait;
    }
    // Bubble and shadow sit under one group so that a single fade covers both. The shadow is the
    // bubble's sibling and does not inherit its scale, which is why Update copies it.
    Engine::Node& bubbleRoot = Box(*l.root, "Bubble group", {0.5f, 0.5f}, {1920, 1080}, {});
    l.bubbleCanvasGroup = &bubbleRoot.AddBehaviour<Engine::CanvasGroup>();
    l.bubbleShadow = &Image(bubbleRoot, "Bubble shadow", {0.5f, 0.5f}, bubbleSize,
                            bubbleAt + Vec2{10, -12}, SHADOW)
                          .node();
    l.bubble = &Image(bubbleRoot, "Bubble", {0.5f, 0.5f}, bubbleSize, bubbleAt, BUBBLE).node();
    // The plate is centred on the bubble's upper edge, 200 in from the left end: on a wide screen
    // at x = -590 + 200 = -390, y = 115. FillBubble mirrors that x for a speaker on the right.
    l.characterNameBackground =
        &Image(*l.bubble, "Name plate", {0.5f, 0.5f}, {340, 64},
               {-bubbleSize.x * 0.5f + 200, bubbleSize.y * 0.5f}, NAME_PLATE);
    l.characterName =
        &Text(l.characterNameBackground->node(), "Name", {320, 60}, {}, 38, Color::White());
    l.dialogText = &Text(*l.bubble, "Text", bubbleSize - Vec2{90, 80}, {0, -6}, 42, INK);
    l.dialogText->alignment = Engine::TextAlignment::Left;
    l.dialogText->wrap = true;
    return l;
}

void DialogScript::Build() {
    Engine::Node& root = node().CreateChild("Dialog player");
    root_ = &root;
    auto& canvas = root.AddBehaviour<Engine::Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    canvas.matchWidthOrHeight = 1.0f;
    canvasGroup_ = &root.AddBehaviour<Engine::CanvasGroup>();
    background_ = &Image(root, "Background", {0.5f, 0.5f}, {4000, 2000}, {}, BACKDROP);
    gradient_ = &Image(root, "Gradient", {0.5f, 0.0f}, {4000, 520}, {0, 260}, GRADIENT);
    blackBarTop_ = &Image(root, "Bar top", {0.5f, 1.0f}, {4000, 0}, {}, INK).node();
    blackBarBot_ = &Image(root, "Bar bottom", {0.5f, 0.0f}, {4000, 0}, {}, INK).node();
    // Each bar is held by its outer edge; with a centred pivot half of its height would grow off
    // the screen.
    blackBarTop_->GetBehaviour<Engine::RectTransform>()->pivot = {0.5f, 1.0f};
    blackBarBot_->GetBehaviour<Engine::RectTransform>()->pivot = {0.5f, 0.0f};
    portrait_ = BuildLayout(root, true);
    landscape_ = BuildLayout(root, false);
    // Set-up: both layouts off, the one for this screen on and its parts taken.
    portrait_.root->SetActive(false);
    landscape_.root->SetActive(false);
    layout_ = phone_ ? portrait_ : landscape_;
    layout_.root->SetActive(true);
    // The resting places must be read before ResetPlayer, below, moves the portraits off the
    // screen; every later slide ends at these values.
    leftStartX_ = RectOf(*layout_.characterLeft).anchoredPosition.x;
    rightStartX_ = RectOf(*layout_.characterRight).anchoredPosition.x;

    // Next hangs under the bubble of the chosen layout, so it scales and hides with it; Skip hangs
    // under the root and stays put between lines.
    Engine::Node& next = Box(*layout_.bubble, "Next", {1.0f, 0.0f}, {90, 70}, {-40, 30});
    next.AddBehaviour<Engine::UIImage>(NAME_PLATE);
    Text(next, "Arrow", {90, 70}, {}, 40, Color::White()).text = "<b>></b>";
    nextButton_ = &next.AddBehaviour<Engine::Button>();
    nextButton_->onClick.Subscribe([this] { NextLine(); });
    Engine::Node& skip = Box(root, "Skip", {1.0f, 1.0f}, {120, 70}, {-90, -55});
    skip.AddBehaviour<Engine::UIImage>(NAME_PLATE);
    Text(skip, "Label", {120, 70}, {}, 40, Color::White()).text = "<b>>></b>";
    skipButton_ = &skip.AddBehaviour<Engine::Button>();
    skipButton_->onClick.Subscribe([this] { SkipDialog(); });
    // Comes last, since it touches the layout, both bars and both buttons.
    ResetPlayer();
}

// Puts every part back to the state before the first line. It leaves dialog_, line_ and callback_
// alone: Stop clears them before calling this, and PlayNow sets the dialogue and callback after
// it.
void DialogScript::ResetPlayer() {
    // Killed first, so that no running tween writes over the values set below.
    sequence_.Kill();
    lineIndex_ = -1;
    // Open from the start, or the NextLine that ends the opening animation would return at once
    // and no line would show.
    canGoNext_ = true;
    previousLeft_ = previousRight_ = nullptr;
    root_->SetActive(false);
    for (const CharacterSide side : {CharacterSide::Left, CharacterSide::Right}) {
        Portrait(side).node().SetActive(false);
        Spot(side).color.a = 0;
        RectOf(Portrait(side)).anchoredPosition.x =
            side == CharacterSide::Left ? -OFF_SCREEN : OFF_SCREEN;
    }
    layout_.bubble->SetActive(false);
    nextButton_->node().SetActive(false);
    skipButton_->node().SetActive(false);
    layout_.dialogText->text.clear();
    layout_.characterName->text.clear();
    layout_.characterNameBackground->color.a = 0;
    layout_.characterName->color.a = 0;
    blackBarTop_->GetBehaviour<Engine::RectTransform>()->sizeDelta.y = 0;
    blackBarBot_->GetBehaviour<Engine::RectTransform>()->sizeDelta.y = 0;
    layout_.bubble->scale = {0, 0};
    layout_.bubbleShadow->scale = {0, 0};
    background_->color = BACKDROP;
    gradient_->color = GRADIENT;
}

void DialogScript::Play(const Dialog& dialog, std::function<void()> ended) {
    if (DialogScript* player = Instance()) {
        player->PlayDialog(dialog, std::move(ended));
        return;
    }
    Log::Error("No dialog player found.", LOG_CONTEXT);
    if (ended) {
        ended();
    }
}

void DialogScript::PlayDialog(const Dialog& dialog, std::function<void()> ended) {
    // The queue is tested too because, while an ended callback runs, the finished dialogue is
    // already cleared but others may be waiting; a new request must not overtake them.
    if (IsPlaying() || !waiting_.empty()) {
        Log::Warning("A dialogue is playing: \"" + dialog.id + "\" plays after it", LOG_CONTEXT);
        // Only the dialogue's address is queued, so it must stay in place until its turn is over.
        waiting_.push_back({&dialog, std::move(ended)});
        return;
    }
    PlayNow(dialog, std::move(ended));
}

// Starts a dialogue on an idle player. The reset goes first, as it hides the root and empties the
// line index; the bars and the fade then run together, and the first line follows when they are
// done.
void DialogScript::PlayNow(const Dialog& dialog, std::function<void()> ended) {
    // 2.
    ResetPlayer();
    MusicPlayer::StopWithFade(FADE);
    dialog_ = &dialog;
    callback_ = std::move(ended);
    root_->SetActive(true);
    canvasGroup_->alpha = 0;
    // 3.
    sequence_ = Engine::Sequence::Create()
                    .Append(Fade(*canvasGroup_, 1, FADE))
                    .Join(Height(*blackBarTop_, BAR_HEIGHT, FADE))
                    .Join(Height(*blackBarBot_, BAR_HEIGHT, FADE))
                    .AppendCallback([this] { NextLine(); });
}

Engine::UIImage& DialogScript::Portrait(CharacterSide side) const {
    return side == CharacterSide::Left ? *layout_.characterLeft : *layout_.characterRight;
}

Engine::UIImage& DialogScript::Spot(CharacterSide side) const {
    return side == CharacterSide::Left ? *layout_.spotLeft : *layout_.spotRight;
}

float DialogScript::StartX(CharacterSide side) const {
    return side == CharacterSide::Left ? leftStartX_ : rightStartX_;
}

// Gives a reference to the pointer itself, so that NextLine can both compare the character
// standing on a side and record a new one.
const Character*& DialogScript::Shown(CharacterSide side) {
    return side == CharacterSide::Left ? previousLeft_ : previousRight_;
}

// Mirroring is a negative x scale. It is set for every line, so a flipped line does not leave the
// next one flipped.
void DialogScript::ShowFrame(Engine::UIImage& portrait, const DialogLine& line) {
    portrait.sprite = portraits_.Get(*line.character, line.frame);
    portrait.node().scale = {line.flip ? -1.0f : 1.0f, 1.0f};
    portrait.node().SetActive(true);
}

// Moves to the next line and builds its whole animation as one sequence, or the closing one when
// no line is left. Speakers A left, B right, A left again: B slides in and the bubble reopens,
// then A, still standing, only hops while the bubble reopens once more.
void DialogScript::NextLine() {
    // 1.
    if (!canGoNext_ || dialog_ == nullptr) {
        return;
    }
    // Closed until the sequence's last callback, so presses during the animation are dropped and
    // two lines never animate at once. After the last line it stays closed until ResetPlayer.
    canGoNext_ = false;
    skipButton_->node().SetActive(true);
    // 2.
    const std::optional<DialogLine> previous = line_;
    ++lineIndex_;
    line_.reset();
    // An index outside the list leaves line_ empty, which means the end. This covers the last line
    // passed, a skip and a dialogue without lines.
    if (lineIndex_ >= 0 && lineIndex_ < static_cast<int>(dialog_->lines.size())) {
        line_ = dialog_->lines[static_cast<std::size_t>(lineIndex_)];
    }
    // True for the first line and at the end as well. For the same speaker twice running it is
    // false, and the bubble stays open while its text changes.
    const bool newSpeaker = !previous || !line_ || previous->character != line_->character;
    Engine::Sequence sequence = Engine::Sequence::Create();
    // 3.
    if (previous && newSpeaker) {
        nextButton_->node().SetActive(false);
        sequence.Append(Fade(*layout_.bubbleCanvasGroup, 0, 0.1f))
            .Join(Engine::NodeTweens::Scale(*layout_.bubble, {0, 0}, 0.1f));
    }
    if (!line_) {
        // 5.
        skipButton_->node().SetActive(false);
        for (const CharacterSide side : {CharacterSide::Left, CharacterSide::Right}) {
            // A side that no one has spoken from is still hidden and needs no exit.
            if (Portrait(side).node().IsActiveSelf()) {
                const float away = side == CharacterSide::Left ? -OFF_SCREEN : OFF_SCREEN;
                sequence.Join(MoveX(Portrait(side), away, FADE)).Join(Fade(Spot(side), 0, 0.15f));
            }
        }
        sequence.AppendCallback([this] { Stop(); });
        sequence_ = sequence;
        return;
    }
    // 4.
    const DialogLine line = *line_;
    const CharacterSide side = line.side;
    Engine::UIImage& portrait = Portrait(side);
    const float rest = StartX(side);
    // The outward direction: a portrait leaves towards its own edge of the screen and its
    // successor enters from there.
    const float away = side == CharacterSide::Left ? -SLIDE_DISTANCE : SLIDE_DISTANCE;
    // a.
    if (previous && previous->character != line.character) {
        sequence.Append(Fade(*layout_.spotLeft, 0, 0.1f)).Join(Fade(*layout_.spotRight, 0, 0.1f));
    }
    // Compares with who stands on this side, not with who spoke last, so a character returning to
    // speak is not slid in again.
    if (Shown(side) != line.character) {
        // b, c.
        if (Shown(side) != nullptr) {
            sequence.Append(MoveX(portrait, rest + away, SLIDE));
        }
        // Swapping the picture waits in a callback until the former character has slid away; done
        // now, the new face would slide out in its place. The line is captured by value because
        // this call has ended by then.
        sequence.AppendCallback([this, &portrait, line, rest, away] {
            ShowFrame(portrait, line);
            RectOf(portrait).anchoredPosition.x = rest + away;
        });
        sequence.Append(MoveX(portrait, rest, SLIDE).SetEase(Ease::OutCubic));
        // Recorded while the sequence is being built; canGoNext_ keeps the next call from reading
        // it before the slide is over.
        Shown(side) = line.character;
    } else {
        // d.
        const float y = RectOf(portrait).anchoredPosition.y;
        sequence.AppendCallback([this, &portrait, line] { ShowFrame(portrait, line); });
        sequence.Append(MoveY(portrait, y + PUNCH, PUNCH_DURATION * 0.3f).SetEase(Ease::OutQuad))
            .Append(MoveY(portrait, y, PUNCH_DURATION * 0.7f).SetEase(Ease::OutBack));
    }
    // e.
    sequence.AppendCallback([this, line, newSpeaker] { FillBubble(line, newSpeaker); });
    sequence.Append(Fade(*layout_.characterNameBackground, 1, 0.25f))
        .Join(Fade(*layout_.characterName, 1, 0.25f))
        .Join(Fade(Spot(side), SPOT.a, 0.15f))
        .Join(Engine::NodeTweens::Scale(*layout_.bubble, {1, 1}, 0.1f).OnComplete([this] {
            nextButton_->node().SetActive(true);
        }))
        // f.
        .Join(Fade(*layout_.bubbleCanvasGroup, 1, 0.12f))
        .AppendCallback([this] { canGoNext_ = true; });
    sequence_ = sequence;
}

// Writes the text and name and starts the voice. The language is asked for on each line, so a
// change of language shows from the next line on.
void DialogScript::FillBubble(const DialogLine& line, bool newSpeaker) {
    layout_.dialogText->text.clear();
    layout_.bubble->SetActive(true);
    layout_.dialogText->text = DialogText::AddNNBSPToString(line.Get(ShownLanguage()));
    // The name plate stands on the speaker's side of the bubble.
    Engine::RectTransform& plate = RectOf(*layout_.characterNameBackground);
    // fabs makes the result depend on the side alone: from -390 or 390, a left speaker gives -390
    // and a right one 390. Multiplying the current x by the sign would swap sides on each left
    // line.
    plate.anchoredPosition.x =
        (line.side == CharacterSide::Left ? -1.0f : 1.0f) * std::fabs(plate.anchoredPosition.x);
    layout_.characterName->text = "<b>" + line.character->characterName + "</b>";
    const std::string voice = DialogText::GetCharacterSound(line);
    if (!voice.empty()) {
        // Runs apart from sequence_, so the Kill in ResetPlayer does not reach it. The name is
        // captured by value because it outlives this call.
        Engine::Sequence::Create()
            .AppendInterval(newSpeaker ? 0.025f : 0.001f)
            .AppendCallback([voice] { SoundBank::Play(voice); });
    }
}

// Subject to the same gate as NextLine: a skip asked for while a line is animating is ignored.
void DialogScript::SkipDialog() {
    if (!canGoNext_ || dialog_ == nullptr) {
        return;
    }
    // NextLine then finds no line at this index and takes its closing path, so a skipped dialogue
    // also runs its callback.
    lineIndex_ = SKIPPED;
    NextLine();
}

// Closes the dialogue after the last portrait has left: the gradient fades and the backdrop
// darkens to black at its own alpha, then the callback runs and the queue moves on.
void DialogScript::Stop() {
    sequence_ = Engine::Sequence::Create()
                    .Append(Fade(*gradient_, 0, FADE))
                    .Join(Engine::NodeTweens::Float(
                              background_->node(), [this] { return background_->color.r; },
                              [this](float v) {
                                  // The red channel alone is animated and gives the blend for the
                                  // whole colour: t is 1 at the start, 0.5 at half of BACKDROP's
                                  // red and 0 at black. The test avoids dividing by 0 if BACKDROP
                                  // has no red.
                                  const float t = BACKDROP.r > 0 ? v / BACKDROP.r : 0;
                                  background_->color =
                                      Color::Lerp(Color::FromRgb(0, BACKDROP.a), BACKDROP, t);
                              },
                              0, FADE)
                              .SetEase(Ease::OutCubic))
                    .AppendCallback([this] {
                        dialog_ = nullptr;
                        line_.reset();
                        // Taken out before it is called, because the callback may start another
                        // dialogue, and PlayNow would then overwrite callback_ while it runs.
                        std::function<void()> ended = std::move(callback_);
                        callback_ = {};
                        // Reset before the callback; afterwards it would wipe out a dialogue that
                        // the callback had just started.
                        ResetPlayer();
                        if (ended) {
                            ended();
                        }
                        // What the callback asked for waits behind those asked for before.
                        if (!IsPlaying() && !waiting_.empty()) {
                            // Moved out first, as pop_front destroys the entry.
                            Request next = std::move(waiting_.front());
                            waiting_.pop_front();
                            PlayNow(*next.dialog, std::move(next.ended));
                        }
                    });
}

void DialogScript::Update() {
    // Copied each frame, so the shadow follows the bubble's tweens without any of its own.
    layout_.bubbleShadow->scale = layout_.bubble->scale;
    // A dialogue without lines takes no input; it closes by itself through the NextLine that ends
    // the opening animation.
    if (dialog_ == nullptr || dialog_->lines.empty()) {
        return;
    }
    // Action and back both move on; when special is pressed in the same frame as either, moving on
    // wins and nothing is skipped.
    if (UIControls::ActionWasPressed() || UIControls::BackWasPressed()) {
        NextLine();
    } else if (UIControls::SpecialWasPressed()) {
        SkipDialog();
    }
}

}  // namespace Kel
