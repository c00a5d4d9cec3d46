// The controllers' link to the match: a local player's pause, restart, power and speed inputs
// reach the match and its display through the hud beside the match controller.
#include "orchestration/MatchHud.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Devices.h"
#include "match/DriverFixture.h"
#include "orchestration/KelInitializerScript.h"
#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

// Drives a match with fake input and checks what reaches it and its display. The fixture puts an
// input state into the app's services. A test sets keys or buttons on it, then runs ticks: the app
// reads the input first and the input state steps on afterwards, so input must be set before the
// tick that should see it. The display only logs what it is told, in call order, and its lists
// grow until a test clears them.
struct HudDisplay : RecordingDisplay {
    std::vector<bool> speedLit;
    std::vector<bool> glyphs;
    std::vector<bool> pauses;
    void SetSpeedActivated(int, bool on) override { speedLit.push_back(on); }
    void ShowButtonGlyphs(int, const PlayerActions* actions) override {
        glyphs.push_back(actions != nullptr);
    }
    void ShowPause(bool paused) override { pauses.push_back(paused); }
};

class MatchHudTest : public MatchTest {
protected:
    MatchHudTest() {
        app.GetServices().Emplace<Engine::Devices>(devices);
        // The menus' input is updated by the start-up object, as in the game.
        app.Scenes()
            .PersistentScene()
            .Root()
            .CreateChild("Start-up")
            .AddBehaviour<KelInitializerScript>();
        LoadingScript::RegisterScene(app.Scenes());
    }
    // The devices go before the app, whose objects may still reach them as they end.
    ~MatchHudTest() override { app.GetServices().Remove<Engine::Devices>(); }

    // The scene is registered with this display before the match opens, since the services are
    // handed over at registration. A test that opens several matches registers it anew for each.
    KelGameScript& OpenWithDisplay(GameMode mode, Player player = Local()) {
        GameScene::Services services;
        services.display = &hudDisplay;
        services.music = &music;
        services.blockFactory = &kinds;
        GameScene::Register(app.Scenes(), std::move(services));
        return Open(mode, {std::move(player)});
    }
    void Tick() {
        app.Tick();
        devices.NextTick();
    }
    // The key is down for one tick and up for the next, so two ticks have run by the time a test
    // checks the result.
    void Tap(Engine::Key key) {
        devices.keyboard.Set(key, true);
        Tick();
        devices.keyboard.Set(key, false);
        Tick();
    }
    // Any first key wakes the keyboard mode and is spent on it.
    void EnterKeyboardMode() { Tap(Engine::Key::Return); }

    Engine::InputState devices;
    HudDisplay hudDisplay;
};

TEST_F(MatchHudTest, PPausesTheMatchAndThePauseInputResumesIt) {
    KelGameScript& game = OpenWithDisplay(GameMode::ScoreAttack);
    EnterKeyboardMode();
    EXPECT_EQ(hudDisplay.glyphs, std::vector<bool>{true}) << "the glyphs follow the mode";
    Tap(Engine::Key::P);
    ASSERT_TRUE(game.IsPaused());
    EXPECT_TRUE(game.Board(0).IsPaused());
    EXPECT_TRUE(MatchHud::Instance()->IsPausePanelDisplayed());
    // The tap has already run two ticks; a third without input shows that the pause holds.
    Tick();
    EXPECT_TRUE(game.IsPaused()) << "the press that paused does not resume";
    Tap(Engine::Key::P);
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FALSE(game.Board(0).IsPaused());
    EXPECT_EQ(hudDisplay.pauses, (std::vector<bool>{true, false}));
}

