// Analytics events to the debug log.
#include "persistence/AnalyticsService.h"

#include "support/Log.h"

namespace Kel {

namespace {
// Turns match starts and ends into named lines of the debug log. The event methods convert their
// numbers and flags to text and hand them to SendEvent, the one place that tests the enabled flag
// and builds the line. The constructor sets that flag and nothing here changes it afterwards.
std::string Bool(bool value) {
    return value ? "true" : "false";
}
}  // namespace

AnalyticsService::AnalyticsService(bool enabled) : enabled_(enabled) {
    // Written whichever way the flag is set, so a log without events still tells whether they were
    // off.
    Log::Debug(std::string("Analytics: ") + (enabled ? "on" : "off"));
}

void AnalyticsService::SendEvent(std::string_view name,
                                 const std::vector<Parameter>& parameters) const {
    if (!enabled_) {
        return;
    }
    std::string line = "Analytics: " + std::string(name);
    // Parameters keep the order given and are not quoted or escaped: LevelEnded(2, 5, true) logs
    // "Analytics: level_ended world=2 level=5 success=true".
    for (const auto& [key, value] : parameters) {
        line += " " + std::string(key) + "=" + value;
    }
    Log::Debug(line);
}

void AnalyticsService::LevelStarted(std::int32_t world, std::int32_t level) const {
    // The keys are views of string literals, which outlive the call, while the values are strings
    // owned by the list.
    SendEvent("level_started",
              {{"world", std::to_string(world)}, {"level", std::to_string(level)}});
}

void AnalyticsService::LevelEnded(std::int32_t world, std::int32_t level, bool success) const {
    SendEvent("level_ended", {{"world", std::to_string(world)},
                              {"level", std::to_string(level)},
                              {"success", Bool(success)}});
}

void AnalyticsService::ScoreAttackStarted(int speed) const {
    SendEvent("scoreattack_started", {{"start_speed", std::to_string(speed)}});
}

void AnalyticsService::TimeAttackStarted(int speed) const {
    SendEvent("timeattack_started", {{"start_speed", std::to_string(speed)}});
}

void AnalyticsService::ScoreAttackEnded(int speed, std::int64_t score, int totalCombos) const {
    SendEvent("scoreattack_ended", {{"end_speed", std::to_string(speed)},
                                    {"score", std::to_string(score)},
                                    {"total_combos", std::to_string(totalCombos)}});
}

void AnalyticsService::TimeAttackEnded(int speed, std::int64_t score, int totalCombos) const {
    SendEvent("timeattack_ended", {{"end_speed", std::to_string(speed)},
                                   {"score", std::to_string(score)},
                                   {"total_combos", std::to_string(totalCombos)}});
}

void AnalyticsService::VersusStarted(int p1Speed, int p2Speed, bool p2AI) const {
    // The line's order differs from the arguments': VersusStarted(3, 5, true) logs p1_speed=3
    // p2_ai=true p2_speed=5.
    SendEvent("versus_started", {{"p1_speed", std::to_string(p1Speed)},
                                 {"p2_ai", Bool(p2AI)},
                                 {"p2_speed", std::to_string(p2Speed)}});
}

}  // namespace Kel
