/*
 * Writes real files in a fresh folder and checks what the disk holds afterwards. A write is whole
 * when the target name carries the new bytes and the folder lists nothing beside it; a failed one
 * must leave the old entry in place and report an error. The last test acts as the writer itself
 * and uses a file lock to tell a write in progress from a dead one.
 */
#include "engine/DurableFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace Kel::Engine {
namespace {

namespace fs = std::filesystem;

class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tavrik-write-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it gets the string's own buffer, and folder is
        // set only once the directory exists.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // A dot, the target's name, MARK and a unique part: the pattern RemoveStale goes by.
    fs::path Temporary(const std::string& of, const std::string& unique) const {
        return folder / ("." + of + std::string(DurableFile::MARK) + unique);
    }

    fs::path folder;
};

TEST_F(DurableFileTest, ReplacesTheWholeFileAndLeavesNothingElse) {
    const fs::path file = folder / "replay.trp";
    ASSERT_TRUE(DurableFile::Write(file, std::string(100000, 'a')).success);
    // 100000 bytes shrink to 5, so an overwrite that did not truncate would leave a tail of 'a'.
    ASSERT_TRUE(DurableFile::Write(file, "short").success);
    EXPECT_EQ(Read(file), "short");
    EXPECT_EQ(Names(), std::set<std::string>{"replay.trp"});
    // The temporary of the longest name a folder allows still fits.
    const std::string longest(255, 'n');
    ASSERT_TRUE(DurableFile::Write(folder / longest, "bytes").success);
    EXPECT_EQ(Read(folder / longest), "bytes");
    // Mode 0644. A rename carries the temporary's own mode to the final name, so one still private
    // to its owner would show here.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(DurableFileTest, AFailedWriteSaysWhyAndKeepsWhatWasThere) {
    // The name is taken by a folder: the rename over it fails.
    fs::create_directories(folder / "taken" / "inside");
    const WriteResult overFolder = DurableFile::Write(folder / "taken", "bytes");
    EXPECT_FALSE(overFolder.success);
    EXPECT_NE(overFolder.error.find((folder / "taken").string()), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    // The failed write must clear away its temporary too, or a second name would be listed.
    EXPECT_EQ(Names(), std::set<std::string>{"taken"});

    const WriteResult noFolder = DurableFile::Write(folder / "missing" / "file", "bytes");
    EXPECT_FALSE(noFolder.success);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(DurableFileTest, RemoveStaleClearsOnlyTheTemporariesOfDeadWrites) {
    const fs::path dead = Temporary("tavrik.sav", "Ab12Cd");
    const fs::path alive = Temporary("shot.png", "Zz99Yy");
    std::ofstream(dead) << "half a save";
    std::ofstream(alive) << "being written";
    std::ofstream(folder / "tavrik.sav") << "the store";
    // Has the mark but no leading dot, so it must stay.
    std::ofstream(folder / ("notes" + std::string(DurableFile::MARK) + "Ab12Cd")) << "a user's";
    // A write in progress holds a lock on its temporary.
    const int writer = ::open(alive.c_str(), O_RDWR | O_CLOEXEC);
    // A flock belongs to the open file description, so this lock conflicts with one tried through
    // another open, even in the same process.
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    DurableFile::RemoveStale(folder);
    ::close(writer);
    EXPECT_EQ(Names(),
              (std::set<std::string>{alive.filename().string(), "tavrik.sav",
                                     "notes" + std::string(DurableFile::MARK) + "Ab12Cd"}));
    DurableFile::RemoveStale(folder);  // its writer is gone now
    EXPECT_FALSE(fs::exists(alive));
}

}  // namespace
}  // namespace Kel::Engine
