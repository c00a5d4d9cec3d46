// The scene loader: one load at a time, the scenes swapped behind the transition, the retry flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

// Scene loads are started through LoadingScript's static calls, and the tests check what they do
// to music, input, the running match and the list of scenes. The fixture provides the recording
// hooks as a service and begins with the MenuMobile scene loaded. A test starts a load, ticks
// until the loader is no longer active, and then reads the recorded calls, the scenes and the
// error log. Loads are refused while another is running, so each test waits for one to end before
// it expects the next to start.
struct RecordingLoads : LoadingHooks {
    std::vector<float> fades;
    std::vector<bool> inputSwitches;
    int deactivations = 0;
    void FadeOutMusic(float seconds) override { fades.push_back(seconds); }
    void SetInputEnabled(bool enabled) override { inputSwitches.push_back(enabled); }
    void DeactivateMatch() override { ++deactivations; }
};

class LoadingTest : public MatchTest {
protected:
    LoadingTest() {
        app.GetServices().Provide<LoadingHooks>(hooks);
        LoadingScript::RegisterScene(app.Scenes());
        app.Scenes().RegisterScene("MenuMobile", [](Engine::Scene&) {});
        app.Scenes().LoadScene("MenuMobile");
        app.Tick();
    }
    int Errors(std::string_view text) const {
        // Counts entries equal to the whole text; a message that merely contains it is not
        // counted.
        return static_cast<int>(std::ranges::count(errorLog, std::string(text)));
    }

    // Before the app, which may still reach them as it ends.
    ~LoadingTest() override { app.GetServices().Remove<LoadingHooks>(); }

    // As a member of the derived class this is destroyed before the base's app, hence the removal
    // in the destructor above.
    RecordingLoads hooks;
};

TEST_F(LoadingTest, ALoadFadesTheMusicOutAndKeepsInputOffToItsEnd) {
    ASSERT_TRUE(LoadingScript::LoadScene("MenuMobile", false));
    EXPECT_EQ(hooks.fades, std::vector<float>{LoadingScript::MUSIC_FADE});
    EXPECT_EQ(hooks.inputSwitches, std::vector<bool>{false});
    // The load must last at least 30 ticks, half a second, and end within 600. A timeout gives -1
    // and fails the same check.
    ASSERT_GE(TicksUntil([] { return !LoadingScript::IsActive(); }, 10 * 60), 30);
    EXPECT_EQ(hooks.inputSwitches, (std::vector<bool>{false, true}));

    ASSERT_TRUE(LoadingScript::LoadScene("MenuMobile", true));
    EXPECT_EQ(hooks.fades.back(), LoadingScript::RETRY_MUSIC_FADE);
    ASSERT_TRUE(LoadingScript::FakeLoad(nullptr, {}) == false) << "one load at a time";
    ASSERT_GE(TicksUntil([] { return !LoadingScript::IsActive(); }, 10 * 60), 0);
    ASSERT_TRUE(LoadingScript::FakeLoad(nullptr, {}));
    ASSERT_GE(TicksUntil([] { return !LoadingScript::IsActive(); }, 10 * 60), 0);
    EXPECT_EQ(hooks.deactivations, 1) << "only a fake load stills the scene it keeps";
    // Three finished loads give three pairs of off and on. The refused one adds nothing, so it
    // must not touch the input that the running load holds.
    EXPECT_EQ(hooks.inputSwitches, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(LoadingTest, ASecondLoadWhileOneRunsIsRefused) {
    EXPECT_TRUE(LoadingScript::LoadScene("MenuMobile", false));
    EXPECT_FALSE(LoadingScript::LoadScene("MenuMobile", false));
    EXPECT_TRUE(LoadingScript::IsActive());
    EXPECT_EQ(Errors("Loading scene is already active!"), 1);
    ASSERT_GE(TicksUntil([] { return !LoadingScript::IsActive(); }, 10 * 60), 0);
    // The first load still runs to its end and removes its own scene, undisturbed by the refused
    // call.
    EXPECT_EQ(app.Scenes().GetScene("Loading"), nullptr);
    EXPECT_EQ(Errors("Loading scene failed!"), 0);
}

TEST_F(LoadingTest, ARetryOfTheMatchReloadsItWithTheRetryFlag) {
    GameSettings* settings = GameSettings::Replace();
    // The mode matters: a retry skips the pop-up in a score attack, but not in a versus.
    settings->gameMode = GameMode::ScoreAttack;
    settings->players = {Local()};
    ASSERT_TRUE(LoadingScript::LoadScene("Game", true));
    ASSERT_GE(TicksUntil([] { return !LoadingScript::IsActive(); }, 10 * 60), 0);
    EXPECT_TRUE(LoadingScript::IsGameSceneLoaded());
    ASSERT_NE(app.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(app.Scenes().ActiveScene()->Name(), "Game");
    EXPECT_EQ(app.Scenes().GetScene("MenuMobile"), nullptr);
    // The match read the flag: a retry of a score attack starts without its pop-up.
    app.RunTicks(10);
    EXPECT_EQ(display.popUps, 0);
    EXPECT_TRUE(KelGameScript::Instance()->Board(0).IsStarted());
    // The match uses the flag up, so a later load would not count as a retry by accident.
    EXPECT_FALSE(settings->IsRetry());
}

TEST_F(LoadingTest, AnUnknownSceneIsRefusedBeforeAnythingIsTornDown) {
    EXPECT_FALSE(LoadingScript::LoadScene("Nowhere", false));
    EXPECT_FALSE(LoadingScript::IsActive());
    // A teardown that had been queued before the refusal would get its chance to run in this tick.
    app.Tick();
    EXPECT_NE(app.Scenes().GetScene("MenuMobile"), nullptr);
}

TEST_F(LoadingTest, AFakeLoadKeepsTheSceneAndRunsItsCallback) {
    int called = 0;
    ASSERT_TRUE(LoadingScript::FakeLoad(nullptr, [&] { ++called; }));
    ASSERT_GE(TicksUntil([] { return !LoadingScript::IsActive(); }, 10 * 60), 0);
    // Two more seconds would reveal a callback that runs again after the load has ended.
    app.RunTicks(2 * 60);
    EXPECT_EQ(called, 1);
    EXPECT_NE(app.Scenes().GetScene("MenuMobile"), nullptr);
    EXPECT_EQ(app.Scenes().GetScene("Loading"), nullptr);
}

}  // namespace
}  // namespace Kel
