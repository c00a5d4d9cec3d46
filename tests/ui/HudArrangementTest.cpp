// The match display at a desktop, for every player count and a range of screens: every box on
// screen, none over another, none over a board, the buttons over nothing, no text below a
// readable size; and the layout's own rules on zones of every shape.
#include "ui/HudLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UIText.h"
#include "ui/BoardPresentation.h"
#include "ui/MatchDisplayFixture.h"

namespace Kel {
namespace {

// The smallest text a player can read comfortably, in screen pixels.
constexpr float MIN_TEXT_PIXELS = 12.0f;

// The name is carried only for the failure messages, so that a failed check tells which box or
// board it was.
struct Drawn {
    std::string name;
    Rect rect;
};

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float TOUCH = 0.5f;  // shared edges are not an overlap
    return a.x + TOUCH < b.XMax() && b.x + TOUCH < a.XMax() && a.y + TOUCH < b.YMax() &&
           b.y + TOUCH < a.YMax();
}

// OpenVersus opens a match at a given size, Boxes and Boards turn what it shows into rectangles in
// screen pixels, and ExpectArranged compares them. The interface gets there through its canvas
// layout and the boards through their cameras, so the checks hold only if both are given the same
// screen size.
class HudArrangementTest : public MatchDisplayTest {
protected:
    // The on-screen rectangle of every shown box of every display, and of the match's buttons.
    std::vector<Drawn> Boxes(Engine::PixelSize screen) const {
        std::vector<Drawn> drawn;
        for (PlayerUI* ui : Display().GetUI()->Players()) {
            const Engine::CanvasLayout layout(ui->GetCanvas(), screen);
            for (const Engine::Node* box : ui->Boxes()) {
                // Hidden boxes take no room, so they may lie over others without harm.
                if (!box->IsActiveInHierarchy()) {
                    continue;
                }
                // The layout lists the canvas's elements, and the box is found among them by its
                // node's address. A box the layout does not list adds nothing, which the count in
                // ExpectArranged would show.
                for (const Engine::CanvasElement& e : layout.Elements()) {
                    if (e.node == box) {
                        drawn.push_back(
                            {ui->NameText().text + " " + box->Name(), e.ScreenBounds()});
                    }
                }
            }
        }
        // The two buttons are not among any player's boxes, so they are looked up separately, each
        // through the canvas its own node belongs to.
        for (const Engine::Button* button :
             {&Display().GetUI()->PauseButton(), &Display().GetUI()->RestartButton()}) {
            const Engine::Node& node = button->node();
            const Engine::Canvas* canvas = Engine::Canvas::Of(node);
            if (!node.IsActiveInHierarchy() || canvas == nullptr) {
                continue;
            }
            // CanvasLayout takes a canvas it may change, while the lookup from a const node gives
            // a const one, hence the cast.
            const Engine::CanvasLayout layout(const_cast<Engine::Canvas&>(*canvas), screen);
            for (const Engine::CanvasElement& e : layout.Elements()) {
                if (e.node == &node) {
                    drawn.push_back({node.Name(), e.ScreenBounds()});
                }
            }
        }
        return drawn;
    }

    // Each board's frame on screen: its columns, and its rows with the preview rows.
    static std::vector<Drawn> Boards(KelGameScript& game, Engine::PixelSize screen) {
        std::vector<Drawn> boards;
        for (std::size_t i = 0; i < game.Players().size(); ++i) {
            GridScript& board = game.Board(static_cast<int>(i));
            const GridSettings& s = board.Settings();
            const Engine::Camera* camera = BoardPresentation::CameraOf(board);
            const Engine::Transform2D toWorld = board.node().WorldTransform();
            // The first corner is the board's lower left. The preview rows lie below row 0, so
            // with two of them the corner is at y -2 in the board's own coordinates.
            const Vec2 a = camera->WorldToScreenPoint(
                toWorld.Apply({0, -static_cast<float>(s.previewLines)}), screen);
            const Vec2 b = camera->WorldToScreenPoint(
                toWorld.Apply({static_cast<float>(s.width), static_cast<float>(s.height)}), screen);
            // Taking the smaller coordinate and the absolute difference gives a proper rectangle
            // whichever way the screen's y axis runs.
            boards.push_back({"board " + std::to_string(i),
                              {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                               std::abs(b.y - a.y)}});
        }
        return boards;
    }

