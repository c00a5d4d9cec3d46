// The drawn block view on a headless driver: looks by kind and garbage part, preview darkening,
// activation, panic, idle animations, hiding, selection and the visuals of the removal and
// conversion timelines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "match/BlockScript.h"
#include "match/DriverFixture.h"

namespace Kel {
namespace {

// Drives BlockScript views on a real GridScript with invented looks, in which the texture id on
// show tells which kind, part and animation a view has chosen. The fixture fills the looks, Board
// attaches the views and ticks until they hold their blocks, and the small helpers read what a
// view plays or shows. The tests then act on the block, the view or the driver, advance the app by
// ticks, and check values around the moments when a step is due. MakeLook and Frame both number
// animations by position in this array, so its order fixes the ids.
constexpr const char* ALL_ANIMATIONS[] = {"default",   "blink",  "lookaround", "look",   "lookleft",
                                          "lookright", "fly",    "panic",      "finish", "back",
                                          "sleep",     "wakeup", "explode"};

// Every frame of a look is its own texture: base for the sprite, base + 1 + i for animation i.
BlockLook MakeLook(std::uint32_t base, const std::vector<std::string>& names) {
    BlockLook look;
    look.sprite = {{base, 64, 64}, {0, 0, 64, 64}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        Engine::SpriteAnimation animation;
        animation.name = names[i];
        // Two frames at 12 per second: a one-shot lasts 1/6 s.
        const Engine::Sprite frame{{base + 1 + static_cast<std::uint32_t>(i), 64, 64},
                                   {0, 0, 64, 64}};
        animation.frames = {frame, frame};
        // The three resting states loop. The others run out and give way to a resting state, which
        // is why the tests wait 0.2 s or more after a one-shot.
        animation.loop = names[i] == "default" || names[i] == "panic" || names[i] == "sleep";
        look.animations.push_back(animation);
    }
    return look;
}

std::vector<std::string> AllAnimations() {
    return {std::begin(ALL_ANIMATIONS), std::end(ALL_ANIMATIONS)};
}

// Bases lie 1000 apart by kind and 100 apart by part, which leaves room for the base sprite and
// the 13 animation ids that follow it.
std::uint32_t LookBase(int kind, GarbagePart part) {
    return 1000u * static_cast<std::uint32_t>(kind + 1) + 100u * static_cast<std::uint32_t>(part);
}
// Comes right after the five normal kinds, which take 0 to 4.
constexpr int GARBAGE_KIND = 5;
constexpr std::uint32_t HIDDEN_LOOK = 9000;

class BlockScriptTest : public DriverTest {
protected:
    BlockScriptTest() {
        for (int k = 0; k < 5; ++k) {
            looks.Set(&kinds.normal[k],
                      MakeLook(LookBase(k, GarbagePart::Single), AllAnimations()));
        }
        // Garbage needs a look for each part of a piece, while a normal kind has a single one.
        for (GarbagePart part :
             {GarbagePart::Single, GarbagePart::Left, GarbagePart::Middle, GarbagePart::Right}) {
            looks.Set(&kinds.garbage, part,
                      MakeLook(LookBase(GARBAGE_KIND, part), AllAnimations()));
        }
        // Without animations the look shows its plain sprite, so the cover can be recognised by
        // this one id.
        looks.SetHidden(MakeLook(HIDDEN_LOOK, {}));
    }

