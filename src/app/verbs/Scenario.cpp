// Reading scenario files. Every key but "frames" is optional; anything the runner could not do
// exactly as written (an unknown name, a cell off the board, a tick after the last) is refused.
#include "app/verbs/Scenario.h"

#include <algorithm>
#include <cstdlib>

#include "app/verbs/JsonFields.h"
#include "app/verbs/LevelChoice.h"
#include "app/verbs/MatchSetupJson.h"
#include "app/verbs/ScenarioDrag.h"

namespace Kel {

namespace {

using Json = nlohmann::json;

// Turns a scenario's JSON into a checked Scenario. Load reads the file and hands its text and
// folder to Parse, which settles the match setup and any level first, then the frame count, then
// the actions and snapshots. That order matters, because an action is checked against the players,
// their boards and the last frame. Drags are checked against each other while the actions are
// still in file order, and only then is the list sorted by frame. A refusal throws an InputError
// that names the key where there is one.
constexpr std::array<std::string_view, 5> SCENARIO_KEYS = {"level", "levelFile", "frames",
                                                           "actions", "snapshots"};
// The match keys a level replaces with its own.
constexpr std::array<std::string_view, 3> LEVEL_OWN_KEYS = {"mode", "players", "timeAttackLimit"};
// "frames" here is how long a single action lasts, apart from the scenario's own "frames", which
// is the length of the run.
constexpr std::array<std::string_view, 8> ACTION_KEYS = {"frame", "player",    "swap", "hold",
                                                         "press", "forceFall", "drag", "frames"};
// Exactly one of these says what an action does.
constexpr std::array<std::string_view, 5> ACTION_KINDS = {"swap", "hold", "press", "forceFall",
                                                          "drag"};
// The names of the player's input actions, as PlayerActions creates them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> INPUT_ACTIONS = {{
    {"Left", "Move Left"},
    {"Right", "Move Right"},
    {"Up", "Move Up"},
    {"Down", "Move Down"},
    {"Action", "Action"},
    {"Pause", "Pause"},
    {"Speed", "Speed"},
    {"Power", "Power"},
    {"Restart", "Restart"},
}};

// The cell [x, y, ...] of a swap, push or drag, on the player's board.
const Json& ReadCell(const JsonFields& fields, std::string_view key, std::size_t size,
                     const PlayerSetup& player, ScenarioAction& action) {
    // The list must have exactly `size` elements, as the same number is passed for minimum and
    // maximum. On a board 6 wide x may be 0 to 5. The list is returned so that swaps and drags can
    // read their third element from it.
    const std::string path = fields.PathOf(key);
    const Json& list = JsonFields::ArrayOf(fields.At(key), path, size, size);
    const GridSettings& board = player.board;
    action.x = static_cast<int>(
        JsonFields::IntOf(list[0], JsonFields::Element(path, 0), 0, board.width - 1));
    action.y = static_cast<int>(
        JsonFields::IntOf(list[1], JsonFields::Element(path, 1), 0, board.height - 1));
    return list;
}

void ReadSwap(const JsonFields& fields, const PlayerSetup& player, ScenarioAction& action) {
    const std::string path = fields.PathOf("swap");
    const Json& swap = ReadCell(fields, "swap", 3, player, action);
    action.kind = ScenarioAction::Kind::Swap;
    // The range -1 to 1 still lets 0 through, and 0 would swap a cell with itself, so it is
    // refused separately below.
    action.direction =
        static_cast<int>(JsonFields::IntOf(swap[2], JsonFields::Element(path, 2), -1, 1));
    if (action.direction == 0) {
        throw InputError{JsonFields::Element(path, 2), "expected -1 (left) or 1 (right)"};
    }
    // The cell itself is on the board by now, but its neighbour may not be: on 6 columns, x = 5
    // with direction 1 gives column 6 and is refused, while direction -1 gives column 4 and
    // passes.
    const int other = action.x + action.direction;
    if (other < 0 || other >= player.board.width) {
        throw InputError{
            path, "the cell it swaps with, column " + std::to_string(other) + ", is off the board"};
    }
}

