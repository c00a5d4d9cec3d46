// The versus lobby played as players play it: keys and a controller's buttons in, each panel's
// state and the match it opens read back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "campaign/CharactersData.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "ui/GameOverPanel.h"
#include "ui/PausePanel.h"
#include "ui/StartPopUp.h"
#include "ui/menus/MenuFixture.h"
#include "ui/menus/VersusPanel.h"

namespace Kel {
namespace {

using Engine::Key;
using Engine::PadButton;

constexpr std::int32_t PAD_ID = 7;

class VersusLobbyTest : public MenuTest {
protected:
    // The lobby open from the page row, its first panel on the keyboard.
    VersusPanel& OpenLobby() {
        EXPECT_TRUE(MenuReady());
        Tap(Key::Space);
        app->RunTicks(30);
        for (int i = 0; i < 3; ++i) {
            Tap(Key::DownArrow);
        }
        Press(Key::Return);
        auto* lobby = dynamic_cast<VersusPanel*>(Menu().OpenPage());
        EXPECT_NE(lobby, nullptr);
        return *lobby;
    }

    // A press, then long enough for the panel's guard between two changes.
    void Press(Key key) {
        Tap(key);
        app->RunTicks(GUARD_TICKS);
    }
    void PressPad(PadButton button) {
        padTaps_[Engine::Time::Current().frameCount + 1] = button;
        app->RunTicks(2 + GUARD_TICKS);
    }
    void ConnectPad() { padConnected_ = true; }
    // The mouse over the middle of a node, then a click there.
    void PointAt(const Engine::Node& node) {
        const Rect r = node.GetBehaviour<Engine::RectTransform>()->GetScreenRect();
        pointer_ = Engine::WindowToScreenPoint(r.Center(), Engine::Screen::Size());
        app->RunTicks(3);
    }
    void Click() {
        clickAt_ = Engine::Time::Current().frameCount + 1;
        app->RunTicks(3 + GUARD_TICKS);
    }

    // What a character's tile shows.
    static Engine::Sprite Picture(const VersusPortrait& tile) {
        const Engine::Node* image = tile.node().FindChild("Image");
        return image != nullptr ? image->GetBehaviour<Engine::UIImage>()->sprite : Engine::Sprite{};
    }
    static VersusPlayerWidget& Panel(VersusPanel& lobby, int index) {
        return *lobby.Widgets()[static_cast<std::size_t>(index)];
    }
    const CharactersData& Cast() const { return *app->GetServices().Find<CharactersData>(); }

    // Everyone ready: on to the mode page, and past its fade.
    void ToRules(VersusPanel& lobby) {
        ASSERT_TRUE(lobby.CanStart());
        Tap(Key::Return);
        ASSERT_TRUE(lobby.OnModePage());
        app->RunTicks(static_cast<int>(VersusPanel::PAGE_FADE * Engine::TICKS_PER_SECOND) + 2);
    }

    // From the mode page: the match opened, its start pop-up confirmed.
    KelGameScript& Started() {
        EXPECT_TRUE(RunUntil([] {
            const StartPopUp* popUp = Engine::App::FindObjectOfType<StartPopUp>(true);
            return !LoadingScript::IsActive() && popUp != nullptr && popUp->IsReadyShown();
        }));
        return *KelGameScript::Instance();
    }

    void Feed(Engine::InputState& state) override {
        MenuTest::Feed(state);
        Engine::Gamepad& pad = state.gamepads[0];
        if (padConnected_ && !pad.connected) {
            pad.connected = true;
            pad.id = PAD_ID;
            pad.name = "Test Pad";
            pad.style = Engine::PadStyle::Xbox;
        }
        for (std::size_t b = 0; b < Engine::PAD_BUTTON_COUNT; ++b) {
            pad.buttons.Set(static_cast<PadButton>(b), false);
        }
        state.mouse.position = pointer_;
        state.mouse.buttons.Set(Engine::MouseButton::Left,
                                Engine::Time::Current().frameCount == clickAt_);
        const auto tap = padTaps_.find(Engine::Time::Current().frameCount);
        if (tap != padTaps_.end()) {
            pad.buttons.Set(tap->second, true);
        }
    }

