// A rule a level adds to its match for a while: garbage from the sky, new colours, extra blocks,
// waves of faster rise, hidden blocks. The match controller initializes each one at the start,
// updates it every frame from the last to the first, and destroys and drops it once it says it
// has ended. A level keeps its modifiers as settings; every match plays a copy of its own, so
// the timers start afresh and two matches never share them.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "levels/LevelModifiers.h"

namespace Kel {

class GridScript;

// What a modifier reads and changes of the running match: its boards, in player order, and
// whether it is paused or over.
class ModifierMatch {
public:
    virtual ~ModifierMatch() = default;
    virtual int BoardCount() const = 0;
    virtual GridScript& Board(int index) const = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsOver() const = 0;

    // Neither paused nor over, and the first board has started: the modifiers may act.
    bool IsLive() const;
};

class Modifier {
public:
    virtual ~Modifier() = default;

    // Run-time: the life and the delay left.
    float ttl = 0;
    float currentDelay = 0;

    // The level's values: whether it plays, its delay and its life.
    virtual const ModifierSettings& Common() const = 0;

    // A fresh copy with the same settings, for one match.
    virtual std::unique_ptr<Modifier> Clone() const = 0;

    // Starts the timers: the whole life and delay ahead.
    virtual void Initialize(ModifierMatch& game);
    // Counts the delay down, then the life, every frame, paused or not.
    virtual void Update(ModifierMatch& game);
    virtual void Destroy(ModifierMatch& /*game*/) {}
    // For the log.
    virtual std::string_view Name() const = 0;
    // The text tables' key of the description shown when the level starts.
    virtual std::string_view DescKey() const = 0;
    virtual bool IsEnded() const { return Common().duration > 0 && ttl <= 0; }
    // Keeps the match music's stress layer on.
    virtual bool ForceStressLevel() const { return false; }

protected:
    Modifier() = default;
    Modifier(const Modifier&) = default;
    Modifier& operator=(const Modifier&) = default;

    // The frame's time, on the match's scaled clock.
    static float FrameTime();
    // The clock of an action repeated every `period`: once the delay is over and while the
    // match is live, counts `left` down; when it has run out, sets it to `period` again and
    // answers true.
    bool PeriodElapsed(const ModifierMatch& game, float& left, float period) const;
};

// A kind of modifier made from the level's values for it, and the copy it makes of itself.
template <class Kind, class KindSettings>
class ModifierOf : public Modifier {
public:
    explicit ModifierOf(KindSettings values) : settings(std::move(values)) {}

    KindSettings settings;

    const ModifierSettings& Common() const override { return settings; }
    std::unique_ptr<Modifier> Clone() const override {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }
};

}  // namespace Kel
