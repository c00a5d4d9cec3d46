// The match display on a real headless match: layouts and zones, the panels of each mode, the
// score following the board, the time attack clock, the pop-ups, the board framing and backdrop,
// and block views drawn with the art's textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "match/BlockScript.h"
#include "orchestration/MatchHud.h"
#include "ui/BoardPresentation.h"
#include "ui/HudText.h"
#include "ui/MatchDisplayFixture.h"
#include "ui/PopUp.h"

namespace Kel {
namespace {

// Most tests here open a match with the fixture, act on a board or on the display, and read the
// widgets back. Pop-ups are reached by name among the display node's children, in the order they
// were added, which this function collects and TextOf reads. Boards are seen through their camera
// and block views, and art through the texture ids of the headless video. Many checks follow an
// action with no tick between, so they also require the display to react at once.
std::vector<Engine::Node*> PopUps(const std::string& name) {
    std::vector<Engine::Node*> found;
    for (const auto& child : GameUIScript::Instance()->node().Children()) {
        if (child->Name() == name && !child->IsDestroying()) {
            found.push_back(child.get());
        }
    }
    return found;
}

// The cast to a reference throws when the drawable is not a text, so a wrong node fails the test
// instead of giving a meaningless string. The result refers into the node and is valid while that
// node lives.
const std::string& TextOf(const Engine::Node& node) {
    return dynamic_cast<const Engine::TextRenderer&>(*node.GetDrawable()).text;
}

// Adds nothing to the fixture. The empty classes here split the tests into suites that can be run
// on their own.
class MatchDisplayModesTest : public MatchDisplayTest {};

TEST_F(MatchDisplayModesTest, ScoreAttackShowsScoreAndLevelAndTheScoreFollowsTheBoard) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    EXPECT_EQ(Display().GetUI()->GetKind(), GenericUIScript::Kind::Landscape);
    EXPECT_EQ(Display().comboMode, ComboWidgetMode::Score);
    PlayerUI& hud = PlayerDisplay(0);
    EXPECT_TRUE(hud.ScorePanel().IsActiveSelf());
    EXPECT_TRUE(hud.LevelPanel().IsActiveSelf());
    EXPECT_FALSE(hud.TimePanel().IsActiveSelf());
    EXPECT_FALSE(hud.Time2Panel().IsActiveSelf());
    EXPECT_EQ(hud.ScoreText().text, "<b>0</b>");
    EXPECT_EQ(hud.LevelText().text, "<b>1</b>");

    // No tick is run before the next check: the panel has to follow the board's change itself, not
    // a later update.
    game.Board(0).AddPoints(1234567);
    EXPECT_EQ(hud.ScoreText().text, "<b>1,234,567</b>");
    // Levels are added, not set: the board starts at 1, so 1 + 2 = 3.
    game.Board(0).AddLevel(2);
    EXPECT_EQ(hud.LevelText().text, "<b>3</b>");
}

TEST_F(MatchDisplayModesTest, TheRiseButtonShowsTheRunningCombosMultiplierOnly) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local(true)});
    const PlayerUI& hud = PlayerDisplay(0);
    EXPECT_EQ(hud.MultiplierText().text, "");
    // The steps add up, 1 + 2 = 3, so the text must show the running total and not the latest
    // step.
    game.Board(0).IncreaseMultiplier(1);
    game.Board(0).IncreaseMultiplier(2);
    EXPECT_EQ(hud.MultiplierText().text, "COMBO <b>x3</b>");
    // Zero means no combo, and the text becomes empty rather than "x0".
    Display().SetMultiplier(0, 0);
    EXPECT_EQ(hud.MultiplierText().text, "");
}

TEST_F(MatchDisplayModesTest, APortraitScreenTakesThePortraitLayout) {
    // Set before the match opens, so that the display is built on a screen taller than it is wide.
    // The fixture's destructor restores the size.
    Engine::Screen::SetSize({720, 1280});
    Open(GameMode::ScoreAttack, {Local()});
    EXPECT_EQ(Display().GetUI()->GetKind(), GenericUIScript::Kind::Portrait);
    EXPECT_EQ(Display().GetUI()->GetScreenMode(), ScreenMode::Portrait);
}

