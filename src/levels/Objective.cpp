// Objective tests, the objective's main kind, its sub-objectives and its instruction.
#include "levels/Objective.h"

#include <algorithm>
#include <charconv>

#include "match/GridScript.h"
#include "players/TextLookup.h"

namespace Kel {

namespace {

// A target as the instruction writes it: whole numbers without a fraction, others as short as
// they read back.
std::string NumberText(double value) {
    char buffer[32];
    // Back to float before printing: a target of 0.1f widened to double would otherwise be written
    // with its long tail of digits instead of "0.1".
    const float f = static_cast<float>(value);
    // to_chars writes no terminator, so the text is built from the range up to `end`.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace

// Starts from true and lets each active target turn it false, so an objective without any active
// target succeeds at once.
bool Objective::Succeed(const GridScript& board, const ObjectiveStats& current) const {
    const ObjectiveStats& start = startStats;
    const ObjectiveStats& target = stats;
    bool result = true;
    // Compares the gain since the baseline. With a start of 100 and a goal of 50, 149 fails and
    // 150 passes. A goal of 0 or less is skipped.
    const auto counted = [&](auto now, auto from, auto goal) {
        if (goal > 0) {
            result = result && now - from >= goal;
        }
    };
    counted(current.score, start.score, target.score);
    // The level is compared as it stands: the baseline's speedLevel is not subtracted, so a target
    // of 5 means level 5 and not five levels gained.
    if (target.speedLevel > 0) {
        result = result && current.speedLevel >= target.speedLevel;
    }
    counted(current.totalCombos, start.totalCombos, target.totalCombos);
    counted(current.total4Combos, start.total4Combos, target.total4Combos);
    counted(current.total5Combos, start.total5Combos, target.total5Combos);
    counted(current.totalLCombos, start.totalLCombos, target.totalLCombos);
    // A peak value, also taken without the baseline.
    if (target.highestCombo > 0) {
        result = result && current.highestCombo >= target.highestCombo;
    }
    counted(current.timeReached, start.timeReached, target.timeReached);
    // The one target that holds from the start and can be lost later. With a limit of 60 and a
    // baseline of 0, 59.9 still holds and 60 does not.
    if (target.timeMax > 0) {
        result = result && current.timeMax - start.timeMax < target.timeMax;
    }
    counted(current.totalChains, start.totalChains, target.totalChains);
    counted(current.highestChain, start.highestChain, target.highestChain);
    // digHeight only switches this test on; its amount is not compared. The highest row must lie
    // strictly below the board's target line.
    if (target.digHeight > 0) {
        result = result && board.HighestY() < board.targetHeight;
    }
    return result;
}

ObjectiveStatType Objective::GetObjectiveType() const {
    // The order of OBJECTIVE_PRIORITY decides, not the stored numbers: with both Time and Level
    // active, Level is the main kind although its number is higher.
    const auto found = std::ranges::find_if(
        OBJECTIVE_PRIORITY, [this](ObjectiveStatType type) { return stats.IsActive(type); });
    return found != OBJECTIVE_PRIORITY.end() ? *found : ObjectiveStatType::None;
}

std::vector<ObjectiveStats> Objective::GetSubObjectives() const {
    std::vector<ObjectiveStats> subs;
    for (const ObjectiveStatType type : OBJECTIVE_PRIORITY) {
        if (stats.IsActive(type)) {
            subs.push_back(stats.Only(type));
        }
    }
    return subs;
}

bool Objective::IsMultiObjectives() const {
    return std::ranges::count_if(OBJECTIVE_PRIORITY, [this](ObjectiveStatType type) {
               return stats.IsActive(type);
           }) > 1;
}

std::vector<TargetProgress> Objective::Progress(const GridScript& board,
                                                const ObjectiveStats& current) const {
    std::vector<TargetProgress> progress;
    for (const ObjectiveStatType type : OBJECTIVE_PRIORITY) {
        if (!stats.IsActive(type)) {
            continue;
        }
        // Runs Succeed on an objective holding this target alone, so `met` follows the same rules
        // and baseline as the whole objective.
        TargetProgress p{type, stats.Value(type), 0, Sub(stats.Only(type)).Succeed(board, current)};
        switch (type) {
            case ObjectiveStatType::Level:
            // These two are shown without subtracting the baseline, as Succeed compares them. A
            // change to one place needs the same change in the other.
            case ObjectiveStatType::HighestMultiplier:
                p.value = current.Value(type);
                break;
            case ObjectiveStatType::Height:
                // Lines left until the highest row is below the target line. With HighestY 7 and
                // targetHeight 5 that is 7 - 5 + 1 = 3, since the row has to come down to 4.
                p.value = p.met ? 0 : board.HighestY() - board.targetHeight + 1;
                break;
            default:
                // Counters below their start value have made no progress yet.
                p.value = std::max(0.0, current.Value(type) - startStats.Value(type));
                break;
        }
        progress.push_back(p);
    }
    return progress;
}

std::string_view Objective::InstructionKey(ObjectiveStatType type) {
    switch (type) {
        case ObjectiveStatType::Score:
            return "Objective_Score";
        case ObjectiveStatType::Time:
            return "Objective_TimeReached";
        case ObjectiveStatType::HighestMultiplier:
            return "Objective_HighestMultiplier";
        case ObjectiveStatType::TotalCombos:
            return "Objective_TotalCombos";
        case ObjectiveStatType::Total4Combos:
            return "Objective_Total4Combos";
        case ObjectiveStatType::Total5Combos:
            return "Objective_Total5Combos";
        case ObjectiveStatType::Level:
            return "Objective_Level";
        case ObjectiveStatType::TimeLimit:
            return "Objective_TimeMax";
        case ObjectiveStatType::TotalLCombos:
            // The key says 6 where the member says L; it has to match the text tables, so it is
            // not built from the member's name.
            return "Objective_Total6Combos";
        case ObjectiveStatType::HighestChain:
            return "Objective_HighestChains";
        case ObjectiveStatType::TotalChains:
            return "Objective_Chains";
        case ObjectiveStatType::Height:
            return "Objective_Height";
        case ObjectiveStatType::None:
            break;
    }
    // Reached by None and by a number outside the enumeration.
    return {};
}

Objective::Instruction Objective::GetInstruction(std::optional<int> firstBoardStartLines) const {
    const ObjectiveStatType type = GetObjectiveType();
    if (type == ObjectiveStatType::None) {
        return {};
    }
    double count = stats.Value(type);
    std::string argument;
    if (type == ObjectiveStatType::Score) {
        // Written from the field itself, because NumberText goes through float, which cannot hold
        // every whole number above 16777216.
        argument = std::to_string(stats.score);
    } else if (type != ObjectiveStatType::Height) {
        argument = NumberText(count);
    } else if (firstBoardStartLines) {
        // With 6 start lines and a digHeight of 4, the instruction asks for a depth of 10. The
        // count follows the sum too, so the key's wording agrees with the number shown.
        const int depth = *firstBoardStartLines + stats.digHeight;
        count = depth;
        argument = std::to_string(depth);
    } else {
        // The depth is not known yet: a count of 0 keeps a digHeight of 1 from choosing the
        // singular, and the argument stays empty.
        count = 0;
    }
    return {TextLookup::CountKey(InstructionKey(type), count), std::move(argument)};
}

std::string Objective::Instructions(std::optional<int> firstBoardStartLines) const {
    const Instruction instruction = GetInstruction(firstBoardStartLines);
    // An empty key means there is no target, so no text is looked up.
    return instruction.key.empty() ? std::string()
                                   : TextLookup::Format(instruction.key, {instruction.argument});
}

}  // namespace Kel
