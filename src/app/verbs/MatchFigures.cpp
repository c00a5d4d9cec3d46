// Writing, reading and comparing a match's final figures.
#include "app/verbs/MatchFigures.h"

#include <limits>

#include "app/verbs/JsonFields.h"

namespace Kel {

namespace {

// Turns a match's final figures into JSON, reads them back and lists where two sets differ. AddTo
// extends a line of output and is where a level's outcome is written; ToJson and FromJson form a
// pair over the five match keys, ticks included, and leave the level out. Differences compares a
// recorded set with a played one value by value. The key and name tables serve the reading side
// and have to agree with what ToJson writes.
constexpr std::array<std::string_view, 5> MATCH_KEYS = {"reason", "ticks", "timeElapsed", "winner",
                                                        "players"};
constexpr std::array<std::string_view, 7> PLAYER_KEYS = {
    "type", "score", "level", "totalCombos", "totalChains", "highestMultiplier", "gameOver"};
// These words have to match those of ReasonName, or a written reason could not be read back.
constexpr std::array<std::pair<std::string_view, MatchFigures::Reason>, 2> REASONS = {{
    {"over", MatchFigures::Reason::Over},
    {"frames", MatchFigures::Reason::Frames},
}};
// The counterpart of TypeName, with the flag true for a computer player.
constexpr std::array<std::pair<std::string_view, bool>, 2> TYPES = {
    {{"Local", false}, {"AI", true}}};
constexpr std::int64_t INT_HIGH = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t INT64_HIGH = std::numeric_limits<std::int64_t>::max();

const char* TypeName(bool isAI) {
    return isAI ? "AI" : "Local";
}

// Uses the same keys as ToJson. A new figure has to be added here, in ToJson, PLAYER_KEYS,
// FromJson and Differences to be carried through.
std::string PlayerLine(const PlayerFigures& p) {
    return JsonLine()
        .Text("type", TypeName(p.isAI))
        .Int("score", p.score)
        .Int("level", p.level)
        .Int("totalCombos", p.totalCombos)
        .Int("totalChains", p.totalChains)
        .Int("highestMultiplier", p.highestMultiplier)
        .Bool("gameOver", p.gameOver)
        .Str();
}

template <class T>
void Compare(std::vector<std::string>& out, const std::string& key, const T& recorded,
             const T& played) {
    // Equality is exact, with no tolerance for floats. Values are shown as JSON, so text appears
    // in quotes: reason: recorded "over", played "frames".
    if (!(recorded == played)) {
        out.push_back(key + ": recorded " + nlohmann::json(recorded).dump() + ", played " +
                      nlohmann::json(played).dump());
    }
}

}  // namespace

void MatchFigures::AddTo(JsonLine& line) const {
    // The array is put together as text and inserted raw, since its elements are finished JSON
    // objects. No players gives "[]".
    std::string list = "[";
    for (std::size_t i = 0; i < players.size(); ++i) {
        list += (i == 0 ? "" : ",") + PlayerLine(players[i]);
    }
    list += "]";
    line.Text("reason", ReasonName(reason))
        .Number("timeElapsed", timeElapsed)
        .Int("winner", winner)
        .Raw("players", list);
    if (!level) {
        return;
    }
    line.Text("result", level->result);
    if (!level->reason.empty()) {
        line.Text("levelReason", level->reason);
    }
    std::string targets = "[";
    for (const LevelFigures::Target& t : level->objective) {
        // The text starts as "[", of length 1, so the first target gets no comma and later ones
        // do.
        targets += (targets.size() > 1 ? "," : "") + JsonLine()
                                                         .Text("target", t.name)
                                                         .Number("goal", t.goal)
                                                         .Number("value", t.value)
                                                         .Bool("met", t.met)
                                                         .Str();
    }
    line.Raw("objective", targets + "]");
    // -1 marks a level that does not count moves and drops both keys; a count of 0 is still
    // written.
    if (level->moves >= 0) {
        line.Int("moves", level->moves).Int("maxMoves", level->maxMoves);
    }
}

nlohmann::ordered_json MatchFigures::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PlayerFigures& p : players) {
        // Lists of pairs that begin with a string become JSON objects, and ordered_json keeps
        // their keys in the order written here.
        list.push_back({{"type", TypeName(p.isAI)},
                        {"score", p.score},
                        {"level", p.level},
                        {"totalCombos", p.totalCombos},
                        {"totalChains", p.totalChains},
                        {"highestMultiplier", p.highestMultiplier},
                        {"gameOver", p.gameOver}});
    }
    return {{"reason", ReasonName(reason)},
            {"ticks", ticks},
            {"timeElapsed", timeElapsed},
            {"winner", winner},
            {"players", std::move(list)}};
}