    KelGameScript& OpenVersus(int players, Engine::PixelSize screen) {
        // The size is set before the match opens, so the display is first laid out for this screen
        // and not for the one of the previous case.
        Engine::Screen::SetSize(screen);
        std::vector<Player> seats{Local(true)};
        for (int i = 1; i < players; ++i) {
            // The first two seats are local and the rest computers: three players give local,
            // local, computer. The index is set afterwards because Local(true) takes no seat
            // number.
            seats.push_back(i == 1 ? Local(true) : Computer(i));
            seats.back().index = i;
        }
        // A single player cannot play a versus, so that case opens a score attack.
        KelGameScript& game =
            Open(players > 1 ? GameMode::Versus : GameMode::ScoreAttack, std::move(seats));
        app.Tick();
        return game;
    }
    // Every box on screen and over no other box or board; every board on screen, apart from the
    // others and at least half the screen's height.
    void ExpectArranged(KelGameScript& game, Engine::PixelSize screen, int players) const {
        const std::vector<Drawn> boxes = Boxes(screen);
        const std::vector<Drawn> boards = Boards(game, screen);
        // The name, the level or score, and the board: always there to read.
        EXPECT_GE(boxes.size(), static_cast<std::size_t>(2 * players));
        for (const Drawn& box : boxes) {
            // Half a pixel is allowed at every edge, since scaled positions need not fall on whole
            // pixels.
            EXPECT_GE(box.rect.x, -0.5f) << box.name;
            EXPECT_GE(box.rect.y, -0.5f) << box.name;
            EXPECT_LE(box.rect.XMax(), static_cast<float>(screen.width) + 0.5f) << box.name;
            EXPECT_LE(box.rect.YMax(), static_cast<float>(screen.height) + 0.5f) << box.name;
            for (const Drawn& board : boards) {
                EXPECT_FALSE(Overlap(box.rect, board.rect)) << box.name << " on " << board.name;
            }
        }
        // Each pair is compared once. Boxes of different players and the shared buttons are in the
        // same list, so they are checked against one another too.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(Overlap(boxes[i].rect, boxes[j].rect))
                    << boxes[i].name << " and " << boxes[j].name;
            }
        }
        for (std::size_t i = 0; i < boards.size(); ++i) {
            EXPECT_GE(boards[i].rect.x, -0.5f) << boards[i].name;
            EXPECT_LE(boards[i].rect.XMax(), static_cast<float>(screen.width) + 0.5f);
            // Otherwise a layout could keep everything apart simply by shrinking the boards.
            EXPECT_GT(boards[i].rect.height, 0.5f * static_cast<float>(screen.height))
                << boards[i].name;
            for (std::size_t j = i + 1; j < boards.size(); ++j) {
                EXPECT_FALSE(Overlap(boards[i].rect, boards[j].rect));
            }
        }
    }
};

TEST_F(HudArrangementTest, NoBoxOverAnotherOrOverABoardAndAllOnScreen) {
    const Engine::PixelSize screens[] = {{1280, 720},  {1920, 1080}, {800, 600},
                                         {2560, 1080}, {1024, 768},  {3840, 2160}};
    for (const Engine::PixelSize screen : screens) {
        // Six screens with one to four players make 24 matches, and the trace names the one that
        // failed.
        for (int players = 1; players <= 4; ++players) {
            SCOPED_TRACE(std::to_string(players) + " players at " + std::to_string(screen.width) +
                         "x" + std::to_string(screen.height));
            ExpectArranged(OpenVersus(players, screen), screen, players);
        }
    }
}

// A window made full screen on a display of another shape: the match lays itself out again.
TEST_F(HudArrangementTest, AResizedWindowIsLaidOutForItsNewSize) {
    for (int players : {2, 4}) {
        SCOPED_TRACE(players);
        KelGameScript& game = OpenVersus(players, {1920, 1080});
        const Engine::PixelSize screen{1024, 768};
        // Only the screen's size changes, from 16:9 to 4:3. The match is not opened again, so the
        // single tick after it must bring the new arrangement.
        Engine::Screen::SetSize(screen);
        app.Tick();
        ExpectArranged(game, screen, players);
    }
}

