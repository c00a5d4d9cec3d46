// The save file's stream: each record writes its own members by name, in a fixed order, and reads
// them back by name, ignoring the ones it does not know.
#include <algorithm>
#include <cmath>
#include <string>

#include "persistence/GameSave.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "support/Text.h"

namespace Kel {

namespace {

using Nrbf::ObjectReader;

// Shared by ToStream and ReadGameSave, so the name written is the name looked up.
constexpr std::string_view LEVELS_COUNT = "levels.Count";

// Each level is a separate root member, numbered from 0: index 2 gives "levels[2]". Writing and
// reading both build the name here and must keep agreeing, or the levels of existing files are no
// longer found.
std::string LevelMember(std::size_t index) {
    return "levels[" + std::to_string(index) + "]";
}

// Thrown by the reading helpers when the stream is well formed but does not hold a usable save.
// FromStream catches it and turns it into the result's error, so it does not leave this file.
struct Refused {
    std::string error;
};

// The reading constructors' shared steps, over one object's members.
class Members {
public:
    // The root may have as many members as the stream has bytes: they are found through an
    // index, not by a walk per name.
    Members(const Nrbf::Graph& graph, const Nrbf::Object& object) : reader_(graph, object) {
        // The index keeps views of the names, not copies, so the names must live as long as this
        // object.
        index_.reserve(reader_.MemberCount());
        for (std::size_t i = 0; i < reader_.MemberCount(); ++i) {
            index_.emplace_back(reader_.MemberName(i), i);
        }
        // Pairs sort by name and then by place, so when a name occurs twice Required finds the one
        // that comes first in the stream.
        std::ranges::sort(index_);
    }

    const ObjectReader& Reader() const { return reader_; }

    const Nrbf::Value& Required(std::string_view name) const {
        const auto found = std::ranges::lower_bound(index_, name, {},
                                                    [](const auto& entry) { return entry.first; });
        // lower_bound gives the first name not below the one asked for, which may be another one.
        // If "levels[2]" is missing, the search can land on "musicVolume"; only the comparison
        // tells that from a find.
        if (found == index_.end() || found->first != name) {
            throw Refused{"member " + std::string(name) + " of " + reader_.ClassName() +
                          " is missing"};
        }
        return reader_.MemberValue(found->second);
    }

    // The object a member holds, of our class of that name.
    ObjectReader Object(std::string_view name, std::string_view className) const {
        const Nrbf::Object* object = reader_.GetGraph().ObjectOf(Required(name));
        // The order of the tests matters: null is ruled out before the object is used, and its
        // kind is checked before its class name is looked up.
        if (object == nullptr || object->kind != Nrbf::Object::Kind::Class ||
            reader_.GetGraph().ClassOf(*object).name != className) {
            throw Refused{"member " + std::string(name) + " is not a " + std::string(className)};
        }
        return ObjectReader(reader_.GetGraph(), *object);
    }

    // Turns an empty conversion into a refusal of the whole save. `type` carries its article
    // because it goes straight into the message, as in "member done is not a Boolean".
    template <class T>
    static T Typed(std::optional<T> value, std::string_view name, std::string_view type) {
        if (!value) {
            throw Refused{"member " + std::string(name) + " is not " + std::string(type)};
        }
        return *value;
    }

    // A boxed enum of our type of that name.
    std::int32_t Enum(const Nrbf::Value& value, std::string_view name,
                      std::string_view typeName) const {
        const Nrbf::Object* object = reader_.GetGraph().ObjectOf(value);
        const std::optional<std::int32_t> number = reader_.Enum(value);
        // The object is dereferenced only once a number was found, which relies on the reader's
        // Enum giving a number only for a value that is an object. The type name is compared as
        // well, so an enum of another type is refused even if its number would fit.
        if (!number || reader_.GetGraph().ClassOf(*object).name != typeName) {
            throw Refused{"member " + std::string(name) + " is not a boxed " +
                          std::string(typeName)};
        }
        return *number;
    }

private:
    ObjectReader reader_;
    // Names with their member's place, sorted by name.
    std::vector<std::pair<std::string_view, std::size_t>> index_;
};

// Members are matched by name, so their order in the stream is free. An unknown one is skipped, a
// missing one leaves the default of LevelResult, and a known one of the wrong type refuses the
// whole save.
LevelResult ReadLevelResult(const ObjectReader& object) {
    LevelResult result;
    for (std::size_t i = 0; i < object.MemberCount(); ++i) {
        const std::string& name = object.MemberName(i);
        const Nrbf::Value& value = object.MemberValue(i);
        if (name == "world") {
            result.world = Members::Typed(ObjectReader::Int32(value), "world", "an Int32");
        } else if (name == "level") {
            result.level = Members::Typed(ObjectReader::Int32(value), "level", "an Int32");
        } else if (name == "done") {
            result.done = Members::Typed(ObjectReader::Boolean(value), "done", "a Boolean");
        }
    }
    return result;
}

// The type is checked here, the range only later, by AtLeastOne at the end of ReadGameSave.
ScoreAttackResult ReadScoreAttack(const ObjectReader& object) {
    ScoreAttackResult result;
    if (const Nrbf::Value* value = object.Find("maxSpeedLevel")) {
        result.maxSpeedLevel =
            Members::Typed(ObjectReader::Int32(*value), "maxSpeedLevel", "an Int32");
    }
    return result;
}

// A value read from a file that the game cannot use is replaced, and said so.
class Sanitizer {
public:
    explicit Sanitizer(std::vector<std::string>& warnings) : warnings_(warnings) {}

