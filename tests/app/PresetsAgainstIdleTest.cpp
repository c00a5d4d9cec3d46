// Every shipped computer opponent against a board that nobody touches: however weak, it must
// outlast it, never raise its own stack into the top first. A few seeds each, whole headless
// matches through the sim verb.
#include <nlohmann/json.hpp>

#include <sstream>

#include "app/VerbFixture.h"

namespace Kel {
namespace {

TEST_F(VerbTest, EveryPresetOutlastsAnIdleBoard) {
    const VerbRun list = Run({"sim", "--list-presets"});
    ASSERT_EQ(list.code, EXIT_OK) << list.err;
    std::istringstream names(list.out);
    int presets = 0;
    for (std::string preset; names >> preset; ++presets) {
        for (int seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(preset + ", seed " + std::to_string(seed));
            const VerbRun run = Run({"sim", "--mode", "Versus", "--players", "local,ai:" + preset,
                                     "--seed", std::to_string(seed)});
            ASSERT_EQ(run.code, EXIT_OK) << run.err;
            const nlohmann::json result = nlohmann::json::parse(run.out);
            EXPECT_EQ(result["reason"], "over");
            EXPECT_EQ(result["winner"], 1) << run.out;
            // It won by playing: the idle board topped out, and the opponent made combos.
            EXPECT_EQ(result["players"][0]["gameOver"], true);
            EXPECT_GT(result["players"][1]["totalCombos"], 0);
        }
    }
    EXPECT_GE(presets, 5);
}

}  // namespace
}  // namespace Kel
