// The scenario files of tests/scenarios, each run through `tavrik scenario` and compared line by
// line with its NAME.expected event log. Set TAVRIK_UPDATE_SCENARIOS=1 to rewrite the logs after
// an intended change of the rules, then review the diff.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/VerbFixture.h"

namespace Kel {
namespace {

std::filesystem::path ScenarioFolder() {
    return std::filesystem::path(TAVRIK_SOURCE_DIR) / "tests" / "scenarios";
}

// A newline at the very end adds no empty line: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ScenarioFilesTest : public VerbTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ScenarioFilesTest, PrintsItsExpectedEventLog) {
    const std::filesystem::path file = ScenarioFolder() / (GetParam() + ".json");
    const std::filesystem::path expectedFile = ScenarioFolder() / (GetParam() + ".expected");
    const VerbRun run = Run({"scenario", file.string()});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    EXPECT_EQ(run.err, "");

    // The log is rewritten only after the run has passed the checks above, so a failing scenario
    // cannot replace it. The skip keeps a rewriting run from looking like a passed comparison.
    const char* update = std::getenv("TAVRIK_UPDATE_SCENARIOS");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(expectedFile, std::ios::binary) << run.out;
        GTEST_SKIP() << "rewrote " << expectedFile;
    }
    std::ifstream in(expectedFile, std::ios::binary);
    ASSERT_TRUE(in) << "no event log " << expectedFile;
    std::ostringstream expected;
    expected << in.rdbuf();
    const std::vector<std::string> want = Lines(expected.str());
    const std::vector<std::string> got = Lines(run.out);
    // Goes to the end of the longer list. The side that has run out gives a marker, so a log cut
    // short or one with extra lines fails too. The assertion stops at the first difference, as
    // later ones mostly follow from it.
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        ASSERT_EQ(i < got.size() ? got[i] : "<missing>", i < want.size() ? want[i] : "<extra>")
            << "first difference at line " << i + 1;
    }
}

// A directory is listed in no set order, so the names are sorted to keep the order of the tests
// stable.
std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScenarioFolder())) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::ranges::sort(names);
    return names;
}

// The file's stem becomes the test's name, so a scenario file may use only letters, digits and
// underscores before .json, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioFilesTest, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Kel
