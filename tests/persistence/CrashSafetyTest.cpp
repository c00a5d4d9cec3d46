// A process that saves in a loop, killed at random moments: the save always loads afterwards,
// as the record before the kill or a later one, never damaged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "SaveFolder.h"
#include "engine/DurableFile.h"
#include "persistence/StorageServiceLocal.h"

namespace Kel {
namespace {

class CrashSafetyTest : public SaveFolder {};

// The record of the n-th save: n levels.
GameSave Nth(std::size_t n) {
    GameSave save;
    for (std::size_t i = 0; i < n; ++i) {
        save.levels.push_back(
            {1 + static_cast<std::int32_t>(i / 10), 1 + static_cast<std::int32_t>(i % 10), true});
    }
    return save;
}

TEST_F(CrashSafetyTest, ASaveKilledAtAnyMomentLeavesARecordThatLoads) {
    constexpr int KILLS = 200;
    // Up to about one write's time, so kills land before, inside and between writes.
    constexpr int MAX_DELAY_MICROS = 15000;
    StorageServiceLocal storage(folder);
    ASSERT_TRUE(StorageServiceLocal::WriteFile(file, Nth(1)).success);
    std::size_t last = 1;
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROS);
    for (int kill = 0; kill < KILLS; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (std::size_t n = last + 1;; ++n) {
                StorageServiceLocal::WriteFile(file, Nth(n));
            }
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::optional<GameSave> loaded;
        storage.Read(file.filename().string(), [&](std::optional<GameSave> save, bool success) {
            EXPECT_TRUE(success);
            loaded = std::move(save);
        });
        ASSERT_TRUE(loaded) << "after kill " << kill;
        // The record before the kill, or one the child wrote after it.
        ASSERT_GE(loaded->levels.size(), last) << "after kill " << kill;
        ASSERT_EQ(*loaded, Nth(loaded->levels.size())) << "after kill " << kill;
        last = loaded->levels.size();
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // What the killed writes leave behind are their temporaries, cleared at the next start.
    Engine::DurableFile::RemoveStale(folder);
    for (const std::string& name : Files()) {
        EXPECT_TRUE(name == "tavrik.sav" || name == "tavrik.sav.bak") << name;
    }
}

}  // namespace
}  // namespace Kel
