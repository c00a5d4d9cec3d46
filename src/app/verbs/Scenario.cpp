// Reading scenario files. Every key but "frames" is optional; anything the runner could not do
// exactly as written (an unknown name, a cell off the board, a tick after the last) is refused.
#include "app/verbs/Scenario.h"

#include <algorithm>

#include "app/verbs/JsonFields.h"
#include "app/verbs/MatchSetupJson.h"

namespace Kel {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 4> SCENARIO_KEYS = {"level", "frames", "actions",
                                                           "snapshots"};
constexpr std::array<std::string_view, 6> ACTION_KEYS = {"frame", "player", "swap",
                                                         "hold",  "press",  "frames"};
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

void ReadSwap(const JsonFields& fields, const PlayerSetup& player, ScenarioAction& action) {
    const std::string path = fields.PathOf("swap");
    const Json& swap = JsonFields::ArrayOf(fields.At("swap"), path, 3, 3);
    const GridSettings& board = player.board;
    action.kind = ScenarioAction::Kind::Swap;
    action.x = static_cast<int>(
        JsonFields::IntOf(swap[0], JsonFields::Element(path, 0), 0, board.width - 1));
    action.y = static_cast<int>(
        JsonFields::IntOf(swap[1], JsonFields::Element(path, 1), 0, board.height - 1));
    action.direction =
        static_cast<int>(JsonFields::IntOf(swap[2], JsonFields::Element(path, 2), -1, 1));
    if (action.direction == 0) {
        throw InputError{JsonFields::Element(path, 2), "expected -1 (left) or 1 (right)"};
    }
    const int other = action.x + action.direction;
    if (other < 0 || other >= board.width) {
        throw InputError{
            path, "the cell it swaps with, column " + std::to_string(other) + ", is off the board"};
    }
}

void ReadInput(const JsonFields& fields, std::string_view key, const PlayerSetup& player,
               ScenarioAction& action) {
    const std::string path = fields.PathOf(key);
    if (player.isAI) {
        throw InputError{path, "a computer player reads no input; use swap"};
    }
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
    if (!fields.Has("frame") || !fields.Has("player")) {
        throw InputError{fields.PathOf(fields.Has("frame") ? "player" : "frame"), "missing"};
    }
    fields.Int("frame", action.frame, 0, scenario.frames - 1);
    fields.Int("player", action.player, 0,
               static_cast<std::int64_t>(scenario.setup.players.size()) - 1);
    const PlayerSetup& player = scenario.setup.players[static_cast<std::size_t>(action.player)];
    const int kinds = static_cast<int>(fields.Has("swap")) + static_cast<int>(fields.Has("hold")) +
                      static_cast<int>(fields.Has("press"));
    if (kinds != 1) {
        throw InputError{path, "expected exactly one of swap, hold and press"};
    }
    if (fields.Has("frames") && !fields.Has("hold")) {
        throw InputError{fields.PathOf("frames"), "only a hold lasts several frames"};
    }
    if (fields.Has("swap")) {
        ReadSwap(fields, player, action);
    } else if (fields.Has("hold")) {
        action.kind = ScenarioAction::Kind::Hold;
        ReadInput(fields, "hold", player, action);
        if (!fields.Has("frames")) {
            throw InputError{fields.PathOf("frames"), "missing: how many frames to hold"};
        }
        fields.Int("frames", action.frames, 1, Scenario::MAX_FRAMES);
    } else {
        action.kind = ScenarioAction::Kind::Press;
        ReadInput(fields, "press", player, action);
    }
    return action;
}

}  // namespace

Scenario Scenario::Parse(std::string_view text, const GameData& data) {
    const Json root = JsonFields::Document(text);
    std::vector<std::string_view> known(MatchSetupJson::KEYS.begin(), MatchSetupJson::KEYS.end());
    known.insert(known.end(), SCENARIO_KEYS.begin(), SCENARIO_KEYS.end());
    const JsonFields fields(root, "", known);

    Scenario scenario;
    MatchSetupJson::Read(fields, data, scenario.setup);
    if (fields.Has("level")) {
        throw InputError{"level", "levels cannot be played yet; describe the boards instead"};
    }
    if (!fields.Has("frames")) {
        throw InputError{"frames", "missing: how many frames to run"};
    }
    fields.Int("frames", scenario.frames, 1, MAX_FRAMES);
    if (fields.Has("actions")) {
        const Json& list = JsonFields::ArrayOf(fields.At("actions"), "actions", 0,
                                               static_cast<std::size_t>(MAX_FRAMES));
        for (std::size_t i = 0; i < list.size(); ++i) {
            scenario.actions.push_back(
                ReadAction(list[i], JsonFields::Element("actions", i), scenario));
        }
        std::ranges::stable_sort(scenario.actions, {}, &ScenarioAction::frame);
    }
    if (fields.Has("snapshots")) {
        const Json& list = JsonFields::ArrayOf(fields.At("snapshots"), "snapshots", 0,
                                               static_cast<std::size_t>(MAX_FRAMES));
        for (std::size_t i = 0; i < list.size(); ++i) {
            scenario.snapshots.push_back(static_cast<int>(JsonFields::IntOf(
                list[i], JsonFields::Element("snapshots", i), 0, scenario.frames - 1)));
        }
        std::ranges::sort(scenario.snapshots);
        const auto repeats = std::ranges::unique(scenario.snapshots);
        scenario.snapshots.erase(repeats.begin(), repeats.end());
    }
    return scenario;
}

Scenario Scenario::Load(const std::filesystem::path& file, const GameData& data) {
    const Engine::FileRead read = Engine::OutsideFile::Read(file, KIND);
    if (!read.success) {
        throw InputError{"", read.problem};
    }
    return Parse(read.bytes, data);
}

}  // namespace Kel