    GridScript& Board(GridSettings s) {
        GridScript& d = AddDriver(std::move(s));
        // Must be set before the first tick, because that is when the driver builds its views.
        d.viewFactory = [this](Engine::Node& n) -> BlockView& {
            return n.AddBehaviour<BlockScript>(looks, visualRandom);
        };
        // The driver builds the views in its first tick; they take up their blocks in their own.
        Ticks(2);
        return d;
    }
    static BlockScript& View(GridScript& d, int x, int y) {
        auto* view = dynamic_cast<BlockScript*>(d.Get(x, y));
        EXPECT_NE(view, nullptr) << x << "," << y;
        return *view;
    }
    // The name is empty when the view shows no animation, as on an empty cell.
    static std::string Playing(const BlockScript& v) {
        return v.Renderer()->animator.CurrentName();
    }
    static std::uint32_t Shown(const BlockScript& v) {
        return v.Renderer()->CurrentSprite().texture.id;
    }
    // Mirrors the numbering in MakeLook: "default" is the base plus 1 and "blink" the base plus 2.
    // An unknown name gives 0, which no look here uses.
    static std::uint32_t Frame(int kind, GarbagePart part, std::string_view anim) {
        for (std::size_t i = 0; i < std::size(ALL_ANIMATIONS); ++i) {
            if (anim == ALL_ANIMATIONS[i]) {
                return LookBase(kind, part) + 1 + static_cast<std::uint32_t>(i);
            }
        }
        return 0;
    }