void ReadDrag(const JsonFields& fields, const PlayerSetup& player, ScenarioAction& action) {
    const std::string path = fields.PathOf("drag");
    if (player.isAI) {
        throw InputError{path, "a computer player reads no pointer; use swap"};
    }
    const Json& drag = ReadCell(fields, "drag", 3, player, action);
    action.kind = ScenarioAction::Kind::Drag;
    const int width = player.board.width;
    // This range only bounds the distance, -5 to 5 on 6 columns. Whether the block lands on the
    // board depends on x too: from x = 3 a distance of 4 is in range but ends at column 7, which
    // the target check refuses.
    action.direction = static_cast<int>(
        JsonFields::IntOf(drag[2], JsonFields::Element(path, 2), -(width - 1), width - 1));
    if (action.direction == 0) {
        throw InputError{JsonFields::Element(path, 2),
                         "expected the cells to carry the block, negative to the left"};
    }
    const int target = action.x + action.direction;
    if (target < 0 || target >= width) {
        throw InputError{path, "the cell it is carried to, column " + std::to_string(target) +
                                   ", is off the board"};
    }
    // The default grows with the distance, whichever way it goes: -3 gives three times the frames
    // of one cell. It must be set before the optional "frames" key is read, which then replaces
    // it.
    action.frames = ScenarioAction::DRAG_FRAMES_PER_CELL * std::abs(action.direction);
    fields.Int("frames", action.frames, 1, Scenario::MAX_FRAMES);
}

void ReadInput(const JsonFields& fields, std::string_view key, const PlayerSetup& player,
               ScenarioAction& action) {
    const std::string path = fields.PathOf(key);
    if (player.isAI) {
        throw InputError{path, "a computer player reads no input; use swap"};
    }
    // Only the short names in the first column match. "Left" is accepted and stored as "Move
    // Left", while "Move Left" written in the file is refused.
    const std::string name = JsonFields::TextOf(fields.At(key), path);
    const auto found = std::ranges::find(INPUT_ACTIONS, name,
                                         &std::pair<std::string_view, std::string_view>::first);
    if (found == INPUT_ACTIONS.end()) {
        throw InputError{path, "unknown action \"" + name +
                                   "\" (expected Left, Right, Up, Down, Action, Pause, Speed, "
                                   "Power or Restart)"};
    }
    action.action = std::string(found->second);
}

ScenarioAction ReadAction(const Json& value, const std::string& path, const Scenario& scenario) {
    const JsonFields fields(value, path, ACTION_KEYS);
    ScenarioAction action;
    // If "frame" is there, the missing one must be "player"; otherwise "frame" is reported, also
    // when both are absent.
    if (!fields.Has("frame") || !fields.Has("player")) {
        throw InputError{fields.PathOf(fields.Has("frame") ? "player" : "frame"), "missing"};
    }
    // Frames count from 0, so a run of 600 frames takes actions at 0 to 599.
    fields.Int("frame", action.frame, 0, scenario.frames - 1);
    // The size is made signed before 1 is taken off, so an empty player list would give -1 and not
    // a huge unsigned number.
    fields.Int("player", action.player, 0,
               static_cast<std::int64_t>(scenario.setup.players.size()) - 1);
    // The index was range-checked just above. The player is looked up here because the board size
    // and the ban on input for computer players are its own.
    const PlayerSetup& player = scenario.setup.players[static_cast<std::size_t>(action.player)];
    // Counts the kinds present: an action with both swap and press gives 2, one with only a frame
    // and a player gives 0, and both are refused. The chain of branches below relies on this.
    if (std::ranges::count_if(ACTION_KINDS, [&](std::string_view k) { return fields.Has(k); }) !=
        1) {
        throw InputError{path, "expected exactly one of swap, hold, press, forceFall and drag"};
    }
    // A duration on a swap, press or forceFall is refused instead of being silently ignored.
    if (fields.Has("frames") && !fields.Has("hold") && !fields.Has("drag")) {
        throw InputError{fields.PathOf("frames"), "only a hold or a drag lasts several frames"};
    }
    if (fields.Has("swap")) {
        ReadSwap(fields, player, action);
    } else if (fields.Has("forceFall")) {
        action.kind = ScenarioAction::Kind::ForceFall;
        ReadCell(fields, "forceFall", 2, player, action);
    } else if (fields.Has("drag")) {
        ReadDrag(fields, player, action);
    } else if (fields.Has("hold")) {
        action.kind = ScenarioAction::Kind::Hold;
        ReadInput(fields, "hold", player, action);
        // Unlike a drag, a hold has no distance to derive a length from, so its duration must be
        // given.
        if (!fields.Has("frames")) {
            throw InputError{fields.PathOf("frames"), "missing: how many frames to hold"};
        }
        fields.Int("frames", action.frames, 1, Scenario::MAX_FRAMES);
    } else {
        // Exactly one kind is present and the other four are ruled out, so this one is a press.
        action.kind = ScenarioAction::Kind::Press;
        ReadInput(fields, "press", player, action);
    }
    return action;
}