    float Volume(float value, std::string_view name) {
        // NaN needs its own test: comparisons with it are false, so it would pass the range check
        // below unchanged. It becomes full volume.
        if (std::isnan(value)) {
            return Replace(name, value, 1.0f);
        }
        // The nearest bound is kept: 1.5 becomes 1 and -0.2 becomes 0, each with a warning.
        return value < 0.0f || value > 1.0f ? Replace(name, value, std::clamp(value, 0.0f, 1.0f))
                                            : value;
    }
    float Seconds(float value, std::string_view name) {
        // isfinite turns away NaN and both infinities, and the second test negative times; each of
        // them becomes 0.
        return std::isfinite(value) && value >= 0.0f ? value : Replace(name, value, 0.0f);
    }
    // The caller converts the number first; an empty `known` means it matches no value of E. The
    // warning gives the number read and the name of the fallback.
    template <class E>
    E Enum(std::optional<E> known, std::int32_t value, std::string_view name, E fallback) {
        if (known) {
            return *known;
        }
        warnings_.push_back(std::string(name) + " " + std::to_string(value) + " names none, " +
                            std::string(ToString(fallback)) + " kept");
        return fallback;
    }
    std::int32_t AtLeastOne(std::int32_t value, std::string_view name) {
        if (value >= 1) {
            return value;
        }
        warnings_.push_back(std::string(name) + " " + std::to_string(value) + ", 1 kept");
        return 1;
    }

private:
    float Replace(std::string_view name, float read, float kept) {
        warnings_.push_back(std::string(name) + " " + ToText(read) + " is out of range, " +
                            ToText(kept) + " kept");
        return kept;
    }

