// A sequence plays its elements from their start times: each tween is shown at the sequence's
// time minus its start, and a callback fires when the time passes it going forward.
#include "engine/Sequence.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/TweenManager.h"
#include "support/Log.h"

namespace Kel::Engine {

namespace {

// The comparison is false for NaN too, so a NaN time becomes 0 like a negative one.
double NotNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0;
}

// Items stay in the order they were added, not sorted by start, so when two tweens set the same
// value in one render the later added one wins. settings.duration doubles as the current end of
// the timeline while it is being built; loops, delay and ease come from TweenCore, which hands
// Render a time within one loop.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or else
        std::function<void()> callback;
    };

    // The span, delay and loops included, is read here, so the tween's settings should be final by
    // now. Example: appending 1 s and joining 2 s puts both at 0 and the end at 2, where the next
    // append starts.
    void Add(double start, std::shared_ptr<TweenCore> tween) {
        lastStart = start;
        Extend(start + tween->Span());
        items.push_back({start, std::move(tween), nullptr});
    }
    // lastStart is left alone, so a Join after a callback still lines up with the last tween.
    void AddCallback(double start, std::function<void()> callback) {
        Extend(start);
        items.push_back({start, nullptr, std::move(callback)});
    }
    // The end can move later but not earlier: an element inserted inside the timeline leaves the
    // duration as it is.
    void Extend(double end) {
        settings.duration = std::max(settings.duration, static_cast<float>(end));
    }
    // Items, lastStart and the end shift together, or a later Join or Append would land out of
    // step. Starts 0 and 1 with end 2, moved by 0.5, become 0.5 and 1.5 with end 2.5.
    void Prepend(double seconds) {
        for (auto& item : items) {
            item.start += seconds;
        }
        lastStart += seconds;
        settings.duration += static_cast<float>(seconds);
    }

    std::vector<Item> items;  // fixed once the sequence starts
    double lastStart = 0.0;

protected:
    void Render(double time) override {
        const double duration = Duration();
        // Element ends are sums of doubles while the duration is a float: at the end, every
        // element is shown at its own end whatever the rounding.
        const bool atEnd = time >= duration;
        // A back ease can pass times outside the loop; elements are placed within the timeline.
        time = std::clamp(time, 0.0, duration);
        // A callback or setter run from here may kill the sequence, and the elements after it must
        // then stay untouched.
        for (std::size_t i = 0; i < items.size() && !IsKilled(); ++i) {
            const Item& item = items[i];
            if (!item.tween) {
                // Fires when the step crosses the start: from 0.9 to 1.1 a callback at 1.0 runs,
                // and on the next step lastTime_ is 1.1, so it does not run again. Going backward,
                // time is below lastTime_ and the test fails.
                if (lastTime_ < item.start && (item.start <= time || atEnd)) {
                    item.callback();
                }
                continue;
            }
            const double span = item.tween->Span();
            const double end = item.start + span;
            // Both the previous and the current time must lie on the same side to skip. For a
            // tween from 1 to 2, a step from 0.9 to 2.3 still shows it, clamped to its end; the
            // step after that skips it.
            if ((time < item.start && lastTime_ < item.start) || (time > end && lastTime_ > end)) {
                continue;  // not reached yet, or already shown at its end
            }
            // Goto takes an absolute position and also moves a tween that is already complete,
            // which Advance ignores; playing backward depends on that.
            item.tween->Goto(atEnd ? span : std::clamp(time - item.start, 0.0, span));
        }
        lastTime_ = atEnd ? duration : time;
    }

    // A new forward loop plays every element again, from its start.
    void OnLoopStart(int loop, bool forward) override {
        // A backward loop starts from the state the forward one left, so the elements and
        // lastTime_ must be kept.
        if (!forward) {
            return;
        }
        // Starts are 0 or more, so -1 makes even an element at 0 count as not yet reached.
        lastTime_ = -1.0;
        // In reverse order, so that when several tweens drive one value, the first added is put
        // back last and its start value remains.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (!item->tween) {
                continue;
            }
            item->tween->Rewind();
            // Rewind resets the state without touching the target, so Goto(0) shows the start
            // value. On the first loop nothing has played yet, and a tween that has not started
            // must not read its start value early. One with no length is left out because Goto(0)
            // would show its end.
            if (loop > 0 && item->tween->IsStarted() && item->tween->Span() > 0.0) {
                item->tween->Goto(0.0);
            }
        }
    }

    // The elements stop where they are without completing, so their OnComplete callbacks do not
    // run.
    void OnKill() override {
        for (const auto& item : items) {
            if (item.tween) {
                item.tween->Kill(false);
            }
        }
    }

    // Passing the release on drops the callbacks of every element, and clearing the list drops the
    // sequence's own references to them.
    void OnRelease() override {
        for (const auto& item : items) {
            if (item.tween) {
                item.tween->Release();
            }
        }
        items.clear();
    }

