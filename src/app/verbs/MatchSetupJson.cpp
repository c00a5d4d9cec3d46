// Reading and writing the match keys.
#include "app/verbs/MatchSetupJson.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/Time.h"
#include "match/GridScript.h"
#include "powers/Power.h"

namespace Kel {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Turns the match keys of a JSON object into a MatchSetup and back. Read takes the mode first,
// then the other options, and hands each listed player to ReadPlayer, which passes the board to
// ReadBoard and that one its layouts to ReadRows. A value that breaks a rule throws InputError
// with the path of its key. Write leaves out the optional keys that are unset, since several of
// them are refused by the readers when they do not apply. The name tables below serve both
// directions.
constexpr std::int64_t INT32_LOW = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INT32_HIGH = std::numeric_limits<std::int32_t>::max();

// Each entry pairs the spelling used in files with its value. A mode left out here could not be
// read by name and would be written as "Unknown".
constexpr std::array<std::pair<std::string_view, GameMode>, 7> MODES = {{
    {"ScoreAttack", GameMode::ScoreAttack},
    {"TimeAttack", GameMode::TimeAttack},
    {"Versus", GameMode::Versus},
    {"Campaign", GameMode::Campaign},
    {"RandomChallenge", GameMode::RandomChallenge},
    {"Tutorial", GameMode::Tutorial},
    {"CustomLevels", GameMode::CustomLevels},
}};
constexpr std::array<std::pair<std::string_view, GarbagesType>, 3> GARBAGES = {{
    {"Normal", GarbagesType::Normal},
    {"Low", GarbagesType::Low},
    {"None", GarbagesType::None},
}};
// "None", then the kinds of power by their own names.
const std::vector<std::pair<std::string_view, PowerType>>& Powers() {
    // Built on the first call and kept for the whole run. The entries are views, so the names from
    // Power::Kinds() must live as long as this table.
    static const std::vector<std::pair<std::string_view, PowerType>> powers = [] {
        std::vector<std::pair<std::string_view, PowerType>> names{{"None", PowerType::None}};
        for (const auto& [kind, name] : Power::Kinds()) {
            names.emplace_back(name, kind);
        }
        return names;
    }();
    return powers;
}
// The value is PlayerSetup::isAI. Write spells the same two names itself, so a change here has to
// be made there too.
constexpr std::array<std::pair<std::string_view, bool>, 2> PLAYER_TYPES = {{
    {"Local", false},
    {"AI", true},
}};

// A new player key has to be added here, in ReadPlayer and in Write, or it is lost between writing
// and reading.
constexpr std::array<std::string_view, 5> PLAYER_KEYS = {"type", "power", "powerCharge",
                                                         "difficulty", "board"};
// A gauge is full at 1; combos may fill it past that, never this far.
constexpr double MAX_POWER_CHARGE = 10.0;
constexpr std::array<std::string_view, 11> BOARD_KEYS = {
    "width",       "height",    "previewLines",      "startLines", "startLevel", "limitLevel",
    "noScrolling", "noLevelUp", "animateBlockSpawn", "blocks",     "preview"};

// Searches by the second half of each pair and returns the name of the first match, or "Unknown"
// for a value the table lacks.
template <class T, std::size_t N>
std::string_view Lookup(const std::array<std::pair<std::string_view, T>, N>& names, T value) {
    const auto found = std::ranges::find(names, value, &std::pair<std::string_view, T>::second);
    return found != names.end() ? found->first : std::string_view("Unknown");
}

// Until levels can be given, a match runs only in the modes that need none.
bool NeedsLevel(GameMode mode) {
    // A mode added to the enum counts as needing a level until it is listed here.
    return mode != GameMode::ScoreAttack && mode != GameMode::TimeAttack &&
           mode != GameMode::Versus;
}

}  // namespace

std::span<const std::pair<std::string_view, GameMode>> MatchSetupJson::ModeNames() {
    return MODES;
}
std::span<const std::pair<std::string_view, GarbagesType>> MatchSetupJson::GarbageNames() {
    return GARBAGES;
}
// The span points into the static vector, which does not change once built, so it stays valid
// after the call.
std::span<const std::pair<std::string_view, PowerType>> MatchSetupJson::PowerNames() {
    return Powers();
}
std::string_view MatchSetupJson::NameOf(GameMode mode) {
    return Lookup(MODES, mode);
}
std::string_view MatchSetupJson::NameOf(GarbagesType type) {
    return Lookup(GARBAGES, type);
}
// Searches on its own because the powers are in a vector, while Lookup takes a fixed array.
std::string_view MatchSetupJson::NameOf(PowerType power) {
    const auto& powers = Powers();
    const auto found =
        std::ranges::find(powers, power, &std::pair<std::string_view, PowerType>::second);
    return found != powers.end() ? found->first : std::string_view("Unknown");
}