    BlockLooks looks;
    // The views draw their idle animations from this generator and not from the match's, so looks
    // cannot change the course of a game.
    Random visualRandom{42};
};

TEST_F(BlockScriptTest, ViewFollowsTheBlockPositionPlusShift) {
    GridScript& d = Board(kinds.Picture({"...", "BG.", "GBY"}));
    d.StartGrid();
    BlockScript& view = View(d, 1, 1);
    // The shift is an offset added to the block's own position, so it has to hold while the block
    // slides too.
    view.shift = {0.25f, -0.5f};
    ASSERT_TRUE(d.Move(d.TheGrid()->Get(1, 1), 1).success);
    Block& moving = *view.GetBlock();
    // The slide takes several ticks, and the view must match the block after each of them and not
    // just at the end.
    for (int i = 0; i < 4; ++i) {
        app.Tick();
        const Vec3 at = view.node().position;
        EXPECT_FLOAT_EQ(at.x, moving.position.x + 0.25f);
        EXPECT_FLOAT_EQ(at.y, moving.position.y - 0.5f);
    }
    EXPECT_GT(moving.position.x, 1.0f);  // it really slid
}

TEST_F(BlockScriptTest, DefinitionShowsTheKindsLookAndNothingWhenEmpty) {
    GridScript& d = Board(kinds.Picture({"B.", "GY"}));
    BlockScript& view = View(d, 0, 1);
    EXPECT_EQ(view.node().Name(), "Blue");
    EXPECT_EQ(Playing(view), "default");
    EXPECT_EQ(Shown(view), Frame(0, GarbagePart::Single, "default"));
    EXPECT_EQ(view.SpriteNode()->sortingOrder, BlockScript::DEFAULT_ORDER);

    // The look changes at once, with no tick in between.
    view.GetBlock()->SetDefinition(&kinds.normal[3], true);
    EXPECT_EQ(view.node().Name(), "Pink");
    EXPECT_EQ(Shown(view), Frame(3, GarbagePart::Single, "default"));

    // An empty block keeps its view, which takes the name "empty" and has no valid sprite.
    view.GetBlock()->SetDefinition(nullptr, true);
    EXPECT_EQ(view.node().Name(), "empty");
    EXPECT_FALSE(view.Renderer()->CurrentSprite().IsValid());
    EXPECT_FALSE(View(d, 1, 1).Renderer()->CurrentSprite().IsValid());  // empty from the start
}

TEST_F(BlockScriptTest, MissingLookWarnsOnceAndDrawsNothing) {
    BlockLooks partial;
    partial.Set(&kinds.normal[0], MakeLook(LookBase(0, GarbagePart::Single), AllAnimations()));
    GridScript& d = AddDriver(kinds.Picture({"GG", "BG"}));
    // Board would hand out the full set of looks, so this test attaches its views itself with the
    // partial one.
    d.viewFactory = [&](Engine::Node& n) -> BlockView& {
        return n.AddBehaviour<BlockScript>(partial, visualRandom);
    };
    Ticks(2);
    EXPECT_TRUE(View(d, 0, 0).Renderer()->CurrentSprite().IsValid());
    EXPECT_FALSE(View(d, 0, 1).Renderer()->CurrentSprite().IsValid());
    EXPECT_FALSE(View(d, 1, 0).Renderer()->CurrentSprite().IsValid());
    // Three cells are Green, yet the warning comes once for the kind and not once for each cell.
    const auto missing =
        std::count_if(warningLog.begin(), warningLog.end(), [](const std::string& m) {
            return m.find("No look for block kind Green") != std::string::npos;
        });
    EXPECT_EQ(missing, 1);
}

TEST_F(BlockScriptTest, PaletteChangeTakesTheRedrawnLook) {
    GridScript& d = Board(kinds.Picture({"B"}));
    BlockScript& view = View(d, 0, 0);
    // Changing the stored look does not reach a view by itself: it keeps its old sprite until
    // SetMaterial makes it fetch the look again.
    looks.Set(&kinds.normal[0], MakeLook(7000, AllAnimations()));
    EXPECT_EQ(Shown(view), Frame(0, GarbagePart::Single, "default"));
    view.SetMaterial();
    EXPECT_EQ(Shown(view), 7000u + 1u);
}

TEST_F(BlockScriptTest, PreviewRowsAreDarkenedByDepth) {
    GridScript& d = Board(kinds.Picture({"B", "--", "G", "Y"}));
    app.Tick();
    struct Case {
        int row;
        float blackness;
    };
    // lerp(0.4, 0.7, clamp(y / -1.25, 0, 1))
    for (const Case c : {Case{0, 0.0f}, Case{-1, 0.64f}, Case{-2, 0.7f}}) {
        const BlockScript& view = View(d, 0, c.row);
        EXPECT_NEAR(view.Blackness(), c.blackness, 1e-5f) << "row " << c.row;
        EXPECT_NEAR(view.Renderer()->color.r, 1.0f - c.blackness, 1e-5f) << "row " << c.row;
        EXPECT_EQ(Playing(view), c.row < 0 ? "sleep" : "default") << "row " << c.row;
    }
}

TEST_F(BlockScriptTest, ActivationWithAnimationWakesPopsAndBlendsToWhite) {
    GridScript& d = Board(kinds.Picture({"B", "--", "G"}));
    app.Tick();
    BlockScript& view = View(d, 0, -1);
    const float darkened = view.Renderer()->color.r;
    view.GetBlock()->Activate(true);
    EXPECT_EQ(Playing(view), "wakeup");
    // The popping block is raised by 10 so that it is drawn over its neighbours while it is larger
    // than its cell.
    EXPECT_EQ(view.SpriteNode()->sortingOrder, BlockScript::DEFAULT_ORDER + 10);
    app.Tick();
    // After one tick the colour lies strictly between dark and white, so the change is a blend and
    // not a jump.
    EXPECT_GT(view.Renderer()->color.r, darkened);
    EXPECT_LT(view.Renderer()->color.r, 1.0f);
    EXPECT_GT(view.SpriteNode()->scale.x, 1.0f);
    // The lower bound allows for the time that has already run off the cooldown in this tick.
    EXPECT_GE(view.IdleAnimCooldown(), BlockScript::IDLE_MIN_COOLDOWN - 0.1f);
    EXPECT_LE(view.IdleAnimCooldown(), BlockScript::IDLE_MAX_COOLDOWN);

    Ticks(Seconds(0.2f));
    EXPECT_FLOAT_EQ(view.Renderer()->color.r, 1.0f);
    EXPECT_FLOAT_EQ(view.SpriteNode()->scale.x, 1.0f);
    EXPECT_EQ(view.SpriteNode()->sortingOrder, BlockScript::DEFAULT_ORDER);
    Ticks(Seconds(0.5f));
    EXPECT_EQ(Playing(view), "default");  // the wake-up ends in the rest state

    view.GetBlock()->Deactivate();
    EXPECT_EQ(Playing(view), "sleep");
    // Without the animation the block goes straight to its resting state, with no wake-up and no
    // raised order.
    view.GetBlock()->Activate(false);
    EXPECT_EQ(Playing(view), "default");
    EXPECT_EQ(view.SpriteNode()->sortingOrder, BlockScript::DEFAULT_ORDER);
}

TEST_F(BlockScriptTest, GarbagePartsFollowTheLinks) {
    GridScript& d = Board(kinds.Picture({"...", "BGY"}));
    Grid& grid = *d.TheGrid();
    // The cells become garbage one by one after the board is built, so they start as three single
    // pieces with no links.
    Block* cells[3];
    for (int x = 0; x < 3; ++x) {
        cells[x] = grid.Get(x, 1);
        cells[x]->SetDefinition(&kinds.garbage, true);
    }
    auto part = [&](int x) { return Shown(View(d, x, 1)); };
    auto look = [](GarbagePart p) { return Frame(GARBAGE_KIND, p, "default"); };
    EXPECT_EQ(part(0), look(GarbagePart::Single));
    EXPECT_EQ(View(d, 0, 1).node().Name(), "Garbage");

    // A link to the right makes a left end and a link from the left makes a right end; a cell with
    // both is a middle. Linking updates both cells without a tick.
    cells[0]->SetRight(cells[1]);
    EXPECT_EQ(part(0), look(GarbagePart::Left));
    EXPECT_EQ(part(1), look(GarbagePart::Right));
    // Cell 1 was the right end until now and turns into the middle when cell 2 joins.
    cells[1]->SetRight(cells[2]);
    EXPECT_EQ(part(0), look(GarbagePart::Left));
    EXPECT_EQ(part(1), look(GarbagePart::Middle));
    EXPECT_EQ(part(2), look(GarbagePart::Right));
}

TEST_F(BlockScriptTest, PlayAnimationRunsOverTheWholePieceUpToACellThatLacksIt) {
    // Set before the board is made, so that the middle view takes up the reduced look from the
    // start.
    looks.Set(&kinds.garbage, GarbagePart::Middle,
              MakeLook(LookBase(GARBAGE_KIND, GarbagePart::Middle), {"default", "lookleft"}));
    GridScript& d = Board(kinds.Picture({"...", "BGY"}));
    Grid& grid = *d.TheGrid();
    for (int x = 0; x < 3; ++x) {
        grid.Get(x, 1)->SetDefinition(&kinds.garbage, true);
    }
    grid.Get(0, 1)->SetRight(grid.Get(1, 1));
    grid.Get(1, 1)->SetRight(grid.Get(2, 1));

    // Any look turns to "lookleft" on every cell, whichever cell asked.
    EXPECT_TRUE(View(d, 2, 1).PlayAnimation("lookaround"));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Playing(View(d, x, 1)), "lookleft") << x;
    }
    Ticks(Seconds(0.5f));
    // The middle cell has no "fly": the head plays it, the rest of the piece does not.
    EXPECT_FALSE(View(d, 2, 1).PlayAnimation("fly"));
    EXPECT_EQ(Playing(View(d, 0, 1)), "fly");
    EXPECT_EQ(Playing(View(d, 1, 1)), "default");
    EXPECT_EQ(Playing(View(d, 2, 1)), "default");
}