MatchFigures MatchFigures::FromJson(const nlohmann::json& value, const std::string& path) {
    const JsonFields fields(value, path, MATCH_KEYS);
    // The five match keys are all required; when several are absent, the first in table order is
    // reported.
    for (const std::string_view key : MATCH_KEYS) {
        if (!fields.Has(key)) {
            throw InputError{fields.PathOf(key), "missing"};
        }
    }
    MatchFigures f;
    fields.Name<Reason>("reason", f.reason, REASONS);
    fields.Int64("ticks", f.ticks, 0, INT64_HIGH);
    fields.Number("timeElapsed", f.timeElapsed, 0, std::numeric_limits<float>::max());
    // -1 is let through because it stands for no winner.
    fields.Int("winner", f.winner, -1, INT_HIGH);
    const std::string listPath = fields.PathOf("players");
    // An empty list is accepted, and more than 64 entries are out of range.
    const nlohmann::json& list = JsonFields::ArrayOf(fields.At("players"), listPath, 0, 64);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The element's index goes into its path, so an error points at the player concerned.
        const JsonFields p(list[i], JsonFields::Element(listPath, i), PLAYER_KEYS);
        PlayerFigures figures;
        p.Name<bool>("type", figures.isAI, TYPES);
        p.Int64("score", figures.score, 0, INT64_HIGH);
        p.Int("level", figures.level, 0, INT_HIGH);
        p.Int("totalCombos", figures.totalCombos, 0, INT_HIGH);
        p.Int("totalChains", figures.totalChains, 0, INT_HIGH);
        p.Int("highestMultiplier", figures.highestMultiplier, 0, INT_HIGH);
        p.Bool("gameOver", figures.gameOver);
        // Keeps the order of the list, which Differences relies on to pair players by index.
        f.players.push_back(figures);
    }
    return f;
}

std::vector<std::string> MatchFigures::Differences(const MatchFigures& recorded,
                                                   const MatchFigures& played) {
    std::vector<std::string> out;
    // Wrapped in strings so that the text is compared and not the addresses of two char pointers.
    Compare(out, "reason", std::string(ReasonName(recorded.reason)),
            std::string(ReasonName(played.reason)));
    Compare(out, "ticks", recorded.ticks, played.ticks);
    Compare(out, "timeElapsed", recorded.timeElapsed, played.timeElapsed);
    Compare(out, "winner", recorded.winner, played.winner);
    Compare(out, "players", recorded.players.size(), played.players.size());
    // Stops at the shorter list. With 2 recorded and 1 played, the count line above reports the
    // mismatch and just players[0] is compared.
    for (std::size_t i = 0; i < std::min(recorded.players.size(), played.players.size()); ++i) {
        const PlayerFigures& r = recorded.players[i];
        const PlayerFigures& p = played.players[i];
        const std::string key = "players[" + std::to_string(i) + "].";
        Compare(out, key + "score", r.score, p.score);
        Compare(out, key + "level", r.level, p.level);
        Compare(out, key + "totalCombos", r.totalCombos, p.totalCombos);
        Compare(out, key + "totalChains", r.totalChains, p.totalChains);
        Compare(out, key + "highestMultiplier", r.highestMultiplier, p.highestMultiplier);
        Compare(out, key + "gameOver", r.gameOver, p.gameOver);
    }
    return out;
}

}  // namespace Kel
