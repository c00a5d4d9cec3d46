// The rules a difficulty's settings must keep for the opponent to play inside a frame and in order.
#include "players/DifficultySettings.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

// The swap of a planned move lands this long after its cursor appears.
constexpr float CURSOR_DELAY = 0.25f;

bool IsProbability(float p) {
    return std::isfinite(p) && p >= 0.0f && p <= 1.0f;
}

bool IsDuration(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

}  // namespace

long long DifficultySettings::MaxSearchMoves(const AISettings& s) {
    const int levels = static_cast<int>(s.movesLimits.size());
    long long level =
        levels > 0 && s.movesLimits[0] > 0 ? s.movesLimits[0] : UNCAPPED_FIRST_LEVEL_MOVES;
    long long total = level;
    for (int depth = 1; depth < s.maxDepth && total <= MAX_SEARCH_MOVES; ++depth) {
        // A deeper level offers one swap per row (the one going the parent's way is dropped) and
        // stops after the row that passes its cap (0 or less: the first row with a swap).
        level *=
            depth < levels ? std::max(s.movesLimits[depth], 0) + 1LL : UNCAPPED_DEEPER_LEVEL_MOVES;
        total += level;
    }
    return total;
}

std::optional<DifficultySettings::Problem> DifficultySettings::Check(const AISettings& s) {
    if (s.maxDepth < 1 || s.maxDepth > MAX_DEPTH) {
        return Problem{"maxDepth", "must be in 1 to " + std::to_string(MAX_DEPTH)};
    }
    if (!IsDuration(s.initialCooldown)) {
        return Problem{"initialCooldown", "must be 0 or more seconds"};
    }
    if (!IsProbability(s.pickNotTheBestProbability)) {
        return Problem{"pickNotTheBestProbability", "must be in 0 to 1"};
    }
    // The next swap of a plan is aimed at the board as the previous one left it.
    if (!IsDuration(s.timeBetweenMoves) || s.timeBetweenMoves < CURSOR_DELAY) {
        return Problem{"timeBetweenMoves",
                       "must be at least 0.25 seconds, the delay of a swap after its cursor"};
    }
    if (!IsDuration(s.timeThinkMin)) {
        return Problem{"timeThinkMin", "must be 0 or more seconds"};
    }
    if (!IsDuration(s.timeThinkMax) || s.timeThinkMax < s.timeThinkMin) {
        return Problem{"timeThinkMax", "must be at least timeThinkMin"};
    }
    if (!IsProbability(s.speedUpWhenNoComboProbability)) {
        return Problem{"speedUpWhenNoComboProbability", "must be in 0 to 1"};
    }
    if (s.minLinesBeforeSpeed < 0) {
        return Problem{"minLinesBeforeSpeed", "must be 0 (off) or more"};
    }
    if (s.maxDoingNothingMoments < 1) {
        return Problem{"maxDoingNothingMoments", "must be 1 or more"};
    }
    if (static_cast<int>(s.movesLimits.size()) < s.maxDepth) {
        return Problem{"movesLimits", "needs a cap for each of the " + std::to_string(s.maxDepth) +
                                          " levels of maxDepth (a level without one is unlimited)"};
    }
    if (s.movesLimits[0] < 0) {
        return Problem{"movesLimits", "the first level's cap must be 0 (every move) or more"};
    }
    for (int level = 1; level < s.maxDepth; ++level) {
        if (s.movesLimits[level] < 1) {
            return Problem{"movesLimits",
                           "the cap of level " + std::to_string(level) +
                               " must be 1 or more (0 means no cap only at level 0)"};
        }
    }
    if (const long long moves = MaxSearchMoves(s); moves > MAX_SEARCH_MOVES) {
        return Problem{"movesLimits", "a decision could score " + std::to_string(moves) +
                                          " moves, more than " + std::to_string(MAX_SEARCH_MOVES) +
                                          ": lower the caps or maxDepth"};
    }
    return std::nullopt;
}

}  // namespace Kel
