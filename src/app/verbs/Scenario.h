// A scripted headless run read from a scenario file: the match (or the level it plays), how
// many ticks to run from the first running tick, what to do at given ticks (swaps and pushes
// straight on a board, actions pressed through the input path, pointer drags through the pointer
// path) and when to print the boards' pictures.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/verbs/GameData.h"
#include "app/verbs/MatchSetup.h"
#include "engine/OutsideFile.h"

namespace Kel {

struct ScenarioAction {
    enum class Kind { Swap, Hold, Press, ForceFall, Drag };

    // A drag's pointer travels a cell in this many ticks unless the file says otherwise: slow
    // enough for each swap's slide to end before the next cell is reached.
    static constexpr int DRAG_FRAMES_PER_CELL = 8;

    int frame = 0;
    int player = 0;
    Kind kind = Kind::Swap;
    // Swap, ForceFall and Drag: the block at (x, y), row 0 at the bottom. Swap: moved by
    // direction -1 (left) or +1 (right). Drag: carried by direction cells (negative: left).
    int x = 0;
    int y = 0;
    int direction = 0;
    // Hold and Press: the name of one of the player's input actions.
    std::string action;
    // Hold: for how many ticks. Drag: how many ticks the pointer travels.
    int frames = 1;
};

struct Scenario {
    // Scenarios are hand-written UTF-8 JSON, far smaller than this.
    static constexpr Engine::FileKind KIND{"scenario", 1024u * 1024u, true};
    // An hour of play: a longer run is a mistake in the file.
    static constexpr int MAX_FRAMES = 60 * 60 * 60;

    MatchSetup setup;
    int frames = 0;
    // In frame order; actions of one frame in file order.
    std::vector<ScenarioAction> actions;
    // Sorted, without repeats.
    std::vector<int> snapshots;

    // Reads and checks a whole file; throws InputError (key empty when the text is not JSON).
    // A "levelFile" is found from `folder` unless its path is absolute.
    static Scenario Parse(std::string_view text, const GameData& data,
                          const std::filesystem::path& folder = {});
    static Scenario Load(const std::filesystem::path& file, const GameData& data);
};

}  // namespace Kel