// Values go straight into `setup`, so after a throw it holds whatever was read up to the bad key
// and should not be used.
void MatchSetupJson::Read(const JsonFields& fields, const GameData& data, MatchSetup& setup) {
    fields.Name<GameMode>("mode", setup.mode, MODES);
    // Tests the value now in `setup`, so a level mode preset by the caller is refused even when
    // the file names no mode.
    if (NeedsLevel(setup.mode)) {
        throw InputError{fields.PathOf("mode"),
                         std::string(NameOf(setup.mode)) +
                             " plays a level; only ScoreAttack, TimeAttack and Versus run here"};
    }
    fields.Int("seed", setup.seed, INT32_LOW, INT32_HIGH);
    // The limit runs from one tick to 24 * 3600 = 86400 seconds.
    fields.Number("timeAttackLimit", setup.timeAttackLimit, Engine::TICK_SECONDS, MAX_TIME_LIMIT);
    fields.Name<GarbagesType>("garbagesType", setup.garbagesType, GARBAGES);
    fields.Bool("disableChains", setup.disableChains);
    if (fields.Has("players")) {
        const std::string path = fields.PathOf("players");
        const Json& list =
            JsonFields::ArrayOf(fields.At("players"), path, 1, MatchSetup::MAX_PLAYERS);
        // Listed players replace those already in `setup`. Each starts from the default player,
        // not from the one it replaces.
        setup.players.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            setup.players.push_back(ReadPlayer(list[i], JsonFields::Element(path, i), data));
        }
    }
    if (setup.players.empty()) {
        setup.players.push_back(MatchSetup::DefaultPlayer());
    }
    // Runs after the default player is added. Versus with no players given therefore has 1 where 2
    // are needed, and fails with "Versus needs 2 to 4 players, found 1".
    CheckPlayerCount(setup, fields.PathOf("players"));
}

// `key` serves only to name the place in the error, so a caller without a JSON file can pass its
// own.
void MatchSetupJson::CheckPlayerCount(const MatchSetup& setup, const std::string& key) {
    const int count = static_cast<int>(setup.players.size());
    const int least = setup.mode == GameMode::Versus ? 2 : 1;
    if (count < least || count > MatchSetup::MAX_PLAYERS) {
        throw InputError{key, std::string(NameOf(setup.mode)) + " needs " + std::to_string(least) +
                                  " to " + std::to_string(MatchSetup::MAX_PLAYERS) +
                                  " players, found " + std::to_string(count)};
    }
}

// Type and power are read before the keys that depend on them: a charge needs a power and a
// difficulty needs an AI player.
PlayerSetup MatchSetupJson::ReadPlayer(const Json& value, const std::string& path,
                                       const GameData& data) {
    const JsonFields fields(value, path, PLAYER_KEYS);
    PlayerSetup player = MatchSetup::DefaultPlayer();
    fields.Name<bool>("type", player.isAI, PLAYER_TYPES);
    fields.Name<PowerType>("power", player.power, PowerNames());
    if (fields.Has("powerCharge")) {
        const std::string key = fields.PathOf("powerCharge");
        if (player.power == PowerType::None) {
            throw InputError{key, "only a player with a power has a charge"};
        }
        // Read into a local first, so that powerCharge stays unset when the key is absent. An
        // unset charge means something else than a charge of 0.
        float charge = 0;
        fields.Number("powerCharge", charge, 0.0, MAX_POWER_CHARGE);
        player.powerCharge = charge;
    }
    if (fields.Has("difficulty")) {
        const std::string key = fields.PathOf("difficulty");
        if (!player.isAI) {
            throw InputError{key, "only a player of type AI has a difficulty"};
        }
        const std::string name = JsonFields::TextOf(fields.At("difficulty"), key);
        const DifficultySettings* preset = data.FindPreset(name);
        if (preset == nullptr) {
            throw InputError{
                key, "unknown preset \"" + name + "\" (expected " + data.PresetNames() + ")"};
        }
        // Keeps the preset's own display name instead of the file's text, so Write puts out the
        // name the game data uses.
        player.difficulty = preset->displayName;
    }
    if (fields.Has("board")) {
        ReadBoard(JsonFields(fields.At("board"), fields.PathOf("board"), BOARD_KEYS), data, player);
    }
    return player;
}

