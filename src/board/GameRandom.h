// The board's seeded random source. Two boards with the same seed draw the same sequence, so a
// match that seeds every board alike deals them alike. With debug on, every seed change and draw
// is logged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "support/Math.h"
#include "support/Random.h"

namespace Kel {

class GameRandom {
public:
    explicit GameRandom(std::int32_t startSeed) { SetSeed(startSeed); }

    bool debug = false;

    std::int32_t Seed() const { return seed_; }
    // Restarts the sequence.
    void SetSeed(std::int32_t value);

    // In [min, max); min when max <= min.
    int Range(int min, int max);
    // min + (max - min) * a uniform double in [0, 1).
    float Range(float min, float max);
    Vec2 GetVector2(int xMin, int xMax, int yMin, int yMax);

    // table: (weight, value) pairs. Picks the value at which the running sum of weights exceeds a
    // draw in [0, total weight); none when no pair does (no positive weight).
    template <typename T>
    std::optional<T> RandomProbability(std::span<const std::pair<int, T>> table);

private:
    void LogDraw(const std::string& min, const std::string& max, const std::string& result) const;

    Random random_;
    std::int32_t seed_ = 0;
};

template <typename T>
std::optional<T> GameRandom::RandomProbability(std::span<const std::pair<int, T>> table) {
    int total = 0;
    for (const auto& entry : table) {
        total += entry.first;
    }
    const int x = Range(0, total);
    int sum = 0;
    for (const auto& [weight, value] : table) {
        sum += weight;
        if (sum > x) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Kel
