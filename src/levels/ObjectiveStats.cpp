// The snapshot of a board's counters, and the fields of a record by kind of target.
#include "levels/ObjectiveStats.h"

#include "match/GridScript.h"

namespace Kel {

namespace {

// Carries a board's counters into a record and picks single fields out of it by kind of target. Of
// takes the snapshot; Value reads one field as a number, and Only copies one field into a fresh
// record. Both switches have to pair each kind with the same field, since Objective takes a
// target's goal from Value and tests it through Only. The names are indexed by the stored number,
// so their order follows the enumeration and not OBJECTIVE_PRIORITY.
constexpr std::array<std::string_view, 13> NAMES = {
    "None",         "Score",        "Time",  "HighestMultiplier", "TotalCombos",
    "Total4Combos", "Total5Combos", "Level", "TimeLimit",         "TotalLCombos",
    "HighestChain", "TotalChains",  "Height"};

}  // namespace

std::string_view ObjectiveStatTypeName(ObjectiveStatType type) {
    // A negative number turns into a huge unsigned one, so the single comparison below catches
    // both ends: -1 and 13 both give "None".
    const auto i = static_cast<std::size_t>(type);
    return i < NAMES.size() ? NAMES[i] : NAMES[0];
}

ObjectiveStats ObjectiveStats::Of(const GridScript& board, float t) {
    ObjectiveStats s;
    s.score = board.player.score;
    // The same time fills both fields, as one is compared with a time to reach and the other with
    // a limit.
    s.timeReached = t;
    s.timeMax = t;
    s.highestCombo = board.ComboMultiplier();
    s.totalCombos = board.TotalCombos();
    s.total4Combos = board.Total4Combos();
    s.total5Combos = board.Total5Combos();
    // The board's count of 6 combos is what the L target is measured by.
    s.totalLCombos = board.Total6Combos();
    s.speedLevel = board.SpeedLevel();
    s.highestChain = board.Chains();
    s.totalChains = board.TotalChains();
    // In a snapshot this is the board's highest row, while in a target it is a depth. Objective
    // reads the row from the board instead of comparing the two.
    s.digHeight = board.HighestY();
    return s;
}

// Gives every kind as a double so that callers can treat them alike; whole numbers stay exact up
// to 2^53. None and unlisted numbers give 0.
double ObjectiveStats::Value(ObjectiveStatType type) const {
    switch (type) {
        case ObjectiveStatType::Score:
            return static_cast<double>(score);
        case ObjectiveStatType::Time:
            return timeReached;
        case ObjectiveStatType::HighestMultiplier:
            return highestCombo;
        case ObjectiveStatType::TotalCombos:
            return totalCombos;
        case ObjectiveStatType::Total4Combos:
            return total4Combos;
        case ObjectiveStatType::Total5Combos:
            return total5Combos;
        case ObjectiveStatType::Level:
            return speedLevel;
        case ObjectiveStatType::TimeLimit:
            return timeMax;
        case ObjectiveStatType::TotalLCombos:
            return totalLCombos;
        case ObjectiveStatType::HighestChain:
            return highestChain;
        case ObjectiveStatType::TotalChains:
            return totalChains;
        case ObjectiveStatType::Height:
            return digHeight;
        case ObjectiveStatType::None:
            break;
    }
    return 0;
}

// The other fields keep their defaults. From a record with score 500 and timeMax 60, Only(Score)
// carries the 500 and leaves the limit out, so Objective can test the score alone. None gives a
// record with nothing copied.
ObjectiveStats ObjectiveStats::Only(ObjectiveStatType type) const {
    ObjectiveStats s;
    switch (type) {
        case ObjectiveStatType::Score:
            s.score = score;
            break;
        case ObjectiveStatType::Time:
            s.timeReached = timeReached;
            break;
        case ObjectiveStatType::HighestMultiplier:
            s.highestCombo = highestCombo;
            break;
        case ObjectiveStatType::TotalCombos:
            s.totalCombos = totalCombos;
            break;
        case ObjectiveStatType::Total4Combos:
            s.total4Combos = total4Combos;
            break;
        case ObjectiveStatType::Total5Combos:
            s.total5Combos = total5Combos;
            break;
        case ObjectiveStatType::Level:
            s.speedLevel = speedLevel;
            break;
        case ObjectiveStatType::TimeLimit:
            s.timeMax = timeMax;
            break;
        case ObjectiveStatType::TotalLCombos:
            s.totalLCombos = totalLCombos;
            break;
        case ObjectiveStatType::HighestChain:
            s.highestChain = highestChain;
            break;
        case ObjectiveStatType::TotalChains:
            s.totalChains = totalChains;
            break;
        case ObjectiveStatType::Height:
            s.digHeight = digHeight;
            break;
        case ObjectiveStatType::None:
            break;
    }
    return s;
}

}  // namespace Kel