TEST_F(MatchDisplayModesTest, TimeAttackClockCountsDownToZeroAndNeverBelow) {
    Open(GameMode::TimeAttack, {Local()}, [](GameSettings& s) { s.timeAttackLimit = 2; });
    PlayerUI& hud = PlayerDisplay(0);
    ASSERT_TRUE(hud.Time2Panel().IsActiveSelf());
    EXPECT_TRUE(hud.ScorePanel().IsActiveSelf());
    std::vector<std::string> shown{hud.Time2Text().text};
    // 240 ticks are four seconds, two more than the limit. A clock that went on below zero would
    // add a fourth text to the list.
    for (int tick = 0; tick < 4 * 60; ++tick) {
        app.Tick();
        // Records changes only, so the list holds each displayed second once, whatever number of
        // ticks it lasted.
        if (shown.back() != hud.Time2Text().text) {
            shown.push_back(hud.Time2Text().text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:02", "00:01", "00:00"}));
    // Inside the last 30 s of the limit the clock has turned red.
    EXPECT_LT(hud.Time2Text().color.g, 0.5f);
}

// Each second of the warning punches the clock; every punch returns it to its size, however many
// there are.
TEST_F(MatchDisplayModesTest, TheWarningClockPunchesBackToItsSizeEverySecond) {
    // A limit of 40 leaves about ten seconds without warning, then the thirty with it. The loop
    // runs 42 seconds, so it goes past zero.
    Open(GameMode::TimeAttack, {Local()}, [](GameSettings& s) { s.timeAttackLimit = 40; });
    const Engine::Node& clock = PlayerDisplay(0).Time2Text().node();
    const Vec2 before = clock.scale;
    float largest = 0;
    std::vector<Vec2> atRest;
    std::string last = PlayerDisplay(0).Time2Text().text;
    // The scale at the end of the tick before, kept because the tick that changes the text may
    // already have started the next punch.
    Vec2 previous = clock.scale;
    for (int tick = 0; tick < 42 * 60; ++tick) {
        app.Tick();
        largest = std::max(largest, clock.scale.x);
        const std::string& shown = PlayerDisplay(0).Time2Text().text;
        if (shown != last) {
            last = shown;
            atRest.push_back(previous);  // the end of the second before, its punch long over
        }
        previous = clock.scale;
    }
    // A 40 second clock changes its text about 40 times. Requiring 35 leaves some slack and makes
    // sure the loop below has something to check.
    ASSERT_GE(atRest.size(), 35u);
    for (const Vec2 s : atRest) {
        // Compared with the scale before the first punch, not with the previous second, so a small
        // error left by each punch would add up and show.
        EXPECT_NEAR(s.x, before.x, 1e-4f);
        EXPECT_NEAR(s.y, before.y, 1e-4f);
    }
    EXPECT_NEAR(clock.scale.x, before.x, 1e-4f);
    // The punch did run, and stays within its strongest swing.
    EXPECT_GT(largest, before.x);
    // Bounds the peak too: a punch started on top of an unfinished one would go beyond the largest
    // single swing.
    EXPECT_LE(largest, before.x * (1 + HudText::CLOCK_PUNCH_MAX) + 1e-3f);
}

TEST_F(MatchDisplayModesTest, VersusOfFourAroundATabletTurnsTheFarBoards) {
    presentation->SetFacingSeats(true);
    std::vector<Player> players;
    for (int i = 0; i < 4; ++i) {
        // Three local seats and a computer in the last one, which the button check below relies
        // on.
        Player p = i == 3 ? Computer(i) : Local(true);
        p.allowGridAngle = true;
        players.push_back(p);
    }
    KelGameScript& game = Open(GameMode::Versus, players);
    ASSERT_EQ(Display().GetUI()->GetKind(), GenericUIScript::Kind::Versus);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const PlayerZone zone = Display().GetPlayerZone(i);
        const Engine::Camera* camera = BoardPresentation::CameraOf(game.Board(i));
        ASSERT_NE(camera, nullptr);
        // The board is drawn in exactly the part of the screen that the display reserved for that
        // player.
        EXPECT_EQ(camera->viewport, zone.rect);
        // Turned half a circle, whichever way the angle is written.
        const float turn = std::cos(camera->Rotation() * 3.14159265f / 180.0f);
        // The cosine is -1 for both 180 and -180 degrees, and 1 for both 0 and 360. Seats 1 and 2
        // are the turned ones.
        EXPECT_NEAR(turn, (i == 1 || i == 2) ? -1.0f : 1.0f, 1e-5f);
        // The player's panels use the board's own camera, so they sit in its zone and turn with
        // it.
        EXPECT_EQ(PlayerDisplay(i).GetCanvas().GetCamera(), camera);
        // Versus shows the level, not the score; the computer gets no fast-rise button.
        EXPECT_FALSE(PlayerDisplay(i).ScorePanel().IsActiveSelf());
        EXPECT_TRUE(PlayerDisplay(i).LevelPanel().IsActiveSelf());
        EXPECT_EQ(PlayerDisplay(i).GetSpeedUpButton().node().IsActiveSelf(), i != 3);
    }
    EXPECT_EQ(Display().comboMode, ComboWidgetMode::None);
}

TEST_F(MatchDisplayModesTest, BoardsAreFramedWithTheirPreviewRowsAndABackdrop) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    GridScript& board = game.Board(0);
    const Engine::Camera* camera = BoardPresentation::CameraOf(board);
    ASSERT_NE(camera, nullptr);
    const GridSettings& s = board.Settings();
    // The preview rows lie below row 0 and must be visible as well, so they count towards the
    // height to fit.
    const float rows = static_cast<float>(s.height + s.previewLines);
    // An orthographic size is half the visible height. Above rows / 2 every row fits, and below
    // 1.2 times that the margin stays small.
    EXPECT_GT(camera->orthographicSize, rows / 2);
    EXPECT_LT(camera->orthographicSize, rows / 2 * 1.2f);
    // Looking at the middle of the rows and the preview rows below them.
    const Vec2 centre = camera->Position();
    const Vec2 boardOrigin = board.BlockToWorld({}, {}).XY();
    EXPECT_FLOAT_EQ(centre.x - boardOrigin.x, static_cast<float>(s.width) / 2);
    // Rows run from -previewLines up to height, so their middle is (height - previewLines) / 2.
    // With 10 rows and 2 preview rows that is from -2 to 10, middle 4.
    EXPECT_FLOAT_EQ(centre.y - boardOrigin.y, static_cast<float>(s.height - s.previewLines) / 2);

    // This local hides the fixture's member of the same name. The cast shows that the board got
    // the real presentation behind its effects interface.
    auto* presentation = dynamic_cast<BoardPresentation*>(board.effects);
    ASSERT_NE(presentation, nullptr);
    ASSERT_FALSE(presentation->Backdrop().empty());
    // The driver's danger tint reaches the backdrop.
    const Color before = presentation->Backdrop().front()->color;
    // The tint multiplies the backdrop's own colour instead of replacing it, hence half of the
    // earlier red.
    presentation->SetBackdropColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(presentation->Backdrop().front()->color.r, before.r * 0.5f);
}

TEST_F(MatchDisplayModesTest, WideZonesAreFittedByTheirWidth) {
    // A board in a very flat zone: its width decides.
    const auto framing = BoardPresentation::Frame(6, 10, 2, {0, 0, 0.1f, 1}, {1000, 1000});
    // The zone is 100 by 1000 pixels, an aspect of 0.1. Showing 6 columns needs a half height of 6
    // / (2 * 0.1) = 30, far more than the (10 + 2) / 2 = 6 the rows need, so the width wins before
    // the margin is added.
    EXPECT_NEAR(framing.orthographicSize, 6 / (2 * 0.1f) * (1 + BoardPresentation::FRAME_MARGIN),
                1e-3f);
    // The other case: on a full 1920 by 1080 screen the columns need a half height of about 1.7,
    // so the 12 rows decide with 6.
    const auto tall = BoardPresentation::Frame(6, 10, 2, {0, 0, 1, 1}, {1920, 1080});
    EXPECT_NEAR(tall.orthographicSize, 6 * (1 + BoardPresentation::FRAME_MARGIN), 1e-4f);
}

class MatchDisplayPopUpTest : public MatchDisplayTest {};

TEST_F(MatchDisplayPopUpTest, ChainPopUpShowsTheCountAndGoesAwayAfterItsTime) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    GridScript& board = game.Board(0);
    board.effects->ShowChain({3, 4, 0}, 3, Color::White());
    std::vector<Engine::Node*> chains = PopUps("Chain pop-up");
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(TextOf(*chains[0]), "<b>x3</b>");

    // Ticks are sixtieths of a second, so this is the pop-up's lifetime in ticks.
    const int lifetimeTicks = static_cast<int>(PopUp::LIFETIME * 60);
    app.RunTicks(lifetimeTicks / 2);
    // ASSERT, because chains[0] is read again below and would dangle if the pop-up had already
    // gone.
    ASSERT_EQ(PopUps("Chain pop-up").size(), 1u);
    // Risen above where it appeared, grown to full size.
    EXPECT_GT(chains[0]->position.y, 4.0f);
    EXPECT_FLOAT_EQ(chains[0]->scale.x, 1.0f);
    // The three extra ticks cover the tick lost when an odd lifetime is halved, and the removal of
    // the node.
    app.RunTicks(lifetimeTicks / 2 + 3);
    EXPECT_TRUE(PopUps("Chain pop-up").empty());
}