TEST_F(BlockScriptTest, PanicsAboveTheDangerHeightAndComesBack) {
    GridSettings s = kinds.Picture({"....", "....", "....", "..B.", "X.G.", "BGYX"});
    s.noScrolling = false;  // the board never starts, so it does not rise
    GridScript& d = Board(s);
    BlockScript& blue = View(d, 2, 2);
    BlockScript& garbage = View(d, 0, 1);
    app.Tick();
    EXPECT_FALSE(blue.IsPanicking());  // 6 - 2 = 4 rows below the danger height

    // The new height takes effect in the view's next tick, so a tick has to follow before the
    // state is read.
    blue.SetDangerHeight(5);
    garbage.SetDangerHeight(1);
    app.Tick();
    EXPECT_TRUE(blue.IsPanicking());
    EXPECT_EQ(Playing(blue), "finish");
    EXPECT_FALSE(garbage.IsPanicking());  // garbage never panics
    // "finish" is the one-shot that leads into the looping "panic", and it is over after 1/6 s.
    Ticks(Seconds(0.2f));
    EXPECT_EQ(Playing(blue), "panic");

    blue.SetDangerHeight(6);
    app.Tick();
    EXPECT_FALSE(blue.IsPanicking());
    // Leaving the panic has its own one-shot, "back", before the block rests again.
    EXPECT_EQ(Playing(blue), "back");
    Ticks(Seconds(0.2f));
    EXPECT_EQ(Playing(blue), "default");
}

