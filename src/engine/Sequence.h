// A timeline of tweens and callbacks played as one tween. The sequence owns what it holds: the
// tweens appended to it are moved by it, not by the manager, and die with it.
#pragma once

#include <functional>

#include "engine/Tween.h"

namespace Kel::Engine {

// Built before it starts (the manager's next update); later additions are refused with a warning.
// Sequences nest: a sequence may be appended to another.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // At the current end.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the element appended, joined or inserted last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float time, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    using TweenControls<Sequence>::TweenControls;
};

}  // namespace Kel::Engine
