/*
 * Exercises OutsideFile::Read, which takes a path and a FileKind and gives back a FileRead holding
 * either the whole content or the reason for refusing it. Every test works in a temporary folder
 * made in SetUp and deleted in TearDown, and Write puts the sample files there. The cases cover
 * accepted content, paths that are not regular files, content that breaks the rules of its kind,
 * and the shape of the error line.
 */
#include "engine/OutsideFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Kel::Engine {
namespace {

namespace fs = std::filesystem;

// The fields are the name used in messages ("too large for a note"), the cap in bytes, and whether
// the content must be UTF-8. The cap is small so that short literals can reach it.
constexpr FileKind TEXT{"note", 16, true};
constexpr FileKind BINARY{"blob", 16, false};

class OutsideFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tavrik-read-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so it needs the mutable buffer, and
        // folder can be set only afterwards.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }

    fs::path folder;
};

TEST_F(OutsideFileTest, ReadsARegularFileWholeUpToItsCap) {
    // Exactly 16 bytes but 15 characters, as the accented letter takes two: the cap counts bytes
    // and is inclusive.
    const FileRead text = OutsideFile::Read(Write("a.txt", "caf\xC3\xA9 at most 16"), TEXT);
    ASSERT_TRUE(text.success) << text.error;
    EXPECT_EQ(text.bytes, "caf\xC3\xA9 at most 16");

    const FileRead empty = OutsideFile::Read(Write("empty", ""), TEXT);
    ASSERT_TRUE(empty.success);
    EXPECT_EQ(empty.bytes, "");

    // A binary kind takes any bytes.
    const std::string bytes("\0\xFF\x80 binary", 10);
    // The sample was built with an explicit length of 10 because its first byte is NUL, which
    // would otherwise end the literal at once.
    const FileRead blob = OutsideFile::Read(Write("b.bin", bytes), BINARY);
    ASSERT_TRUE(blob.success);
    EXPECT_EQ(blob.bytes, bytes);
}

TEST_F(OutsideFileTest, RefusesAtOnceWhatIsNotARegularFileOfItsKind) {
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = folder / "link";
    // The link exists but its target does not, so the expected message is that of a missing file.
    fs::create_symlink(folder / "nowhere", link);
    struct Case {
        fs::path path;
        FileKind kind;
        const char* problem;
    };
    // The last two rows sit just past a limit: 17 bytes against a cap of 16, and a lone 0xE9 after
    // "caf", reported as byte 3 because offsets count from zero.
    const Case cases[] = {
        {folder / "missing", TEXT, "cannot open the file: No such file or directory"},
        {link, TEXT, "cannot open the file: No such file or directory"},
        {folder, TEXT, "a folder, not a regular file"},
        // Opening a FIFO that nobody writes to would wait forever.
        {fifo, TEXT, "a FIFO, not a regular file"},
        {"/dev/zero", BINARY, "a device, not a regular file"},
        {Write("large", std::string(17, 'x')), TEXT, "too large for a note (the most is 16 bytes)"},
        {Write("latin1", "caf\xE9"), TEXT, "not UTF-8 text (byte 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const FileRead read = OutsideFile::Read(c.path, c.kind);
        EXPECT_FALSE(read.success);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.error, c.path.string() + ": " + c.problem);
    }
}

TEST_F(OutsideFileTest, AnErrorIsOneLineOfASaneLengthWhateverThePath) {
    // The name has 212 bytes, below the usual limit of 255 for one name, so opening it fails
    // because it is missing and not because it is too long.
    const std::string name = "line\none\x1b[2J" + std::string(200, 'n');
    const FileRead read = OutsideFile::Read(folder / name, TEXT);
    ASSERT_FALSE(read.success);
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
    EXPECT_EQ(read.error.find('\x1b'), std::string::npos);
    EXPECT_LT(read.error.size(), OutsideFile::MAX_QUOTED_PATH + 100);
    // The reason must survive however much of the path is cut.
    EXPECT_NE(read.error.find("No such file"), std::string::npos);
}

}  // namespace
}  // namespace Kel::Engine