TEST_F(MatchDisplayPopUpTest, ComboPopUpsFollowTheModeAndLandNearTheCombo) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    const BlockDefinition* kind = kinds.Definitions().front();
    std::vector<Vec3> positions{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}};
    // In Score mode the points are shown, here 1500, with a plus sign and grouping. The multiplier
    // of 1 does not appear.
    game.Board(0).effects->ShowCombo({2, 1, 0}, 1, 3, 1500, kind, positions);
    std::vector<Engine::Node*> combos = PopUps("Combo pop-up");
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(TextOf(*combos[0]), "<b>+1,500</b>");
    EXPECT_EQ(dynamic_cast<const Engine::TextRenderer&>(*combos[0]->GetDrawable()).color,
              kind->color);
    // A combo pop-up is shifted from the asked place (2, 1), so the test checks the largest
    // allowed offset and not an exact position.
    EXPECT_LE(std::abs(combos[0]->position.x - 2), GameUIScript::COMBO_OFFSET_X);
    EXPECT_LE(std::abs(combos[0]->position.y - 1), GameUIScript::COMBO_OFFSET_Y);

    Display().comboMode = ComboWidgetMode::Multiplier;
    // The same points with a multiplier of 4: in this mode the multiplier is the text and the
    // points are left out.
    game.Board(0).effects->ShowCombo({2, 1, 0}, 4, 3, 1500, kind, positions);
    combos = PopUps("Combo pop-up");
    // No tick has passed, so the first pop-up is still there and the new one is the last of the
    // two.
    ASSERT_EQ(combos.size(), 2u);
    EXPECT_EQ(TextOf(*combos[1]), "<b>x4</b>");

    Display().comboMode = ComboWidgetMode::None;
    game.Board(0).effects->ShowCombo({2, 1, 0}, 5, 3, 1500, kind, positions);
    // In None mode the call adds nothing, and the two earlier pop-ups remain.
    EXPECT_EQ(PopUps("Combo pop-up").size(), 2u);
}

