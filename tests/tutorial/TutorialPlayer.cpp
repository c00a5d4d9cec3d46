// The tutorial's player: it reads what the step asks and plays it with the keyboard.
#include <string>
#include <utility>
#include <vector>

#include "board/Grid.h"
#include "engine/Time.h"
#include "match/GridScript.h"
#include "players/PlayerScript.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialSteps.h"

namespace Kel {

namespace {

using Engine::Key;

// The longest a step may take the player: breaking garbage may take a while on a board of three
// columns, where a combo next to it needs the right lines.
constexpr int MAX_STEP_TICKS = 60 * 300;
// How long the player lets the board settle after a swap.
constexpr int SETTLE_TICKS = 45;
// How long the player waits with a full gauge before using it.
constexpr int POWER_WAIT_TICKS = 60 * 4;

// Blocks fall into the empty cells below them; garbage holds where it is.
void Settle(GridSnapshot& board) {
    for (int x = 0; x < board.width; ++x) {
        int floor = 0;
        for (int y = 0; y < board.height; ++y) {
            const std::int8_t code = board.At(x, y);
            if (code == GridSnapshot::GARBAGE) {
                floor = y + 1;
            } else if (GridSnapshot::IsBlock(code)) {
                board.At(x, y) = GridSnapshot::EMPTY;
                board.At(x, floor++) = code;
            }
        }
    }
}

// The cells of the runs of three or more on the board.
std::vector<Vec2> Runs(const GridSnapshot& board) {
    std::vector<Vec2> cells;
    const auto scan = [&](int dx, int dy) {
        for (int x = 0; x < board.width; ++x) {
            for (int y = 0; y < board.height; ++y) {
                const std::int8_t code = board.At(x, y);
                if (!GridSnapshot::IsBlock(code) || board.Get(x - dx, y - dy) == code) {
                    continue;
                }
                int length = 1;
                while (board.Get(x + dx * length, y + dy * length) == code) {
                    ++length;
                }
                for (int i = 0; length >= 3 && i < length; ++i) {
                    cells.push_back(
                        {static_cast<float>(x + dx * i), static_cast<float>(y + dy * i)});
                }
            }
        }
    };
    scan(1, 0);
    scan(0, 1);
    return cells;
}

bool NextToGarbage(const GridSnapshot& board, const std::vector<Vec2>& cells) {
    for (const Vec2 c : cells) {
        const int x = static_cast<int>(c.x);
        const int y = static_cast<int>(c.y);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (board.Get(x + dx, y + dy) == GridSnapshot::GARBAGE) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<Vec2> TutorialTest::ComboSwap(const GridSnapshot& board) {
    std::optional<Vec2> any;
    for (int y = 0; y < board.height; ++y) {
        for (int x = 0; x + 1 < board.width; ++x) {
            const std::int8_t left = board.At(x, y);
            const std::int8_t right = board.At(x + 1, y);
            const bool movable = (GridSnapshot::IsBlock(left) || GridSnapshot::IsBlock(right)) &&
                                 left != GridSnapshot::GARBAGE && right != GridSnapshot::GARBAGE &&
                                 left != right;
            if (!movable) {
                continue;
            }
            GridSnapshot swapped = board;
            std::swap(swapped.At(x, y), swapped.At(x + 1, y));
            Settle(swapped);
            const std::vector<Vec2> runs = Runs(swapped);
            if (runs.empty()) {
                continue;
            }
            const Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
            if (NextToGarbage(swapped, runs)) {
                return cell;
            }
            any = any.value_or(cell);
        }
    }
    return any;
}

void TutorialTest::SwapAt(Vec2 cell) {
    // The first key may only wake the keyboard cursor.
    for (int i = 0; i < 24; ++i) {
        const Vec2 at = Player().padCursorLoc;
        if (at.x < cell.x) {
            Tap(Key::RightArrow);
        } else if (at.x > cell.x) {
            Tap(Key::LeftArrow);
        } else if (at.y < cell.y) {
            Tap(Key::UpArrow);
        } else if (at.y > cell.y) {
            Tap(Key::DownArrow);
        } else {
            break;
        }
    }
    Tap(Key::Space);
}

bool TutorialTest::PlayStep() {
    TutorialStep* step = Step();
    if (step == nullptr) {
        return false;
    }
    const int index = Director()->CurrentStepIndex();
    const std::string kind = step->KindName();
    const auto movedOn = [index] {
        return Director() == nullptr || Director()->IsEnded() ||
               Director()->CurrentStepIndex() != index;
    };
    const std::int64_t start = Engine::Time::Current().frameCount;
    const auto late = [start] {
        return Engine::Time::Current().frameCount - start > MAX_STEP_TICKS;
    };
    const bool tap = kind == "TutoWelcomeStep" || kind == "TutoScroll" || kind == "TutoGarbage" ||
                     kind == "TutoEnd";
    const bool combos =
        kind == "TutoFirstCombo" || kind == "TutoComboGravity" || kind == "TutoGarbageDestruction";
    bool powerChecked = false;
    while (!movedOn() && !late()) {
        const bool free = !Player().IsLocked() && !Board().IsPaused() && !Director()->StepIsOver();
        // The lesson has begun: the counter shows, or the garbage has been pointed at.
        const bool begun = kind == "TutoGarbageDestruction"
                               ? static_cast<TutoGarbageDestruction*>(step)->isReady
                               : !Director()->UI().ObjectiveText().text.empty();
        if (tap && step->elapsedTime > TutorialStep::TAP_DELAY) {
            Tap(Key::Space);
        } else if (kind == "TutoMoveBlock" && static_cast<TutoMoveBlock*>(step)->countMove) {
            Tap(Key::Space);
        } else if (combos && free && begun) {
            if (const std::optional<Vec2> swap = ComboSwap(Board().TheGrid()->ToIntArray())) {
                SwapAt(*swap);
                // The combo's blocks vanish and those above fall before the next look.
                app->RunTicks(SETTLE_TICKS);
            } else {
                // Nothing to make yet: new lines, faster.
                Hold(Key::LeftControl, true);
                app->RunTicks(20);
                Hold(Key::LeftControl, false);
            }
        } else if (kind == "TutoScrollSpeed") {
            Hold(Key::LeftControl, true);
            app->RunTicks(1);
        } else if (kind == "TutoPower" && Board().PowerCharge() >= 1 && free) {
            if (!powerChecked) {
                // A full gauge left alone keeps the step going.
                app->RunTicks(POWER_WAIT_TICKS);
                EXPECT_FALSE(step->IsOver()) << "the power step ended without the power's use";
                powerChecked = true;
            }
            Tap(Key::LeftAlt);
        } else {
            app->RunTicks(1);
        }
    }
    Hold(Key::LeftControl, false);
    return movedOn();
}

}  // namespace Kel
