// The on-board cursor of one pointer (or of the keyboard and gamepad): it follows the block it
// holds, grows in when shown and shrinks away when hidden, and counts the swaps of a drag so that
// a block carried across several cells slides faster after the first swap.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "players/Player.h"
#include "support/Easing.h"

namespace Kel {

class BlockView;
class GridScript;

class CursorScript : public Engine::Behaviour {
public:
    static constexpr float SHOW_DURATION = 0.075f;
    static constexpr float HIDE_DURATION = 0.05f;
    // From the second swap of a drag on, the carried block slides this much faster sideways.
    static constexpr float DRAG_SPEED_FACTOR = 1.5f;

    // The input mode this cursor's template serves.
    InputType inputType = InputType::TactileMouse;
    // Swaps made by the current drag.
    int movesCount = 0;
    // Follow the held block's own position (a drag) rather than its cell (the pad cursor).
    bool stickToTarget = true;
    GridScript* grid = nullptr;
    bool showCursor = false;

    virtual void SetActive(bool activation, bool animate);
    virtual BlockView* Target() const { return target_; }
    virtual void SetTarget(BlockView* value);

    void RegisterMove();
    // Drops the held block and gives it back its usual speed.
    void Clean();

    // The child that carries the look and is scaled when shown and hidden.
    Engine::Node& Look();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override { UpdatePosition(); }
    void LateUpdate() override { UpdatePosition(); }
    void OnDestroy() override;

    void UpdatePosition();
    void ScaleLook(float end, float duration, Ease ease, bool deactivateAtEnd);

private:
    BlockView* target_ = nullptr;
    Engine::Node* look_ = nullptr;
    Engine::TweenHandle scaleTween_;
};

}  // namespace Kel