// There is one pointer: a drag may start only after the one before it has let go.
void CheckDrags(const std::vector<ScenarioAction>& actions) {
    // Holds positions in the file's list, not copies, so that an error can name the entry as the
    // user wrote it. This works only while the actions are still unsorted. Drags of different
    // players are compared too, as they share the pointer.
    std::vector<std::size_t> drags;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].kind == ScenarioAction::Kind::Drag) {
            drags.push_back(i);
        }
    }
    // Being stable, the sort keeps drags of the same frame in file order, so the one listed later
    // is the one reported.
    std::ranges::stable_sort(drags, {}, [&](std::size_t i) { return actions[i].frame; });
    // Comparing neighbours is enough: the list is sorted by start, so a drag that starts after the
    // previous release also starts after the earlier ones. With fewer than two drags the loop does
    // not run.
    for (std::size_t k = 1; k < drags.size(); ++k) {
        const ScenarioAction& before = actions[drags[k - 1]];
        // The last frame the drag occupies, hence the -1: starting at frame 10 with a length of 12
        // it ends at 21, and the next drag may start at 22.
        const int release = before.frame + ScenarioDrag::Length(before.frames) - 1;
        if (actions[drags[k]].frame <= release) {
            throw InputError{JsonFields::Element("actions", drags[k]) + ".frame",
                             "the pointer is still dragging until frame " +
                                 std::to_string(release) + " (" +
                                 JsonFields::Element("actions", drags[k - 1]) + ")"};
        }
    }
}

// A level sets its own mode and players: the keys for them are refused beside it.
void CheckLevelKeys(const JsonFields& fields) {
    // Without a level the setup keys are free to use, so there is nothing to check.
    if (!fields.Has("level") && !fields.Has("levelFile")) {
        return;
    }
    if (fields.Has("level") && fields.Has("levelFile")) {
        throw InputError{"levelFile", "a scenario plays one level, already given by level"};
    }
    for (const std::string_view own : LEVEL_OWN_KEYS) {
        if (fields.Has(own)) {
            throw InputError{fields.PathOf(own), "the level sets its own; leave it out"};
        }
    }
}

