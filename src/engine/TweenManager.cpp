// The manager's tick: new tweens join first, then every tween moves on its clock; finished ones
// are dropped once the pass is over, so callbacks may create, kill or complete tweens freely.
#include "engine/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "support/Log.h"

namespace Kel::Engine {

namespace {

template <typename Predicate>
void KillEach(const std::vector<std::shared_ptr<TweenCore>>& list, Predicate&& matches,
              bool complete) {
    // By index and by copy: completing runs callbacks that may add tweens or reset the manager.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto core = list[i];
        if (!core->nested && matches(*core)) {
            core->Kill(complete);
        }
    }
}

}  // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) {
    pending_.push_back(std::move(core));
}

void TweenManager::Update(const Time& time) {
    if (updating_) {
        Log::Warning("TweenManager::Update called from inside a tween; ignored");
        return;
    }
    updating_ = true;
    for (auto& core : pending_) {
        active_.push_back(std::move(core));
    }
    pending_.clear();
    // active_ does not change during the pass: new tweens wait in pending_ and removal waits for
    // Compact, so references into it stay valid.
    for (const auto& core : active_) {
        if (core->nested) {
            continue;
        }
        try {
            core->Advance(core->settings.unscaled ? time.unscaledDeltaTime : time.deltaTime);
        } catch (const std::exception& e) {
            Log::Exception(e);
            core->Kill(false);
        } catch (...) {
            Log::Error(std::string("Unknown exception in a tween callback"));
            core->Kill(false);
        }
    }
    updating_ = false;
    Compact();
}

void TweenManager::KillAll(bool complete) {
    const auto all = [](const TweenCore&) { return true; };
    KillEach(active_, all, complete);
    KillEach(pending_, all, complete);
    Compact();
}

void TweenManager::KillTarget(const void* target, bool complete) {
    if (target == nullptr) {
        return;
    }
    const auto same = [target](const TweenCore& core) { return core.settings.target == target; };
    KillEach(active_, same, complete);
    KillEach(pending_, same, complete);
    Compact();
}

void TweenManager::Reset() {
    KillAll(false);
    if (updating_) {
        return;  // the pass under way drops everything when it ends
    }
    for (const auto& core : pending_) {
        core->Release();
    }
    pending_.clear();
}

std::size_t TweenManager::ActiveCount() const {
    const auto live = [](const auto& core) { return !core->nested && core->IsActive(); };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                    std::count_if(pending_.begin(), pending_.end(), live));
}

void TweenManager::Compact() {
    if (updating_) {
        return;
    }
    // Releasing destroys callbacks, whose captures may call back into the manager.
    updating_ = true;
    std::erase_if(active_, [](const auto& core) {
        if (core->nested) {
            return true;
        }
        if (core->IsActive()) {
            return false;
        }
        core->Kill(false);  // marks tweens whose link expired, and a sequence's elements
        core->Release();
        return true;
    });
    updating_ = false;
}

}  // namespace Kel::Engine
