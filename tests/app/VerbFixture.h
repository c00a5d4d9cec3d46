// Runs the verbs in-process against the shipped data of the source tree, capturing both streams.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/verbs/Verbs.h"
#include "engine/Paths.h"

namespace Kel {

struct VerbRun {
    int code = -1;
    std::string out;
    std::string err;
};

class VerbTest : public ::testing::Test {
protected:
    // The game's saved files go to the test's own folder, never the user's.
    VerbTest() {
        Engine::Paths::SetDataFolder(std::filesystem::path(TAVRIK_SOURCE_DIR) / "data");
        Engine::Paths::SetPersistentFolder(TempFile("saved"));
    }
    ~VerbTest() override { Engine::Paths::Reset(); }

    static VerbRun Run(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        VerbRun run;
        run.code = RunCommand(args, out, err).value_or(-1);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // A fresh file path under the test's temporary folder, apart from the same test run by
    // another process at the same time.
    std::filesystem::path TempFile(const std::string& name) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("tavrik_app_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir / name;
    }
};

inline int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace Kel
