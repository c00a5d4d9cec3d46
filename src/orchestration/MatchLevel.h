// What the match controller and the scene loader ask of a level. The level data and their rules
// (the outcome of a level, modifiers) fill this in; a match without a level needs none of it.
// The level is shared, read-only data: what its rules change during a match lives in a State
// that the match controller copies from it when the match starts and owns until it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/Modifier.h"
#include "levels/Objective.h"
#include "match/PowerType.h"

namespace Kel {

class KelGameScript;

class MatchLevel {
public:
    // The kinds of level, by their stored numbers.
    enum class Type : std::int32_t {
        Objective = 0,
        Challenge = 1,
        Puzzle = 2,
        Versus = 3,
        Survival = 4
    };

    // The level's rule state in one match.
    struct State {
        // None: the level sets no objective. Its start values are this match's own.
        std::optional<Objective> objective;
        // Seconds; 0 or less: no limit.
        float timeLimit = 0;
    };

    virtual ~MatchLevel() = default;

    virtual std::string Name() const = 0;
    virtual Type GetType() const { return Type::Objective; }
    // The world the level belongs to; the level transition tells a change of world by it.
    virtual std::string World() const { return {}; }
    // A fresh set of the level's modifiers, in order.
    virtual std::vector<std::unique_ptr<Modifier>> CreateModifiers() const { return {}; }
    virtual bool AllowPowers() const { return false; }
    virtual PowerType PlayersPower() const { return PowerType::None; }
    // Negative: the level shows no difficulty.
    virtual std::int32_t Difficulty() const { return -1; }
    // A computer opponent is part of the level.
    virtual bool HasAI() const { return false; }
    virtual bool AIEnableObjectives() const { return false; }
    // The rule state a match of this level starts with.
    virtual State InitialState() const { return {}; }
    virtual bool CountMoves() const { return false; }
    // Puzzles: the swaps allowed; 0 or less: unlimited.
    virtual std::int32_t MaxMoves() const { return 0; }
    // 0: none.
    virtual std::int32_t AchievementToUnlock() const { return 0; }
    // The level's board settings forbid the rise.
    virtual bool NoScrolling() const { return false; }

    // The outcome rules, once per running frame: time limit, puzzle moves, versus objectives,
    // objective success, stuck boards. They end the match through the controller and keep what
    // they change in the match's state. By default the rules of the level's type
    // (LevelRules.cpp).
    virtual void UpdateRules(KelGameScript& game, State& state) const;
};

}  // namespace Kel