TEST_F(MatchDisplayPopUpTest, PopUpsStayInTheBoardsViewThroughTheirRise) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Computer(1)});
    GridScript& board = game.Board(1);
    const Engine::Camera* camera = BoardPresentation::CameraOf(board);
    ASSERT_NE(camera, nullptr);
    const Vec2 centre = camera->Position();
    // Each place is far outside the view, and together they push past all four edges, so every
    // side has to hold a pop-up back.
    const std::vector<Vec3> asked{{centre.x + 100, centre.y + 100, 0},
                                  {centre.x - 100, centre.y - 100, 0},
                                  {centre.x + 100, centre.y - 100, 0}};
    for (const Vec3& at : asked) {
        board.effects->ShowChain(at, 12, Color::White());
    }
    const std::vector<Engine::Node*> chains = PopUps("Chain pop-up");
    ASSERT_EQ(chains.size(), asked.size());
    const Engine::PixelSize screen = Engine::Screen::Size();
    const Rect& v = camera->viewport;
    for (const Engine::Node* chain : chains) {
        // The pop-up's position is its centre, so half its text size gives the corners.
        const Vec2 half =
            GameUIScript::PopUpHalfSize(TextOf(*chain), GameUIScript::CHAIN_FONT_SIZE);
        const Vec3 at = chain->position;
        // The lower corner is taken at the start and the upper one raised by the full rise. If
        // both are inside the view, so is everything the pop-up covers on its way.
        for (Vec2 corner : {Vec2{at.x - half.x, at.y - half.y},
                            Vec2{at.x + half.x, at.y + half.y + PopUp::RISE}}) {
            const Vec2 p = camera->WorldToScreenPoint(corner, screen);
            // The viewport is a fraction of the screen and is scaled to pixels here. Half a pixel
            // is allowed for rounding.
            EXPECT_GE(p.x, v.x * static_cast<float>(screen.width) - 0.5f);
            EXPECT_LE(p.x, (v.x + v.width) * static_cast<float>(screen.width) + 0.5f);
            EXPECT_GE(p.y, v.y * static_cast<float>(screen.height) - 0.5f);
            EXPECT_LE(p.y, (v.y + v.height) * static_cast<float>(screen.height) + 0.5f);
        }
    }
}

