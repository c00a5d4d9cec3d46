// BlockScript: binding and looks, the per-frame danger, idle and colour, hiding, selection and the
// visuals of the removal, conversion and game-over timelines.
#include "match/BlockScript.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/NodeTweens.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "match/GridScript.h"

namespace Kel {

namespace {
// The sprite's pivot is its centre; the view's node sits on the cell's lower-left corner.
constexpr Vec2 CELL_CENTRE{0.5f, 0.5f};

// Preview rows: darker the deeper they lie.
constexpr float PREVIEW_BLACKNESS_TOP = 0.4f;
constexpr float PREVIEW_BLACKNESS_BOTTOM = 0.7f;
constexpr float PREVIEW_DEPTH = -1.25f;

// A row entering play.
constexpr float ACTIVATION_BLEND = 0.2f;
constexpr float ACTIVATION_POP = 0.2f;
constexpr float ACTIVATION_POP_SIZE = 0.25f;
constexpr int ACTIVATION_POP_ORDER = 10;

constexpr float SELECT_SCALE = 1.3f;
constexpr float SELECT_TIME = 0.15f;
constexpr float UNSELECT_TIME = 0.1f;

// Removal: drawn above the board, squashed onto its bottom edge, then faded out.
constexpr int REMOVAL_ORDER = 10;
constexpr float SQUASH_TIME = 0.15f;
constexpr Vec2 SQUASH_SCALE{1.2f, 0.75f};
constexpr float FADE_DELAY = 0.1f;
constexpr float FADE_TIME = 0.15f;

// Conversion: the colour bounces between white and this.
constexpr float PULSE_SPEED = 15.0f;
constexpr Color PULSE_DIM{0.5f, 0.5f, 0.5f, 1.0f};

// Speed divides the fade time: speed 2 halves it. The floor of 0.01 keeps a zero or negative speed
// from dividing by zero and limits the fade to 100 times HIDE_FADE.
float FadeTime(float speed) {
    return BlockView::HIDE_FADE / std::max(speed, 0.01f);
}

// 0 to 1 and back, for every 2 of phase.
float PingPong(float phase) {
    // Phase 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5 again and 2 starts over at 0. The phase must
    // not be negative.
    const float t = std::fmod(phase, 2.0f);
    return t <= 1.0f ? t : 2.0f - t;
}
}  // namespace

BlockScript::BlockScript(const BlockLooks& looks, Random& visualRandom)
    : looks_(looks), random_(visualRandom) {}

// The subscriptions capture this, so they must be gone before the view is. The bound block
// therefore has to be alive still, or already released.
BlockScript::~BlockScript() {
    Unbind();
}

// --- Binding ---

void BlockScript::Bind(Block& b) {
    // The drawers come first because ShowLook writes to renderer_. The event handles are
    // overwritten below, so an earlier block must have been let go through Unbind before this
    // runs.
    BuildDrawers();
    bound_ = &b;
    activationHandle_ = b.OnActivationChanged.Subscribe(
        [this](bool active, bool animate) { OnActivationChanged(active, animate); });
    emptyHandle_ = b.OnEmpty.Subscribe([this] { OnBlockEmpty(); });
    definitionHandle_ =
        b.OnNewDefinition.Subscribe([this](const BlockDefinition*) { OnNewDefinition(); });
    neighborHandle_ = b.OnNewNeighbor.Subscribe([this] { OnNewNeighbor(); });
    shownDefinition_ = nullptr;
    ShowLook(true);
    idleAnimCooldown_ = NextIdleCooldown(1.0f);
}

void BlockScript::Unbind() {
    // Makes a repeated call do nothing: OnDestroy unbinds, and the destructor does so again.
    if (bound_ == nullptr) {
        return;
    }
    bound_->OnActivationChanged.Unsubscribe(activationHandle_);
    bound_->OnEmpty.Unsubscribe(emptyHandle_);
    bound_->OnNewDefinition.Unsubscribe(definitionHandle_);
    bound_->OnNewNeighbor.Unsubscribe(neighborHandle_);
    bound_ = nullptr;
    activationHandle_ = emptyHandle_ = definitionHandle_ = neighborHandle_ = 0;
}

void BlockScript::BuildDrawers() {
    // The child nodes are made at the first binding and kept, so a view bound to another block
    // reuses them.
    if (spriteNode_ != nullptr) {
        return;
    }
    spriteNode_ = &node().CreateChild("Sprite");
    spriteNode_->position = {CELL_CENTRE.x, CELL_CENTRE.y, 0.0f};
    auto renderer = std::make_unique<Engine::SpriteRenderer>();
    // The raw pointer is taken before ownership moves to the node. It is valid as long as the node
    // keeps this drawable.
    renderer_ = renderer.get();
    spriteNode_->SetDrawable(std::move(renderer));

    hiddenNode_ = &node().CreateChild("Hidden");
    hiddenNode_->position = spriteNode_->position;
    auto hidden = std::make_unique<Engine::SpriteRenderer>();
    hiddenRenderer_ = hidden.get();
    hiddenNode_->SetDrawable(std::move(hidden));
    hiddenNode_->SetActive(false);
    SetDrawOrder(DEFAULT_ORDER);
}

void BlockScript::OnDestroy() {
    // The tweens' callbacks write to this view and its nodes, so they are stopped before the rest
    // is torn down.
    for (const Engine::TweenHandle* tween :
         {&scaleTween_, &tintTween_, &fadeTween_, &shiftTween_, &hideTween_, &revealTween_}) {
        tween->Kill();
    }
    Unbind();
    BlockView::OnDestroy();
}

// --- Block events ---

void BlockScript::OnActivationChanged(bool active, bool animate) {
    if (!active) {
        Play(ANIM_SLEEP);
        return;
    }
    tintTween_.Kill();
    if (!animate) {
        tint_ = Color::White();
        Play(ANIM_DEFAULT);
        return;
    }
    Play(ANIM_WAKEUP);
    // From the darkened preview colour, which the active block no longer has.
    const float light = 1.0f - blackness_;
    // blackness_ still holds the value of the last LateUpdate. If that was 0.4, the tint starts at
    // 0.6. The next LateUpdate finds the block active and multiplies by a light of 1, so the
    // colour goes on without a jump.
    tint_ = {light, light, light, 1.0f};
    // Reading the red channel alone is enough, since the three channels are set equal here.
    tintTween_ = Engine::NodeTweens::Float(
        node(), [this] { return tint_.r; },
        [this](float v) {
            tint_ = {v, v, v, 1.0f};
        },
        1.0f, ACTIVATION_BLEND);
    // The earlier scale tween is ended before popOrder_ is raised, because the completion of a
    // previous pop sets popOrder_ back to 0.
    scaleTween_.Kill(true);
    popOrder_ = ACTIVATION_POP_ORDER;
    SetDrawOrder(drawOrder_);
    Engine::Node* sprite = spriteNode_;
    scaleTween_ = Engine::Tween::Punch<Vec2>(
                      [sprite] { return sprite->scale; }, [sprite](Vec2 s) { sprite->scale = s; },
                      {ACTIVATION_POP_SIZE, ACTIVATION_POP_SIZE}, ACTIVATION_POP, 1)
                      .SetLink(node().Watch())
                      .OnComplete([this] {
                          popOrder_ = 0;
                          SetDrawOrder(drawOrder_);
                      });
    idleAnimCooldown_ = NextIdleCooldown(1.0f);
}

void BlockScript::OnBlockEmpty() {
    OnNewDefinition();
}

void BlockScript::OnNewDefinition() {
    // A new kind (or none) starts from a plain look, whatever the old one was doing.
    tintTween_.Kill();
    // Stopped before alpha_ is reset, or the fade would go on writing to it. This reset makes the
    // sprite visible again after a removal has faded it to 0.
    fadeTween_.Kill();
    tint_ = Color::White();
    alpha_ = 1.0f;
    converting_ = false;
    SetDrawOrder(DEFAULT_ORDER);
    ShowLook(true);
}

void BlockScript::OnNewNeighbor() {
    // Not forced: a new neighbour matters only if it changes which part of a garbage piece this
    // cell is. Otherwise the running animation goes on undisturbed.
    ShowLook(false);
}

// --- Looks ---

GarbagePart BlockScript::PartOf(const Block& b) const {
    // The part follows from the links alone. In a piece of three cells, the one without a left
    // link is Left, the one without a right link is Right, and the one with both is Middle.
    if (!b.IsGarbage() || (b.Left == nullptr && b.Right() == nullptr)) {
        return GarbagePart::Single;
    }
    if (b.Left == nullptr) {
        return GarbagePart::Left;
    }
    return b.Right() == nullptr ? GarbagePart::Right : GarbagePart::Middle;
}

void BlockScript::ShowLook(bool force) {
    const Block* b = GetBlock();
    if (b == nullptr) {
        return;
    }
    const BlockDefinition* def = b->Definition();
    const GarbagePart part = PartOf(*b);
    if (!force && def == shownDefinition_ && part == shownPart_) {
        return;
    }
    shownDefinition_ = def;
    shownPart_ = part;
    node().SetName(def != nullptr ? def->ToString() : "empty");
    // An empty cell has a null kind, for which Get answers null. The blank sprite and empty
    // animation list below then clear what was drawn before.
    const BlockLook* look = looks_.Get(def, part);
    renderer_->sprite = look != nullptr ? look->sprite : Engine::Sprite{};
    renderer_->animator.SetAnimations(look != nullptr ? look->animations
                                                      : std::vector<Engine::SpriteAnimation>{});
    // The new look starts at rest, so the panic state is dropped with the old one. If the block is
    // still in danger, the next UpdateDanger starts the panic again on the new animations.
    panicking_ = false;
    Play(b->IsActive() ? ANIM_DEFAULT : ANIM_SLEEP);
}

void BlockScript::SetMaterial() {
    if (GetBlock() != nullptr && renderer_ != nullptr) {
        ShowLook(true);
    }
    // A hidden block keeps its cover, drawn again too.
    if (hiddenNode_ != nullptr && hiddenNode_->IsActiveSelf()) {
        if (const BlockLook* look = looks_.Hidden()) {
            hiddenRenderer_->sprite = look->sprite;
        }
    }
}

bool BlockScript::Play(std::string_view name, std::string_view rest) {
    Engine::SpriteAnimator& animator = renderer_->animator;
    // A missing animation leaves the current one and its rest state as they were.
    if (animator.Find(name) == nullptr) {
        return false;
    }
    animator.restAnimation = rest;
    return animator.Play(name);
}

bool BlockScript::PlayAnimation(std::string_view anim, std::string_view defaultAnim) {
    Block* b = GetBlock();
    if (b == nullptr || renderer_ == nullptr) {
        return false;
    }
    if (!b->IsGarbage()) {
        return Play(anim, defaultAnim);
    }
    // A piece looks one way as a whole.
    const std::string_view cellAnim =
        anim.find(ANIM_LOOK) != std::string_view::npos ? ANIM_LOOK_LEFT : anim;
    // The test above matches any name containing "look", so "lookaround" and "lookright" also
    // become "lookleft" on a garbage piece.
    bool playedHere = false;
    for (Block* cell = b->Leftest(); cell != nullptr; cell = cell->Right()) {
        // Cells before the first one that fails have already started playing. The result speaks
        // for this view only: if the second of three cells lacks the animation, the head plays it,
        // and a call made on the third cell returns false.
        BlockScript* view = cell == b ? this : ViewOf(cell);
        if (view == nullptr || view->renderer_ == nullptr || !view->Play(cellAnim, defaultAnim)) {
            break;
        }
        playedHere = playedHere || view == this;
    }
    return playedHere;
}

bool BlockScript::CanPlayIdleAnim() const {
    const Block* b = GetBlock();
    if (b == nullptr || renderer_ == nullptr || b->IsEmpty() || b->IsBeingRemoved() ||
        b->IsConverting()) {
        return false;
    }
    const std::string& playing = renderer_->animator.CurrentName();
    // Idle animations start only from rest, so they do not cut off sleep, panic or any other
    // running animation.
    return playing.empty() || playing == ANIM_DEFAULT;
}

void BlockScript::SetDrawLift(int lift) {
    drawLift_ = lift;
    SetDrawOrder(drawOrder_);
}

void BlockScript::SetDrawOrder(int order) {
    drawOrder_ = order;
    // drawOrder_ stays the plain base value, so the pop and the lift can end without anyone
    // restoring it. A selected block (10) in its pop (10) is drawn at 20, its cover at 21.
    spriteNode_->sortingOrder = order + popOrder_ + drawLift_;
    hiddenNode_->sortingOrder = spriteNode_->sortingOrder + 1;
}

bool BlockScript::Contains(Vec2 worldPoint) const {
    // The point is brought into the view's local space, so the board's own position and scale are
    // accounted for.
    return BoxCollider().Contains(node().WorldTransform().Inverse().Apply(worldPoint));
}

BlockScript* BlockScript::ViewOf(const Block* cell) const {
    return parent != nullptr ? dynamic_cast<BlockScript*>(parent->ViewOf(cell)) : nullptr;
}

// --- Every frame ---

void BlockScript::Update() {
    const Block* b = GetBlock();
    if (b == nullptr) {
        return;
    }
    if (converting_) {
        // One full swing from white to dim and back takes 2 of phase, which at speed 15 is about
        // 0.13 seconds.
        pulsePhase_ += PULSE_SPEED * Engine::Time::Current().deltaTime;
        tint_ = Color::Lerp(Color::White(), PULSE_DIM, PingPong(pulsePhase_));
    }
    UpdateDanger(*b);
    // The idle cooldown stands still while the block panics.
    if (!panicking_) {
        UpdateIdle();
    }
}

void BlockScript::LateUpdate() {
    const Block* b = GetBlock();
    if (b == nullptr) {
        return;
    }
    // Full darkness is reached at a y of -1.25. At -0.625 the ratio is 0.5 and the blackness 0.55;
    // at 0 or above an inactive block keeps 0.4.
    blackness_ = b->IsActive() ? 0.0f
                               : Lerp(PREVIEW_BLACKNESS_TOP, PREVIEW_BLACKNESS_BOTTOM,
                                      std::clamp(b->position.y / PREVIEW_DEPTH, 0.0f, 1.0f));
    const float light = 1.0f - blackness_;
    // Tweens and events change only tint_, alpha_ and blackness_, and the colour is put together
    // here each frame, so a blend, a fade and the preview darkening can overlap without
    // overwriting one another.
    renderer_->color = {tint_.r * light, tint_.g * light, tint_.b * light, tint_.a * alpha_};
    hiddenRenderer_->color = Color::White().WithAlpha(hiddenAlpha_);
    // The driver may move the board to its camera's layer after making the views.
    spriteNode_->layer = hiddenNode_->layer = node().layer;
}

void BlockScript::UpdateDanger(const Block& b) {
    // Leaves panicking_ as it is: a block that is panicking when scrolling stops keeps its panic,
    // and goes on skipping idle animations.
    if (!IsScrollingOn() || b.IsEmpty() || b.IsGarbage() || b.IsBeingRemoved()) {
        return;
    }
    // The limit is inclusive: with a danger height of 12, a block at y 9 panics and one at y 8
    // does not.
    const bool inDanger = DangerHeight() - b.y <= PANIC_DISTANCE;
    // Only a change of state plays something, or the animation would restart every frame. "finish"
    // plays first, with "panic" as the rest state after it.
    if (inDanger && !panicking_) {
        panicking_ = true;
        Play(ANIM_FINISH, ANIM_PANIC);
    } else if (!inDanger && panicking_) {
        panicking_ = false;
        Play(ANIM_BACK_FROM_PANIC);
    }
}

void BlockScript::UpdateIdle() {
    idleAnimCooldown_ -= Engine::Time::Current().deltaTime;
    if (idleAnimCooldown_ > 0.0f) {
        return;
    }
    if (!CanPlayIdleAnim()) {
        // A busy block waits a whole new cooldown instead of trying again next frame, so it does
        // not start idling the moment it is free.
        idleAnimCooldown_ = NextIdleCooldown(1.0f);
        return;
    }
    float totalWeight = 0.0f;
    for (const IdleAnim& entry : idleAnimationsTable) {
        totalWeight += entry.weight;
    }
    // A draw between 0 and the sum of the weights, 1.7, is used up entry by entry. A draw of 1.0
    // passes blink (0.8), leaving 0.2, which is below lookaround's 0.4 and picks it.
    float draw = random_.Range(0.0f, totalWeight);
    // The last entry stands in when the draw equals the total or rounding lets it pass every
    // entry.
    const IdleAnim* chosen = &idleAnimationsTable.back();
    for (const IdleAnim& entry : idleAnimationsTable) {
        if (draw < entry.weight) {
            chosen = &entry;
            break;
        }
        draw -= entry.weight;
    }
    PlayIdle(*chosen);
    // Blink is followed by about 6.7 to 20 seconds of rest, the others by 12.5 to 37.5. The
    // cooldown restarts even if the chosen animation could not play.
    idleAnimCooldown_ = NextIdleCooldown(chosen->CooldownFactor);
}

void BlockScript::PlayIdle(const IdleAnim& entry) {
    if (GetBlock()->IsGarbage()) {
        PlayAnimation(entry.Anim);
    } else if (entry.Anim == ANIM_LOOK) {
        LookAtNeighbor();
    } else {
        Play(entry.Anim);
    }
}

void BlockScript::LookAtNeighbor() {
    const Block& b = *GetBlock();
    // The left neighbour is tried before the right. The first of the same kind that is free to
    // idle is taken, and the two turn to face each other. With no such neighbour nothing plays.
    for (const int dx : {-1, 1}) {
        BlockScript* other =
            parent != nullptr ? dynamic_cast<BlockScript*>(parent->Get(b.x + dx, b.y)) : nullptr;
        if (other == nullptr || other->GetBlock()->Definition() != b.Definition() ||
            !other->CanPlayIdleAnim()) {
            continue;
        }
        Play(dx < 0 ? ANIM_LOOK_LEFT : ANIM_LOOK_RIGHT);
        other->Play(dx < 0 ? ANIM_LOOK_RIGHT : ANIM_LOOK_LEFT);
        return;
    }
}

float BlockScript::NextIdleCooldown(float factor) {
    return factor * random_.Range(IDLE_MIN_COOLDOWN, IDLE_MAX_COOLDOWN);
}

// --- Hiding, spawn and selection ---

void BlockScript::Hide(float duration, float speed) {
    if (hiddenNode_ != nullptr) {
        if (const BlockLook* look = looks_.Hidden()) {
            hiddenRenderer_->sprite = look->sprite;
        }
        hiddenNode_->SetActive(true);
        // A pending reveal would fade out the new cover, so it is stopped. This has to come before
        // BlockView::Hide at the end, which may schedule the new reveal. The fade starts from the
        // current hiddenAlpha_, so hiding again halfway through does not jump.
        revealTween_.Kill();
        hideTween_.Kill();
        hideTween_ = Engine::NodeTweens::Float(
            node(), [this] { return hiddenAlpha_; }, [this](float a) { hiddenAlpha_ = a; }, 1.0f,
            FadeTime(speed));
    }
    // Schedules the reveal through Reveal when duration > 0.
    BlockView::Hide(duration, speed);
}

void BlockScript::Reveal(float delay, float speed) {
    if (!IsHidden()) {
        return;
    }
    BlockView::Reveal(delay, speed);
    if (hiddenNode_ == nullptr) {
        return;
    }
    // The fade-in, if still running, gives way once the fade-out begins.
    const Engine::TweenHandle fadeIn = hideTween_;
    Engine::Node* hidden = hiddenNode_;
    // A later Reveal replaces one that is still waiting. The sequence switches the cover's node
    // off last, once its alpha has reached 0.
    revealTween_.Kill();
    revealTween_ = Engine::Sequence::Create()
                       .AppendInterval(delay)
                       .AppendCallback([fadeIn] { fadeIn.Kill(); })
                       .Append(Engine::NodeTweens::Float(
                           node(), [this] { return hiddenAlpha_; },
                           [this](float a) { hiddenAlpha_ = a; }, 0.0f, FadeTime(speed)))
                       .AppendCallback([hidden] { hidden->SetActive(false); })
                       .SetLink(node().Watch());
}

void BlockScript::SetVisible(bool visible) {
    BlockView::SetVisible(visible);
    if (spriteNode_ != nullptr) {
        // Only the sprite is switched; the cover's node keeps its own state.
        spriteNode_->SetActive(visible);
    }
}

void BlockScript::PopIn(float duration) {
    BlockView::PopIn(duration);
    if (spriteNode_ == nullptr) {
        return;
    }
    // The running scale tween is ended before the scale is set to 0, or it could write over the
    // starting value.
    scaleTween_.Kill(true);
    spriteNode_->scale = {0.0f, 0.0f};
    scaleTween_ =
        Engine::NodeTweens::Scale(*spriteNode_, {1.0f, 1.0f}, duration).SetEase(Ease::OutBack);
}

void BlockScript::Select() {
    if (spriteNode_ == nullptr) {
        return;
    }
    selectionState_ = SelectionState::Selected;
    // Only a block at the default order is raised, so the higher order of a removal in progress is
    // kept.
    if (drawOrder_ == DEFAULT_ORDER) {
        SetDrawOrder(SELECT_ORDER);
    }
    if (parent != nullptr) {
        parent->Audio().PlaySound("block_select");
    }
    scaleTween_.Kill(true);
    scaleTween_ =
        Engine::NodeTweens::Scale(*spriteNode_, {SELECT_SCALE, SELECT_SCALE}, SELECT_TIME);
}

void BlockScript::Unselect() {
    if (selectionState_ != SelectionState::Selected) {
        return;
    }
    selectionState_ = SelectionState::Normal;
    scaleTween_.Kill(true);
    scaleTween_ =
        Engine::NodeTweens::Scale(*spriteNode_, {1.0f, 1.0f}, UNSELECT_TIME).OnComplete([this] {
            // The order drops only once the block is back to its normal size, and only if it is
            // still the selection's. A removal that began meanwhile has set its own order, which
            // must stay.
            if (drawOrder_ == SELECT_ORDER) {
                SetDrawOrder(DEFAULT_ORDER);
            }
        });
}

// --- Timeline visuals ---

void BlockScript::OnRemovalStart(int n, int /*count*/) {
    removalShift_ = shift;
    removalOrder_ = drawOrder_;
    // Adding n draws each later block of the removal above the earlier ones: from order 0, block 2
    // goes to 12.
    SetDrawOrder(drawOrder_ + n + REMOVAL_ORDER);
    // No rest state: the burst's last frame stays until the cell is emptied.
    Play(ANIM_EXPLODE, "");
}

void BlockScript::OnRemovalSquash() {
    scaleTween_.Kill(true);
    scaleTween_ =
        Engine::NodeTweens::Scale(*spriteNode_, SQUASH_SCALE, SQUASH_TIME).SetEase(Ease::OutQuad);
    // Keeps the squashed block on its cell's bottom edge.
    const Vec2 squashed = removalShift_ + Vec2{0.0f, -(1.0f - SQUASH_SCALE.y) / 2.0f};
    // Scaling the height to 0.75 about the centre lifts the bottom edge by 0.125, so the shift
    // goes down by 0.125. It uses the same time and ease as the scale, which keeps the edge still
    // throughout.
    shiftTween_.Kill();
    shiftTween_ = Engine::Tween::To<Vec2>([this] { return shift; }, [this](Vec2 s) { shift = s; },
                                          squashed, SQUASH_TIME)
                      .SetEase(Ease::OutQuad)
                      .SetLink(node().Watch());
}

void BlockScript::OnRemovalExplode(int /*n*/) {
    // The fade ends 0.25 seconds after this call and leaves alpha_ at 0. OnNewDefinition is what
    // sets it back to 1.
    fadeTween_.Kill();
    fadeTween_ =
        Engine::NodeTweens::Float(
            node(), [this] { return alpha_; }, [this](float a) { alpha_ = a; }, 0.0f, FADE_TIME)
            .SetDelay(FADE_DELAY);
}

void BlockScript::OnRemovalEnd() {
    // Both tweens are stopped before the saved values go back, or they would overwrite them on a
    // later frame. alpha_ is left alone, so the faded block does not flash up again.
    shiftTween_.Kill();
    scaleTween_.Kill();
    shift = removalShift_;
    spriteNode_->scale = {1.0f, 1.0f};
    SetDrawOrder(removalOrder_);
}

void BlockScript::OnConversionStart(const BlockDefinition* /*def*/) {
    if (!GetBlock()->IsGarbage()) {
        Play(ANIM_WAKEUP);
    }
    converting_ = true;
    // Starting from phase 0 makes the pulse begin at white.
    pulsePhase_ = 0.0f;
}

void BlockScript::OnConversionEnd(const BlockDefinition* /*def*/) {
    // The new kind's look comes with the block's definition event, which follows at once
    // unless the cell was emptied meanwhile.
    converting_ = false;
    // The pulse can stop at any point of its swing, so the tint is put back to white here.
    tint_ = Color::White();
}

void BlockScript::OnShrinkStart(float duration) {
    // The sprite shrinks towards the middle of its cell, because its pivot is its centre.
    scaleTween_.Kill(true);
    scaleTween_ = Engine::NodeTweens::Scale(*spriteNode_, {0.0f, 0.0f}, duration);
}

}  // namespace Kel
