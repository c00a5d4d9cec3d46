// tavrik challenge: a generated challenge prints as a level file that the level checks accept and
// that plays back as the same challenge.
#include <gtest/gtest.h>

#include <fstream>

#include "app/VerbFixture.h"
#include "app/verbs/MatchOpening.h"
#include "engine/Paths.h"
#include "levels/RandomChallenge.h"

namespace Kel {
namespace {

class ChallengeVerbTest : public VerbTest {};

TEST_F(ChallengeVerbTest, AGeneratedChallengeIsALevelFileTheChecksAccept) {
    for (const char* difficulty : {"0", "5", "10"}) {
        SCOPED_TRACE(difficulty);
        const VerbRun run = Run({"challenge", difficulty, "--seed", "3"});
        ASSERT_EQ(run.code, EXIT_OK) << run.err;
        EXPECT_EQ(Run({"challenge", difficulty, "--seed", "3"}).out, run.out)
            << "one seed, one level";
        EXPECT_NE(Run({"challenge", difficulty, "--seed", "4"}).out, run.out);
        const std::filesystem::path file =
            TempFile(std::string("challenge") + difficulty + ".tavrik");
        std::ofstream(file) << run.out;
        const VerbRun checked = Run({"levels", "check", file.string()});
        EXPECT_EQ(checked.code, EXIT_OK) << checked.out << checked.err;
        EXPECT_NE(checked.out.find(": OK"), std::string::npos) << checked.out;
    }
}

TEST_F(ChallengeVerbTest, ADifficultyOutsideTheRangeOrAStrayArgumentIsRefused) {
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
    ASSERT_FALSE(data.Load(Engine::Paths::DataFolder()).has_value());
    BlockDefinitionBank bank = MatchOpening::MakeBank(data);
    for (int difficulty = RandomChallenge::MIN_DIFFICULTY;
         difficulty <= RandomChallenge::MAX_DIFFICULTY; ++difficulty) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            const Level level =
                RandomChallenge::Deal(difficulty, bank, data.Kinds().Definitions(), nullptr, seed);
            const ChallengeSolver::Result result =
                RandomChallenge::Check(level, data.Kinds().Definitions(), 0);
            ASSERT_NE(result.verdict, ChallengeSolver::Verdict::Unreachable)
                << "difficulty " << difficulty << " seed " << seed << ": " << result.reason;
        }
    }
}

}  // namespace
}  // namespace Kel
