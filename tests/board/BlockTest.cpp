/*
 * Checks how a single board cell changes state and whom it tells. A cell gets its kind through
 * SetDefinition, moves through SetMovement or SetFallPosition, and changes through
 * EmptyWithAnimation or ConvertTo, where a subscriber plays the view: it receives a callback, and
 * the change waits until that is called. Several tests hold these callbacks back and then call
 * them late, twice or out of order, to show that only the first one takes effect. The blocks point
 * at the definitions in Kinds, so each test creates Kinds before its blocks and destroys it after
 * them.
 */
#include "board/Block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GarbageBlockDefinition.h"

namespace Kel {
namespace {

// Blue has an id so that ToInt has a number to show. Garbage gets none here, yet ToInt is expected
// to give 99 for it.
struct Kinds {
    Kinds() {
        blue.name = "Blue";
        blue.id = 3;
        garbage.name = "Garbage";
    }
    BlockDefinition blue;
    GarbageBlockDefinition garbage;
};

// Records every event of a block in order.
struct EventLog {
    // The listeners capture this object and are not unsubscribed here, so the log must stay in
    // place for as long as the block raises events.
    explicit EventLog(Block& block) {
        block.OnEmpty.Subscribe([this] { seen.push_back("Empty"); });
        block.OnNewDefinition.Subscribe([this](const BlockDefinition* def) {
            seen.push_back("NewDefinition(" + (def ? def->name : std::string("none")) + ")");
        });
        // The flags are written as 1 or 0, active first: "Activation(1,0)" is a block made active
        // without animation.
        block.OnActivationChanged.Subscribe([this](bool active, bool animate) {
            seen.push_back("Activation(" + std::to_string(active) + "," + std::to_string(animate) +
                           ")");
        });
    }
    std::vector<std::string> seen;
};

TEST(Block, ConstructionTruncatesToItsCellAndStartsEmpty) {
    // 2.7 tells truncation from rounding, which would give 3. The position is snapped to the cell
    // as well and keeps no fraction.
    const Block block(Vec2{2.7f, 3.2f});
    EXPECT_EQ(block.x, 2);
    EXPECT_EQ(block.y, 3);
    EXPECT_EQ(block.position, (Vec2{2, 3}));
    EXPECT_EQ(block.movingSpeed, (Vec2{1, 1}));
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_TRUE(block.CanMove());
}

TEST(Block, SetDefinitionRaisesEmptyThenDefinitionThenActivationOnlyWhenItChanges) {
    Block inactive;
    EventLog inactiveLog(inactive);
    inactive.SetDefinition(nullptr, true);
    // The block was already empty, yet Empty and NewDefinition are still raised. Activation
    // follows only because a default block starts inactive and this call turns it on.
    EXPECT_EQ(inactiveLog.seen,
              (std::vector<std::string>{"Empty", "NewDefinition(none)", "Activation(1,0)"}));
    EXPECT_TRUE(inactive.IsEmpty());
    EXPECT_TRUE(inactive.IsActive());

    // A second log on the same block, so it holds only the events from here on. The block is
    // active by now, and the activation event is left out.
    EventLog againLog(inactive);
    inactive.SetDefinition(nullptr, true);
    EXPECT_EQ(againLog.seen, (std::vector<std::string>{"Empty", "NewDefinition(none)"}));

    // Deactivate always tells, even an inactive block.
    Block preview;
    EventLog previewLog(preview);
    preview.Deactivate();
    preview.Deactivate();
    EXPECT_EQ(previewLog.seen, (std::vector<std::string>{"Activation(0,0)", "Activation(0,0)"}));
}

TEST(Block, DerivedFlagsFollowKindActivityMovementAndRest) {
    Kinds kinds;
    struct Case {
        const char* name;
        const BlockDefinition* def;
        bool active;
        MovementType movement;
        int frameCount;
        float liftAboveRow;  // position.y - y
        bool canCombo, canMove, destructable;
    };
    // Pairs of rows mark the limits. A frame count of 2 allows a combo and 1 does not, though the
    // block can already be destroyed. A falling block can move at 1.5 rows above its cell but not
    // at exactly 1. An empty cell can move even while inactive; a coloured preview block cannot.
    const Case cases[] = {
        {"empty at rest", nullptr, true, MovementType::None, 5, 0, false, true, false},
        {"inactive empty", nullptr, false, MovementType::None, 5, 0, false, true, false},
        {"rested block", &kinds.blue, true, MovementType::None, 2, 0, true, true, true},
        {"just stopped", &kinds.blue, true, MovementType::None, 1, 0, false, true, true},
        {"preview block", &kinds.blue, false, MovementType::None, 5, 0, false, false, false},
        {"sliding", &kinds.blue, true, MovementType::Horizontal, 5, 0, false, false, false},
        {"waiting", &kinds.blue, true, MovementType::Wait, 5, 0, false, false, false},
        {"falling high", &kinds.blue, true, MovementType::Fall, 5, 1.5f, false, true, false},
        {"falling low", &kinds.blue, true, MovementType::Fall, 5, 1.0f, false, false, false},
        {"garbage", &kinds.garbage, true, MovementType::None, 5, 0, false, false, false},
    };
    for (const Case& c : cases) {
        Block block(0, 4);
        block.SetDefinition(c.def, c.active);
        // The block sits in row 4, so a lift of 1.5 puts its position at 5.5 while y stays 4.
        block.position.y += c.liftAboveRow;
        block.SetMovement(c.movement);
        // Set after SetMovement, which restarts the count whenever the movement changes.
        // UpdateState then comes last, so the flags are read for the finished state.
        block.FrameCount = c.frameCount;
        block.UpdateState();
        EXPECT_EQ(block.CanCombo(), c.canCombo) << c.name;
        EXPECT_EQ(block.CanMove(), c.canMove) << c.name;
        EXPECT_EQ(block.IsDestructable(), c.destructable) << c.name;
    }
}

TEST(Block, FrameCountRestartsOnlyWhenTheMovementChanges) {
    Block block;
    block.SetMovement(MovementType::Fall);
    block.FrameCount = 9;
    // The same movement again: the count goes on, so code may repeat the call on each update
    // without holding back the rest that a combo needs.
    block.SetMovement(MovementType::Fall);
    EXPECT_EQ(block.FrameCount, 9);
    block.SetMovement(MovementType::None);
    EXPECT_EQ(block.FrameCount, 0);
    EXPECT_EQ(block.PreviousMovement, MovementType::Fall);
}

TEST(Block, ToIntHidesInactiveAndRemovedKindsAndMarksGarbage) {
    Kinds kinds;
    Block preview, active, removed, garbage;
    preview.SetDefinition(&kinds.blue, false);
    active.SetDefinition(&kinds.blue, true);
    removed.SetDefinition(&kinds.blue, true);
    // This listener never calls its callback, so the removal stays pending with the kind still
    // set. The 0 expected below therefore comes from the removal, not from an empty cell.
    removed.OnEmptyWithAnimation.Subscribe([](int, int, const Block::Callback&) {});
    removed.EmptyWithAnimation(0, 3);
    garbage.SetDefinition(&kinds.garbage, true);
    EXPECT_EQ(preview.ToInt(), 0);
    EXPECT_EQ(active.ToInt(), 3);
    EXPECT_EQ(removed.ToInt(), 0);
    EXPECT_EQ(garbage.ToInt(), 99);
    EXPECT_EQ(Block().ToInt(), 0);
}

TEST(Block, RemovalWaitsForTheFirstCallbackAndIgnoresTheRest) {
    Kinds kinds;
    Block block;
    block.SetDefinition(&kinds.blue, true);
    std::vector<Block::Callback> pending;
    block.OnEmptyWithAnimation.Subscribe(
        [&](int, int, Block::Callback done) { pending.push_back(std::move(done)); });
    block.EmptyWithAnimation(0, 6);
    block.EmptyWithAnimation(1, 6);  // a merged combo's corner is asked twice
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_TRUE(block.IsBeingRemoved());
    EXPECT_FALSE(block.CanMove());
    EXPECT_FALSE(block.IsEmpty());

    int emptied = 0;
    block.OnEmpty.Subscribe([&] { ++emptied; });
    // The second request's view finishes first and empties the block; the order of the requests
    // does not matter.
    pending[1]();
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.IsBeingRemoved());
    // A late or repeated callback must not wipe the kind the cell got since.
    block.SetDefinition(&kinds.blue, true);
    pending[0]();
    pending[1]();
    // SetDefinition raises OnEmpty too, which accounts for the second count. The two stale
    // callbacks add nothing.
    EXPECT_EQ(emptied, 2);  // the callback and SetDefinition
    EXPECT_EQ(block.Definition(), &kinds.blue);
}

TEST(Block, ARemovalCallsItsRequesterOnceAndNeverAfterTheBlockWasEmptiedOtherwise) {
    Kinds kinds;
    Block block;
    block.SetDefinition(&kinds.blue, true);
    std::vector<Block::Callback> views;
    block.OnEmptyWithAnimation.Subscribe(
        [&](int, int, Block::Callback done) { views.push_back(std::move(done)); });
    int first = 0, second = 0;
    // A second request of the same removal without a callback keeps the first one's.
    block.EmptyWithAnimation(0, 2, [&] { ++first; });
    block.EmptyWithAnimation(1, 2);
    // This callback came with the second request, which had no requester, but it still reports to
    // the one given by the first request. The older callback then finds the removal done and does
    // nothing.
    views[1]();
    views[0]();
    EXPECT_EQ(first, 1);

    // Emptied otherwise while its view animates: the requester is never called, not even by the
    // views of a later removal that brings no callback of its own.
    block.SetDefinition(&kinds.blue, true);
    block.EmptyWithAnimation(0, 1, [&] { ++second; });
    // Setting a kind ends the pending removal and drops its requester, although the view still
    // holds views[2].
    block.SetDefinition(&kinds.blue, true);
    block.EmptyWithAnimation(0, 1);
    // Stale callback first, then the current one: neither may reach the requester of the dropped
    // removal.
    views[2]();
    views[3]();
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(block.IsEmpty());
}

TEST(Block, ConvertToHangsByIndexAndPieceWidth) {
    Kinds kinds;
    struct Case {
        const BlockDefinition* from;
        int n, count;
        float hang;
    };
    // The values fit 0.8 less 0.05 for each step of the index, plus 0.4 for the garbage pieces
    // three or four cells wide. Index 2 of 4 gives 0.8 - 0.1 + 0.4 = 1.1. For an empty or coloured
    // cell the width adds nothing: index 1 of 3 gives 0.75.
    const Case cases[] = {
        {&kinds.garbage, 0, 3, 1.2f}, {&kinds.garbage, 2, 4, 1.1f}, {&kinds.garbage, 0, 1, 0.8f},
        {nullptr, 1, 3, 0.75f},       {&kinds.blue, 0, 3, 0.8f},
    };
    for (const Case& c : cases) {
        Block block;
        block.SetDefinition(c.from, true);
        int done = 0;
        EXPECT_FLOAT_EQ(block.ConvertTo(c.n, c.count, &kinds.blue, [&] { ++done; }), c.hang);
        // No view: the conversion finishes at once.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(block.Definition(), &kinds.blue);
        // The returned hang time is also left in FallMomentum, so caller and block work with the
        // same number.
        EXPECT_FLOAT_EQ(block.FallMomentum, c.hang);
        EXPECT_TRUE(block.Chainable);
        EXPECT_FALSE(block.IsConverting());
    }
}

TEST(Block, ConversionWithAViewWaitsForItsCallback) {
    Kinds kinds;
    Block block;
    block.SetDefinition(&kinds.garbage, true);
    Block::Callback finish;
    const BlockDefinition* target = nullptr;
    block.OnConversionAnimation.Subscribe(
        [&](int, int, const BlockDefinition* def, Block::Callback done) {
            target = def;
            // Keeping the callback instead of calling it holds the conversion open; until then the
            // block is still garbage, and only the view knows the target kind.
            finish = std::move(done);
        });
    int done = 0;
    block.ConvertTo(0, 2, &kinds.blue, [&] { ++done; });
    EXPECT_TRUE(block.IsConverting());
    EXPECT_TRUE(block.IsGarbage());
    EXPECT_EQ(target, &kinds.blue);
    finish();
    // A repeated call must neither convert again nor report to the requester twice.
    finish();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(block.Definition(), &kinds.blue);
}

TEST(Block, LinkingARightNeighbourTellsItThenTheWholePiece) {
    Kinds kinds;
    Block a(0, 0), b(1, 0), c(2, 0);
    for (Block* cell : {&a, &b, &c}) {
        cell->SetDefinition(&kinds.garbage, true);
    }
    // Linked before anyone subscribes, so the list below shows only what the second link raises.
    a.SetRight(&b);
    std::vector<const Block*> told;
    for (Block* cell : {&a, &b, &c}) {
        cell->OnNewNeighbor.Subscribe([&told, cell] { told.push_back(cell); });
    }
    b.SetRight(&c);
    // The new neighbour c hears first, then the piece from its leftmost cell on, so c is told
    // twice. Listeners must cope with repeated calls.
    EXPECT_EQ(told, (std::vector<const Block*>{&c, &a, &b, &c}));
    EXPECT_EQ(c.Leftest(), &a);
    EXPECT_EQ(a.Rightest(), &c);
    // SetRight sets both sides of the link: the neighbour's Left is filled in without a call of
    // its own.
    EXPECT_EQ(c.Left, &b);

    // Emptying a cell drops its own links.
    b.Empty();
    EXPECT_EQ(b.Right(), nullptr);
    EXPECT_EQ(b.Left, nullptr);
}

TEST(Block, SetFallPositionLiftsTheBlockAndLetsItFall) {
    Kinds kinds;
    Block block(2, 3);
    block.SetDefinition(&kinds.garbage, true);
    block.FallMomentum = 0.5f;
    block.SetFallPosition(7);
    EXPECT_EQ(block.Movement(), MovementType::Fall);
    // The argument is a number of rows to lift, not a target row: 3 + 7 = 10. The cell's y stays
    // at 3, and leftover momentum is cleared so that the fall starts from rest.
    EXPECT_FLOAT_EQ(block.position.y, 10);
    EXPECT_EQ(block.y, 3);
    EXPECT_FLOAT_EQ(block.FallMomentum, 0);
    EXPECT_TRUE(block.InterruptableFall());
}

TEST(Block, TextNamesKindCellPositionActivityMovementAndRemoval) {
    Kinds kinds;
    Block block(1, 2);
    block.SetDefinition(&kinds.blue, true);
    EXPECT_EQ(block.ToString(),
              "[Blue X=1, Y=2 P=(1, 2), IsActive=True, Movement=None, Removed=False]");
    block.SetDefinition(&kinds.garbage, false);
    // Garbage and empty cells print a fixed word in capitals in place of the definition's name,
    // which is "Garbage" here.
    EXPECT_EQ(block.ToString().substr(0, 9), "[GARBAGE ");
    EXPECT_EQ(Block().ToString().substr(0, 7), "[EMPTY ");
}

}  // namespace
}  // namespace Kel
