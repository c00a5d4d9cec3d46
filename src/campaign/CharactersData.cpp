// Reading the character catalogue. Every key is checked: an unknown one is refused, so a misspelt
// key never falls back to a default unseen. Messages name the file, the character and the key;
// nothing is kept from a file that fails.
#include "campaign/CharactersData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "powers/Power.h"
#include "support/Text.h"

namespace Kel {

namespace {

using Json = DataFile::Json;
using DataFile::Got;
using DataFile::Member;
using DataFile::OnlyKeys;
using DataFile::Text;
using DataFile::Where;

// Turns the catalogue's JSON into crew and boss objects, through small readers that each check one
// kind of value and fail with the place and the key. Load passes the file's text to Parse, which
// fills two local lists, crew first and then bosses, and shares one set of ids between them. Only
// a fully read file replaces the members, so a failure halfway leaves the old catalogue whole. The
// lookups afterwards are plain scans that return pointers into those lists. Each boss also points
// at a preset, so the presets must live as long as the catalogue uses them.
template <typename Enum, std::size_t N>
using Names = std::array<std::pair<std::string_view, Enum>, N>;

// The count has to match the rows: a larger one still compiles, and std::array then fills the
// spare rows with empty names paired with the enum's zero value.
constexpr Names<PortraitLook::Head, 4> HEADS = {{{"round", PortraitLook::Head::Round},
                                                 {"square", PortraitLook::Head::Square},
                                                 {"drop", PortraitLook::Head::Drop},
                                                 {"star", PortraitLook::Head::Star}}};
// "none" is a word of its own because the key is required: a character without a crest has to say
// so, and leaving the key out is an error.
constexpr Names<PortraitLook::Crest, 5> CRESTS = {{{"none", PortraitLook::Crest::None},
                                                   {"antennae", PortraitLook::Crest::Antennae},
                                                   {"horns", PortraitLook::Crest::Horns},
                                                   {"ears", PortraitLook::Crest::Ears},
                                                   {"fin", PortraitLook::Crest::Fin}}};
constexpr Names<PortraitLook::Mark, 5> MARKS = {{{"none", PortraitLook::Mark::None},
                                                 {"visor", PortraitLook::Mark::Visor},
                                                 {"stripes", PortraitLook::Mark::Stripes},
                                                 {"spots", PortraitLook::Mark::Spots},
                                                 {"scar", PortraitLook::Mark::Scar}}};
constexpr Names<ToneWave, 3> WAVES = {
    {{"sine", ToneWave::Sine}, {"triangle", ToneWave::Triangle}, {"square", ToneWave::Square}}};
// These are matched letter for letter, so "versus" is refused where "Versus" is accepted. A mode
// missing from this table can't be assigned to a crew member from the file.
constexpr Names<GameMode, 7> MODES = {{{"ScoreAttack", GameMode::ScoreAttack},
                                       {"TimeAttack", GameMode::TimeAttack},
                                       {"Versus", GameMode::Versus},
                                       {"Campaign", GameMode::Campaign},
                                       {"RandomChallenge", GameMode::RandomChallenge},
                                       {"Tutorial", GameMode::Tutorial},
                                       {"CustomLevels", GameMode::CustomLevels}}};

// The voice clips every character has, by the field they go in; the rest are its dialogue's.
constexpr std::array<std::pair<std::string Character::*, std::string_view>, 5> VOICE_CLIPS = {{
    {&Character::soundBye, "bye"},
    {&Character::soundJump, "jump"},
    {&Character::soundNegative, "negative"},
    {&Character::soundPositive, "positive"},
    {&Character::soundWelcome, "welcome"},
}};

// Scans the table for an exact match and returns the enum beside it. There is no value to return
// after the loop, so this relies on Fail not returning.
template <typename Enum, std::size_t N>
Enum Named(const Json& object, const char* key, const Names<Enum, N>& names, const Where& where) {
    const std::string name = Text(object, key, where);
    for (const auto& [known, value] : names) {
        if (known == name) {
            return value;
        }
    }
    where.Fail(key, "unknown value \"" + name + "\"");
}

// Takes exactly seven characters, a '#' and six hex digits of either case: "#3D5A80" passes its
// last six to stoul in base 16 and gives 0x3D5A80. Short forms such as "#FFF" and names of colours
// are refused.
Color ReadColor(const Json& object, const char* key, const Where& where) {
    const std::string text = Text(object, key, where);
    // The digits are checked before the conversion because stoul alone would accept a sign,
    // leading spaces or a "0x", stop quietly at the first bad character, and throw its own error
    // when there are no digits. Six digits also can't overflow. The lambda takes unsigned char
    // because isxdigit is undefined for negative values.
    const bool hex = text.size() == 7 && text[0] == '#' &&
                     std::all_of(text.begin() + 1, text.end(),
                                 [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!hex) {
        where.Fail(key, "expected a colour as #RRGGBB, got \"" + text + "\"");
    }
    return Color::FromRgb(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)));
}

// Both ends of the range are allowed. The type is tested first, so a string is never read as a
// number. The comparison is made in double, before the narrowing to float: with a high of 1200,
// the value 1200.00001 is refused although as a float it would round to 1200.
float Number(const Json& object, const char* key, float low, float high, const Where& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_number() || !(value.get<double>() >= low && value.get<double>() <= high)) {
        where.Fail(key,
                   "expected a number from " + ToText(low) + " to " + ToText(high) + Got(value));
    }
    return value.get<float>();
}

