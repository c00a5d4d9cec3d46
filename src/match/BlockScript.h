// The drawn view of one block: its kind's sprite and animations, preview darkening, panic near
// the top, idle animations, the hidden look, selection by the cursor, and the visuals of the
// removal and conversion timelines that BlockView runs. Nothing here changes a match: idle draws
// come from a visual generator of their own.
#pragma once

#include <array>
#include <string_view>

#include "board/Block.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "match/BlockLooks.h"
#include "match/BlockView.h"
#include "support/Math.h"
#include "support/Random.h"

namespace Kel {

class BlockScript : public BlockView {
public:
    // Draw orders.
    static constexpr int HIGHLIGHT_ORDER = 50;
    static constexpr int SELECT_ORDER = 10;
    static constexpr int DEFAULT_ORDER = 0;
    // Seconds between idle animations, before the entry's cooldown factor.
    static constexpr float IDLE_MIN_COOLDOWN = 5.0f;
    static constexpr float IDLE_MAX_COOLDOWN = 15.0f;
    // Rows below the danger height at which a block panics.
    static constexpr int PANIC_DISTANCE = 3;

    static constexpr std::string_view ANIM_DEFAULT = "default";
    static constexpr std::string_view ANIM_BLINK = "blink";
    static constexpr std::string_view ANIM_LOOKAROUND = "lookaround";
    static constexpr std::string_view ANIM_LOOK = "look";
    static constexpr std::string_view ANIM_LOOK_LEFT = "lookleft";
    static constexpr std::string_view ANIM_LOOK_RIGHT = "lookright";
    static constexpr std::string_view ANIM_FLY = "fly";
    static constexpr std::string_view ANIM_PANIC = "panic";
    static constexpr std::string_view ANIM_FINISH = "finish";
    static constexpr std::string_view ANIM_BACK_FROM_PANIC = "back";
    static constexpr std::string_view ANIM_SLEEP = "sleep";
    static constexpr std::string_view ANIM_WAKEUP = "wakeup";
    static constexpr std::string_view ANIM_EXPLODE = "explode";

    struct IdleAnim {
        float weight;
        std::string_view Anim;
        float CooldownFactor;
    };
    static constexpr std::array<IdleAnim, 4> idleAnimationsTable = {{
        {0.8f, ANIM_BLINK, 1.33f},
        {0.4f, ANIM_LOOKAROUND, 2.5f},
        {0.4f, ANIM_FLY, 2.5f},
        {0.1f, ANIM_LOOK, 2.5f},
    }};

    enum class SelectionState { Normal, Selected };

    // looks and visualRandom outlive the view; visualRandom must not be a generator of the match.
    BlockScript(const BlockLooks& looks, Random& visualRandom);
    ~BlockScript() override;

    void Hide(float duration, float speed) override;
    void Reveal(float delay, float speed) override;
    void SetVisible(bool visible) override;
    void PopIn(float duration) override;

    // The cursor is on this block.
    void Select();
    void Unselect();
    SelectionState GetSelectionState() const { return selectionState_; }

    // Takes the kind's look again: the looks were redrawn for another palette.
    void SetMaterial();
    // Plays anim with defaultAnim as the rest state after it. A garbage piece plays it on every
    // cell from its head, a look turned to "lookleft", up to the first cell that lacks it. False
    // when this view lacks the animation.
    bool PlayAnimation(std::string_view anim, std::string_view defaultAnim = ANIM_DEFAULT);
    bool CanPlayIdleAnim() const;

    // The area that picks this block by touch or pointer: one cell, in the view's local space.
    static constexpr Rect BoxCollider() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    bool Contains(Vec2 worldPoint) const;

    // What is drawn, for the board's layout and for tests.
    const Engine::SpriteRenderer* Renderer() const { return renderer_; }
    const Engine::SpriteRenderer* HiddenRenderer() const { return hiddenRenderer_; }
    Engine::Node* SpriteNode() const { return spriteNode_; }
    Engine::Node* HiddenNode() const { return hiddenNode_; }
    float Blackness() const { return blackness_; }
    bool IsPanicking() const { return panicking_; }
    float IdleAnimCooldown() const { return idleAnimCooldown_; }

    // Lifts the block's drawing by `lift` orders above whatever it plays (0: back among the other
    // blocks), as the tutorial shows a block above its overlay.
    void SetDrawLift(int lift);

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnRemovalStart(int n, int count) override;
    void OnRemovalSquash() override;
    void OnRemovalExplode(int n) override;
    void OnRemovalEnd() override;
    void OnConversionStart(const BlockDefinition* def) override;
    void OnConversionEnd(const BlockDefinition* def) override;
    void OnShrinkStart(float duration) override;

private:
    // Follows the block the driver hands to BlockView::SetBlock, and lets it go on release.
    void OnBlockBound() override { Bind(*GetBlock()); }
    void OnBlockReleased() override { Unbind(); }
    void Bind(Block& b);
    void Unbind();
    void BuildDrawers();

    // Block events.
    void OnActivationChanged(bool active, bool animate);
    void OnBlockEmpty();
    void OnNewDefinition();
    void OnNewNeighbor();

    GarbagePart PartOf(const Block& b) const;
    // Shows the look of the block's kind and part, at rest; force: even if they did not change.
    void ShowLook(bool force);
    bool Play(std::string_view name, std::string_view rest = ANIM_DEFAULT);
    void SetDrawOrder(int order);

    void UpdateDanger(const Block& b);
    void UpdateIdle();
    void PlayIdle(const IdleAnim& entry);
    void LookAtNeighbor();
    BlockScript* ViewOf(const Block* cell) const;
    float NextIdleCooldown(float factor);

    const BlockLooks& looks_;
    Random& random_;
    Block* bound_ = nullptr;
    EventHandle activationHandle_ = 0;
    EventHandle emptyHandle_ = 0;
    EventHandle definitionHandle_ = 0;
    EventHandle neighborHandle_ = 0;

    Engine::Node* spriteNode_ = nullptr;
    Engine::SpriteRenderer* renderer_ = nullptr;
    Engine::Node* hiddenNode_ = nullptr;
    Engine::SpriteRenderer* hiddenRenderer_ = nullptr;

    // What the drawer shows now: none for an empty block.
    const BlockDefinition* shownDefinition_ = nullptr;
    GarbagePart shownPart_ = GarbagePart::Single;

    float blackness_ = 0.0f;
    // Activation blend and conversion pulse; alpha is the removal's fade.
    Color tint_ = Color::White();
    float alpha_ = 1.0f;
    float hiddenAlpha_ = 0.0f;
    int drawOrder_ = DEFAULT_ORDER;
    // Added to the draw order while a row entering play pops.
    int popOrder_ = 0;
    int drawLift_ = 0;
    bool panicking_ = false;
    bool converting_ = false;
    float pulsePhase_ = 0.0f;
    float idleAnimCooldown_ = 0.0f;
    SelectionState selectionState_ = SelectionState::Normal;

    // Kept from the removal's start, put back at its end.
    Vec2 removalShift_;
    int removalOrder_ = DEFAULT_ORDER;

    Engine::TweenHandle scaleTween_;
    Engine::TweenHandle tintTween_;
    Engine::TweenHandle fadeTween_;
    Engine::TweenHandle shiftTween_;
    // The hidden look's fade-in, and its delayed fade-out.
    Engine::TweenHandle hideTween_;
    Engine::TweenHandle revealTween_;
};

}  // namespace Kel
