// One posted score: who, how many points and when. Kept in the settings store as the Base64 text
// of its MS-NRBF stream (class "Kel.LeaderboardEntry": date, rank, userId, name, points).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orchestration/Leaderboard.h"
#include "persistence/UtcDate.h"

namespace Kel {

struct LeaderboardEntry {
    static constexpr std::string_view CLASS_NAME = "Kel.LeaderboardEntry";
    // The settings store's key of a board's entry: "Kel.Score." + the board's name.
    static constexpr std::string_view KEY_PREFIX = "Kel.Score.";

    std::int32_t rank = -1;
    std::string userId = "-1";
    std::string name;
    std::int64_t points = 0;
    // See UtcDate.
    std::uint64_t date = 0;

    // "2026-12-25T17:00:00Z".
    std::string DateText() const { return UtcDate::Text(date); }

    std::string ToBase64() const;
    // None when the text is not an entry's stream (a reader then knows no score).
    static std::optional<LeaderboardEntry> FromBase64(std::string_view text);

    static std::string Key(Leaderboard board);

    bool operator==(const LeaderboardEntry&) const = default;
};

std::string_view ToString(Leaderboard board);

}  // namespace Kel
