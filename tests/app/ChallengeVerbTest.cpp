// tavrik challenge: a generated challenge prints as a level file that the level checks accept and
// that plays back as the same challenge.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/VerbFixture.h"
#include "app/verbs/MatchOpening.h"
#include "engine/Paths.h"
#include "levels/CommunityLevel.h"
#include "levels/PuzzleLevel.h"
#include "levels/RandomChallenge.h"

namespace Kel {
namespace {

// Checks generated challenges from three sides: the printed file against the level checks, the
// dealt levels against the solver's verdict, and the solver's way against a real match. The verbs
// hand work to each other through files in the test's folder, so what challenge prints is what
// levels check and solve read. The last test also simulates each swap itself, to learn when the
// match will be ready for the next one.
class ChallengeVerbTest : public VerbTest {};

TEST_F(ChallengeVerbTest, AGeneratedChallengeIsALevelFileTheChecksAccept) {
    // Both ends of the range and its middle; the next test has 11 and -1 refused.
    for (const char* difficulty : {"0", "5", "10"}) {
        SCOPED_TRACE(difficulty);
        const VerbRun run = Run({"challenge", difficulty, "--seed", "3"});
        ASSERT_EQ(run.code, EXIT_OK) << run.err;
        EXPECT_EQ(Run({"challenge", difficulty, "--seed", "3"}).out, run.out)
            << "one seed, one level";
        // Without this, a verb that ignored its seed would pass the check above.
        EXPECT_NE(Run({"challenge", difficulty, "--seed", "4"}).out, run.out);
        const std::filesystem::path file =
            TempFile(std::string("challenge") + difficulty + ".tavrik");
        // The unnamed stream is closed when the statement ends, before the check opens the file.
        std::ofstream(file) << run.out;
        const VerbRun checked = Run({"levels", "check", file.string()});
        EXPECT_EQ(checked.code, EXIT_OK) << checked.out << checked.err;
        EXPECT_NE(checked.out.find(": OK"), std::string::npos) << checked.out;
    }
}

TEST_F(ChallengeVerbTest, ADifficultyOutsideTheRangeOrAStrayArgumentIsRefused) {
    // In turn: no difficulty, one above the range, one below it, a seed option without its value,
    // and a second number.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"challenge"},
                                               {"challenge", "11"},
                                               {"challenge", "-1"},
                                               {"challenge", "3", "--seed"},
                                               {"challenge", "3", "4"}}) {
        const VerbRun run = Run(args);
        EXPECT_EQ(run.code, EXIT_BAD_INPUT) << args.size();
        EXPECT_NE(run.err.find("tavrik challenge"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// The game deals no challenge whose targets its blocks cannot hold, at any difficulty, for the
// seeds the reachability table covers (scripts/challenge-reachability plays them through).
TEST_F(ChallengeVerbTest, NoChallengeDealtForTheFirstSeedsIsOutOfReach) {
    GameData data;
    // Load returns a value only when it fails, so an empty result means the data is there.
    ASSERT_FALSE(data.Load(Engine::Paths::DataFolder()).has_value());
    BlockDefinitionBank bank = MatchOpening::MakeBank(data);
    for (int difficulty = RandomChallenge::MIN_DIFFICULTY;
         difficulty <= RandomChallenge::MAX_DIFFICULTY; ++difficulty) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            const Level level =
                RandomChallenge::Deal(difficulty, bank, data.Kinds().Definitions(), nullptr, seed);
            const ChallengeSolver::Result result =
                RandomChallenge::Check(level, data.Kinds().Definitions(), 0);
            // Only a proof that the targets cannot be met fails the test; the other verdicts pass.
            ASSERT_NE(result.verdict, ChallengeSolver::Verdict::Unreachable)
                << "difficulty " << difficulty << " seed " << seed << ": " << result.reason;
        }
    }
}

// The way the solver finds, played in a match of the level, each swap once the board has come to
// rest and thawed after the one before, wins it: the solver's rules and counts are the match's.
TEST_F(ChallengeVerbTest, ASolvedChallengeIsWonWhenItsWayIsPlayedInAMatch) {
    // Ticks left after the board has come to rest, and more after a combo, for its freeze.
    constexpr int REST = 10;
    // Counted in ticks like REST and added to it, so a swap after a combo waits 160 ticks beyond
    // the simulated ones.
    constexpr int THAW = 150;
    GameData data;
    ASSERT_FALSE(data.Load(Engine::Paths::DataFolder()).has_value());
    const LevelContent content{data.Kinds().Definitions(), {}};
    for (const char* difficulty : {"2", "10"}) {
        SCOPED_TRACE(difficulty);
        const std::filesystem::path file = TempFile(std::string("solved") + difficulty + ".tavrik");
        std::ofstream(file) << Run({"challenge", difficulty, "--seed", "3"}).out;
        const VerbRun solved = Run({"solve", file.string()});
        ASSERT_EQ(solved.code, EXIT_OK) << solved.out << solved.err;
        const auto level = CommunityLevel::FromFile(file).ToLevel(content, nullptr).level;
        ASSERT_TRUE(level.has_value());
        // A second copy of the level, simulated beside the match to time the swaps.
        PuzzleLevel challenge = PuzzleLevel::Of(*level, data.Kinds().Definitions());
        // Stands for the state before the first swap: no ticks and no combos, so that swap falls
        // on frame 0 + 10 = 10.
        PuzzleRules::Outcome outcome{PuzzleRules::Result::Settled, challenge.layout, 0, {}};
        nlohmann::json actions = nlohmann::json::array();
        int frame = 0;
        std::istringstream lines(solved.out);
        for (std::string line; std::getline(lines, line);) {
            PuzzleSwap swap;
            // All three numbers must be read; a line that is no swap stops the test here instead
            // of playing a wrong move.
            ASSERT_EQ(std::sscanf(line.c_str(), "[%d, %d, %d]", &swap.x, &swap.y, &swap.direction),
                      3)
                << line;
            // Uses the outcome of the swap before, so it must come ahead of the Simulate call that
            // replaces it. If that swap took 40 ticks and made a combo, this one comes 40 + 10 +
            // 150 = 200 frames later.
            frame += outcome.ticks + REST + (outcome.tally.combos > 0 ? THAW : 0);
            actions.push_back(
                {{"frame", frame}, {"player", 0}, {"swap", {swap.x, swap.y, swap.direction}}});
            // Goes on from the board the last swap left, as the match does.
            outcome = challenge.rules.Simulate(outcome.board, swap);
        }
        const std::filesystem::path scenario =
            TempFile(std::string("solved") + difficulty + ".json");
        // The run lasts past the last swap by its own ticks and the rest, so that the ending can
        // still fall within it.
        std::ofstream(scenario) << nlohmann::json{
            {"levelFile", file.string()},
            {"frames", frame + outcome.ticks + REST},
            {"actions", actions}}.dump();
        const VerbRun played = Run({"scenario", scenario.string()});
        ASSERT_EQ(played.code, EXIT_OK) << played.err;
        std::vector<std::string> endings;
        std::istringstream events(played.out);
        for (std::string line; std::getline(events, line);) {
            const auto event = nlohmann::json::parse(line);
            // Keeps only the events that end a level; the others do not matter here.
            if (event["event"] == "levelWon" || event["event"] == "levelLost") {
                endings.push_back(event.dump());
            }
        }
        // Exactly one ending: none would mean the targets were not met in time, and two that the
        // level ended twice.
        ASSERT_EQ(endings.size(), 1u) << played.out;
        EXPECT_NE(endings[0].find("levelWon"), std::string::npos) << endings[0];
    }
}

}  // namespace
}  // namespace Kel