TEST_F(BlockScriptTest, StillBoardsNeverPanic) {
    GridScript& d = Board(kinds.Picture({"B", "G"}));
    BlockScript& top = View(d, 0, 1);
    // Even the lowest danger height has no effect here, since noScrolling is left as the picture
    // sets it, unlike in the test above.
    top.SetDangerHeight(0);
    Ticks(2);
    EXPECT_FALSE(top.IsPanicking());
}

TEST_F(BlockScriptTest, HideFadesInAndRevealFadesOutAfterItsDelay) {
    GridScript& d = Board(kinds.Picture({"B"}));
    BlockScript& view = View(d, 0, 0);
    // The fade lasts 0.5 s divided by the second argument: 2 gives 0.25 s, and 5 gives 0.1 s
    // below. A first argument of 0 means no reveal of its own.
    view.Hide(0, 2);  // fade in over 0.25 s
    EXPECT_TRUE(view.IsHidden());
    EXPECT_TRUE(view.HiddenNode()->IsActiveSelf());
    EXPECT_EQ(view.HiddenRenderer()->CurrentSprite().texture.id, HIDDEN_LOOK);
    // The cover is one order above the sprite, so it hides the block.
    EXPECT_EQ(view.HiddenNode()->sortingOrder, view.SpriteNode()->sortingOrder + 1);
    Ticks(Seconds(0.1f));
    EXPECT_GT(view.HiddenRenderer()->color.a, 0.0f);
    EXPECT_LT(view.HiddenRenderer()->color.a, 1.0f);
    Ticks(Seconds(0.2f));
    EXPECT_FLOAT_EQ(view.HiddenRenderer()->color.a, 1.0f);

    view.Reveal(0.5f, 5);  // after 0.5 s, fade out over 0.1 s
    // Still inside the 0.5 s delay. The fade then runs from 0.5 s to 0.6 s, so 0.55 s is in the
    // middle and 0.65 s is past the end.
    Ticks(Seconds(0.45f));
    EXPECT_FLOAT_EQ(view.HiddenRenderer()->color.a, 1.0f);
    EXPECT_TRUE(view.IsHidden());
    Ticks(Seconds(0.1f));
    EXPECT_LT(view.HiddenRenderer()->color.a, 1.0f);
    Ticks(Seconds(0.1f));
    // The view counts as hidden until the fade-out has finished, and then the cover node is
    // switched off.
    EXPECT_FALSE(view.IsHidden());
    EXPECT_FALSE(view.HiddenNode()->IsActiveSelf());
}

TEST_F(BlockScriptTest, HideWithADurationRevealsItself) {
    GridScript& d = Board(kinds.Picture({"B"}));
    BlockScript& view = View(d, 0, 0);
    view.Hide(0.1f, 1);  // the fade-in (0.5 s) gives way to the reveal after 0.1 s
    // The fade-out starts at 0.1 s and lasts 0.5 s, so at 0.3 s the cover is still there, and at
    // 0.65 s it is gone.
    Ticks(Seconds(0.3f));
    EXPECT_TRUE(view.IsHidden());
    Ticks(Seconds(0.35f));
    EXPECT_FALSE(view.IsHidden());
    EXPECT_FALSE(view.HiddenNode()->IsActiveSelf());
    EXPECT_FLOAT_EQ(view.HiddenRenderer()->color.a, 0.0f);
}

