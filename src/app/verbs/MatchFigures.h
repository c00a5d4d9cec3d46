// How a headless match ended: why it stopped, how long it ran, who won and each board's figures.
// Printed at the end of a sim or scenario, stored in replays, and compared when one plays back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/verbs/JsonLine.h"

namespace Kel {

struct PlayerFigures {
    bool isAI = false;
    std::int64_t score = 0;
    int level = 0;
    int totalCombos = 0;
    int totalChains = 0;
    int highestMultiplier = 0;
    bool gameOver = false;

    bool operator==(const PlayerFigures&) const = default;
};

// A level's outcome and how far the first player got with its objective.
struct LevelFigures {
    struct Target {
        // The kind of target, as ObjectiveStatType names it.
        std::string name;
        double goal = 0;
        double value = 0;
        bool met = false;

        bool operator==(const Target&) const = default;
    };

    // "won" or "lost"; "undecided" when the match stopped first.
    std::string result = "undecided";
    // Why it was won or lost; empty while undecided.
    std::string reason;
    std::vector<Target> objective;
    // A puzzle's swaps made and allowed (0: unlimited); -1 when the level does not count moves.
    int moves = -1;
    int maxMoves = 0;

    bool operator==(const LevelFigures&) const = default;
};

struct MatchFigures {
    enum class Reason { Over, Frames };

    Reason reason = Reason::Frames;
    // Every tick the app ran, set-up and countdown included.
    std::int64_t ticks = 0;
    float timeElapsed = 0;
    // -1: none.
    int winner = -1;
    std::vector<PlayerFigures> players;
    // None when the match plays no level.
    std::optional<LevelFigures> level;

    bool operator==(const MatchFigures&) const = default;

    static const char* ReasonName(Reason reason) {
        return reason == Reason::Over ? "over" : "frames";
    }

    // The keys shared by the sim line and the scenario's end line, from "reason" on, then a
    // level's "result", "levelReason", "objective" and, for a puzzle, "moves" and "maxMoves".
    void AddTo(JsonLine& line) const;

    // Exact values, for replays.
    nlohmann::ordered_json ToJson() const;
    // Throws InputError naming the key under `path`.
    static MatchFigures FromJson(const nlohmann::json& value, const std::string& path);

    // One line per value that differs: "players[1].score: recorded 1200, played 1100".
    static std::vector<std::string> Differences(const MatchFigures& recorded,
                                                const MatchFigures& played);
};

}  // namespace Kel
