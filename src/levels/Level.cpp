// A level's answers to the match that plays it.
#include "levels/Level.h"

#include "levels/World.h"

namespace Kel {

// Derives what a match needs from the stored fields of a level: board settings, seed, title key,
// use of powers and display name. The methods depend on no call order and leave the level
// unchanged; GetGrid works on a clone for that reason. GenerateLambdaLevel instead builds a fresh
// level for callers to adapt.
GridSettings Level::GetGrid(int /*playerIndex*/) const {
    GridSettings settings = grid.Clone();
    settings.seedGarbageDestruction = type == LevelType::Puzzle;
    settings.animateBlockSpawn = type != LevelType::Puzzle;
    return settings;
}

std::int32_t Level::GetSeed(std::int32_t frameCount) const {
    return randomSeed ? frameCount : seed;
}

std::string_view Level::TextKey() const {
    switch (type) {
        case LevelType::Objective:
            return "Objective_Objectives";
        case LevelType::Challenge:
            return "Objective_Challenge";
        case LevelType::Puzzle:
            return "Objective_Puzzle";
        case LevelType::Versus:
            return "Objective_Versus";
        case LevelType::Survival:
            return "Objective_Survival";
    }
    return {};
}

bool Level::AllowPowers() const {
    return ai && ai->power != PowerType::None && !aiDisablePower;
}

std::string Level::ToString() const {
    // The number is tested as well as the world, because a level from GenerateLambdaLevel can have
    // a world while its number stays 0; it goes by its name.
    if (world != nullptr && levelNumber > 0) {
        return world->ToString() + "-" + std::to_string(levelNumber);
    }
    return name;
}

Level Level::GenerateLambdaLevel(const World* firstWorld) {
    Level level;
    level.type = LevelType::Objective;
    ObjectiveStats targets;
    targets.score = 10000;
    level.objective = Objective(targets, {});
    level.grid.startLines = 0;
    level.grid.noScrolling = false;
    level.grid.previewLines = 2;
    level.grid.width = GridSettings::DEFAULT_WIDTH;
    level.grid.height = GridSettings::DEFAULT_HEIGHT;
    level.world = firstWorld;
    return level;
}

}  // namespace Kel
