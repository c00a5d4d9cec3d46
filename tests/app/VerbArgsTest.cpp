// The replay verb's command line, read apart from playing it: one file, --headless or the
// window's options, and --help before anything else is checked.
#include "app/verbs/VerbArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/verbs/InputError.h"

namespace Kel {
namespace {

// Parse reports a refusal by throwing InputError, so each case pairs an argument list with the
// whole line that the error must carry.
TEST(ReplayArgsTest, RefusesAnythingButOneFileAndTheOptionsOfItsMode) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // What is refused depends on the mode: --fullscreen is a window option, so it is unknown once
    // --headless is given, while --windowed is known and only clashes with --fullscreen.
    const Case cases[] = {
        {{}, "expected one replay file"},
        {{"--headless"}, "expected one replay file"},
        {{"a.tvr", "b.tvr"}, "b.tvr: unknown argument"},
        {{"a.tvr", "--speed"}, "--speed: unknown argument"},
        {{"a.tvr", "--headless", "--fullscreen"}, "--fullscreen: unknown argument"},
        {{"a.tvr", "--fullscreen", "--windowed"},
         "--windowed: cannot be combined with --fullscreen"},
    };
    for (const Case& c : cases) {
        try {
            ReplayArgs::Parse(c.args);
            // Reached only when Parse returns instead of throwing. An exception of another type
            // escapes the catch and fails the test too.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const InputError& error) {
            EXPECT_EQ(error.Line(), c.line);
        }
    }
}

TEST(ReplayArgsTest, ReadsTheFileTheModeAndTheWindowOptions) {
    const std::vector<std::string> headless = {"--headless", "a.tvr"};
    const ReplayArgs played = ReplayArgs::Parse(headless);
    EXPECT_TRUE(played.headless);
    EXPECT_EQ(played.file, "a.tvr");

    // The file comes first here and last in the headless case, so neither order may be required.
    const std::vector<std::string> window = {"a.tvr", "--fullscreen", "--fps"};
    const ReplayArgs shown = ReplayArgs::Parse(window);
    EXPECT_FALSE(shown.headless);
    EXPECT_TRUE(shown.window.window.fullScreen);
    EXPECT_TRUE(shown.window.showFrameTimes);

    // Without --help, --bogus would throw as an unknown argument, and there is no file either.
    const std::vector<std::string> help = {"--help", "--bogus"};
    EXPECT_TRUE(ReplayArgs::Parse(help).help);
}

}  // namespace
}  // namespace Kel