TEST_F(BlockScriptTest, HidingAgainCancelsAPendingReveal) {
    GridScript& d = Board(kinds.Picture({"B"}));
    BlockScript& view = View(d, 0, 0);
    view.Hide(0, 3);
    view.Reveal(0.3f, 5);
    Ticks(Seconds(0.1f));
    // Comes at 0.1 s, before the reveal that is due at 0.3 s. Left in place, that reveal would
    // have uncovered the block by 0.4 s, well within the wait that follows.
    view.Hide(0, 3);
    Ticks(Seconds(1.0f));
    EXPECT_TRUE(view.IsHidden());
    EXPECT_TRUE(view.HiddenNode()->IsActiveSelf());
    EXPECT_FLOAT_EQ(view.HiddenRenderer()->color.a, 1.0f);
}

TEST_F(BlockScriptTest, PauseHidingCoversEveryBlock) {
    GridSettings s = kinds.Picture({"B.", "GY"});
    s.hideOnPause = true;
    GridScript& d = Board(s);
    d.StartGrid();
    d.SetPause(true);
    EXPECT_TRUE(View(d, 0, 1).HiddenNode()->IsActiveSelf());
    // There is nothing to conceal in an empty cell, so it gets no cover.
    EXPECT_FALSE(View(d, 1, 1).HiddenNode()->IsActiveSelf());  // empty
    d.SetPause(false);
    Ticks(Seconds(0.2f));
    EXPECT_FALSE(View(d, 0, 1).HiddenNode()->IsActiveSelf());
}

TEST_F(BlockScriptTest, SelectGrowsAboveTheBoardAndUnselectShrinksBack) {
    GridScript& d = Board(kinds.Picture({"B"}));
    BlockScript& view = View(d, 0, 0);
    view.Select();
    EXPECT_EQ(view.SpriteNode()->sortingOrder, BlockScript::SELECT_ORDER);
    EXPECT_EQ(audio.Count("block_select"), 1);
    // The growth takes 0.15 s; the extra tick makes sure that its last step has been applied.
    Ticks(Seconds(0.15f) + 1);
    EXPECT_FLOAT_EQ(view.SpriteNode()->scale.x, 1.3f);
    view.Unselect();
    Ticks(Seconds(0.1f) + 1);
    EXPECT_FLOAT_EQ(view.SpriteNode()->scale.x, 1.0f);
    // The order drops back once the block has shrunk to its cell again.
    EXPECT_EQ(view.SpriteNode()->sortingOrder, BlockScript::DEFAULT_ORDER);
}

TEST_F(BlockScriptTest, TouchPicksTheCellTheViewCovers) {
    GridScript& d = Board(kinds.Picture({"BG"}));
    // The views must have been placed at their blocks' positions before points are tested against
    // them.
    app.Tick();
    EXPECT_TRUE(View(d, 1, 0).Contains({1.5f, 0.5f}));
    EXPECT_TRUE(View(d, 1, 0).Contains({1.01f, 0.99f}));
    // Cell 1 begins at x = 1, so a point just left of it belongs to its neighbour.
    EXPECT_FALSE(View(d, 1, 0).Contains({0.99f, 0.5f}));
}

TEST_F(BlockScriptTest, SpawnKeepsBlocksUnseenUntilTheyPopIn) {
    GridSettings s = kinds.Picture({"B", "G"});
    s.animateBlockSpawn = true;
    GridScript& d = Board(s);
    EXPECT_FALSE(View(d, 0, 0).SpriteNode()->IsActiveSelf());
    // A negative result fails the test here, before the pop-in is judged on a board that did not
    // get ready.
    ASSERT_GE(TicksUntil([&] { return d.IsGridReady(); }), 0);
    Ticks(Seconds(0.5f));
    for (int y = 0; y < 2; ++y) {
        EXPECT_TRUE(View(d, 0, y).SpriteNode()->IsActiveSelf());
        EXPECT_FLOAT_EQ(View(d, 0, y).SpriteNode()->scale.x, 1.0f);
    }
}