// Only a missing key gives the fallback. A key that is present must hold a real boolean, so null,
// 0 or "true" fail instead of counting as absent or being converted.
bool Flag(const Json& object, const char* key, bool fallback, const Where& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_boolean()) {
        where.Fail(key, "expected true or false" + Got(*found));
    }
    return found->get<bool>();
}

// All six keys are required, since each reader fails on a missing one. The place passed in is the
// character's, so a bad colour is reported under that character with the inner key, such as
// "eyes".
PortraitLook ReadLook(const Json& value, const Where& where) {
    if (!value.is_object()) {
        where.Fail("look", "expected an object" + Got(value));
    }
    OnlyKeys(value, {"body", "accent", "eyes", "head", "crest", "mark"}, where);
    PortraitLook look;
    look.body = ReadColor(value, "body", where);
    look.accent = ReadColor(value, "accent", where);
    look.eyes = ReadColor(value, "eyes", where);
    look.head = Named(value, "head", HEADS, where);
    look.crest = Named(value, "crest", CRESTS, where);
    look.mark = Named(value, "mark", MARKS, where);
    return look;
}

// All three keys are required here too. Pitch must lie from 60 to 1200 and pace from 2 to 20, ends
// included, so neither can reach the synthesis as zero or negative.
VoiceDescription ReadVoice(const Json& value, const Where& where) {
    if (!value.is_object()) {
        where.Fail("voice", "expected an object" + Got(value));
    }
    OnlyKeys(value, {"pitch", "wave", "pace"}, where);
    VoiceDescription voice;
    voice.pitch = Number(value, "pitch", 60.0f, 1200.0f, where);
    voice.wave = Named(value, "wave", WAVES, where);
    voice.pace = Number(value, "pace", 2.0f, 20.0f, where);
    return voice;
}

// The fields every character has; its clip names follow from its id.
void ReadCommon(const Json& entry, Character& c, const Where& where) {
    // The id comes first because the clip names further down are built from it.
    c.id = Text(entry, "id", where);
    c.characterName = Text(entry, "name", where);
    c.look = ReadLook(Member(entry, "look", where), where);
    c.voice = ReadVoice(Member(entry, "voice", where), where);
    c.playableInVersus = Flag(entry, "playableInVersus", true, where);
    // Walks the full list of clips and sorts each name by whether a field is set aside for it:
    // "bye" is in VOICE_CLIPS and goes to soundBye, while a clip not found there becomes a
    // dialogue blip. A clip added to CLIPS alone therefore joins the blips without a change here.
    for (const std::string_view clip : VoiceClips::CLIPS) {
        const auto field =
            std::ranges::find(VOICE_CLIPS, clip, [](const auto& f) { return f.second; });
        if (field != VOICE_CLIPS.end()) {
            // The table holds a pointer to member, so this writes the matching string field of
            // this character.
            c.*(field->first) = VoiceClips::ClipName(c.id, clip);
        } else {
            // Appending keeps the order of CLIPS, which is the order the blips are in for
            // dialogue. It also means the character must come in with an empty list.
            c.sounds.push_back(VoiceClips::ClipName(c.id, clip));
        }
    }
}