    std::vector<std::string>& warnings_;
};

// Only values listed in ALL_COLOR_SETS are accepted. A plain cast would also turn an unlisted
// number into a ColorSet, which the rest of the game would then have to handle.
std::optional<ColorSet> ColorSetFromValue(std::int32_t value) {
    for (const ColorSet set : ALL_COLOR_SETS) {
        if (static_cast<std::int32_t>(set) == value) {
            return set;
        }
    }
    return std::nullopt;
}

// Works in two passes. The root's class, the level count, the levels and scoreAttack are required,
// and a missing one refuses the save. The other members are then taken as they come: a missing one
// keeps the default of GameSave, an unknown one is ignored, one of the wrong type refuses the
// save, and an unusable value of the right type is replaced with a warning.
GameSave ReadGameSave(const Nrbf::Graph& graph, std::vector<std::string>& warnings) {
    const Nrbf::Object& root = graph.Root();
    if (root.kind != Nrbf::Object::Kind::Class ||
        graph.ClassOf(root).name != GameSave::CLASS_NAME) {
        throw Refused{"the stream holds no " + std::string(GameSave::CLASS_NAME)};
    }
    const Members members(graph, root);
    const ObjectReader& reader = members.Reader();
    GameSave save;
    const std::int32_t count = Members::Typed(ObjectReader::Int32(members.Required(LEVELS_COUNT)),
                                              LEVELS_COUNT, "an Int32");
    // Each level is a member of its own, so a count past the members is a missing level.
    if (count < 0 || static_cast<std::size_t>(count) > reader.MemberCount()) {
        throw Refused{"member levels.Count holds " + std::to_string(count) + " for " +
                      std::to_string(reader.MemberCount()) + " members"};
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name = LevelMember(static_cast<std::size_t>(i));
        save.levels.push_back(ReadLevelResult(members.Object(name, GameSave::LEVEL_RESULT_CLASS)));
    }
    save.scoreAttack = ReadScoreAttack(members.Object("scoreAttack", GameSave::SCORE_ATTACK_CLASS));

    Sanitizer sanitize(warnings);
    for (std::size_t i = 0; i < reader.MemberCount(); ++i) {
        const std::string& name = reader.MemberName(i);
        const Nrbf::Value& value = reader.MemberValue(i);
        // The conversions are lambdas so that they run only once a name has matched. Converting up
        // front would refuse the save over an unknown member of another type.
        const auto boolean = [&] {
            return Members::Typed(ObjectReader::Boolean(value), name, "a Boolean");
        };
        const auto single = [&] {
            return Members::Typed(ObjectReader::Single(value), name, "a Single");
        };
        if (name == "tutorialDone") {
            save.tutorialDone = boolean();
        } else if (name == "musicVolume") {
            save.musicVolume = sanitize.Volume(single(), name);
        } else if (name == "soundVolume") {
            save.soundVolume = sanitize.Volume(single(), name);
        } else if (name == "playTime") {
            save.playTime = sanitize.Seconds(single(), name);
        } else if (name == "screenshake") {
            save.screenshake = boolean();
        } else if (name == "allowRumble") {
            save.allowRumble = boolean();
        } else if (name == "language") {
            // Two separate checks: members.Enum throws when the boxed type is wrong, while a
            // number that names no language only falls back to English with a warning.
            const std::int32_t number = members.Enum(value, name, GameSave::LANGUAGE_CLASS);
            save.language =
                sanitize.Enum(LanguageFromValue(number), number, name, Language::English);
        } else if (name == "colorSet") {
            const std::int32_t number = members.Enum(value, name, GameSave::COLOR_SET_CLASS);
            save.colorSet =
                sanitize.Enum(ColorSetFromValue(number), number, name, ColorSet::Default);
        }
    }
    // Runs after both passes, on the value read or on the default left by a file without the
    // member.
    save.scoreAttack.maxSpeedLevel =
        sanitize.AtLeastOne(save.scoreAttack.maxSpeedLevel, "maxSpeedLevel");
    return save;
}

}  // namespace

// Writes the member names and types that ReadGameSave expects. Two levels give levels.Count = 2,
// then levels[0] and levels[1], then the score attack and the settings. A renamed member must be
// renamed in both places.
std::vector<std::uint8_t> GameSave::ToStream() const {
    // Nested objects are held by address until the stream is written: room for all of them is
    // made first, so none moves.
    std::vector<Nrbf::OutObject> results;
    // The extra place is for the score attack object: 3 levels need room for 4. Without it the
    // last emplace_back could reallocate and leave the root with addresses of moved levels.
    results.reserve(levels.size() + 1);
    Nrbf::OutObject root{std::string(CLASS_NAME)};
    root.Reserve(levels.size() + 11);
    root.AddInt32(std::string(LEVELS_COUNT), static_cast<std::int32_t>(levels.size()));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Nrbf::OutObject& level = results.emplace_back(std::string(LEVEL_RESULT_CLASS));
        level.AddInt32("level", levels[i].level);
        level.AddInt32("world", levels[i].world);
        level.AddBoolean("done", levels[i].done);
        root.AddObject(LevelMember(i), level);
    }
    Nrbf::OutObject& attack = results.emplace_back(std::string(SCORE_ATTACK_CLASS));
    attack.AddInt32("maxSpeedLevel", scoreAttack.maxSpeedLevel);
    root.AddObject("scoreAttack", attack);
    root.AddBoolean("tutorialDone", tutorialDone);
    root.AddSingle("musicVolume", musicVolume);
    root.AddSingle("soundVolume", soundVolume);
    root.AddSingle("playTime", playTime);
    root.AddBoolean("screenshake", screenshake);
    root.AddEnum("language", LANGUAGE_CLASS, static_cast<std::int32_t>(language));
    root.AddEnum("colorSet", COLOR_SET_CLASS, static_cast<std::int32_t>(colorSet));
    root.AddBoolean("allowRumble", allowRumble);
    // Must run while `results` is still alive, as the root refers to the objects in it.
    return Nrbf::Write(root, LIBRARY);
}

// Fails at two stages, both reported through result.error: bytes that are no valid stream are
// stopped by Nrbf::Read, and a valid stream that is no usable save by Refused. The save is
// assigned only when ReadGameSave returns normally.
GameSaveRead GameSave::FromStream(std::span<const std::uint8_t> bytes) {
    GameSaveRead result;
    const Nrbf::ReadResult stream = Nrbf::Read(bytes);
    if (!stream.graph) {
        result.error = stream.error.ToString();
        return result;
    }
    try {
        result.save = ReadGameSave(*stream.graph, result.warnings);
    } catch (const Refused& refused) {
        result.error = refused.error;
        // Warnings gathered before the refusal speak of values kept in a save that is not handed
        // out, so they are dropped.
        result.warnings.clear();
    }
    return result;
}

}  // namespace Kel