private:
    double lastTime_ = -1.0;
};

// Returns null for an empty handle silently, and with a warning when building is over. The cast
// relies on Create having put a SequenceCore in the handle.
SequenceCore* Open(const std::shared_ptr<TweenCore>& core) {
    if (!core) {
        return nullptr;
    }
    if (core->IsStarted() || core->nested || !core->IsActive()) {
        Log::Warning("A sequence can be built only before it starts, is nested or is killed");
        return nullptr;
    }
    return static_cast<SequenceCore*>(core.get());
}

// Takes the tween over from the manager, or refuses it with a warning.
bool Adopt(const SequenceCore& sequence, const std::shared_ptr<TweenCore>& tween) {
    // A sequence inside itself would show itself without end.
    if (!tween || tween.get() == &sequence) {
        Log::Warning("Sequence: nothing to add");
        return false;
    }
    if (tween->IsStarted() || tween->nested || !tween->IsActive()) {
        Log::Warning("Sequence: a tween can be added only once, before it starts");
        return false;
    }
    // An endless span would push the duration, and the start of whatever is appended next, to
    // infinity.
    if (tween->settings.loops == INFINITE_LOOPS) {
        Log::Warning("Sequence: endless loops inside a sequence play once");
        tween->settings.loops = 1;
    }
    // The mark also makes a second adoption fail and closes a nested sequence to further building.
    tween->nested = true;
    return true;
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Instance().Add(core);
    return Sequence(std::move(core));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // Open goes first: if the sequence refuses additions, the tween is not marked as nested and
    // keeps playing by itself.
    if (auto* sequence = Open(core_); sequence && Adopt(*sequence, tween.core_)) {
        sequence->Add(sequence->settings.duration, tween.core_);
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // With nothing added yet lastStart is 0, so the first Join starts at the beginning.
    if (auto* sequence = Open(core_); sequence && Adopt(*sequence, tween.core_)) {
        sequence->Add(sequence->lastStart, tween.core_);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    // A time past the end leaves a gap: a 1 s tween inserted at 5 in a 2 s sequence makes it 6 s
    // long.
    if (auto* sequence = Open(core_); sequence && Adopt(*sequence, tween.core_)) {
        sequence->Add(NotNegative(time), tween.core_);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* sequence = Open(core_)) {
        // No item is stored; the later end alone makes the gap, and it also counts as waiting time
        // when nothing follows.
        sequence->Extend(sequence->settings.duration + NotNegative(seconds));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* sequence = Open(core_)) {
        sequence->Prepend(NotNegative(seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // An empty function is dropped here, since Render calls callbacks without testing them.
    if (auto* sequence = Open(core_); sequence && callback) {
        sequence->AddCallback(sequence->settings.duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (auto* sequence = Open(core_); sequence && callback) {
        sequence->AddCallback(NotNegative(time), std::move(callback));
    }
    return *this;
}

}  // namespace Kel::Engine