    static constexpr int GUARD_TICKS =
        static_cast<int>(VersusPlayerWidget::INPUT_GUARD * Engine::TICKS_PER_SECOND) + 1;

private:
    std::map<std::int64_t, PadButton> padTaps_;
    Vec2 pointer_{-100, -100};
    std::int64_t clickAt_ = -1;
    bool padConnected_ = false;
};

TEST_F(VersusLobbyTest, TwoPlayersOnOneKeyboardAndOneOnAPadSetUpTheirPanelsAndPlay) {
    ConnectPad();
    VersusPanel& lobby = OpenLobby();
    VersusPlayerWidget& first = Panel(lobby, 0);
    ASSERT_EQ(first.State(), VersusState::Character);
    EXPECT_TRUE(first.HasHumanPlayer());
    EXPECT_TRUE(first.IsKeyboard());

    // The second key set and the pad join the next empty panels.
    Press(Key::LeftShift);
    PressPad(PadButton::A);
    VersusPlayerWidget& second = Panel(lobby, 1);
    VersusPlayerWidget& third = Panel(lobby, 2);
    ASSERT_EQ(second.State(), VersusState::Character);
    EXPECT_EQ(second.Device(), VersusDevice::Keyboard(KeySet::Second));
    ASSERT_EQ(third.State(), VersusState::Character);
    EXPECT_EQ(third.Device(), VersusDevice::Pad(PAD_ID));
    EXPECT_EQ(lobby.PlayersCount(), 3);

    // Each walks its own panel with its own keys: a character on, a power on, a speed up.
    Press(Key::RightArrow);
    Press(Key::Return);
    Press(Key::RightArrow);
    Press(Key::Return);
    Press(Key::RightArrow);
    Press(Key::RightArrow);
    EXPECT_EQ(first.State(), VersusState::Speed);
    EXPECT_EQ(second.State(), VersusState::Character) << "the arrows are the first player's";
    Press(Key::D);
    Press(Key::LeftShift);
    Press(Key::LeftShift);
    PressPad(PadButton::A);
    PressPad(PadButton::DpadLeft);
    PressPad(PadButton::A);
    PressPad(PadButton::A);
    // Ready: a human goes from its speed straight to ready.
    Press(Key::Return);
    Press(Key::LeftShift);
    EXPECT_EQ(first.State(), VersusState::Ready);
    EXPECT_EQ(second.State(), VersusState::Ready);
    EXPECT_EQ(third.State(), VersusState::Ready);
    EXPECT_EQ(lobby.PlayersCount(), 3) << "no computer with three humans";
    std::set<const Character*> faces{first.GetCharacter(), second.GetCharacter(),
                                     third.GetCharacter()};
    EXPECT_EQ(faces.size(), 3u) << "no two panels hold the same character";

    ToRules(lobby);
    Press(Key::Return);
    const GameSettings& settings = Started().Settings();
    EXPECT_EQ(settings.gameMode, GameMode::Versus);
    EXPECT_EQ(settings.level, nullptr);
    ASSERT_EQ(settings.players.size(), 3u);
    const Player& a = settings.players[0];
    const Player& b = settings.players[1];
    const Player& c = settings.players[2];
    EXPECT_EQ(a.type, PlayerType::Local);
    EXPECT_EQ(a.keys, KeySet::Main);
    EXPECT_EQ(a.device, Engine::InputDevice::KeyboardMouse());
    EXPECT_EQ(a.power, PowerType::TimeFreeze);
    EXPECT_EQ(a.gridSettings.startLevel, 3);
    // The tiles held by the other two are skipped.
    EXPECT_EQ(a.character, Cast().GetVersusPlayable()[3]);
    EXPECT_EQ(a.name, a.character->characterName);
    EXPECT_EQ(b.keys, KeySet::Second);
    EXPECT_EQ(b.power, PowerType::Bomb);
    EXPECT_EQ(b.gridSettings.startLevel, 1);
    EXPECT_EQ(c.device, Engine::InputDevice::Pad(PAD_ID));
    EXPECT_EQ(c.power, PowerType::None) << "left from the first power wraps to no power";
    EXPECT_EQ(c.deviceChangePermissions, DeviceChangePermissions::None);
    EXPECT_TRUE(VersusData::HasData());
    EXPECT_EQ(VersusData::PlayersCount(), 3);
    EXPECT_EQ(VersusData::HumanPlayersCount(), 3);
}

TEST_F(VersusLobbyTest, AReadyLonePlayerMeetsAComputerSetUpWithTheSameKeys) {
    VersusPanel& lobby = OpenLobby();
    VersusPlayerWidget& human = Panel(lobby, 0);
    VersusPlayerWidget& cpu = Panel(lobby, 1);
    Press(Key::Return);
    Press(Key::Return);
    EXPECT_TRUE(cpu.IsEmpty());
    Tap(Key::Return);
    ASSERT_TRUE(human.IsReady());
    ASSERT_EQ(cpu.State(), VersusState::Character) << "in the same frame";
    EXPECT_FALSE(cpu.HasHumanPlayer());
    EXPECT_NE(cpu.GetCharacter(), human.GetCharacter());
    app->RunTicks(GUARD_TICKS);

    // The human's keys now set the computer up, through its difficulty.
    Press(Key::Space);
    Press(Key::Space);
    EXPECT_EQ(human.State(), VersusState::Ready);
    Press(Key::Return);
    ASSERT_EQ(cpu.State(), VersusState::Difficulty);
    const auto presets = Cast().DifficultyPresets();
    EXPECT_EQ(cpu.Difficulty(), &presets[1]) << "the second preset first";
    Press(Key::RightArrow);
    Press(Key::RightArrow);
    EXPECT_EQ(cpu.Difficulty(), &presets[3]);
    Press(Key::Return);
    ASSERT_TRUE(cpu.IsReady());

    // Back out of the computer: the human listens again and leaves ready for its speed.
    for (int i = 0; i < 5; ++i) {
        Press(Key::Escape);
    }
    EXPECT_TRUE(cpu.IsEmpty());
    EXPECT_TRUE(human.IsReady()) << "sent away, the computer does not come back by itself";
    Press(Key::Escape);
    EXPECT_EQ(human.State(), VersusState::Speed) << "a human never stops on the difficulty";
    Press(Key::Return);
    ASSERT_FALSE(cpu.IsEmpty()) << "ready again, alone: a computer comes again";
    for (int i = 0; i < 3; ++i) {
        Press(Key::Return);
    }
    // The panel keeps the choices it had.
    EXPECT_EQ(cpu.Difficulty(), &presets[3]);
    Press(Key::LeftArrow);
    Press(Key::Return);
    ToRules(lobby);
    Press(Key::Return);
    const GameSettings& settings = Started().Settings();
    ASSERT_EQ(settings.players.size(), 2u);
    EXPECT_EQ(settings.players[1].type, PlayerType::AI);
    EXPECT_EQ(settings.players[1].difficultySettings, &presets[2]);
    EXPECT_FALSE(settings.players[1].device.has_value());
}

// The mouse goes with the keyboard's panel: hovering a tile takes it, a click goes on; on the
// mode page a click on a row steps it and a click on play plays.
TEST_F(VersusLobbyTest, TheMouseChoosesTilesAndRulesAndPlays) {
    VersusPanel& lobby = OpenLobby();
    VersusPlayerWidget& human = Panel(lobby, 0);
    const std::vector<const Character*> cast = Cast().GetVersusPlayable();
    ASSERT_EQ(human.GetCharacter(), cast.front());
    Press(Key::LeftArrow);
    EXPECT_EQ(human.GetCharacter(), cast.back()) << "left of the first tile: the last";
    Press(Key::RightArrow);
    EXPECT_EQ(human.GetCharacter(), cast.front());

    VersusPortrait& tile = *lobby.Portraits()[5];
    const Character* chosen = tile.character;
    PointAt(tile.node());
    EXPECT_EQ(human.GetCharacter(), chosen);
    EXPECT_EQ(tile.LinkedPlayer(), &human);
    EXPECT_EQ(human.State(), VersusState::Character);
    Click();
    EXPECT_EQ(human.State(), VersusState::Power);
    Press(Key::Return);
    Press(Key::Return);
    for (int i = 0; i < 4; ++i) {
        Press(Key::Return);
    }
    ASSERT_TRUE(lobby.CanStart());
    PointAt(lobby.NextButton().node());
    Click();
    ASSERT_TRUE(lobby.OnModePage());
    app->RunTicks(20);
    VersusSettingsDisplay& rules = lobby.Rules();
    PointAt(rules.garbages->node());
    EXPECT_EQ(rules.selectedWidget, rules.garbages) << "hovering selects";
    Click();
    EXPECT_EQ(rules.garbagesType, GarbagesType::Low);
    PointAt(rules.playButton->node());
    Click();
    const GameSettings& settings = Started().Settings();
    EXPECT_EQ(settings.garbagesType, GarbagesType::Low);
    EXPECT_EQ(settings.players[0].character, chosen);
}

// Played to its end: the player raises the stack until it tops out, the computer's seat gets the
// win, and the menu comes back to the lobby with the line-up ready and the wins kept.
TEST_F(VersusLobbyTest, ALobbyMadeVersusIsPlayedToItsEndAndTheWinIsKept) {
    VersusPanel& lobby = OpenLobby();
    for (int i = 0; i < 7; ++i) {
        Press(Key::Return);
    }
    ToRules(lobby);
    Press(Key::Return);
    Started();
    app->RunTicks(60);
    Tap(Key::Return);
    ASSERT_TRUE(RunUntil([] { return KelGameScript::Instance()->Board(0).IsStarted(); }));
    Hold(Key::LeftControl, true);
    ASSERT_TRUE(RunUntil([] { return KelGameScript::Instance()->IsOver(); }, 60 * 180));
    Hold(Key::LeftControl, false);
    EXPECT_EQ(VersusData::Get(0)->score, 0);
    EXPECT_EQ(VersusData::Get(1)->score, 1);
    GameOverPanel* over = ThemedPanels::FindGameOverPanel();
    ASSERT_TRUE(RunUntil([over] { return over->IsShown() && !over->InputsLocked(); }, 600));
    // The panel's buttons stand in a row: the right arrow goes along it.
    while (over->Buttons().Selected()->Label().Key() != "GameOver_Exit") {
        const int before = over->Buttons().SelectedIndex();
        Tap(Key::RightArrow);
        ASSERT_NE(over->Buttons().SelectedIndex(), before) << "no way back to the menu";
    }
    Tap(Key::Return);
    ASSERT_TRUE(MenuReady());
    ASSERT_TRUE(RunUntil([] { return Menu().CurrentView() == MenuScript::View::Page; }, 120));
    auto* again = dynamic_cast<VersusPanel*>(Menu().OpenPage());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Panel(*again, 0).IsReady());
    EXPECT_TRUE(Panel(*again, 1).IsReady());
    EXPECT_EQ(VersusData::Get(1)->score, 1) << "the wins stay with the line-up";
}

TEST_F(VersusLobbyTest, ObjectivesWithTheirTargetsGoIntoTheLevel) {
    VersusPanel& lobby = OpenLobby();
    for (int i = 0; i < 3; ++i) {
        Press(Key::Return);
    }
    for (int i = 0; i < 4; ++i) {
        Press(Key::Return);
    }
    ToRules(lobby);
    VersusSettingsDisplay& rules = lobby.Rules();
    EXPECT_EQ(rules.selectedWidget, nullptr) << "the play button first";
    EXPECT_FALSE(rules.combo3->Active()) << "targets only with objectives";

    // Up from the play button: the mode, the last row that may change. Then garbage low and
    // chains off on the way up.
    Press(Key::UpArrow);
    ASSERT_EQ(rules.selectedWidget, rules.gameMode);
    Press(Key::RightArrow);
    EXPECT_TRUE(rules.enableObjectives);
    Press(Key::UpArrow);
    Press(Key::RightArrow);
    Press(Key::UpArrow);
    Press(Key::RightArrow);
    EXPECT_EQ(rules.garbagesType, GarbagesType::Low);
    EXPECT_FALSE(rules.chainsAllowed);
    // Four targets: 10 lines, 10 combos, 2 combos of 4, one big combo.
    Press(Key::DownArrow);
    Press(Key::DownArrow);
    Press(Key::DownArrow);
    ASSERT_EQ(rules.selectedWidget, rules.clear);
    Press(Key::RightArrow);
    Press(Key::DownArrow);
    Press(Key::RightArrow);
    Press(Key::RightArrow);
    Press(Key::DownArrow);
    Press(Key::RightArrow);
    Press(Key::RightArrow);
    Press(Key::DownArrow);
    Press(Key::DownArrow);
    Press(Key::RightArrow);
    // The other three cannot change now, and the way down skips them.
    EXPECT_FALSE(rules.combo5->Active());
    EXPECT_FALSE(rules.chains->Active());
    EXPECT_FALSE(rules.score->Active());
    rules.score->Step(1);
    EXPECT_EQ(rules.scoreCount, 0);
    Press(Key::DownArrow);
    EXPECT_EQ(rules.selectedWidget, nullptr);
    Press(Key::Return);

    const GameSettings& settings = Started().Settings();
    EXPECT_EQ(settings.garbagesType, GarbagesType::Low);
    EXPECT_TRUE(settings.disableChains);
    ASSERT_NE(settings.level, nullptr);
    EXPECT_EQ(settings.level->GetType(), MatchLevel::Type::Versus);
    EXPECT_TRUE(settings.level->AIEnableObjectives());
    const std::optional<Objective> objective = settings.level->InitialState().objective;
    ASSERT_TRUE(objective.has_value());
    EXPECT_EQ(objective->stats.digHeight, 10);
    EXPECT_EQ(objective->stats.totalCombos, 10);
    EXPECT_EQ(objective->stats.total4Combos, 2);
    EXPECT_EQ(objective->stats.totalLCombos, 1);
    EXPECT_EQ(objective->stats.total5Combos, 0);
    EXPECT_EQ(objective->stats.score, 0);
    EXPECT_EQ(objective->GetSubObjectives().size(), 4u);
}

TEST_F(VersusLobbyTest, FourParticipantsAtMostAndTheLineUpComesBackAfterTheMatch) {
    ConnectPad();
    VersusPanel& lobby = OpenLobby();
    std::vector<std::uint32_t> painted;
    for (const VersusPortrait* tile : lobby.Portraits()) {
        painted.push_back(Picture(*tile).texture.id);
    }
    Press(Key::LeftShift);
    PressPad(PadButton::A);
    for (int i = 0; i < 3; ++i) {
        Press(Key::Return);
    }
    // A ready player asks for a computer with its request key.
    Press(Key::LeftControl);
    ASSERT_EQ(lobby.PlayersCount(), 4);
    VersusPlayerWidget& cpu = Panel(lobby, 3);
    EXPECT_FALSE(cpu.HasHumanPlayer());
    EXPECT_EQ(cpu.Device(), VersusDevice::Keyboard()) << "set up with the asking keys";
    for (int i = 0; i < 4; ++i) {
        Press(Key::Return);
    }
    ASSERT_TRUE(cpu.IsReady());
    EXPECT_FALSE(lobby.CanAddCPU());
    Press(Key::LeftControl);
    EXPECT_EQ(lobby.PlayersCount(), 4) << "no fifth panel";
    // No start before every participant is ready.
    for (int i = 0; i < 2; ++i) {
        Press(Key::LeftShift);
        PressPad(PadButton::A);
    }
    EXPECT_FALSE(lobby.CanStart());
    Press(Key::LeftShift);
    PressPad(PadButton::A);
    ToRules(lobby);
    Press(Key::Return);
    KelGameScript& game = Started();
    ASSERT_EQ(game.Settings().players.size(), 4u);
    EXPECT_EQ(game.Settings().players[3].type, PlayerType::AI);
    std::vector<const Character*> faces;
    for (const Player& p : game.Settings().players) {
        faces.push_back(p.character);
    }

    // Quit from the pause panel: the menu reopens the lobby with everyone ready as they were.
    app->RunTicks(60);
    Tap(Key::Return);
    ASSERT_TRUE(RunUntil([] { return KelGameScript::Instance()->Board(0).IsStarted(); }));
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return !ThemedPanels::FindPausePanel()->InputsLocked(); }, 60));
    for (int i = 0; i < 3; ++i) {
        Tap(Key::DownArrow);
    }
    Tap(Key::Return);
    ASSERT_TRUE(MenuReady());
    ASSERT_TRUE(RunUntil([] { return Menu().CurrentView() == MenuScript::View::Page; }, 120));
    auto* again = dynamic_cast<VersusPanel*>(Menu().OpenPage());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->PlayersCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Panel(*again, i).IsReady()) << i;
        EXPECT_EQ(Panel(*again, i).GetCharacter(), faces[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(Panel(*again, 2).Device(), VersusDevice::Pad(PAD_ID));
    EXPECT_EQ(Panel(*again, 1).Device(), VersusDevice::Keyboard(KeySet::Second));
    // The menu built again shows the portraits painted for the first one.
    ASSERT_EQ(again->Portraits().size(), painted.size());
    for (std::size_t i = 0; i < painted.size(); ++i) {
        const Engine::Sprite face = Picture(*again->Portraits()[i]);
        EXPECT_TRUE(face.texture.IsValid()) << i;
        EXPECT_EQ(face.texture.id, painted[i]) << i;
    }

    // Leaving the lobby forgets the line-up: the next visit starts with one player again.
    again->Hide();
    EXPECT_FALSE(VersusData::HasData());
    Menu().OpenPageAt(static_cast<int>(MenuScript::MenuScreen::Versus));
    EXPECT_EQ(again->PlayersCount(), 1);
    EXPECT_EQ(Panel(*again, 0).State(), VersusState::Character);
}

}  // namespace
}  // namespace Kel
