// Writing the save's JSON by hand keeps its layout; reading it goes through the checked fields.
#include "app/verbs/SaveJson.h"

#include <array>
#include <charconv>
#include <set>
#include <utility>

#include "app/verbs/JsonFields.h"
#include "app/verbs/JsonLine.h"
#include "match/GridScript.h"

namespace Kel {

namespace {

// Turns a save record into one line of JSON and back. Write joins the text by hand in a fixed key
// order, while Read parses a document, starts from a new record and overwrites the fields whose
// keys are given. A key's spelling appears in this list, in Write and in Read, and the three must
// agree or a written save no longer reads back. Read reports a refused value by throwing, so its
// caller gets a whole record or none.
constexpr std::array<std::string_view, 10> KEYS = {
    "levels",   "maxSpeedLevel", "tutorialDone", "musicVolume", "soundVolume",
    "playTime", "screenshake",   "language",     "colorSet",    "allowRumble"};
constexpr std::array<std::string_view, 3> LEVEL_KEYS = {"world", "level", "done"};
// More than any campaign has, far fewer than a file could claim.
constexpr std::size_t MAX_LEVELS = 100000;
// A century of play.
constexpr double MAX_PLAY_TIME = 100.0 * 365 * 24 * 3600;

// The shortest text that reads back as the same float, with a fraction always shown.
std::string Float(float value) {
    // std::to_chars adds no terminating zero, so the string is built from the start and the
    // returned end. 32 characters are ample for the shortest form of a float.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // 1 comes out as "1" and becomes "1.0", while 0.5 already has its point. A form with an
    // exponent such as 1e+10 is left alone, since "1e+10.0" would not be a JSON number.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// Pairs each value with its ToString name, the same text Write prints, so that reading accepts
// exactly the names writing produces. N is deduced from the array, so a longer list needs no
// change here.
template <class E, std::size_t N>
std::array<std::pair<std::string_view, E>, N> Names(const std::array<E, N>& all) {
    std::array<std::pair<std::string_view, E>, N> names;
    for (std::size_t i = 0; i < N; ++i) {
        names[i] = {ToString(all[i]), all[i]};
    }
    return names;
}

LevelResult ReadLevel(const JsonFields::Json& value, const std::string& path) {
    const JsonFields fields(value, path, LEVEL_KEYS);
    // Both numbers are required because together they identify the level. With both absent,
    // "world" is the one reported.
    for (const std::string_view key : {"world", "level"}) {
        if (!fields.Has(key)) {
            throw InputError{fields.PathOf(key), "missing"};
        }
    }
    LevelResult level;
    // Set before the optional key is read, so {"world": 1, "level": 2} counts as a finished level
    // and only an explicit false undoes that.
    level.done = true;
    fields.Int("world", level.world, 1, INT32_MAX);
    fields.Int("level", level.level, 1, INT32_MAX);
    fields.Bool("done", level.done);
    return level;
}

}  // namespace

std::string SaveJson::Write(const GameSave& save) {
    std::string levels;
    for (const LevelResult& level : save.levels) {
        // The separator depends on what has been collected so far: nothing before the first entry,
        // ", " before each later one. The std::string in the middle is needed because two
        // character pointers cannot be added.
        levels += (levels.empty() ? "" : ", ") + std::string("{\"world\": ") +
                  std::to_string(level.world) + ", \"level\": " + std::to_string(level.level) +
                  ", \"done\": " + Bool(level.done) + "}";
    }
    return "{\"levels\": [" + levels +
           "], \"maxSpeedLevel\": " + std::to_string(save.scoreAttack.maxSpeedLevel) +
           ", \"tutorialDone\": " + Bool(save.tutorialDone) +
           ", \"musicVolume\": " + Float(save.musicVolume) +
           ", \"soundVolume\": " + Float(save.soundVolume) +
           ", \"playTime\": " + Float(save.playTime) +
           ", \"screenshake\": " + Bool(save.screenshake) +
           ", \"language\": " + JsonLine::Quote(ToString(save.language)) +
           ", \"colorSet\": " + JsonLine::Quote(ToString(save.colorSet)) +
           ", \"allowRumble\": " + Bool(save.allowRumble) + "}";
}

GameSave SaveJson::Read(std::string_view text, Language systemLanguage) {
    const JsonFields::Json document = JsonFields::Document(text);
    const JsonFields fields(document, "", KEYS);
    // The defaults have to be in place before any field is read, since a key left out keeps the
    // value set here.
    GameSave save(systemLanguage);
    if (fields.Has("levels")) {
        const JsonFields::Json& levels =
            JsonFields::ArrayOf(fields.At("levels"), "levels", 0, MAX_LEVELS);
        std::set<std::pair<std::int32_t, std::int32_t>> seen;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string path = JsonFields::Element("levels", i);
            const LevelResult level = ReadLevel(levels[i], path);
            // The pair is the identity, so world 1 level 2 and world 2 level 1 can both be listed,
            // but a second 1-2 is refused even if its "done" differs.
            if (!seen.emplace(level.world, level.level).second) {
                throw InputError{path, "world " + std::to_string(level.world) + " level " +
                                           std::to_string(level.level) + " is listed twice"};
            }
            save.levels.push_back(level);
        }
    }
    fields.Int("maxSpeedLevel", save.scoreAttack.maxSpeedLevel, 1, GridScript::MAX_LEVEL);
    fields.Bool("tutorialDone", save.tutorialDone);
    fields.Number("musicVolume", save.musicVolume, 0.0, 1.0);
    fields.Number("soundVolume", save.soundVolume, 0.0, 1.0);
    fields.Number("playTime", save.playTime, 0.0, MAX_PLAY_TIME);
    fields.Bool("screenshake", save.screenshake);
    fields.Name<Language>("language", save.language, Names(ALL_LANGUAGES));
    fields.Name<ColorSet>("colorSet", save.colorSet, Names(ALL_COLOR_SETS));
    fields.Bool("allowRumble", save.allowRumble);
    return save;
}

}  // namespace Kel
