// A fresh folder per test for save files, and the log lines written meanwhile by level.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/Event.h"
#include "support/Log.h"

namespace Kel {

// Constructing the fixture just works out paths; SetUp makes the folder and starts the log
// capture. A derived fixture with its own SetUp or TearDown has to call these as well. The process
// id and test name in the path keep tests running side by side out of each other's files.
class SaveFolder : public ::testing::Test {
protected:
    // Named in the constructor, so that members of a fixture built from it may use the folder.
    SaveFolder()
        : folder(std::filesystem::temp_directory_path() /
                 ("tavrik-save-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          file(folder / "tavrik.sav") {}

    void SetUp() override {
        // Clears what an interrupted run with the same process id and test name may have left. It
        // is no error if there is nothing to remove.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        subscriptions.emplace_back(Log::LogInfo(),
                                   [this](const std::string& m, auto) { infos.push_back(m); });
        subscriptions.emplace_back(Log::LogWarning(),
                                   [this](const std::string& m, auto) { warnings.push_back(m); });
        subscriptions.emplace_back(Log::LogError(),
                                   [this](const std::string& m, auto) { errors.push_back(m); });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed before the call returns and
        // can be read at once.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened gives an empty string, the same as an empty file.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path Beside(std::string_view suffix) const {
        std::filesystem::path p = file;
        // Appends to the name itself, so a suffix ".x" gives "tavrik.sav.x"; the / operator would
        // add a path level instead.
        p += suffix;
        return p;
    }
    // The files of the folder, by name, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator has no set order, so tests could not compare the list without this.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before file, which the constructor builds from it.
    std::filesystem::path folder;
    std::filesystem::path file;
    std::vector<std::string> infos;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    // Declared last so that it is destroyed first: the callbacks push into the three lists above.
    std::vector<ScopedSubscription> subscriptions;
};

}  // namespace Kel
