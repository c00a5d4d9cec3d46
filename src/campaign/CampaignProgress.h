// What the campaign map asks of the save, answered from the record each time it is asked: which
// levels and planets are open and done, which worlds are completed, and where the map opens.
// Without a loaded save the answers are those of a new record (only the first level is open).
#pragma once

#include <cstdint>

#include "levels/LevelBank.h"
#include "persistence/GameSave.h"

namespace Kel {

class CampaignProgress {
public:
    // A bonus world (one that does not count for completion) opens once this world is completed.
    static constexpr std::int32_t BONUS_UNLOCKED_BY_WORLD = 5;

    // Both outlive this object; a null save reads as a new record.
    CampaignProgress(const LevelBank& bank, const GameSave* save)
        : bank_(bank), save_(save != nullptr ? *save : fresh_) {}
    CampaignProgress(const CampaignProgress&) = delete;
    CampaignProgress& operator=(const CampaignProgress&) = delete;
    // The running game's bank and loaded save (none: a new record); null without a bank.
    static const LevelBank* ServedBank();
    static const GameSave* ServedSave();

    // Open by the save's order of levels, and the first level of a bonus world once the world
    // that opens it is completed.
    bool IsLevelUnlocked(const Level& level) const;
    bool IsLevelCompleted(const Level& level) const { return save_.IsLevelCompleted(level); }
    bool IsWorldCompleted(std::int32_t world) const { return save_.IsWorldCompleted(world, bank_); }
    bool IsBonusOpen() const { return IsWorldCompleted(BONUS_UNLOCKED_BY_WORLD); }
    // A bonus world's planet once the bonus is open; any other planet when its first level is.
    bool IsPlanetUnlocked(const World& world) const;
    // The world after this one may be shown: this one is completed (a bonus world: once the
    // bonus is open) and there is one.
    bool HasNextWorld(const World& world) const;
    // The world after the last completed level's, or that one while it is not completed; 1
    // without any; never past the last world.
    std::int32_t LastUnlockedWorld() const;

private:
    const LevelBank& bank_;
    GameSave fresh_;
    const GameSave& save_;
};

}  // namespace Kel
