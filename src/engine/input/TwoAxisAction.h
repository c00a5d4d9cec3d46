// A two-axis action made of four button-like actions, read as a stick: x is right minus left,
// y is up minus down. It reads its actions live, so it needs no update of its own. A direction
// tapped within one tick reads as pushed fully for that tick.
#pragma once

#include "engine/input/InputAction.h"
#include "support/Math.h"

namespace Kel::Engine {

class TwoAxisAction {
public:
    TwoAxisAction(const InputAction& negativeX, const InputAction& positiveX,
                  const InputAction& negativeY, const InputAction& positiveY)
        : negativeX_(negativeX),
          positiveX_(positiveX),
          negativeY_(negativeY),
          positiveY_(positiveY) {}

    float X() const { return positiveX_.TickValue() - negativeX_.TickValue(); }
    float Y() const { return positiveY_.TickValue() - negativeY_.TickValue(); }
    Vec2 Value() const { return Vec2(X(), Y()); }

private:
    const InputAction& negativeX_;
    const InputAction& positiveX_;
    const InputAction& negativeY_;
    const InputAction& positiveY_;
};

}  // namespace Kel::Engine
