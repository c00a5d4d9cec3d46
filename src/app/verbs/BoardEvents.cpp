// Turning board events into output lines.
#include "app/verbs/BoardEvents.h"

#include <span>
#include <string>
#include <vector>

#include "app/verbs/MatchSetupJson.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"

namespace Kel {

namespace {

// A kind as board snapshots write it: its id, garbage 99, none 0.
int KindCode(const BlockDefinition* kind) {
    if (kind == nullptr) {
        return GridSnapshot::EMPTY;
    }
    // Garbage is tested before the id is used, so every garbage kind gets the one shared code
    // whatever its own id.
    return kind->isGarbage() ? GridSnapshot::GARBAGE : kind->id;
}

std::string CellText(GridCell cell) {
    return "[" + std::to_string(cell.x) + "," + std::to_string(cell.y) + "]";
}

// Joins what write returns into a JSON array without quoting it, so write must return valid JSON.
// A length above 1 means an item already follows the bracket and a comma is due: items 1 and 3
// give [1,3], and an empty range gives [].
template <class Range, class Write>
std::string List(const Range& items, Write write) {
    std::string list = "[";
    for (const auto& item : items) {
        list += (list.size() > 1 ? "," : "") + write(item);
    }
    return list + "]";
}

std::string Cells(std::span<const GridCell> cells) {
    return List(cells, CellText);
}

}  // namespace

void BoardEvents::Subscribe(KelGameScript& match) {
    // The index taken here goes into every line about that board, since the board's own events do
    // not carry it.
    for (int i = 0; i < static_cast<int>(match.Players().size()); ++i) {
        SubscribeDriver(match.Board(i), i);
    }
    match.OnGarbageSent.Subscribe([this](const KelGameScript::GarbageSent& g) {
        // The line belongs to the sender; the player who is hit appears only as the target field.
        sink_("garbageSent", g.sender,
              JsonLine().Int("target", g.target).Int("width", g.width).Bool("isChain", g.isChain));
    });
    match.OnPowerUse.Subscribe([this](const KelGameScript::PowerUse& use) {
        sink_("powerUsed", use.player,
              JsonLine()
                  .Text("power", MatchSetupJson::NameOf(use.power))
                  .Raw("targets", List(use.targets, [](int t) { return std::to_string(t); })));
    });
    match.OnPowerEnd.Subscribe([this](const KelGameScript::PowerEnd& end) {
        JsonLine fields;
        fields.Text("power", MatchSetupJson::NameOf(end.power));
        // A negative target means the power had none, and the field is then left out rather than
        // written as a negative number.
        if (end.target >= 0) {
            fields.Int("target", end.target);
        }
        sink_("powerEnded", end.player, fields);
    });
    match.OnObjectiveReached.Subscribe(
        [this](int player, ObjectiveStatType type, const ObjectiveStats& target) {
            sink_("objective", player,
                  JsonLine()
                      .Text("target", ObjectiveStatTypeName(type))
                      .Number("goal", target.Value(type)));
        });
    match.OnLevelEnded.Subscribe([this](bool won, LevelEndReason reason) {
        // The end of a level belongs to no single player, hence the index -1.
        sink_(won ? "levelWon" : "levelLost", -1,
              JsonLine().Text("reason", LevelEndReasonName(reason)));
    });
}

void BoardEvents::SubscribeDriver(GridScript& board, int i) {
    // A driver builds its board when it starts, and nothing on the board moves before the
    // driver is ready.
    board.OnGridReady.Subscribe([this, i](GridScript& b) {
        // Sent before the grid's handlers are attached, so a board's ready line comes ahead of its
        // rises and landings. If there is no grid the line is still written, but none of the
        // grid's events follow.
        sink_("ready", i, {});
        if (Grid* grid = b.TheGrid()) {
            SubscribeGrid(b, *grid, i);
        }
    });
    board.OnGridStarted.Subscribe([this, i](GridScript&) { sink_("started", i, {}); });
    board.OnPause.Subscribe(
        [this, i](GridScript&, bool paused) { sink_(paused ? "pause" : "resume", i, {}); });
    board.OnCombo.Subscribe([this, i](GridScript& b, const ComboData& c) {
        // The score is read from the board at the moment the combo is reported; the other fields
        // come with the event.
        sink_("combo", i,
              JsonLine()
                  .Int("blockCount", c.blockCount)
                  .Int("multiplier", c.multiplier)
                  .Bool("isChain", c.isChain)
                  .Int("score", b.Score())
                  .Int("batchIndex", c.batchIndex)
                  .Int("batchSize", c.batchSize)
                  .Raw("cells", Cells(c.cells)));
    });
    board.OnScoreChanged.Subscribe([this, i](GridScript&, std::int64_t score) {
        sink_("score", i, JsonLine().Int("score", score));
    });
    board.OnMove.Subscribe([this, i](GridScript&, Vec2, int moves) {
        sink_("move", i, JsonLine().Int("moves", moves));
    });
    board.OnMultiplierChange.Subscribe([this, i](GridScript&, int multiplier) {
        sink_("multiplier", i, JsonLine().Int("multiplier", multiplier));
    });
    board.OnLevelChanged.Subscribe(
        [this, i](GridScript&, int level) { sink_("level", i, JsonLine().Int("level", level)); });
    board.OnPowerChargeChanged.Subscribe([this, i](GridScript&, PowerType, float charge, int) {
        sink_("power", i, JsonLine().Number("charge", charge));
    });
    board.OnGarbageStored.Subscribe([this, i](const GarbageStored& g) {
        sink_("garbageStored", i,
              JsonLine().Int("width", g.width).Bool("isFromChain", g.isFromChain));
    });
    // The same fields as for stored garbage, so only the event's name tells the two steps apart.
    board.OnGarbageAdded.Subscribe([this, i](const GarbageStored& g) {
        sink_("garbageAdded", i,
              JsonLine().Int("width", g.width).Bool("isFromChain", g.isFromChain));
    });
    board.OnGameOver.Subscribe([this, i](GridScript&) { sink_("gameOver", i, {}); });
}

// Called from the ready handler, as the grid does not exist before then. The handlers keep a
// reference to the board, which must live as long as its grid reports events.
void BoardEvents::SubscribeGrid(GridScript& board, Grid& grid, int i) {
    // The event brings no data of its own, so the speed level is read from the board when the line
    // rises.
    grid.OnLineUp.Subscribe(
        [this, i, &board] { sink_("rise", i, JsonLine().Int("level", board.SpeedLevel())); });
    grid.OnFallEnd.Subscribe([this, i](Block& block, bool isBottom) {
        // A garbage piece lands as one, in its head's row: the head reports it for every cell
        // (the cells to its right reach that row later in the same update).
        std::vector<GridCell> cells;
        // Follows the piece to the right from its head and gives each cell the head's row. A head
        // at 1,4 of a piece three wide gives [[1,4],[2,4],[3,4]], even while the other two still
        // hold their old row; a block with no right neighbour in its piece gives one cell.
        for (const Block* cell = &block; cell != nullptr; cell = cell->Right()) {
            cells.push_back({cell->x, block.y});
        }
        sink_("landed", i,
              JsonLine()
                  .Raw("cells", Cells(cells))
                  .Int("kind", KindCode(block.Definition()))
                  .Bool("isBottom", isBottom));
    });
    grid.OnComboRemoved.Subscribe([this, i](std::span<const GridCell> cells) {
        sink_("removed", i, JsonLine().Raw("cells", Cells(cells)));
    });
    grid.OnGarbageConverted.Subscribe([this, i](std::span<const Grid::ConvertedCell> cells) {
        // Both lists are made from the same span in the same order, so the kind at a position
        // belongs to the cell at that position.
        sink_("converted", i,
              JsonLine()
                  .Raw("cells",
                       List(cells, [](const Grid::ConvertedCell& c) { return CellText(c.cell); }))
                  .Raw("kinds", List(cells, [](const Grid::ConvertedCell& c) {
                           return std::to_string(KindCode(c.kind));
                       })));
    });
}

JsonLine BoardEvents::Snapshot(const GridScript& board, const Grid& grid) {
    JsonLine fields;
    fields.Text("grid", Grid::ToString(grid.ToIntArray(), false));
    if (grid.previewLines > 0) {
        // The preview rows are inactive, which the field's snapshot writes as empty: here every
        // cell shows its kind. Row 0 of this picture is the lowest preview row.
        GridSnapshot preview(grid.width, grid.previewLines);
        // Preview rows have negative y on the grid, and adding previewLines shifts them to start
        // at 0: with two preview rows, y -2 becomes row 0 and y -1 becomes row 1. A place without
        // a block is written as NO_CELL, which is kept apart from a block that has no kind.
        for (int y = -grid.previewLines; y < 0; ++y) {
            for (int x = 0; x < grid.width; ++x) {
                const Block* block = grid.Get(x, y);
                preview.Set(
                    x, y + grid.previewLines,
                    static_cast<std::int8_t>(block != nullptr ? KindCode(block->Definition())
                                                              : GridSnapshot::NO_CELL));
            }
        }
        fields.Text("preview", Grid::ToString(preview, false));
    }
    std::vector<GridCell> hidden;
    // Starts below the field so that hidden preview cells are found too. They keep the grid's
    // coordinates, unlike the preview picture: with two preview rows, a hidden cell in the
    // picture's row 0 is listed with y -2.
    for (int y = -grid.previewLines; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            // A place without a view is skipped, so only cells that have one can be listed as
            // hidden.
            if (const BlockView* view = board.Get(x, y); view != nullptr && view->IsHidden()) {
                hidden.push_back({x, y});
            }
        }
    }
    if (!hidden.empty()) {
        fields.Raw("hidden", Cells(hidden));
    }
    return fields;
}

}  // namespace Kel
