// Reading the block kinds file. Every check names the file, the kind and the key, so that whoever
// edits the data finds the fault at once; nothing is kept from a file that fails.
#include "content/BlockKinds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "board/GarbageBlockDefinition.h"
#include "board/GridSnapshot.h"

#include "support/Text.h"

namespace Kel {

namespace {

using Json = DataFile::Json;
using DataFile::Got;
using DataFile::Where;

// Ids are signed 8-bit snapshot codes; 0 and below mean an empty cell or no cell, and the
// garbage code is taken.
constexpr std::int64_t MIN_ID = 1;
// 127, the largest id a snapshot cell can hold.
constexpr std::int64_t MAX_ID = std::numeric_limits<std::int8_t>::max();
// Bounds for minWidth and minLevel: they only keep the cast to 32 bits from losing digits, so
// negative values pass.
constexpr std::int64_t INT32_LOW = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INT32_HIGH = std::numeric_limits<std::int32_t>::max();

// Pairs a key of the file with the member it sets, so that a new effect needs only a new row in
// the table.
struct EffectKey {
    const char* key;
    std::string BlockDefinition::*field;
};
constexpr EffectKey BLOCK_EFFECTS[] = {
    {"comboFX", &BlockDefinition::comboFX},
    {"explosionFX", &BlockDefinition::explosionFX},
    {"fallEndFX", &BlockDefinition::fallEndFX},
    {"moveFX", &BlockDefinition::moveFX},
    {"gameOverExplosionFX", &BlockDefinition::gameOverExplosionFX},
};

// A separate table because these members belong to the derived type: they cannot be reached
// through a plain BlockDefinition.
struct GarbageEffectKey {
    const char* key;
    std::string GarbageBlockDefinition::*field;
};
constexpr GarbageEffectKey GARBAGE_EFFECTS[] = {
    {"garbageSpawnFX", &GarbageBlockDefinition::garbageSpawnFX},
    {"garbageExplosionFX", &GarbageBlockDefinition::garbageExplosionFX},
};

// Fail throws, so the iterator is dereferenced only when the key exists. The reference points into
// the parsed document and is valid only as long as that is.
const Json& Require(const Json& object, const std::string& key, const Where& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        where.Fail(key, "missing");
    }
    return *found;
}

std::string ReadString(const Json& object, const std::string& key, const Where& where) {
    const Json& value = Require(object, key, where);
    if (!value.is_string()) {
        where.Fail(key, "expected a string" + Got(value));
    }
    auto text = value.get<std::string>();
    if (text.empty()) {
        where.Fail(key, "must not be empty");
    }
    return text;
}

// Both bounds are inclusive. The type is checked before the range, so the value is converted only
// once it is known to be an integer.
std::int64_t ReadInteger(const Json& object, const std::string& key, std::int64_t min,
                         std::int64_t max, const Where& where) {
    const Json& value = Require(object, key, where);
    // True for signed and unsigned integers alike; 3.0 is a floating-point number in JSON and is
    // refused.
    if (!value.is_number_integer()) {
        where.Fail(key, "expected an integer" + Got(value));
    }
    // Unsigned numbers beyond the signed range would wrap in get<std::int64_t>().
    const bool fits =
        !(value.is_number_unsigned() &&
          value.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) &&
        value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    // An id of 200 with bounds 1 and 127 ends in "must be in 1 to 127, got 200".
    if (!fits) {
        where.Fail(key,
                   "must be in " + std::to_string(min) + " to " + std::to_string(max) + Got(value));
    }
    return value.get<std::int64_t>();
}

const Json& RequireObject(const Json& object, const std::string& key, const Where& where) {
    const Json& value = Require(object, key, where);
    if (!value.is_object()) {
        where.Fail(key, "expected an object" + Got(value));
    }
    return value;
}

// An empty array is refused too, so the file needs at least one entry in each list read through
// here.
const Json& RequireArray(const Json& object, const std::string& key, const Where& where) {
    const Json& value = Require(object, key, where);
    if (!value.is_array()) {
        where.Fail(key, "expected an array" + Got(value));
    }
    if (value.empty()) {
        where.Fail(key, "must not be empty");
    }
    return value;
}

std::vector<std::string> ReadStrings(const Json& object, const std::string& key,
                                     const Where& where) {
    std::vector<std::string> strings;
    // Unlike ReadString, this lets an empty string through as an element.
    for (const Json& value : RequireArray(object, key, where)) {
        if (!value.is_string()) {
            where.Fail(key, "expected only strings" + Got(value));
        }
        strings.push_back(value.get<std::string>());
    }
    return strings;
}

using PaletteColors = std::array<Color, ALL_COLOR_SETS.size()>;

// Works in two passes: the first puts each named colour into its palette's slot, the second fails
// on a slot still empty. The result therefore has a colour for every palette, whatever the order
// in the file.
PaletteColors ReadColors(const Json& kind, const Where& where) {
    const Json& colors = RequireObject(kind, "colors", where);
    std::array<std::optional<Color>, ALL_COLOR_SETS.size()> found;
    for (const auto& [name, value] : colors.items()) {
        const std::string key = "colors." + name;
        const auto set = ParseColorSet(name);
        if (!set) {
            where.Fail(key,
                       "unknown palette; the palettes are Default, Protanopia, "
                       "Deuteranopia and Tritanopia");
        }
        // A value that is not a string and a string that is no colour both become nullopt, so one
        // check below reports either.
        const auto color =
            value.is_string() ? Color::FromHex(value.get<std::string>()) : std::nullopt;
        if (!color) {
            where.Fail(key, "expected a colour \"#RRGGBB\"" + Got(value));
        }
        // The enum value is the slot number, so the values of ColorSet must stay below the size of
        // ALL_COLOR_SETS.
        found[static_cast<std::size_t>(*set)] = color;
    }
    PaletteColors result;
    for (const ColorSet set : ALL_COLOR_SETS) {
        const auto& color = found[static_cast<std::size_t>(set)];
        if (!color) {
            where.Fail("colors." + std::string(ToString(set)), "missing");
        }
        result[static_cast<std::size_t>(set)] = *color;
    }
    return result;
}

// The "effects" object is required but each effect in it is optional: one left out keeps the
// definition's default, and an empty string is accepted. garbage is null for a normal kind; for a
// garbage kind it is the same object as def.
void ReadEffects(const Json& kind, BlockDefinition& def, GarbageBlockDefinition* garbage,
                 const Where& where) {
    for (const auto& [name, value] : RequireObject(kind, "effects", where).items()) {
        const std::string key = "effects." + name;
        if (!value.is_string()) {
            where.Fail(key, "expected a string" + Got(value));
        }
        // name is a std::string, so this compares the characters of the key and not the pointers.
        const auto isKey = [&name = name](const auto& entry) { return name == entry.key; };
        // Garbage kinds may use the keys of both tables. The second table counts only when garbage
        // is not null, so "garbageSpawnFX" on a normal block fails as an unknown effect.
        if (const auto* entry = std::ranges::find_if(BLOCK_EFFECTS, isKey);
            entry != std::end(BLOCK_EFFECTS)) {
            def.*entry->field = value.get<std::string>();
        } else if (const auto* garbageEntry = std::ranges::find_if(GARBAGE_EFFECTS, isKey);
                   garbage != nullptr && garbageEntry != std::end(GARBAGE_EFFECTS)) {
            garbage->*garbageEntry->field = value.get<std::string>();
        } else {
            where.Fail(key, "unknown effect");
        }
    }
}

// What one parse has read so far, kept apart from the BlockKinds members until the whole file has
// passed. The two vectors run in parallel: colors[i] belongs to kinds[i].
struct Catalogue {
    std::vector<std::unique_ptr<BlockDefinition>> kinds;
    std::vector<PaletteColors> colors;
};

// Reads one kind and appends it to the catalogue once all its checks have passed. where is taken
// by value, so the entry name built up here does not leak into the messages about the next kind.
void ReadKind(const Json& kind, const std::string& list, std::size_t index,
              const std::vector<std::string>& animations, Catalogue& catalogue, Where where) {
    where.entry = list + "[" + std::to_string(index) + "]";
    if (!kind.is_object()) {
        where.Fail("expected an object" + Got(kind));
    }
    std::unique_ptr<BlockDefinition> def;
    GarbageBlockDefinition* garbageDef = nullptr;
    // def takes over the ownership, while garbageDef keeps the derived type in reach for the
    // garbage-only members read further down. It stays null for a normal block.
    if (list == "garbage") {
        auto garbage = std::make_unique<GarbageBlockDefinition>();
        garbageDef = garbage.get();
        def = std::move(garbage);
    } else {
        def = std::make_unique<BlockDefinition>();
    }

    // The name is read first so that later messages can carry it: the entry grows from blocks[2]
    // to blocks[2] "Red".
    def->name = ReadString(kind, "name", where);
    where.entry += " \"" + def->name + "\"";
    // The bounds 1 to 127 make the narrowing cast lossless.
    def->id = static_cast<std::int8_t>(ReadInteger(kind, "id", MIN_ID, MAX_ID, where));
    // This code lies inside the allowed range, so it needs a check of its own. The message spells
    // the number out and has to follow the constant if that changes.
    if (def->id == GridSnapshot::GARBAGE) {
        where.Fail("id", "99 is the code of garbage cells");
    }
    // The catalogue already holds the kinds of both lists read so far, so a garbage kind cannot
    // reuse the id or name of a normal block either.
    for (const auto& other : catalogue.kinds) {
        if (other->id == def->id) {
            where.Fail("id", "id " + std::to_string(def->id) + " is already used by \"" +
                                 other->name + "\"");
        }
        if (EqualIgnoringCase(other->name, def->name)) {
            where.Fail("name",
                       "the name is already used by \"" + other->name + "\" (names ignore case)");
        }
    }
    def->sprite = ReadString(kind, "symbol", where);
    def->animations = animations;
    // The conversion is exact because ReadInteger has already held the value to the 32-bit range.
    def->minWidth =
        static_cast<std::int32_t>(ReadInteger(kind, "minWidth", INT32_LOW, INT32_HIGH, where));
    def->minLevel =
        static_cast<std::int32_t>(ReadInteger(kind, "minLevel", INT32_LOW, INT32_HIGH, where));
    const PaletteColors colors = ReadColors(kind, where);
    // The definition itself carries only the Default colour; the colours of the other palettes go
    // into the catalogue and reach the palettes in Parse.
    def->color = colors[static_cast<std::size_t>(ColorSet::Default)];
    ReadEffects(kind, *def, garbageDef, where);
    // Garbage has three more sprites, all required. Its three parts get the same animation list as
    // the kind itself.
    if (garbageDef != nullptr) {
        garbageDef->leftSprite = ReadString(kind, "leftSprite", where);
        garbageDef->middleSprite = ReadString(kind, "middleSprite", where);
        garbageDef->rightSprite = ReadString(kind, "rightSprite", where);
        garbageDef->leftAnimations = def->animations;
        garbageDef->middleAnimations = def->animations;
        garbageDef->rightAnimations = def->animations;
    }
    // def is empty after this move. Both vectors grow together here, which keeps their indices
    // matched.
    catalogue.kinds.push_back(std::move(def));
    catalogue.colors.push_back(colors);
}

}  // namespace

