// The versus display on common screens: the shared pause button and each player's panels all on
// screen, none over another; and each board's frame closing off the rows below its preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "match/GridScript.h"
#include "ui/MatchDisplayFixture.h"

namespace Kel {
namespace {

// The rectangle is in screen pixels, and the name serves the failure messages.
struct Placed {
    std::string name;
    Rect rect;
};

// The comparisons are strict, so panels that share an edge do not overlap: one ending at 100 and
// one starting at 100 fail the test 100 < 100.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class HudLayoutTest : public MatchDisplayTest {};

TEST_F(HudLayoutTest, AVersusKeepsEveryPanelOnScreenAndApart) {
    for (const Engine::PixelSize screen : {Engine::PixelSize{1280, 720}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        // Set before the match opens, so that the display is built for the same size the
        // rectangles are read with.
        Engine::Screen::SetSize(screen);
        Open(GameMode::Versus, {Local(), Computer(1)});
        const auto rectOf = [&](const Engine::Node& n) {
            return n.GetBehaviour<Engine::RectTransform>()->GetScreenRect(screen);
        };
        // The pause button belongs to no player, so it goes in first. With two panels for each of
        // two players that makes five rectangles and ten pairs.
        std::vector<Placed> placed{{"pause", rectOf(Display().PauseButton()->node())}};
        for (int i = 0; i < 2; ++i) {
            PlayerUI& player = PlayerDisplay(i);
            placed.push_back({"level " + std::to_string(i), rectOf(player.LevelPanel())});
            placed.push_back({"incoming " + std::to_string(i), rectOf(player.GarbageStrip())});
        }
        for (std::size_t a = 0; a < placed.size(); ++a) {
            const Rect& r = placed[a].rect;
            EXPECT_GE(r.x, 0) << placed[a].name;
            EXPECT_GE(r.y, 0) << placed[a].name;
            EXPECT_LE(r.x + r.width, static_cast<float>(screen.width)) << placed[a].name;
            EXPECT_LE(r.y + r.height, static_cast<float>(screen.height)) << placed[a].name;
            // Beginning after a compares each pair once and never a panel with itself.
            for (std::size_t b = a + 1; b < placed.size(); ++b) {
                EXPECT_FALSE(Overlap(r, placed[b].rect))
                    << placed[a].name << " / " << placed[b].name;
            }
        }
    }
}

TEST_F(HudLayoutTest, TheRowsBelowThePreviewAreCoveredAboveTheirBlocks) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Computer(1)});
    GridScript& board = game.Board(0);
    const Engine::Node* backdrop = board.node().FindChild("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    const Engine::Node* mask = backdrop->FindChild("Below frame");
    ASSERT_NE(mask, nullptr);
    const auto* shape = dynamic_cast<const Engine::ShapeRenderer*>(mask->GetDrawable());
    ASSERT_NE(shape, nullptr);
    // Row 0 starts at y 0 and the preview rows lie below it, so two preview rows would put their
    // lower edge at -2.
    const float previewBottom = -static_cast<float>(board.Settings().previewLines);
    // The node's position is the middle of the shape, so half the height is added to reach its top
    // edge. A mask 8 high at y -6 ends at -2, flush with the preview and covering none of it.
    EXPECT_FLOAT_EQ(mask->position.y + shape->size.y / 2, previewBottom);
    EXPECT_GE(shape->size.x, static_cast<float>(board.Settings().width));
    // Over every block the board draws.
    int highest = std::numeric_limits<int>::min();
    const Engine::Node* blocks = board.node().FindChild("Blocks");
    ASSERT_NE(blocks, nullptr);
    for (const auto& child : blocks->Children()) {
        // Children without a sprite node draw no block here and are passed over.
        if (const Engine::Node* sprite = child->FindChild("Sprite")) {
            highest = std::max(highest, sprite->sortingOrder);
        }
    }
    // Had no sprite been found, highest would still be the lowest int and the comparison below
    // would prove nothing.
    EXPECT_NE(highest, std::numeric_limits<int>::min());
    EXPECT_GT(mask->sortingOrder, highest);
}

}  // namespace
}  // namespace Kel
