// A level record as the match controller plays it: its kind, objective and time limit, its
// limits and opponent flags, and fresh modifiers made from its values for every match.
#pragma once

#include <memory>

#include "levels/Level.h"
#include "orchestration/MatchLevel.h"

namespace Kel {

class PlayedLevel final : public MatchLevel {
public:
    explicit PlayedLevel(std::shared_ptr<const Level> level) : level_(std::move(level)) {}

    const Level& Record() const { return *level_; }

    std::string Name() const override { return level_->ToString(); }
    Type GetType() const override;
    std::string World() const override;
    // Of the level's modifiers present and enabled, in the order garbage, colours, blocks,
    // speed, hiding.
    std::vector<std::unique_ptr<Modifier>> CreateModifiers() const override;
    bool AllowPowers() const override { return level_->AllowPowers(); }
    PowerType PlayersPower() const override { return level_->PlayersPower(); }
    std::int32_t Difficulty() const override { return level_->difficulty; }
    bool HasAI() const override { return level_->ai.has_value(); }
    bool AIEnableObjectives() const override { return level_->aiEnableObjectives; }
    State InitialState() const override { return {level_->objective, level_->timeLimit}; }
    bool CountMoves() const override { return level_->CountMoves(); }
    std::int32_t MaxMoves() const override { return level_->maxMoves; }
    bool NoScrolling() const override { return level_->grid.noScrolling; }

private:
    std::shared_ptr<const Level> level_;
};

}  // namespace Kel