BlockKinds::LoadResult BlockKinds::Load(const std::filesystem::path& path) {
    return DataFile::Load(path, [this](std::string_view text, std::string_view source) {
        return Parse(text, source);
    });
}

// Everything is read into locals first, and the members are touched only after the whole file has
// passed. This is what keeps the former kinds usable after a failure.
BlockKinds::LoadResult BlockKinds::Parse(std::string_view text, std::string_view source) {
    Catalogue catalogue;
    std::string hiddenBlockSprite;
    const LoadResult result =
        DataFile::ReadObject(text, source, [&](const Json& root, const Where& where) {
            hiddenBlockSprite = ReadString(root, "hiddenBlockSprite", where);
            const std::vector<std::string> animations = ReadStrings(root, "animations", where);
            // The order of this list decides the catalogue order: normal blocks come first because
            // "blocks" is read first. Both arrays must be present and hold at least one kind.
            for (const char* list : {"blocks", "garbage"}) {
                const Json& kinds = RequireArray(root, list, where);
                for (std::size_t i = 0; i < kinds.size(); ++i) {
                    ReadKind(kinds[i], list, i, animations, catalogue, where);
                }
            }
        });
    if (!result.success) {
        return result;
    }

    // Moving the vector moves only the owning pointers, so the kinds keep their addresses. The
    // kinds of an earlier load are destroyed here, which leaves definitions_ and palettes_
    // pointing at nothing until they are rebuilt just below.
    owned_ = std::move(catalogue.kinds);
    definitions_.clear();
    for (const auto& def : owned_) {
        definitions_.push_back(def.get());
    }
    palettes_.clear();
    // Turns the colours around, from one row per kind to one list per palette. With 4 palettes and
    // 10 kinds, this gives 4 lists of 10 materials, each in the order of definitions_.
    for (const ColorSet set : ALL_COLOR_SETS) {
        BlockMaterials palette{set, {}};
        for (std::size_t i = 0; i < owned_.size(); ++i) {
            // The material refers to the kind by address and pairs this palette's colour with the
            // kind's sprite, which is the same in every palette.
            palette.materials.push_back(
                {owned_[i].get(),
                 {catalogue.colors[i][static_cast<std::size_t>(set)], owned_[i]->sprite}});
        }
        palettes_.push_back(std::move(palette));
    }
    hiddenBlockSprite_ = std::move(hiddenBlockSprite);
    return {true, {}};
}

}  // namespace Kel