// An empty list is an error just like a missing one, so a loaded catalogue has at least one crew
// member and one boss. The result refers into root and is good only while that document exists.
const Json& EntryList(const Json& root, const char* key, const Where& where) {
    const Json& list = Member(root, key, where);
    if (!list.is_array() || list.empty()) {
        where.Fail(key, "expected a list of characters that is not empty" + Got(list));
    }
    return list;
}

}  // namespace

// Only the reading of the file differs from Parse; the presets are captured by reference, which is
// enough because the callback is used within this call.
CharactersData::LoadResult CharactersData::Load(const std::filesystem::path& path,
                                                const Difficulties& presets) {
    return DataFile::Load(path, [&](std::string_view text, std::string_view source) {
        return Parse(text, source, presets);
    });
}

// The lists are filled inside the callback but declared outside it, so that they can be moved into
// the members once the result is known. If the callback fails partway, the half-filled lists are
// simply dropped on return.
CharactersData::LoadResult CharactersData::Parse(std::string_view text, std::string_view source,
                                                 const Difficulties& presets) {
    std::vector<CrewCharacter> crew;
    std::vector<BossCharacter> bosses;
    const LoadResult result =
        DataFile::ReadObject(text, source, [&](const Json& root, const Where& top) {
            OnlyKeys(root, {"crew", "bosses"}, top);
            // One set serves both lists: a boss with the id of a crew member is refused, because
            // Find would otherwise never reach the boss.
            std::set<std::string> ids;
            const auto entryWhere = [&](const Json& entry, const char* list, std::size_t index) {
                // Messages place an entry by list and position counted from zero, so the second
                // boss is "bosses[1]". The entry is checked to be an object before its keys are
                // read.
                Where where{source, std::string(list) + "[" + std::to_string(index) + "]"};
                if (!entry.is_object()) {
                    where.Fail("expected an object" + Got(entry));
                }
                return where;
            };
            const auto unique = [&](const Character& c, const Where& where) {
                if (!ids.insert(c.id).second) {
                    where.Fail("id", "\"" + c.id + "\" names two characters");
                }
            };
            const Json& crewList = EntryList(root, "crew", top);
            for (std::size_t i = 0; i < crewList.size(); ++i) {
                const Json& entry = crewList[i];
                const Where where = entryWhere(entry, "crew", i);
                OnlyKeys(entry,
                         {"id", "name", "look", "voice", "playableInVersus", "assignedMode",
                          "assignedLevelType"},
                         where);
                // This reference is good for this turn of the loop only: the next emplace_back may
                // move the whole list. No pointer to a character may be kept until the lists are
                // complete.
                CrewCharacter& c = crew.emplace_back();
                ReadCommon(entry, c, where);
                // This has to follow ReadCommon, which sets the id.
                unique(c, where);
                c.assignedMode = Named(entry, "assignedMode", MODES, where);
                const std::string type = Text(entry, "assignedLevelType", where);
                const std::optional<LevelType> levelType = LevelTypeFromName(type);
                if (!levelType) {
                    where.Fail("assignedLevelType", "unknown kind of level \"" + type + "\"");
                }
                c.assignedLevelType = *levelType;
                // The frames depend on the kind of character and not on the file. Crew members
                // have the three dialogue faces but no boss or reveal picture.
                c.drawnFrames = {PortraitFrame::Icon,      PortraitFrame::GameStart,
                                 PortraitFrame::GameOver,  PortraitFrame::VersusFullPortrait,
                                 PortraitFrame::MiscDialA, PortraitFrame::MiscDialB,
                                 PortraitFrame::MiscDialC};
            }
            const Json& bossList = EntryList(root, "bosses", top);
            for (std::size_t i = 0; i < bossList.size(); ++i) {
                const Json& entry = bossList[i];
                const Where where = entryWhere(entry, "bosses", i);
                // A key that belongs to the crew, such as "assignedMode", is refused on a boss,
                // and "planet" is likewise refused on a crew member.
                OnlyKeys(entry,
                         {"id", "name", "look", "voice", "playableInVersus", "planet", "power",
                          "difficulty"},
                         where);
                BossCharacter& c = bosses.emplace_back();
                ReadCommon(entry, c, where);
                unique(c, where);
                // The range starts at 1 because 0 is the field's value for having no planet; a
                // boss must come from one.
                c.planet = static_cast<int>(Number(entry, "planet", 1, 99, where));
                const std::string power = Text(entry, "power", where);
                const std::optional<PowerType> type = Power::FromName(power);
                // A name can be known and still be refused: None and UNUSED are values of the
                // enum, but a boss must carry a real power.
                if (!type || *type == PowerType::None || *type == PowerType::UNUSED) {
                    where.Fail("power", "not a power a boss can carry: \"" + power + "\"");
                }
                c.power = *type;
                const std::string difficulty = Text(entry, "difficulty", where);
                // The pointer is kept, not a copy of the settings, so the preset has to stay at
                // its address for as long as this boss is in use.
                c.difficultySettings = presets.Find(difficulty);
                if (c.difficultySettings == nullptr) {
                    where.Fail("difficulty", "no preset named \"" + difficulty + "\"");
                }
                // Bosses have the boss and reveal pictures in place of the crew's three dialogue
                // faces.
                c.drawnFrames = {PortraitFrame::Icon,      PortraitFrame::GameStart,
                                 PortraitFrame::GameOver,  PortraitFrame::VersusFullPortrait,
                                 PortraitFrame::BossImage, PortraitFrame::RevealImage};
            }
        });
    // Moving the vectors hands over their storage, and the characters loaded before are destroyed
    // here, so pointers to them end with a successful load. The presets are held as a span and not
    // copied.
    if (result.success) {
        crew_ = std::move(crew);
        bosses_ = std::move(bosses);
        difficulties_ = presets.Presets();
    }
    return result;
}