TEST_F(HudArrangementTest, NoTextBelowAReadableSizeOnTheSmallestScreen) {
    const Engine::PixelSize screen{800, 600};
    for (int players = 1; players <= 4; ++players) {
        SCOPED_TRACE(players);
        OpenVersus(players, screen);
        int texts = 0;
        for (PlayerUI* ui : Display().GetUI()->Players()) {
            // Font sizes are in canvas units, and the scale factor turns them into screen pixels.
            // A font of 24 at a scale of 0.5 comes to 12 pixels and just passes.
            const float scale = ui->GetCanvas().ScaleFactor(screen);
            for (const Engine::Node* box : ui->Boxes()) {
                if (!box->IsActiveInHierarchy()) {
                    continue;
                }
                // Only a box's direct children are looked at; text nested deeper is neither
                // measured nor counted.
                for (const auto& child : box->Children()) {
                    if (const auto* text = child->GetBehaviour<Engine::UIText>()) {
                        ++texts;
                        EXPECT_GE(text->fontSize * scale, MIN_TEXT_PIXELS) << box->Name();
                    }
                }
            }
        }
        // Two texts for each player at the least, so that the size check cannot pass by finding no
        // text.
        EXPECT_GE(texts, 2 * players);
    }
}

// The same three boxes go into zones of one height and three widths, so the width alone decides
// the placement. Two boxes ask for the left side and one for the right.
TEST(HudLayoutRules, ColumnsBesideWhenWideAOneSideColumnWhenNarrowerAStripAboveWhenNarrow) {
    const HudLayout::Box panel{{HudLayout::COLUMN_WIDTH, 100}, HudLayout::Side::Left};
    const HudLayout::Box strip{{HudLayout::COLUMN_WIDTH, 100}, HudLayout::Side::Right};
    const std::vector<HudLayout::Box> boxes{panel, strip, panel};
    const struct {
        float width;
        HudLayout::Placement placement;
    } cases[] = {
        {1920, HudLayout::Placement::Beside},
        {960, HudLayout::Placement::Aside},
        {480, HudLayout::Placement::Above},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        HudLayout::Zone zone;
        zone.pixels = {c.width, 1080};
        const HudLayout::Result r = HudLayout::Arrange(zone, boxes);
        EXPECT_EQ(r.placement, c.placement);
        // In each of these zones the boxes must fit at full size: none is scaled down, and the
        // checks below show that none is dropped or runs past the right edge.
        EXPECT_FLOAT_EQ(r.scale, 1.0f);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            ASSERT_TRUE(r.positions[i].has_value()) << i;
            EXPECT_LE(r.positions[i]->x + r.sizes[i].x, c.width);
        }
        // Box positions count pixels down from the top, while the board's area is a fraction of
        // the zone measured up from the bottom. A board area ending at 0.8 of 1080 has its top 216
        // pixels down, and every box must end by there.
        if (c.placement == HudLayout::Placement::Above) {
            // The strip is above the board's part of the zone.
            const float boardTop = (1 - r.boardArea.YMax()) * 1080;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_LE(r.positions[i]->y + r.sizes[i].y, boardTop + 0.01f) << i;
            }
        } else {
            // Boxes at the side cost the board width but no height.
            EXPECT_FLOAT_EQ(r.boardArea.height, 1.0f);
        }
    }
}

TEST(HudLayoutRules, BoxesThatFindNoRoomAreDroppedLastFirst) {
    HudLayout::Zone zone;
    zone.pixels = {400, 1080};
    // Seven equal boxes of 200 in a zone 400 wide fit two to a row, so the order in the list alone
    // decides which are kept.
    const std::vector<HudLayout::Box> boxes(7, {{200, 100}, HudLayout::Side::Left});
    const HudLayout::Result r = HudLayout::Arrange(zone, boxes);
    ASSERT_EQ(r.placement, HudLayout::Placement::Above);
    // Two rows of two.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Both halves are checked at once: boxes 0 to 3 must have a position, and boxes 4 to 6
        // must have none.
        EXPECT_EQ(r.positions[i].has_value(), i < 4) << i;
    }
    // The match's buttons above: everything moves down by their clearance, the board too.
    zone.topClearance = 112;
    const HudLayout::Result below = HudLayout::Arrange(zone, boxes);
    // The boxes move by exactly the clearance, while the board's share of the height only has to
    // shrink.
    EXPECT_FLOAT_EQ(below.positions[0]->y, r.positions[0]->y + 112);
    EXPECT_LT(below.boardArea.height, r.boardArea.height);
}

}  // namespace
}  // namespace Kel