TEST_F(BlockScriptTest, RemovalVisualsFollowTheTimeline) {
    GridScript& d = Board(kinds.Picture({"B"}));
    BlockScript& view = View(d, 0, 0);
    int bursts = 0;
    // The event carries the kind the block had, as the view needs it for the burst while the block
    // is on its way to being empty.
    view.OnEmpty.Subscribe([&](const BlockDefinition* kind) {
        EXPECT_EQ(kind, &kinds.normal[0]);
        ++bursts;
    });
    // Entry 1 of a 3-block combo: squash at 0.5 s, burst at 0.95 s, fade from 1.05 s, empty at
    // 1.25 s.
    view.GetBlock()->EmptyWithAnimation(1, 3);
    EXPECT_EQ(Playing(view), "explode");
    EXPECT_EQ(view.SpriteNode()->sortingOrder, 1 + 10);
    // Stops one tick short of the squash, so the block must still have its full height.
    Ticks(Seconds(0.5f) - 1);
    EXPECT_FLOAT_EQ(view.SpriteNode()->scale.y, 1.0f);
    Ticks(Seconds(0.15f) + 1);
    EXPECT_FLOAT_EQ(view.SpriteNode()->scale.y, 0.75f);
    // The height shrinks by 0.25 about the centre, which would lift the lower edge by 0.125.
    // Moving down by the same amount keeps the block on its base.
    EXPECT_FLOAT_EQ(view.shift.y, -0.125f);
    // The earlier waits add up to 0.65 s with the single ticks cancelling out. The burst is due at
    // this very moment and has not fired yet.
    Ticks(Seconds(0.3f));  // 0.95 s
    EXPECT_EQ(bursts, 0);
    EXPECT_FLOAT_EQ(view.Renderer()->color.a, 1.0f);
    Ticks(Seconds(0.1f));  // 1.05 s
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(audio.Count("explosion1"), 1);
    Ticks(Seconds(0.1f));  // 1.15 s: fading
    // Halfway through the fade from 1.05 s to 1.25 s, and the block still counts as filled.
    EXPECT_LT(view.Renderer()->color.a, 1.0f);
    EXPECT_GT(view.Renderer()->color.a, 0.0f);
    EXPECT_FALSE(view.GetBlock()->IsEmpty());
    Ticks(Seconds(0.1f));  // 1.25 s
    EXPECT_TRUE(view.GetBlock()->IsEmpty());
    EXPECT_EQ(view.node().Name(), "empty");
    // The shift, scale and order are reset, because the same view will show whatever block comes
    // into this cell next.
    EXPECT_EQ(view.shift.y, 0.0f);
    EXPECT_FLOAT_EQ(view.SpriteNode()->scale.y, 1.0f);
    EXPECT_EQ(view.SpriteNode()->sortingOrder, BlockScript::DEFAULT_ORDER);
}

