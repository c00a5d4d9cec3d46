// What an install asks of the executable: the icon files at every theme size, and the version.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "VerbFixture.h"
#include "art/GameIcon.h"

namespace Kel {
namespace {

// Width and height from a PNG's IHDR chunk, or {0, 0} when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields no bytes, and the length test below then returns {0, 0}.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, so the comparison and the reads at 16 to 23 stay inside the
    // bytes.
    if (bytes.size() < 24 ||
        !std::equal(std::begin(signature), std::end(signature), bytes.begin())) {
        return {0, 0};
    }
    const auto u32 = [&](std::size_t at) {
        // PNG stores numbers with the highest byte first: 00 00 01 00 gives 256. The bytes are
        // widened before the shift, so a high byte of 0x80 or more does not overflow an int.
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
               std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    // The 8 signature bytes, the chunk's length and its type, 4 bytes each, come first, which puts
    // the width at 16 and the height at 20.
    return {u32(16), u32(20)};
}

TEST_F(VerbTest, IconWritesOnePngPerThemeSizeAndListsThem) {
    const std::filesystem::path folder = TempFile("hicolor");
    // Icons left by an earlier run would otherwise pass for those of this one.
    std::filesystem::remove_all(folder);
    const VerbRun run = Run({"icon", folder.string()});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    // As many lines as sizes, together with the search for each path below, leaves no room for an
    // extra line.
    EXPECT_EQ(CountLines(run.out), static_cast<int>(GameIcon::THEME_SIZES.size()));
    for (const int size : GameIcon::THEME_SIZES) {
        const auto side = static_cast<std::uint32_t>(size);
        const std::filesystem::path file =
            folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "tavrik.png";
        EXPECT_EQ(PngSize(file), std::make_pair(side, side)) << file;
        // The newline makes the path end its line, so a longer path that merely begins with it
        // does not match.
        EXPECT_NE(run.out.find(file.string() + "\n"), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(VerbTest, IconRefusesAMissingOrUnwritableFolder) {
    const std::filesystem::path file = TempFile("a-file");
    std::ofstream(file) << "x";
    // No folder, one argument too many and an empty name are all bad input, unlike the blocked
    // folder below, which is a failure of the work itself.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"icon"}, {"icon", "a", "b"}, {"icon", ""}}) {
        EXPECT_EQ(Run(args).code, EXIT_BAD_INPUT);
    }
    const VerbRun blocked = Run({"icon", file.string()});  // a folder cannot be made inside a file
    EXPECT_EQ(blocked.code, EXIT_FAILED);
    EXPECT_EQ(CountLines(blocked.err), 1);
}

TEST_F(VerbTest, VersionPrintsTheGameAndItsVersion) {
    const VerbRun run = Run({"--version"});
    EXPECT_EQ(run.code, EXIT_OK);
    // regex_match has to cover the whole output, final newline included, so any text before or
    // after the version fails.
    EXPECT_TRUE(std::regex_match(run.out, std::regex("tavrik [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << run.out;
}

}  // namespace
}  // namespace Kel