// "level" (a custom level's keys) or "levelFile" (its path, from the scenario's folder): the
// match plays it in the custom levels' mode with the level's players.
void ReadLevel(const JsonFields& fields, const GameData& data, const std::filesystem::path& folder,
               MatchSetup& setup) {
    // The trailing underscore is there because `inline` is a keyword. CheckLevelKeys has already
    // refused a scenario with both keys, so false here means either a level file or no level.
    const bool inline_ = fields.Has("level");
    if (!inline_ && !fields.Has("levelFile")) {
        return;
    }
    const std::string key = inline_ ? "level" : "levelFile";
    std::shared_ptr<const Level> level;
    std::string source = "scenario";
    if (inline_) {
        level = LevelChoice::Record(fields.At(key), data, key);
    } else {
        const std::filesystem::path file = JsonFields::TextOf(fields.At(key), key);
        // A relative path starts from the scenario's folder, not the working directory, so a
        // scenario and its levels can be moved together.
        const std::filesystem::path path = file.is_absolute() ? file : folder / file;
        level = LevelChoice::File(path, data, key);
        source = path.string();
    }
    LevelChoice::Apply(setup, std::move(level), std::move(source), GameMode::CustomLevels,
                       std::nullopt, data, key);
}

}  // namespace

Scenario Scenario::Parse(std::string_view text, const GameData& data,
                         const std::filesystem::path& folder) {
    const Json root = JsonFields::Document(text);
    // The root object mixes the match setup's keys with the scenario's own, so both lists are
    // joined to tell known keys from unknown ones.
    std::vector<std::string_view> known(MatchSetupJson::KEYS.begin(), MatchSetupJson::KEYS.end());
    known.insert(known.end(), SCENARIO_KEYS.begin(), SCENARIO_KEYS.end());
    const JsonFields fields(root, "", known);

    Scenario scenario;
    // Refuses conflicting keys before any of them is read, so the level applied two lines down
    // never overrides a mode or players the user wrote.
    CheckLevelKeys(fields);
    MatchSetupJson::Read(fields, data, scenario.setup);
    ReadLevel(fields, data, folder, scenario.setup);
    if (!fields.Has("frames")) {
        throw InputError{"frames", "missing: how many frames to run"};
    }
    // Must be read before the actions and snapshots, whose highest allowed frame is this value
    // less 1.
    fields.Int("frames", scenario.frames, 1, MAX_FRAMES);
    if (fields.Has("actions")) {
        const Json& list = JsonFields::ArrayOf(fields.At("actions"), "actions", 0,
                                               static_cast<std::size_t>(MAX_FRAMES));
        for (std::size_t i = 0; i < list.size(); ++i) {
            scenario.actions.push_back(
                ReadAction(list[i], JsonFields::Element("actions", i), scenario));
        }
        CheckDrags(scenario.actions);
        // Comes after CheckDrags, which needs the file's positions. The stable sort keeps actions
        // of one frame in the order written: frames 30, 10, 10 become the two 10s as listed, then
        // 30.
        std::ranges::stable_sort(scenario.actions, {}, &ScenarioAction::frame);
    }
    if (fields.Has("snapshots")) {
        const Json& list = JsonFields::ArrayOf(fields.At("snapshots"), "snapshots", 0,
                                               static_cast<std::size_t>(MAX_FRAMES));
        for (std::size_t i = 0; i < list.size(); ++i) {
            scenario.snapshots.push_back(static_cast<int>(JsonFields::IntOf(
                list[i], JsonFields::Element("snapshots", i), 0, scenario.frames - 1)));
        }
        // std::unique drops only neighbouring duplicates, so the sort has to come first: 5, 2, 5
        // becomes 2, 5, 5 and then 2, 5.
        std::ranges::sort(scenario.snapshots);
        // std::unique rather than std::ranges::unique, which clang 14 cannot compile.
        scenario.snapshots.erase(std::unique(scenario.snapshots.begin(), scenario.snapshots.end()),
                                 scenario.snapshots.end());
    }
    return scenario;
}

Scenario Scenario::Load(const std::filesystem::path& file, const GameData& data) {
    const Engine::FileRead read = Engine::OutsideFile::Read(file, KIND);
    if (!read.success) {
        // The key is empty because the file as a whole could not be read, so there is no entry to
        // point to.
        throw InputError{"", read.problem};
    }
    // The file's own folder goes along as the base for a relative "levelFile".
    return Parse(read.bytes, data, file.parent_path());
}

}  // namespace Kel
