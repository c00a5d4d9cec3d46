// What the level file tests share: a few block kinds to convert layouts with, and a folder of
// their own for files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "levels/CommunityLevel.h"

namespace Kel {

class LevelFileTest : public ::testing::Test {
protected:
    LevelFileTest() {
        for (std::size_t i = 0; i < kinds_.size(); ++i) {
            kinds_[i].id = static_cast<std::int8_t>(i + 1);
            kinds_[i].name = "Kind" + std::to_string(i + 1);
            pointers_[i] = &kinds_[i];
        }
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
    }
    ~LevelFileTest() override { std::filesystem::remove_all(Folder()); }

    LevelContent Content() const { return {pointers_, {}}; }
    const BlockDefinition* Kind(int id) const { return &kinds_[static_cast<std::size_t>(id) - 1]; }

    // The record of a text, which must read.
    static CommunityLevel Parse(std::string_view text) {
        std::string problem;
        std::optional<CommunityLevel> level = CommunityLevel::FromText(text, problem);
        EXPECT_TRUE(level) << text << ": " << problem;
        return level.value_or(CommunityLevel{});
    }
    // Read and checked, as the game takes a custom file.
    static CommunityLevel Checked(std::string_view text) {
        CommunityLevel level = Parse(text);
        level.error = CommunityLevel::SanityChecks(level);
        return level;
    }

    // The test's own, apart from the same test run by another process at the same time.
    std::filesystem::path Folder() const {
        return std::filesystem::temp_directory_path() /
               ("tavrik_levels_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
    }
    std::filesystem::path Write(const std::filesystem::path& file, std::string_view text) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::array<BlockDefinition, 3> kinds_;
    std::array<const BlockDefinition*, 3> pointers_{};
};

}  // namespace Kel
