// The tutorial's own pointer: a golden frame around the block a step points at and an arrow
// bobbing above it, drawn over everything on the board, the highlighted blocks included. It
// follows its block as the block slides, falls and rises with the board.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Tween.h"

namespace Kel {

class BlockView;

class TutorialCursor : public Engine::Behaviour {
public:
    // Above the highlighted blocks, with the players' cursors.
    static constexpr int SORTING_ORDER = 100;
    static constexpr float BOB_HEIGHT = 0.25f;
    static constexpr float BOB_PERIOD = 0.8f;
    static constexpr float SHOW_DURATION = 0.2f;

    // The cursor's looks under `parent` (the board's node), hidden.
    static TutorialCursor& Create(Engine::Node& parent);

    BlockView* Target() const { return target_; }
    void SetTarget(BlockView* target) { target_ = target; }
    void Show();
    void Hide();

protected:
    void LateUpdate() override;

private:
    BlockView* target_ = nullptr;
    Engine::Node* look_ = nullptr;
    Engine::Node* arrow_ = nullptr;
    Engine::TweenHandle scale_;
    float bob_ = 0;
};

}  // namespace Kel