TEST_F(BlockScriptTest, ConversionPulsesThenShowsTheNewKind) {
    GridScript& d = Board(kinds.Picture({"..", "XB"}));
    BlockScript& garbage = View(d, 0, 0);
    BlockScript& normal = View(d, 1, 0);
    bool done = false;
    garbage.GetBlock()->ConvertTo(1, 2, &kinds.normal[2], [&] { done = true; });
    normal.GetBlock()->ConvertTo(0, 1, &kinds.normal[3], [] {});
    EXPECT_EQ(Playing(normal), "wakeup");  // a normal block wakes up first
    EXPECT_NE(Playing(garbage), "wakeup");
    float darkest = 1.0f;
    // The new kind is due after 1.15 s. The loop stops one tick earlier to show that nothing has
    // changed yet, and the next tick completes the conversion.
    const int pulse = Seconds(1.15f);
    for (int i = 0; i < pulse - 1; ++i) {
        app.Tick();
        darkest = std::min(darkest, garbage.Renderer()->color.r);
    }
    // The pulse goes down to half brightness; the tolerance covers the gap between ticks, which
    // may miss the exact lowest point.
    EXPECT_NEAR(darkest, 0.5f, 0.05f);
    EXPECT_FALSE(done);
    EXPECT_EQ(garbage.node().Name(), "Garbage");
    app.Tick();
    EXPECT_TRUE(done);
    EXPECT_EQ(garbage.node().Name(), "Yellow");
    EXPECT_EQ(Shown(garbage), Frame(2, GarbagePart::Single, "default"));
    EXPECT_EQ(audio.Count("convert"), 2);
    app.Tick();
    EXPECT_FLOAT_EQ(garbage.Renderer()->color.r, 1.0f);
}

// Idle animations on a board of one kind, for four minutes of game time.
TEST_F(BlockScriptTest, IdleAnimationsFollowTheTableOnlyWhenAllowed) {
    // Restarts the visual generator, plays a new board and returns how often each animation began
    // and in what order.
    auto run = [this](std::uint64_t seed) {
        visualRandom.SetSeed(seed);
        GridScript& d = Board(
            kinds.Picture({"......", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "--", "BBBBBB"}));
        std::map<std::string, int> started;
        std::vector<std::string> order;
        // Remembers what each view played in the tick before, so that an animation lasting many
        // ticks is counted once, at its start.
        std::map<const BlockScript*, std::string> last;
        int disallowed = 0;
        for (int tick = 0; tick < Seconds(240.0f); ++tick) {
            app.Tick();
            for (int x = 0; x < 6; ++x) {
                // Preview rows sleep and empty cells show nothing: neither may draw one.
                disallowed += Playing(View(d, x, -1)) != "sleep";
                disallowed += !Playing(View(d, x, 4)).empty();
                for (int y = 0; y < 4; ++y) {
                    const BlockScript& view = View(d, x, y);
                    const std::string now = Playing(view);
                    if (now != last[&view] && now != "default") {
                        ++started[now];
                        order.push_back(now);
                        if (now == "lookright") {  // the pair looks at each other
                            EXPECT_EQ(Playing(View(d, x + 1, y)), "lookleft");
                        }
                    }
                    last[&view] = now;
                }
            }
        }
        EXPECT_EQ(disallowed, 0);
        // The board is removed and a tick is run, so that a second run does not share the app with
        // it.
        Engine::App::Destroy(d.node());
        app.Tick();
        return std::make_pair(started, order);
    };
    // A copy of the match's generator before the run. If its next number equals that of the real
    // one afterwards, the views have drawn nothing from it.
    const Random matchRandom = Random::Global();
    const auto [started, order] = run(5);
    Random untouched = matchRandom;
    EXPECT_EQ(untouched.NextUInt(),
              Random::Global().NextUInt());  // the match's draws are left alone

    const int blinks = started.at("blink");
    const int lookarounds = started.at("lookaround");
    const int flies = started.at("fly");
    EXPECT_GT(blinks + lookarounds + flies, 100);
    // Weights 0.8 : 0.4 : 0.4.
    EXPECT_NEAR(static_cast<double>(blinks) / (lookarounds + flies), 1.0, 0.3);
    EXPECT_NEAR(static_cast<double>(lookarounds) / flies, 1.0, 0.35);
    EXPECT_GT(started.count("lookleft"), 0u);
    // Each look to the right has a partner looking left, so the two counts must be equal.
    EXPECT_EQ(started.at("lookleft"), started.at("lookright"));
    EXPECT_EQ(started.count("look"), 0u);  // a look always becomes a pair here

    EXPECT_EQ(run(5).second, order);  // the same seed gives the same animations
}

}  // namespace
}  // namespace Kel