TEST_F(MatchDisplayPopUpTest, APopUpLandingOnALiveOneGoesAboveIt) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    // Three pop-ups at one place with no tick between, so each finds the ones before it still
    // alive and at their starting height.
    for (int i = 0; i < 3; ++i) {
        game.Board(0).effects->ShowChain({3, 2, 0}, 2, Color::White());
    }
    std::vector<Engine::Node*> chains = PopUps("Chain pop-up");
    ASSERT_EQ(chains.size(), 3u);
    const Vec2 half = GameUIScript::PopUpHalfSize("<b>x2</b>", GameUIScript::CHAIN_FONT_SIZE);
    EXPECT_FLOAT_EQ(chains[0]->position.y, 2.0f);
    for (std::size_t i = 1; i < chains.size(); ++i) {
        // Centres at least one full text height apart, 2 * half.y, cannot overlap.
        EXPECT_GE(chains[i]->position.y - chains[i - 1]->position.y, 2 * half.y) << i;
    }
    // Once they have gone, a new one takes the asked place again.
    app.RunTicks(static_cast<int>(PopUp::LIFETIME * 60) + 3);
    // Also shows that the stacking depends on live pop-ups alone and keeps no memory of those that
    // have gone.
    game.Board(0).effects->ShowChain({3, 2, 0}, 2, Color::White());
    chains = PopUps("Chain pop-up");
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_FLOAT_EQ(chains[0]->position.y, 2.0f);
}

class MatchDisplayViewsTest : public MatchDisplayTest {};