TEST_F(MatchHudTest, TheSpeedButtonIsLitWhileTheStackRisesFast) {
    OpenWithDisplay(GameMode::ScoreAttack);
    EnterKeyboardMode();
    // Drops whatever was reported while the keyboard mode was entered, so only the three ticks
    // below count.
    hudDisplay.speedLit.clear();
    devices.keyboard.Set(Engine::Key::LeftControl, true);
    Tick();
    Tick();
    devices.keyboard.Set(Engine::Key::LeftControl, false);
    Tick();
    // The display is told on every tick, not only on a change: two ticks held and one released
    // give three entries.
    EXPECT_EQ(hudDisplay.speedLit, (std::vector<bool>{true, true, false}));
}

TEST_F(MatchHudTest, TheMiddleMouseButtonReleasesAChargedPower) {
    KelGameScript& game = OpenWithDisplay(GameMode::ScoreAttack);
    RecordingController power;
    // Stands in for the player's own power, so that a use is merely counted.
    game.Players()[0]->power = &power;
    game.Board(0).SetPowerCharge(1.0f);
    devices.mouse.buttons.Set(Engine::MouseButton::Middle, true);
    Tick();
    devices.mouse.buttons.Set(Engine::MouseButton::Middle, false);
    Tick();
    // The press and the release together make one use.
    EXPECT_EQ(power.used, 1);
}

// What the player clicks or holds on screen acts when the input brings it, as a replay brings it
// where nothing is drawn.
TEST_F(MatchHudTest, OnScreenButtonsActWhenTheInputBringsThem) {
    Player rising = Local();
    // The board has to scroll for the rise button held below to speed it up.
    rising.gridSettings.noScrolling = false;
    KelGameScript& game = OpenWithDisplay(GameMode::ScoreAttack, rising);
    ScreenButtonPresses& onScreen = MatchHud::Instance()->OnScreen();
    onScreen.Click(MatchButtons::PAUSE);
    Tick();
    EXPECT_FALSE(game.IsPaused()) << "a noted click waits for the input";
    // Hands the noted click to the input state, where the next tick finds it.
    onScreen.Place(devices.screenButtons);
    Tick();
    ASSERT_TRUE(game.IsPaused());
    // Nothing is left to hand over; a second press here would have resumed the match.
    onScreen.Place(devices.screenButtons);
    Tick();
    EXPECT_TRUE(game.IsPaused()) << "a click is placed once";
    // Pressed and let go between two ticks, the button still counts as pressed in the next one.
    devices.screenButtons.Set(MatchButtons::PAUSE, true);
    devices.screenButtons.Set(MatchButtons::PAUSE, false);
    Tick();
    EXPECT_FALSE(game.IsPaused());

    // Unlike a click, a hold outlasts being placed: each round places it again and the board keeps
    // speeding.
    onScreen.Hold(MatchButtons::RISE, true);
    for (int tick = 0; tick < 3; ++tick) {
        onScreen.Place(devices.screenButtons);
        Tick();
        EXPECT_TRUE(game.Board(0).IsSpeeding()) << tick;
    }
    onScreen.Hold(MatchButtons::RISE, false);
    // The release has to be placed as well before the board slows down.
    onScreen.Place(devices.screenButtons);
    Tick();
    EXPECT_FALSE(game.Board(0).IsSpeeding());
}

TEST_F(MatchHudTest, BackspaceRestartsOnlyWhereTheRestartButtonIsOffered) {
    struct Case {
        GameMode mode;
        bool restarts;
    };
    for (const Case c :
         {Case{GameMode::ScoreAttack, false}, Case{GameMode::RandomChallenge, true}}) {
        SCOPED_TRACE(GameModeName(c.mode));
        OpenWithDisplay(c.mode);
        EnterKeyboardMode();
        Tap(Engine::Key::Backspace);
        EXPECT_EQ(LoadingScript::IsActive(), c.restarts);
        // The loading must be over before the next case opens its match; ten seconds of ticks is
        // the limit.
        ASSERT_GE(TicksUntil([] { return !LoadingScript::IsActive(); }, 10 * 60), 0);
    }
}

}  // namespace
}  // namespace Kel
