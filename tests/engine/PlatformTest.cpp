/*
 * Checks the platform helpers that need no window: picking a language code from locale values,
 * deciding which addresses and paths may be opened, and starting a program from an argument list.
 */
#include "engine/Platform.h"

#include <gtest/gtest.h>

namespace Kel::Engine {
namespace {

TEST(Platform, LanguageComesFromTheFirstLocaleThatNamesOne) {
    struct Case {
        std::vector<std::string> values;
        std::string expected;
    };
    // "C" and "POSIX" name no language and are passed over, a colon list gives its first entry,
    // the code comes out in lower case, and "en" is the fallback.
    const Case cases[] = {
        {{"fr_FR.UTF-8"}, "fr"},
        {{"pt_BR:en_US"}, "pt"},
        {{"C", "de_DE"}, "de"},
        {{"POSIX"}, "en"},
        {{}, "en"},
        {{"", "ES"}, "es"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::LanguageFromLocale(c.values), c.expected);
    }
}

TEST(Platform, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(Platform::IsWebAddress("https://example.org/page?x=1"));
    EXPECT_TRUE(Platform::IsWebAddress("http://example.org"));
    EXPECT_FALSE(Platform::IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(Platform::IsWebAddress("--help"));
    EXPECT_FALSE(Platform::IsWebAddress("https://example.org/a b"));
    EXPECT_FALSE(Platform::OpenUrl("javascript:alert(1)"));
    // A relative path is refused.
    EXPECT_FALSE(Platform::ShowInFileBrowser("relative/Levels"));
}

TEST(Platform, StartsAProgramWithArgumentsAndNoShell) {
    // A shell would run the second command; a plain argument vector hands it to true as text.
    EXPECT_TRUE(Platform::StartProgram({"true", "; touch /tmp/tavrik-should-not-exist"}));
    // A program that cannot be found must be reported to the caller, as must an empty argument
    // list.
    EXPECT_FALSE(Platform::StartProgram({"tavrik-no-such-program-here"}));
    EXPECT_FALSE(Platform::StartProgram({}));
}

}  // namespace
}  // namespace Kel::Engine