TEST_F(MatchDisplayViewsTest, BlockViewsAreDrawnWithTheArtsTextures) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    ASSERT_NE(presentation->Art(), nullptr);
    ASSERT_FALSE(presentation->Textures().empty());
    // The block atlases and the cursor's.
    EXPECT_EQ(video.TextureCount(), presentation->Textures().size() + 1);
    std::vector<std::uint32_t> ids;
    for (const Engine::Texture& t : presentation->Textures()) {
        EXPECT_TRUE(t.IsValid());
        ids.push_back(t.id);
    }
    GridScript& board = game.Board(0);
    int drawn = 0;
    for (int x = 0; x < board.Settings().width; ++x) {
        // Starts below zero to take in the preview rows, whose blocks are drawn as well.
        for (int y = -board.Settings().previewLines; y < board.Settings().height; ++y) {
            // The cast gives null both for an empty cell and for another kind of view, so the
            // assertion covers the two.
            auto* view = dynamic_cast<BlockScript*>(board.Get(x, y));
            ASSERT_NE(view, nullptr) << x << "," << y;
            // A block without a definition has no kind whose art could be checked.
            if (view->GetBlock()->Definition() == nullptr) {
                continue;
            }
            const std::uint32_t id = view->Renderer()->CurrentSprite().texture.id;
            EXPECT_NE(std::ranges::find(ids, id), ids.end()) << x << "," << y;
            ++drawn;
        }
    }
    // Guards against a loop that skipped every block and so checked nothing.
    EXPECT_GT(drawn, 0);
    // Every kind of the bank has its look.
    for (const BlockDefinition* def : kinds.Definitions()) {
        EXPECT_NE(presentation->Looks().Get(def), nullptr) << def->name;
    }
}

TEST_F(MatchDisplayViewsTest, ANewPaletteReachesEveryBlockOfTheRunningMatch) {
    // Two boards, so that a palette change reaching just one of them would be noticed.
    KelGameScript& game = Open(GameMode::Versus, {Local(), Local()});
    // Reads the sprites afresh on each call, so calling it before and after a change compares what
    // the blocks really show.
    const auto shownTextures = [&] {
        std::set<std::uint32_t> shown;
        for (int i = 0; i < 2; ++i) {
            GridScript& board = game.Board(i);
            for (const Block& block : board.TheGrid()->Blocks()) {
                // A block may have no view, which the cast also turns into null, and such blocks
                // are passed over.
                auto* view = dynamic_cast<BlockScript*>(board.ViewOf(&block));
                if (view != nullptr && block.Definition() != nullptr) {
                    shown.insert(view->Renderer()->CurrentSprite().texture.id);
                }
            }
        }
        return shown;
    };
    const std::set<std::uint32_t> before = shownTextures();
    ASSERT_FALSE(before.empty());
    bank->SetColorSet(ColorSet::Tritanopia);
    std::set<std::uint32_t> redrawn;
    for (const Engine::Texture& t : presentation->Textures()) {
        redrawn.insert(t.id);
    }
    // Every block shows the new art at once, none the old.
    const std::set<std::uint32_t> after = shownTextures();
    // std::ranges::includes needs both ranges sorted, which the sets are.
    EXPECT_TRUE(std::ranges::includes(redrawn, after));
    for (const std::uint32_t id : after) {
        // The headless video does not reuse ids, so an id seen before would mean a block still
        // holding the old art.
        EXPECT_FALSE(before.contains(id)) << id;
    }
    // Setting the same palette again redraws nothing.
    bank->SetColorSet(ColorSet::Tritanopia);
    // Equal ids prove that nothing was redrawn, as new textures would have come with new ids.
    EXPECT_EQ(shownTextures(), after);
}

TEST_F(MatchDisplayViewsTest, ArtIsDrawnOnceAndTexturesGoWithThePresentation) {
    Open(GameMode::ScoreAttack, {Local()});
    // Counted after the first match, as the level that a second match and a redraw must return to.
    const std::size_t textures = video.TextureCount();
    Open(GameMode::ScoreAttack, {Local()});
    EXPECT_EQ(video.TextureCount(), textures);
    // A new palette redraws the art in place of the old one.
    bank->SetColorSet(ColorSet::Tritanopia);
    // The count stays the same although the art is new, so the old textures must have been
    // destroyed.
    presentation->PrepareArt();
    EXPECT_EQ(video.TextureCount(), textures);
    // Destroyed by hand while the video is still alive, so that the remaining textures can be
    // counted.
    presentation.reset();
    EXPECT_EQ(video.TextureCount(), 0u);
}

}  // namespace
}  // namespace Kel

