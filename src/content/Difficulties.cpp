// Reading the difficulty presets. Every value of a preset's settings may be left out (the
// opponent's defaults apply), but a key that is not known is refused, so a misspelt one never
// plays silently with the default. Messages name the file, the preset and the key; nothing is kept
// from a file that fails.
#include "content/Difficulties.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

#include "support/Text.h"

namespace Kel {

namespace {

using Json = DataFile::Json;
using DataFile::Got;
using DataFile::Where;

// A settings or weights member the file may set, by its key.
using Field = std::variant<int AISettings::*, float AISettings::*, int WeightValues::*>;
// Ties a key of the file to the member it sets; the type held in the variant also decides how the
// value is read.
struct NamedField {
    const char* key;
    Field field;
};

// "movesLimits" and "weights" are not in this table because they are an array and an object;
// ReadSettings handles them by name.
constexpr NamedField SETTINGS_FIELDS[] = {
    {"maxDepth", &AISettings::maxDepth},
    {"initialCooldown", &AISettings::initialCooldown},
    {"pickNotTheBestProbability", &AISettings::pickNotTheBestProbability},
    {"timeBetweenMoves", &AISettings::timeBetweenMoves},
    {"timeThinkMin", &AISettings::timeThinkMin},
    {"timeThinkMax", &AISettings::timeThinkMax},
    {"speedUpWhenNoComboProbability", &AISettings::speedUpWhenNoComboProbability},
    {"minLinesBeforeSpeed", &AISettings::minLinesBeforeSpeed},
    {"maxDoingNothingMoments", &AISettings::maxDoingNothingMoments},
};

constexpr NamedField WEIGHT_FIELDS[] = {
    {"depth", &WeightValues::depth},   {"combo3", &WeightValues::combo3},
    {"combo4", &WeightValues::combo4}, {"combo5", &WeightValues::combo5},
    {"comboL", &WeightValues::comboL}, {"garbage", &WeightValues::garbage},
    {"danger", &WeightValues::danger}, {"objective", &WeightValues::objective},
};

// Takes the value itself, not its parent, so key serves only for the message and can be a path
// such as "settings.weights".
const Json& RequireObject(const Json& value, std::string_view key, const Where& where) {
    if (!value.is_object()) {
        where.Fail(key, "expected an object" + Got(value));
    }
    return value;
}

std::string ReadString(const Json& object, const std::string& key, const Where& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        where.Fail(key, "missing");
    }
    if (!found->is_string() || found->get<std::string>().empty()) {
        where.Fail(key, "expected a text that is not empty" + Got(*found));
    }
    return found->get<std::string>();
}

// Tests the type first, then the range, so the conversions run only on integers. 3000000000 is
// refused, as it exceeds 2147483647, and so is 2.0, which is not an integer in JSON.
int ReadInt(const Json& value, const std::string& key, const Where& where) {
    // Unsigned numbers beyond the signed range would wrap in get<std::int64_t>().
    const bool fits =
        value.is_number_integer() &&
        !(value.is_number_unsigned() &&
          value.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int32_t>::max()}) &&
        value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) {
        where.Fail(key, "expected a whole number" + Got(value));
    }
    return static_cast<int>(value.get<std::int64_t>());
}

float ReadFloat(const Json& value, const std::string& key, const Where& where) {
    // The value is checked as a double, before it is narrowed: 1e39 is a finite double but beyond
    // the largest float, about 3.4e38. A whole number such as 2 is accepted here.
    if (!value.is_number() || !std::isfinite(value.get<double>()) ||
        std::abs(value.get<double>()) > std::numeric_limits<float>::max()) {
        where.Fail(key, "expected a number" + Got(value));
    }
    return value.get<float>();
}

// An empty array passes and gives an empty list.
std::vector<int> ReadInts(const Json& value, const std::string& key, const Where& where) {
    if (!value.is_array()) {
        where.Fail(key, "expected an array of whole numbers" + Got(value));
    }
    std::vector<int> ints;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index goes into the key, so a bad second element is reported as
        // "settings.movesLimits[1]".
        ints.push_back(ReadInt(value[i], key + "[" + std::to_string(i) + "]", where));
    }
    return ints;
}

// Sets the field of that key on settings (or its weights); false when no field has the key.
bool ReadField(std::span<const NamedField> fields, const std::string& name, const Json& value,
               const std::string& key, AISettings& settings, const Where& where) {
    // name is the bare key looked up in the table, while key is the full path and is used only in
    // messages.
    const auto entry =
        std::ranges::find_if(fields, [&name](const NamedField& f) { return name == f.key; });
    if (entry == fields.end()) {
        // Leaves the failure to the caller, which knows whether to call it an unknown weight or an
        // unknown setting.
        return false;
    }
    // The lambda is compiled once for each member type in the variant, and the constant conditions
    // pick the matching reader. A type added to Field needs its own branch here, since the last
    // one takes whatever is left.
    std::visit(
        [&](auto member) {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, int AISettings::*>) {
                settings.*member = ReadInt(value, key, where);
            } else if constexpr (std::is_same_v<Member, float AISettings::*>) {
                settings.*member = ReadFloat(value, key, where);
            } else {
                // Weights sit one level down, so their member pointer applies to settings.weights
                // and not to settings.
                settings.weights.*member = ReadInt(value, key, where);
            }
        },
        entry->field);
    return true;
}

