// How a computer opponent plays: search depth and breadth, its pauses and its weights. A plain
// record, copied into each opponent so that a match never changes the shared difficulty preset.
#pragma once

#include <vector>

#include "players/WeightValues.h"

namespace Kel {

struct AISettings {
    int maxDepth = 2;              // swaps per planned sequence at most
    float initialCooldown = 2.0f;  // seconds idle after the board starts
    float pickNotTheBestProbability = 0.25f;
    float timeBetweenMoves = 0.5f;  // seconds between two swaps of one plan
    float timeThinkMin = 0.75f;     // seconds before the next decision, drawn in [min, max]
    float timeThinkMax = 1.5f;
    float speedUpWhenNoComboProbability = 0.75f;
    int minLinesBeforeSpeed = 3;     // at or below this top row the opponent only speeds up
    int maxDoingNothingMoments = 3;  // decisions without a combo before any plan is played
    std::vector<int> movesLimits = {30, 10, 5, 5, 2};  // candidate caps per search level
    WeightValues weights;
};

}  // namespace Kel