// Width, height and previewLines must be read before the values they bound. With a height of 12,
// startLines may be 0 to 12 and `blocks` may have up to 12 rows. A size the file leaves out bounds
// them with its default.
void MatchSetupJson::ReadBoard(const JsonFields& board, const GameData& data, PlayerSetup& player) {
    GridSettings& s = player.board;
    board.Int("width", s.width, MIN_BOARD_SIDE, MAX_WIDTH);
    board.Int("height", s.height, MIN_BOARD_SIDE, MAX_HEIGHT);
    board.Int("previewLines", s.previewLines, 0, MAX_PREVIEW_LINES);
    board.Int("startLines", s.startLines, 0, s.height);
    board.Int("startLevel", s.startLevel, 1, GridScript::MAX_LEVEL);
    board.Int("limitLevel", s.limitLevel, -1, GridScript::MAX_LEVEL);
    // The range from -1 also lets 0 through, which is neither "no limit" nor a level, as levels
    // start at 1.
    if (s.limitLevel == 0) {
        throw InputError{board.PathOf("limitLevel"), "expected -1 (no limit) or a level"};
    }
    board.Bool("noScrolling", s.noScrolling);
    board.Bool("noLevelUp", s.noLevelUp);
    board.Bool("animateBlockSpawn", s.animateBlockSpawn);
    if (board.Has("blocks")) {
        player.blocks =
            ReadRows(board.At("blocks"), board.PathOf("blocks"), data, s.height, s.width);
    }
    // The test below uses the default startLines when the file gives none, so a file with a
    // preview may have to set it to 0 explicitly.
    if (board.Has("preview")) {
        const std::string path = board.PathOf("preview");
        // The start deal fills the preview rows too, over anything laid out there.
        if (s.startLines > 0) {
            throw InputError{path,
                             "the start lines are dealt over the preview rows; set "
                             "startLines to 0"};
        }
        player.preview = ReadRows(board.At("preview"), path, data, s.previewLines, s.width);
    }
}

// Rows may be fewer than maxRows and shorter than `width`; they are returned as given, without
// padding. On a board 6 wide, [1, 0, 2] stays three ids.
std::vector<std::vector<int>> MatchSetupJson::ReadRows(const Json& value, const std::string& path,
                                                       const GameData& data, int maxRows,
                                                       int width) {
    const Json& rows = JsonFields::ArrayOf(value, path, 0, static_cast<std::size_t>(maxRows));
    std::vector<std::vector<int>> out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string rowPath = JsonFields::Element(path, r);
        const Json& row = JsonFields::ArrayOf(rows[r], rowPath, 0, static_cast<std::size_t>(width));
        // The reference stays valid while the row is filled, because `out` grows again only at the
        // next row.
        std::vector<int>& ids = out.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string cellPath = JsonFields::Element(rowPath, c);
            // 0 is an empty cell.
            const int id = static_cast<int>(JsonFields::IntOf(row[c], cellPath, 0, INT32_HIGH));
            // Only ids above 0 are looked up, as 0 stands for no block and has no kind.
            if (id > 0 && data.FindKind(id) == nullptr) {
                throw InputError{cellPath, "no block kind has the id " + std::to_string(id)};
            }
            ids.push_back(id);
        }
    }
    return out;
}

// Board values are written even when they equal the defaults, so a stored setup keeps its meaning
// if a default changes later. The ordered JSON type keeps the keys in the order given here.
OrderedJson MatchSetupJson::Write(const MatchSetup& setup) {
    OrderedJson players = OrderedJson::array();
    for (const PlayerSetup& p : setup.players) {
        const GridSettings& s = p.board;
        OrderedJson board = {{"width", s.width},
                             {"height", s.height},
                             {"previewLines", s.previewLines},
                             {"startLines", s.startLines},
                             {"startLevel", s.startLevel},
                             {"limitLevel", s.limitLevel},
                             {"noScrolling", s.noScrolling},
                             {"noLevelUp", s.noLevelUp},
                             {"animateBlockSpawn", s.animateBlockSpawn}};
        if (!p.blocks.empty()) {
            board["blocks"] = p.blocks;
        }
        // An empty preview must be left out: ReadBoard refuses the key whenever startLines is
        // above 0, even with an empty list.
        if (!p.preview.empty()) {
            board["preview"] = p.preview;
        }
        OrderedJson player = {{"type", p.isAI ? "AI" : "Local"}, {"power", NameOf(p.power)}};
        // Written only when set, because ReadPlayer refuses a charge on a player without a power.
        if (p.powerCharge) {
            player["powerCharge"] = *p.powerCharge;
        }
        if (!p.difficulty.empty()) {
            player["difficulty"] = p.difficulty;
        }
        player["board"] = std::move(board);
        players.push_back(std::move(player));
    }
    // The level and its source have no key here; Read refuses the modes that need one.
    return {{"mode", NameOf(setup.mode)},
            {"seed", setup.seed},
            {"timeAttackLimit", setup.timeAttackLimit},
            {"garbagesType", NameOf(setup.garbagesType)},
            {"disableChains", setup.disableChains},
            {"players", std::move(players)}};
}

}  // namespace Kel
