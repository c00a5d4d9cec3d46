// Moves every tween and sequence once per tick, in creation order (step 4 of a tick, after the
// routines). A steady set of tweens costs no allocation per tick.
#pragma once

#include <memory>
#include <vector>

#include "engine/Time.h"
#include "engine/Tween.h"

namespace Kel::Engine {

class TweenManager {
public:
    static TweenManager& Instance();

    void Update(const Time& time);
    // With `complete`, every tween first jumps to its end and fires OnComplete.
    void KillAll(bool complete = false);
    void KillTarget(const void* target, bool complete = false);
    // Kills everything without completing and forgets it (tests, shutdown).
    void Reset();

    // Tweens and sequences not yet over (not counting those inside sequences).
    std::size_t ActiveCount() const;

    // Called by the tween factories.
    void Add(std::shared_ptr<TweenCore> core);

private:
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> active_;   // in creation order
    std::vector<std::shared_ptr<TweenCore>> pending_;  // made since the last update began
    bool updating_ = false;
};

}  // namespace Kel::Engine