namespace Kel {
namespace {

class MatchDisplayButtonsTest : public MatchDisplayTest {};

TEST_F(MatchDisplayButtonsTest, StartShowsPauseAndRestartOnlyWhereAllowed) {
    Open(GameMode::ScoreAttack, {Local()});
    ASSERT_NE(Display().PauseButton(), nullptr);
    // Checks the whole chain of parents, as a button switched on under a hidden panel would not be
    // seen.
    EXPECT_TRUE(Display().PauseButton()->node().IsActiveInHierarchy());
    // The restart button exists here but is hidden, since restarting is not allowed by default.
    EXPECT_FALSE(Display().allowRestart);
    EXPECT_FALSE(Display().RestartButton()->node().IsActiveSelf());
    Display().HideButtons();
    EXPECT_FALSE(Display().PauseButton()->node().IsActiveSelf());
}

TEST_F(MatchDisplayButtonsTest, WithoutPanelsTheMatchStartsOnceTheSpawningBoardIsReady) {
    Player p = Local();
    // Local turns this off. With it on, the board needs time to spawn, and Open has to wait for
    // it.
    p.gridSettings.animateBlockSpawn = true;
    KelGameScript& game = Open(GameMode::ScoreAttack, {p});
    ASSERT_EQ(game.Players().size(), 1u);
    EXPECT_TRUE(game.Board(0).IsStarted());
    EXPECT_TRUE(Display().PauseButton()->node().IsActiveInHierarchy());
}

// The window places the display's clicks into the next tick's input, where the match takes them.
TEST_F(MatchDisplayButtonsTest, PauseButtonPausesTheMatchWithoutAPanel) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    // The order carries the click: Click leaves it with the on-screen buttons, NextTick moves the
    // input on, Place writes the click into that input, Publish makes it current and Tick lets the
    // match act on it.
    const auto clickAndTick = [&] {
        Display().PauseButton()->Click();
        Engine::InputState input = Engine::Input::Current();
        input.NextTick();
        MatchHud::Instance()->OnScreen().Place(input.screenButtons);
        Engine::Input::Publish(input);
        app.Tick();
    };
    clickAndTick();
    EXPECT_TRUE(game.IsPaused());
    EXPECT_TRUE(game.Board(0).IsPaused());
    EXPECT_TRUE(Display().ShowsPause());
    // The same button resumes, so a second click has to undo both the pause and its display.
    clickAndTick();
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FALSE(Display().ShowsPause());
    // The published input is shared by the process and would reach the next test.
    Engine::Input::Reset();
}

// What the player's controller tells the display: its speed input, and its bindings' names once
// it plays with keys or a pad.
TEST_F(MatchDisplayButtonsTest, TheSpeedButtonLightsAndTheGlyphsNameTheBindings) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local(true)});
    PlayerUI& ui = PlayerDisplay(0);
    // Speaks to the display through the interface the player's controller holds, so no real key or
    // pad is needed.
    PlayerScript::Hud& hud = *game.Players()[0]->hud;
    hud.SetSpeedActivated(0, true);
    EXPECT_TRUE(ui.IsSpeedLit());
    hud.SetSpeedActivated(0, false);
    EXPECT_FALSE(ui.IsSpeedLit());

    EXPECT_EQ(ui.PowerGlyph().text, "");
    const auto actions = PlayerActions::CreateForKeyboardAndGamepad(false);
    hud.ShowButtonGlyphs(0, actions.get());
    // The names are read after a tick, once the display has updated.
    app.Tick();
    EXPECT_EQ(ui.PowerGlyph().text, "Right Alt");
    EXPECT_EQ(ui.SpeedGlyph().text, "Left Ctrl");
    EXPECT_EQ(ui.SpeedGlyph().color.a, 1.0f);
    // Key names in the player's language.
    texts->SetLanguage(Language::German);
    // The glyphs are asked for again after the language change, with the same bindings, so only
    // the names differ.
    hud.ShowButtonGlyphs(0, actions.get());
    app.Tick();
    EXPECT_EQ(ui.PowerGlyph().text, "Alt Gr");
    EXPECT_EQ(ui.SpeedGlyph().text, "Strg links");
    // Without bindings the name is cleared at once, with no tick needed.
    hud.ShowButtonGlyphs(0, nullptr);
    EXPECT_EQ(ui.SpeedGlyph().text, "");
}

