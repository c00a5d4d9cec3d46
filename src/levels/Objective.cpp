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
    const float f = static_cast<float>(value);
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

std::string WithArgument(std::string text, std::string_view argument) {
    constexpr std::string_view PLACE = "{0}";
    for (std::size_t at = text.find(PLACE); at != std::string::npos;
         at = text.find(PLACE, at + argument.size())) {
        text.replace(at, PLACE.size(), argument);
    }
    return text;
}

}  // namespace

bool Objective::Succeed(const GridScript& board, const ObjectiveStats& current) const {
    const ObjectiveStats& start = startStats;
    const ObjectiveStats& target = stats;
    bool result = true;
    const auto counted = [&](auto now, auto from, auto goal) {
        if (goal > 0) {
            result = result && now - from >= goal;
        }
    };
    counted(current.score, start.score, target.score);
    if (target.speedLevel > 0) {
        result = result && current.speedLevel >= target.speedLevel;
    }
    counted(current.totalCombos, start.totalCombos, target.totalCombos);
    counted(current.total4Combos, start.total4Combos, target.total4Combos);
    counted(current.total5Combos, start.total5Combos, target.total5Combos);
    counted(current.totalLCombos, start.totalLCombos, target.totalLCombos);
    if (target.highestCombo > 0) {
        result = result && current.highestCombo >= target.highestCombo;
    }
    counted(current.timeReached, start.timeReached, target.timeReached);
    if (target.timeMax > 0) {
        result = result && current.timeMax - start.timeMax < target.timeMax;
    }
    counted(current.totalChains, start.totalChains, target.totalChains);
    counted(current.highestChain, start.highestChain, target.highestChain);
    if (target.digHeight > 0) {
        result = result && board.HighestY() < board.targetHeight;
    }
    return result;
}

ObjectiveStatType Objective::GetObjectiveType() const {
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
        TargetProgress p{type, stats.Value(type), 0, Sub(stats.Only(type)).Succeed(board, current)};
        switch (type) {
            case ObjectiveStatType::Level:
            case ObjectiveStatType::HighestMultiplier:
                p.value = current.Value(type);
                break;
            case ObjectiveStatType::Height:
                p.value = p.met ? 0 : board.HighestY() - board.targetHeight + 1;
                break;
            default:
                p.value = current.Value(type) - startStats.Value(type);
                break;
        }
        progress.push_back(p);
    }
    return progress;
}

std::string_view Objective::InstructionText(ObjectiveStatType type) {
    switch (type) {
        case ObjectiveStatType::Score:
            return "Score {0} points";
        case ObjectiveStatType::Time:
            return "Play for {0} seconds";
        case ObjectiveStatType::HighestMultiplier:
            return "Reach a multiplier of x{0}";
        case ObjectiveStatType::TotalCombos:
            return "Make {0} combos";
        case ObjectiveStatType::Total4Combos:
            return "Make {0} combos of 4 blocks";
        case ObjectiveStatType::Total5Combos:
            return "Make {0} combos of 5 blocks";
        case ObjectiveStatType::Level:
            return "Reach speed level {0}";
        case ObjectiveStatType::TimeLimit:
            return "Finish in less than {0} seconds";
        case ObjectiveStatType::TotalLCombos:
            return "Make {0} combos of 6 blocks or more";
        case ObjectiveStatType::HighestChain:
            return "Make a chain of {0}";
        case ObjectiveStatType::TotalChains:
            return "Make {0} chains";
        case ObjectiveStatType::Height:
            return "Dig {0} lines down";
        case ObjectiveStatType::None:
            break;
    }
    return {};
}

std::string Objective::Instructions(std::optional<int> firstBoardStartLines) const {
    const ObjectiveStatType type = GetObjectiveType();
    if (type == ObjectiveStatType::None) {
        return {};
    }
    std::string argument;
    if (type != ObjectiveStatType::Height) {
        argument = type == ObjectiveStatType::Score ? std::to_string(stats.score)
                                                    : NumberText(stats.Value(type));
    } else if (firstBoardStartLines) {
        argument = std::to_string(*firstBoardStartLines + stats.digHeight);
    }
    return WithArgument(TextLookup::Translate(InstructionText(type)), argument);
}

}  // namespace Kel
