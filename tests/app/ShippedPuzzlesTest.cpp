// Every puzzle of the campaign is solved within its move limit, and its solution, played through
// the scenario runner on the level itself, each swap as soon as the board has come to rest after
// the one before, wins the level by clearing the board.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "levels/CommunityLevel.h"
#include "levels/LevelBank.h"
#include "levels/PuzzleLevel.h"

namespace Kel {
namespace {

namespace fs = std::filesystem;

// Ticks left between the board coming to rest and the next swap.
constexpr int REST = 10;

std::vector<PuzzleSwap> Swaps(const std::string& lines) {
    std::vector<PuzzleSwap> swaps;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        PuzzleSwap swap;
        EXPECT_EQ(std::sscanf(line.c_str(), "[%d, %d, %d]", &swap.x, &swap.y, &swap.direction), 3)
            << line;
        swaps.push_back(swap);
    }
    return swaps;
}

TEST_F(VerbTest, EveryShippedPuzzleIsSolvedAndItsSolutionWinsTheLevel) {
    const fs::path data = fs::path(TAVRIK_SOURCE_DIR) / "data";
    GameData game;
    ASSERT_FALSE(game.Load(data).has_value());
    const LevelContent content{game.Kinds().Definitions(), {}};
    const LevelBankLoad campaign = LevelBank::Load(data / "campaign", content);
    ASSERT_TRUE(campaign.success);
    int puzzles = 0;
    for (const LevelFileCheck& file : campaign.files) {
        if (file.path.extension() != CommunityLevel::EXTENSION) {
            continue;
        }
        const auto level = CommunityLevel::FromFile(file.path, LevelOrigin::Campaign)
                               .ToLevel(content, nullptr, LevelOrigin::Campaign)
                               .level;
        ASSERT_TRUE(level.has_value()) << file.path;
        if (level->type != LevelType::Puzzle) {
            continue;
        }
        SCOPED_TRACE(file.path.string());
        ++puzzles;
        const VerbRun solved = Run({"solve", file.path.string()});
        ASSERT_EQ(solved.code, EXIT_OK) << solved.out << solved.err;
        const std::vector<PuzzleSwap> swaps = Swaps(solved.out);
        EXPECT_GT(level->maxMoves, 0);
        EXPECT_LE(static_cast<int>(swaps.size()), level->maxMoves);

        // Each swap comes once the rules have let the board come to rest.
        PuzzleLevel puzzle = PuzzleLevel::Of(*level, game.Kinds().Definitions());
        PuzzleRules::Outcome outcome = puzzle.rules.Settle(puzzle.layout);
        nlohmann::json actions = nlohmann::json::array();
        int frame = 0;
        for (const PuzzleSwap swap : swaps) {
            frame += outcome.ticks + REST;
            actions.push_back(
                {{"frame", frame}, {"player", 0}, {"swap", {swap.x, swap.y, swap.direction}}});
            outcome = puzzle.rules.Simulate(outcome.board, swap);
        }
        EXPECT_EQ(outcome.result, PuzzleRules::Result::Cleared);
        const fs::path scenario = TempFile(file.path.stem().string() + ".json");
        std::ofstream(scenario) << nlohmann::json{
            {"levelFile", file.path.string()},
            {"frames", frame + outcome.ticks + REST},
            {"actions", actions}}.dump();

        const VerbRun played = Run({"scenario", scenario.string()});
        ASSERT_EQ(played.code, EXIT_OK) << played.err;
        int moves = 0;
        std::vector<nlohmann::json> endings;
        std::istringstream events(played.out);
        for (std::string line; std::getline(events, line);) {
            const auto event = nlohmann::json::parse(line);
            moves += event["event"] == "move";
            if (event["event"] == "levelWon" || event["event"] == "levelLost") {
                endings.push_back(event);
            }
        }
        EXPECT_EQ(moves, static_cast<int>(swaps.size()));
        ASSERT_EQ(endings.size(), 1u) << played.out;
        EXPECT_EQ(endings[0]["event"], "levelWon");
        EXPECT_EQ(endings[0]["reason"], "cleared");
    }
    EXPECT_GE(puzzles, 15);
}

}  // namespace
}  // namespace Kel
