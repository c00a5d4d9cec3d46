// The events of a match's boards as output lines: what each grid driver reports (readiness, start,
// pause, combos, score, moves, levels, power, garbage, game over), what its board reports (rises,
// landings, finished removals and garbage conversions), each with its player's index, and the
// garbage the match controller sends, with its sender's, each target of a level's objective
// reached and the level won or lost.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "app/verbs/JsonLine.h"
#include "board/Grid.h"

namespace Kel {

class GridScript;
class KelGameScript;

class BoardEvents {
public:
    using Sink = std::function<void(std::string_view event, int player, const JsonLine& fields)>;

    explicit BoardEvents(Sink sink) : sink_(std::move(sink)) {}
    BoardEvents(const BoardEvents&) = delete;
    BoardEvents& operator=(const BoardEvents&) = delete;

    // Every board of a match that has just been built. Must outlive the match.
    void Subscribe(KelGameScript& match);

    // The fields of a board's snapshot: the playing field, and the preview rows under it when the
    // board has some, both in the board's text form; then the cells whose colour is hidden, when
    // there are some.
    static JsonLine Snapshot(const GridScript& board, const Grid& grid);

private:
    void SubscribeDriver(GridScript& board, int player);
    void SubscribeGrid(GridScript& board, Grid& grid, int player);

    Sink sink_;
};

}  // namespace Kel
