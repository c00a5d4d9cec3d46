// The campaign's worlds in order, numbered with their levels when the bank is made: finding
// levels by number, the level that follows another, and the completion flags from the save.
// Read from the campaign folder of the shipped data (see LevelBankLoad.cpp for its layout).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "levels/Background.h"
#include "levels/CommunityLevel.h"
#include "levels/Level.h"
#include "levels/World.h"

namespace Kel {

// What the save answers about the campaign's levels.
class LevelCompletion {
public:
    virtual ~LevelCompletion() = default;
    // The save has been loaded.
    virtual bool IsDataReady() const = 0;
    virtual bool IsLevelCompleted(const Level& level) const = 0;
};

// One file read while loading the campaign and what is wrong with it (empty: nothing).
struct LevelFileCheck {
    std::filesystem::path path;
    std::string error;
};

struct LevelBankLoad;

class LevelBank {
public:
    // The campaign's folder inside the data folder, and its files.
    static constexpr std::string_view CAMPAIGN_FOLDER = "campaign";
    static constexpr std::string_view CAMPAIGN_FILE = "campaign.json";
    static constexpr std::string_view WORLD_FILE = "world.json";

    LevelBank() = default;
    // Numbers the worlds and their levels.
    explicit LevelBank(std::vector<std::unique_ptr<World>> worlds,
                       std::vector<Background> backgrounds = {},
                       std::vector<std::int32_t> scoreAttackBackgrounds = {});
    LevelBank(LevelBank&&) = default;
    LevelBank& operator=(LevelBank&&) = default;

    // Reads the campaign folder: its list of worlds, each world's file and level files.
    static LevelBankLoad Load(const std::filesystem::path& campaignFolder,
                              const LevelContent& content);

    std::int32_t GetWorldsCount() const { return static_cast<std::int32_t>(worlds_.size()); }
    std::span<const std::unique_ptr<World>> GetAllWorlds() const { return worlds_; }
    // By 1-based number; none, with the error logged, when there is no such world.
    const World* GetWorld(std::int32_t world) const;
    // The world's levels without empty slots, in order; empty when the world does not exist.
    std::vector<std::shared_ptr<const Level>> GetLevels(std::int32_t world) const;
    std::vector<std::shared_ptr<const Level>> GetAllLevels() const;
    // The level-th (1-based) of GetLevels(world); none, with a warning when `log`, when there
    // is no such level.
    std::shared_ptr<const Level> GetLevel(std::int32_t world, std::int32_t level, bool log) const;
    std::shared_ptr<const Level> GetNextLevel(std::int32_t world, std::int32_t level) const;
    // The next level of the same world, else (unless the story ends there and stopIfLast) the
    // first of the next world; none after the last world.
    std::shared_ptr<const Level> GetNextLevel(const Level* previous, bool stopIfLast) const;
    // Copies the save's completion flags into every level, once the save is loaded.
    void UpdateLevels(const LevelCompletion& save);

    // Every background, looked up by id for levels and custom level files.
    std::span<const Background> AllBackgrounds() const { return allBackgrounds_; }
    // None for a negative id or one that no background has.
    const Background* GetBackground(std::int32_t id) const;
    // The backgrounds of the score modes.
    std::vector<const Background*> ScoreAttackBackgrounds() const;

private:
    void Number();

    std::vector<std::unique_ptr<World>> worlds_;
    std::vector<Background> allBackgrounds_;
    std::vector<std::int32_t> scoreAttackBackgrounds_;
};

struct LevelBankLoad {
    // The worlds that could be read; a level that could not is an empty slot of its world.
    LevelBank bank;
    // Every file read, in order, with its error.
    std::vector<LevelFileCheck> files;
    // No file has an error.
    bool success = true;
};

}  // namespace Kel