AISettings ReadSettings(const Json& object, const Where& where) {
    // Starts from the defaults and overwrites only what the file names, so an empty "settings"
    // object gives the defaults unchanged.
    AISettings settings;
    for (const auto& [name, value] : RequireObject(object, "settings", where).items()) {
        const std::string key = "settings." + name;
        if (name == "movesLimits") {
            settings.movesLimits = ReadInts(value, key, where);
        } else if (name == "weights") {
            // The weights follow the same rule one level down: those not named keep their
            // defaults, and a bad one is reported as, for example, "settings.weights.combo3".
            for (const auto& [weight, number] : RequireObject(value, key, where).items()) {
                const std::string weightKey = key + "." + weight;
                if (!ReadField(WEIGHT_FIELDS, weight, number, weightKey, settings, where)) {
                    where.Fail(weightKey, "unknown weight");
                }
            }
        } else if (!ReadField(SETTINGS_FIELDS, name, value, key, settings, where)) {
            where.Fail(key, "unknown setting");
        }
    }
    // Runs after all keys are read, so it judges the final settings, defaults included, and does
    // not depend on the order of keys in the file.
    if (const auto problem = DifficultySettings::Check(settings)) {
        where.Fail("settings." + problem->key, problem->what);
    }
    return settings;
}

// Reads one preset and compares it with those before it. where is a copy, so the entry name set
// here ends with this preset.
DifficultySettings ReadPreset(const Json& preset, std::size_t index,
                              const std::vector<DifficultySettings>& earlier, Where where) {
    where.entry = "difficulties[" + std::to_string(index) + "]";
    if (!preset.is_object()) {
        where.Fail("expected an object" + Got(preset));
    }
    DifficultySettings difficulty;
    // Read before the rest so that later messages can name the preset as well as its index.
    difficulty.nameKey = ReadString(preset, "nameKey", where);
    where.entry += " \"" + difficulty.nameKey + "\"";
    for (const DifficultySettings& other : earlier) {
        // Keys are compared exactly, as in Find, so two that differ only in case count as
        // different.
        if (other.nameKey == difficulty.nameKey) {
            where.Fail("nameKey", "already used by an earlier preset");
        }
    }
    difficulty.displayName = ReadString(preset, "name", where);
    // Files and command lines pick a preset by its name, whatever its case.
    for (const DifficultySettings& other : earlier) {
        if (EqualIgnoringCase(other.displayName, difficulty.displayName)) {
            where.Fail("name", "already used by an earlier preset");
        }
    }
    // "note" is allowed here and at the top of the file but its value is never read, so it can
    // hold a remark of any type.
    for (const auto& [name, value] : preset.items()) {
        if (name != "nameKey" && name != "name" && name != "note" && name != "settings") {
            where.Fail(name, "unknown key");
        }
    }
    const auto settings = preset.find("settings");
    if (settings == preset.end()) {
        where.Fail("settings", "missing");
    }
    difficulty.aiSettings = ReadSettings(*settings, where);
    return difficulty;
}

}  // namespace

Difficulties::LoadResult Difficulties::Load(const std::filesystem::path& path) {
    return DataFile::Load(path, [this](std::string_view text, std::string_view source) {
        return Parse(text, source);
    });
}

// The presets gather in a local vector and replace presets_ only once the whole file has passed.
Difficulties::LoadResult Difficulties::Parse(std::string_view text, std::string_view source) {
    std::vector<DifficultySettings> presets;
    const LoadResult result =
        DataFile::ReadObject(text, source, [&](const Json& root, const Where& where) {
            // Unknown keys are refused before the list is read, so a misspelt "difficulties" is
            // reported as unknown rather than missing.
            for (const auto& [name, value] : root.items()) {
                if (name != "note" && name != "difficulties") {
                    where.Fail(name, "unknown key");
                }
            }
            const auto list = root.find("difficulties");
            if (list == root.end()) {
                where.Fail("difficulties", "missing");
            }
            if (!list->is_array() || list->empty()) {
                where.Fail("difficulties", "expected an array of presets, not empty" + Got(*list));
            }
            for (std::size_t i = 0; i < list->size(); ++i) {
                // presets is both the list of earlier entries and the target. That works because
                // ReadPreset returns before push_back changes the vector.
                presets.push_back(ReadPreset((*list)[i], i, presets, where));
            }
        });
    if (!result.success) {
        return result;
    }
    // Replaces the whole list, so pointers that Find gave out before this no longer hold.
    presets_ = std::move(presets);
    return {true, {}};
}

// Matches the key exactly and returns null when there is none. The pointer leads into presets_ and
// lasts until the next successful load.
const DifficultySettings* Difficulties::Find(std::string_view nameKey) const {
    const auto found = std::ranges::find(presets_, nameKey, &DifficultySettings::nameKey);
    return found != presets_.end() ? &*found : nullptr;
}

}  // namespace Kel
