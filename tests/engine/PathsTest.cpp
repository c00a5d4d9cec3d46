/*
 * Checks how Paths finds the data folder and the save folder, from the command line, the
 * environment or built-in places. Paths keeps its configuration in static state, so the fixture
 * resets it before and after each test and gives each test a folder of its own under the temporary
 * directory. Configure wraps Paths::Configure, turning strings into an argc and argv pair and
 * back, so that tests can compare what is left of the arguments.
 */
#include "engine/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Kel::Engine {
namespace {

namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time apart; the remove_all below
        // clears what an earlier run with the same id may have left.
        root = fs::temp_directory_path() /
               ("tavrik-paths-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        Paths::Reset();
    }
    void TearDown() override {
        Paths::Reset();
        fs::remove_all(root);
    }

    // Runs Configure on a copy of `args`; returns what is left.
    static std::vector<std::string> Configure(std::vector<std::string> args, PathsResult& result) {
        // The pointers lead into the strings of args, a by-value copy, so Paths::Configure may
        // rearrange them without touching the caller's list. The vector returned holds new
        // strings, made before args goes away.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // Leaves out the closing null, as argc does for main.
        int argc = static_cast<int>(args.size());
        result = Paths::Configure(argc, argv.data());
        // When options are taken out, the null must move down with the new argc, since code that
        // walks argv may stop at it.
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
        return std::vector<std::string>(argv.begin(), argv.begin() + argc);
    }

    fs::path root;
};

TEST_F(PathsTest, DataFolderIsBesideTheExecutableThenInThePrefixThenInTheSourceTree) {
    const fs::path bin = root / "prefix" / "bin";
    const auto candidates = Paths::DataCandidates(bin);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], bin / "data");
    EXPECT_EQ(candidates[1], root / "prefix" / "share" / "tavrik");
    EXPECT_EQ(candidates[2], fs::path(TAVRIK_SOURCE_DIR) / "data");

    // The places are in order of preference, but the folders are made from the last to the first,
    // so each new one has to win over the one found before it.
    const std::vector<fs::path> places = {root / "beside", root / "share", root / "source"};
    fs::create_directories(root);
    EXPECT_EQ(Paths::FindDataFolder(places), std::nullopt);
    // A plain file with the right name does not count as a data folder.
    std::ofstream(root / "beside") << "a file, not a folder";
    EXPECT_EQ(Paths::FindDataFolder(places), std::nullopt);
    fs::create_directories(root / "source");
    EXPECT_EQ(Paths::FindDataFolder(places), root / "source");
    fs::create_directories(root / "share");
    EXPECT_EQ(Paths::FindDataFolder(places), root / "share");
    // The file has to go first, as a folder cannot be made under a name that is taken.
    fs::remove(root / "beside");
    fs::create_directories(root / "beside");
    EXPECT_EQ(Paths::FindDataFolder(places), root / "beside");
}

TEST_F(PathsTest, UserDataFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    // A null pointer stands for an unset variable. An empty or relative XDG value counts as unset
    // and falls back to the home folder; with no usable home either, there is no answer.
    const Case cases[] = {
        {"/x/share", "/home/kel", fs::path("/x/share/tavrik")},
        {nullptr, "/home/kel", fs::path("/home/kel/.local/share/tavrik")},
        {"", "/home/kel", fs::path("/home/kel/.local/share/tavrik")},
        {"relative/share", "/home/kel", fs::path("/home/kel/.local/share/tavrik")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(Paths::UserDataFolder(c.xdg, c.home), c.expected);
    }
}

TEST_F(PathsTest, ConfigureTakesOutItsOptionsAndKeepsTheRestInOrder) {
    // Only the data folder is made beforehand: it has to exist already, while the save folder is
    // created by Configure.
    fs::create_directories(root / "data");
    PathsResult result;
    // Uses both spellings, a value as the next argument and a value after "=". Of eight arguments
    // three are taken, and "--seed 3", which Paths does not know, passes through in place.
    const auto rest = Configure({"tavrik", "sim", "--data", (root / "data").string(), "--seed", "3",
                                 "--save-dir=" + (root / "saves").string(), "out.json"},
                                result);
    ASSERT_TRUE(result.success) << result.error;
    EXPECT_EQ(rest, (std::vector<std::string>{"tavrik", "sim", "--seed", "3", "out.json"}));
    EXPECT_EQ(Paths::DataFolder(), root / "data");

    EXPECT_TRUE(fs::is_directory(root / "saves"));  // a save folder asked for is made at once
    EXPECT_EQ(Paths::PersistentFolder(), root / "saves");
}

TEST_F(PathsTest, ConfigureRefusesBadValuesAndLeavesArgumentsAlone) {
    std::ofstream(root / "file") << "x";
    // The rows cover a missing value, an empty one in both spellings, a data folder that does not
    // exist, and save folders blocked by a plain file.
    const std::vector<std::vector<std::string>> bad = {
        {"tavrik", "--data"},
        {"tavrik", "--data", ""},
        {"tavrik", "--data="},
        {"tavrik", "--save-dir"},
        {"tavrik", "--data", (root / "nowhere").string()},
        {"tavrik", "--save-dir", (root / "file").string()},
        {"tavrik", "--save-dir", (root / "file" / "below").string()},  // cannot be created
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        PathsResult result;
        // A refusal must leave the list as it was, including the option that caused it.
        EXPECT_EQ(Configure(args, result), args);
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(PathsTest, PersistentFolderDefaultsToTheUserDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer from getenv.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    // SetUp has reset Paths, so no save folder is configured and the environment decides.
    const fs::path folder = Paths::PersistentFolder();
    // Restored before the checks so that later tests see the old environment; a variable that was
    // unset is unset again, not left empty.
    previous ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(folder, root / "xdg" / "tavrik");
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace Kel::Engine