// Builds a new list on each call, with the crew always ahead of the bosses. It is empty when every
// character has the flag turned off.
std::vector<const Character*> CharactersData::GetVersusPlayable() const {
    std::vector<const Character*> playable;
    for (const CrewCharacter& c : crew_) {
        if (c.playableInVersus) {
            playable.push_back(&c);
        }
    }
    for (const BossCharacter& c : bosses_) {
        if (c.playableInVersus) {
            playable.push_back(&c);
        }
    }
    return playable;
}

// Loading doesn't ask that modes be shared out one to a member: when two present the same mode the
// earlier entry wins, and a mode nobody presents gives null, so callers must check.
const CrewCharacter* CharactersData::GetAvatarMode(GameMode mode) const {
    const auto found = std::ranges::find(crew_, mode, &CrewCharacter::assignedMode);
    return found == crew_.end() ? nullptr : &*found;
}

// The same search by kind of level. Each member has both a mode and a kind, so one member may
// answer to both overloads.
const CrewCharacter* CharactersData::GetAvatarMode(LevelType type) const {
    const auto found = std::ranges::find(crew_, type, &CrewCharacter::assignedLevelType);
    return found == crew_.end() ? nullptr : &*found;
}

// Compares ids exactly, case included. Since an id is unique across both lists, at most one
// character can match.
const Character* CharactersData::Find(std::string_view id) const {
    for (const CrewCharacter& c : crew_) {
        if (c.id == id) {
            return &c;
        }
    }
    for (const BossCharacter& c : bosses_) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace Kel
