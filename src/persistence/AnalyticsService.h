// Match starts and ends as named events with their parameters. Nothing leaves the machine: each
// event is one line of the log at debug level, "Analytics: NAME key=value ...".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kel {

class AnalyticsService {
public:
    using Parameter = std::pair<std::string_view, std::string>;

    // Logs "Analytics: on" or "off".
    explicit AnalyticsService(bool enabled = true);

    void SendEvent(std::string_view name, const std::vector<Parameter>& parameters) const;

    void LevelStarted(std::int32_t world, std::int32_t level) const;
    void LevelEnded(std::int32_t world, std::int32_t level, bool success) const;
    void ScoreAttackStarted(int speed) const;
    void TimeAttackStarted(int speed) const;
    void ScoreAttackEnded(int speed, std::int64_t score, int totalCombos) const;
    void TimeAttackEnded(int speed, std::int64_t score, int totalCombos) const;
    void VersusStarted(int p1Speed, int p2Speed, bool p2AI) const;

private:
    bool enabled_;
};

}  // namespace Kel