// The rise button's row shows the key's name, and during a combo its multiplier instead: the two
// would draw over each other.
TEST_F(MatchDisplayButtonsTest, TheRiseButtonsMultiplierTakesTheKeysPlaceWhileAComboRuns) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local(true)});
    PlayerUI& ui = PlayerDisplay(0);
    const auto actions = PlayerActions::CreateForKeyboardAndGamepad(false);
    game.Players()[0]->hud->ShowButtonGlyphs(0, actions.get());
    app.Tick();
    ASSERT_EQ(ui.SpeedGlyph().text, "Left Ctrl");
    EXPECT_TRUE(ui.SpeedGlyph().node().IsActiveSelf());
    game.Board(0).IncreaseMultiplier(1);
    ASSERT_EQ(ui.MultiplierText().text, "COMBO <b>x1</b>");
    // The key's name is hidden by switching its node off, not by clearing its text, so it can
    // return unchanged when the combo ends.
    EXPECT_FALSE(ui.SpeedGlyph().node().IsActiveSelf());
    Display().SetMultiplier(0, 0);
    EXPECT_TRUE(ui.SpeedGlyph().node().IsActiveSelf());
    EXPECT_EQ(ui.SpeedGlyph().text, "Left Ctrl");
}

// The gauge carries the icon of the power its player carries, painted once per kind; a player
// without a power has no gauge, and without a video output there is no icon to paint.
TEST_F(MatchDisplayButtonsTest, TheGaugeShowsTheIconOfThePowerCarried) {
    // The fixture does not provide a video output, so it is added here before the match opens and
    // the display looks for one.
    app.GetServices().Provide<Engine::VideoOutput>(video);
    std::vector<Player> players = {Local(), Computer(1), Computer(2), Computer(3)};
    // Seats 0 and 2 share a power, seat 1 has another and seat 3 keeps none, which covers sharing,
    // difference and absence in one match.
    players[0].power = PowerType::Bomb;
    players[1].power = PowerType::LineHider;
    players[2].power = PowerType::Bomb;
    Open(GameMode::Versus, players);
    const Engine::UIImage& bomb = PlayerDisplay(0).PowerIcon();
    const Engine::UIImage& hider = PlayerDisplay(1).PowerIcon();
    ASSERT_TRUE(bomb.sprite.IsValid());
    ASSERT_TRUE(hider.sprite.IsValid());
    EXPECT_TRUE(bomb.node().IsActiveInHierarchy());
    // Two powers must not share a texture, while the next check wants the same texture for the
    // same power.
    EXPECT_NE(bomb.sprite.texture, hider.sprite.texture);
    EXPECT_EQ(PlayerDisplay(2).PowerIcon().sprite.texture, bomb.sprite.texture) << "painted once";
    EXPECT_FALSE(PlayerDisplay(3).GetPowerBar().IsActiveSelf());
    EXPECT_FALSE(PlayerDisplay(3).PowerIcon().node().IsActiveSelf());
}

TEST_F(MatchDisplayButtonsTest, WithoutAVideoOutputTheGaugeGoesWithoutItsIcon) {
    Player p = Local();
    p.power = PowerType::TimeFreeze;
    Open(GameMode::ScoreAttack, {p});
    // The gauge depends on the power alone. Without a video output only the icon is missing, and
    // its node is off rather than drawn empty.
    EXPECT_TRUE(PlayerDisplay(0).GetPowerBar().IsActiveSelf());
    EXPECT_FALSE(PlayerDisplay(0).PowerIcon().node().IsActiveSelf());
}

}  // namespace
}  // namespace Kel
