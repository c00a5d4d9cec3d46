// The campaign map in the menu as a player meets it: which planets and points a save opens,
// where the map opens, the world buttons and the tutorial's, moves across the ends of a planet
// with the keys, a level launched behind the ship, and the summary beside the page row.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "i18n/I18n.h"
#include "levels/LevelBank.h"
#include "orchestration/KelGameScript.h"
#include "persistence/GameSaveHandler.h"
#include "ui/menus/CampaignPanel.h"
#include "ui/menus/MenuCampaignPanel.h"
#include "ui/menus/MenuFixture.h"

namespace Kel {
namespace {

using Engine::Key;

// A save folder of the test's own, made before the game boots and removed after it has gone.
struct SaveFolder {
    SaveFolder()
        : path(std::filesystem::temp_directory_path() /
               ("tavrik-campaign-map-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    std::filesystem::path path;
};

// What a save holds: every level of worlds 1 to `worlds`, then the first `levels` of the next.
struct Progress {
    int worlds = 0;
    int levels = 0;
    // The bonus world (6) too.
    bool everything = false;
};

class CampaignMapTest : private SaveFolder, public MenuTest {
protected:
    CampaignMapTest() : MenuTest(SaveFolder::path) {}

    static const LevelBank& Bank() { return *Engine::App::Service<LevelBank>(); }

    // The save holds the progress, and the menu is opened again on it, as after a match.
    void Play(Progress progress) {
        ASSERT_TRUE(MenuReady());
        GameSave& save = *Engine::App::Service<GameSaveHandler>()->Data();
        // A player who has come this far has played the tutorial: the title leads to the pages.
        save.tutorialDone = true;
        save.levels.clear();
        for (const auto& level : Bank().GetAllLevels()) {
            const int world = level->world->worldNumber;
            if (progress.everything || world <= progress.worlds ||
                (world == progress.worlds + 1 && level->levelNumber <= progress.levels)) {
                save.CompleteLevel(*level, true, &Bank());
            }
        }
        save.playTime = 90061.0f;
        ASSERT_TRUE(LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false));
        ASSERT_TRUE(RunUntil([] { return LoadingScript::IsActive(); }, 5));
        ASSERT_TRUE(MenuReady());
    }

    // From the title: the page row, then the campaign's page, settled on its first world.
    CampaignPanel& OpenMap() {
        Tap(Key::Space);
        app->RunTicks(30);
        EXPECT_EQ(Menu().PageButtons().SelectedIndex(), 0);
        Tap(Key::Return);
        auto* map = dynamic_cast<CampaignPanel*>(Menu().OpenPage());
        EXPECT_NE(map, nullptr);
        Settle(*map);
        return *map;
    }

    void Settle(const CampaignPanel& map) {
        EXPECT_TRUE(
            RunUntil([&map] { return !map.IsAnimating() && map.Display().Group().alpha >= 1.0f; }));
    }

    // The points of the shown planet the save opens, by level number.
    static std::vector<int> OpenPoints(const CampaignPanel& map) {
        std::vector<int> open;
        for (const CampaignLevel* point : map.CurrentPlanet()->Levels()) {
            if (point->IsUnlocked()) {
                open.push_back(point->GetLevel()->levelNumber);
            }
        }
        return open;
    }
    static int Selected(const CampaignPanel& map) {
        return map.SelectedPoint() != nullptr ? map.SelectedPoint()->GetLevel()->levelNumber : 0;
    }
    static CampaignPlanet& PlanetOf(const CampaignPanel& map, int world) {
        return *map.Planets()[static_cast<std::size_t>(world - 1)];
    }
};

std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

struct OpeningCase {
    const char* name;
    Progress progress;
    int world;
    std::vector<int> open;
    int selected;
    bool previous;
    bool next;
};

TEST_F(CampaignMapTest, TheSaveDecidesWhereTheMapOpensWhatIsOpenAndWhichButtonsShow) {
    const OpeningCase cases[] = {
        {"a new save", {}, 1, {1}, 1, false, false},
        {"three levels done", {0, 3}, 1, Range(1, 4), 4, false, false},
        {"world 2 done", {2, 0}, 3, {1}, 1, true, false},
        {"world 4 done and two of world 5", {4, 2}, 5, Range(1, 3), 3, true, false},
        {"world 5 done", {5, 0}, 6, {1}, 1, true, false},
        {"everything done", {0, 0, true}, 6, Range(1, 10), 10, true, false},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.progress);
        CampaignPanel& map = OpenMap();
        EXPECT_EQ(map.WorldIndex(), c.world);
        EXPECT_EQ(OpenPoints(map), c.open);
        EXPECT_EQ(Selected(map), c.selected);
        EXPECT_EQ(map.PrevWorldButton().node().IsActiveInHierarchy(), c.previous);
        EXPECT_EQ(map.NextWorldButton().node().IsActiveInHierarchy(), c.next);
        EXPECT_EQ(map.TutorialButton().node().IsActiveInHierarchy(), c.world == 1);
        // Open points are marked done or not; locked ones bear no mark.
        for (const CampaignLevel* point : map.CurrentPlanet()->Levels()) {
            const bool done = c.progress.everything || c.world <= c.progress.worlds ||
                              (c.world == c.progress.worlds + 1 &&
                               point->GetLevel()->levelNumber <= c.progress.levels);
            EXPECT_EQ(point->ShowsCompleted(), point->IsUnlocked() && done);
            EXPECT_EQ(point->ShowsNotCompleted(), point->IsUnlocked() && !done);
        }
        Tap(Key::Escape);
    }
}

TEST_F(CampaignMapTest, TheBonusPlanetStaysHiddenUntilWorldFiveIsDone) {
    Play({4, 9});
    CampaignPanel& map = OpenMap();
    ASSERT_EQ(map.WorldIndex(), 5);
    ASSERT_EQ(Bank().GetWorld(6)->hiddenIfLocked, true);
    EXPECT_FALSE(PlanetOf(map, 6).node().IsActiveSelf());
    EXPECT_TRUE(PlanetOf(map, 4).node().IsActiveSelf());
    EXPECT_FALSE(PlanetOf(map, 4).IsSelected());
    EXPECT_FALSE(map.HasNextWorlds());
    Tap(Key::Escape);

    Play({5, 0});
    CampaignPanel& open = OpenMap();
    ASSERT_EQ(open.WorldIndex(), 6);
    EXPECT_TRUE(PlanetOf(open, 6).node().IsActiveSelf());
    EXPECT_TRUE(PlanetOf(open, 6).IsUnlocked());
    EXPECT_TRUE(PlanetOf(open, 6).IsSelected());
    // And back to world 5, which now leads on.
    Tap(Key::PageUp);
    Settle(open);
    EXPECT_EQ(open.WorldIndex(), 5);
    EXPECT_TRUE(open.HasNextWorlds());
}

TEST_F(CampaignMapTest, MovingPastTheEndsOfAPlanetGoesOnToTheNeighbouringWorld) {
    Play({1, 3});
    CampaignPanel& map = OpenMap();
    ASSERT_EQ(map.WorldIndex(), 2);
    ASSERT_EQ(Selected(map), 4);
    // Left to the first point, then past it: world 1, on its last open point.
    for (int step = 0; step < 3; ++step) {
        Tap(Key::LeftArrow);
    }
    EXPECT_EQ(Selected(map), 1);
    EXPECT_EQ(map.Display().Step(), "01");
    Tap(Key::LeftArrow);
    Settle(map);
    EXPECT_EQ(map.WorldIndex(), 1);
    EXPECT_EQ(Selected(map), 10);
    EXPECT_EQ(map.Display().Step(), "10");
    EXPECT_EQ(map.Display().LevelCount(), "10");
    // Right past the last point of the completed world: world 2, on its first open point.
    Tap(Key::RightArrow);
    Settle(map);
    EXPECT_EQ(map.WorldIndex(), 2);
    EXPECT_EQ(Selected(map), 1);
    // Right stops at the last open point: the next one is locked.
    for (int step = 0; step < 5; ++step) {
        Tap(Key::RightArrow);
    }
    EXPECT_EQ(Selected(map), 4);
    EXPECT_FALSE(map.Display().NextButton().node().IsActiveSelf());
    EXPECT_TRUE(map.Display().PrevButton().node().IsActiveSelf());
    // A click on the neighbouring planet shows its world; the locked one beyond does nothing.
    PlanetOf(map, 3).Click();
    EXPECT_FALSE(map.IsAnimating());
    PlanetOf(map, 1).Click();
    Settle(map);
    EXPECT_EQ(map.WorldIndex(), 1);
    EXPECT_EQ(Selected(map), 10);
}

TEST_F(CampaignMapTest, TheActionLaunchesTheSelectedLevelBehindTheShipAndLockedPointsStayShut) {
    Play({1, 3});
    CampaignPanel& map = OpenMap();
    // A click on a locked point selects nothing.
    CampaignLevel& locked = *map.CurrentPlanet()->Levels()[6];
    ASSERT_TRUE(locked.IsLocked());
    locked.Click();
    EXPECT_EQ(Selected(map), 4);

    Tap(Key::Return);
    EXPECT_TRUE(map.IsLaunched());
    EXPECT_FALSE(LoadingScript::IsActive()) << "the ship leaves first";
    ASSERT_TRUE(RunUntil(
        [] { return KelGameScript::Instance() != nullptr && !LoadingScript::IsActive(); }));
    EXPECT_EQ(KelGameScript::Instance()->Level()->Name(), "2-4");
    EXPECT_EQ(MenuScript::PageToResume(), static_cast<int>(MenuScript::MenuScreen::Campaign));
}

TEST_F(CampaignMapTest, TheSummaryShowsTheNextLevelsPlanetThePlayTimeAndTheShareDone) {
    Play({0, 0, true});
    Tap(Key::Space);
    app->RunTicks(10);
    const auto* summary = Engine::App::FindObjectOfType<MenuCampaignPanel>();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->IsShown());
    // Over a day of play shows its every hour.
    EXPECT_EQ(summary->PlayTime(), "25:01:01");
    EXPECT_EQ(summary->Percent(), "100%");
    EXPECT_EQ(summary->StepText(), "Level <b>10</b> / 10");
    Tap(Key::DownArrow);
    EXPECT_FALSE(summary->IsShown());

    Play({1, 3});
    Tap(Key::Space);
    app->RunTicks(10);
    const auto* second = Engine::App::FindObjectOfType<MenuCampaignPanel>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->PlanetName(), "Planet 02 - <b>Coral Reef</b>");
    EXPECT_EQ(second->StepText(), "Level <b>4</b> / 10");
    EXPECT_EQ(second->Percent(), "26%");
    // The world's name is the player's language's, as the word for a planet is.
    I18n& texts = *Engine::App::Service<I18n>();
    const std::pair<Language, const char*> languages[] = {
        {Language::German, "Planet 02 - <b>Korallenriff</b>"},
        {Language::Japanese, "惑星 02 - <b>サンゴ礁</b>"},
        {Language::French, "Planète 02 - <b>Récif de corail</b>"},
    };
    for (const auto& [language, shown] : languages) {
        texts.SetLanguage(language);
        EXPECT_EQ(second->PlanetName(), shown);
    }
}

}  // namespace
}  // namespace Kel
