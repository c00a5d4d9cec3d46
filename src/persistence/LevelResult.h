// One campaign level's result in the save: its world and level numbers, and whether it is done.
#pragma once

#include <cstdint>
#include <string>

namespace Kel {

struct LevelResult {
    // The world's and the level's 1-based numbers.
    std::int32_t world = 0;
    std::int32_t level = 0;
    bool done = false;

    // "2-5 DONE", or "2-5 " when not done.
    std::string ToString() const {
        return std::to_string(world) + "-" + std::to_string(level) + " " + (done ? "DONE" : "");
    }

    bool operator==(const LevelResult&) const = default;
};

}  // namespace Kel
