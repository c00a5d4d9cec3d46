// The save record's stream: its exact layout, its round trips, what it requires and tolerates,
// and damage.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NrbfBytes.h"
#include "persistence/GameSave.h"
#include "persistence/NrbfReader.h"

namespace Kel {
namespace {

using Nrbf::Bytes;

// Each field set here differs from its default, so a field lost in writing or reading shows up as
// an inequality.
GameSave Sample() {
    GameSave save(Language::Japanese);
    save.musicVolume = 0.25f;
    save.soundVolume = 0.75f;
    save.tutorialDone = true;
    save.colorSet = ColorSet::Deuteranopia;
    save.scoreAttack.maxSpeedLevel = 17;
    save.levels = {{1, 1, true}, {1, 2, true}, {2, 1, false}};
    save.playTime = 1234.5f;
    save.screenshake = false;
    save.allowRumble = false;
    return save;
}

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. After a
// failed read the caller gets a default record and goes on, and the error text is already
// reported.
GameSave MustRead(const std::vector<std::uint8_t>& bytes) {
    const GameSaveRead read = GameSave::FromStream(bytes);
    EXPECT_TRUE(read.save) << read.error;
    return read.save.value_or(GameSave());
}

// The root's class record up to its member types, for streams built by hand.
Bytes& Root(Bytes& b, const std::vector<std::pair<std::string, std::uint8_t>>& members) {
    // The library name is deliberately unlike the one ToStream writes, so these streams also show
    // that reading does not depend on it. It takes id 2, which leaves ids from 3 for nested
    // objects.
    b.Header().U8(0x0C).I32(2).Str("Any, Version=9.9.9.9");
    b.U8(0x05).I32(1).Str("Kel.GameSave").I32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) {
        b.Str(m.first);
    }
    // The format puts all names before all types. What follows is left to the caller: the extra
    // data of each type that needs it, then library id 2, then the values.
    for (const auto& m : members) {
        b.U8(m.second);
    }
    return b;
}

TEST(GameSaveStreamTest, TheStreamIsLaidOutMemberByMember) {
    GameSave save;
    save.levels = {{2, 5, true}, {3, 1, false}};
    save.language = Language::French;
    Bytes x;
    x.Header().U8(0x0C).I32(2).Str(GameSave::LIBRARY);
    // Ten members are fixed and each level adds one, so two levels give 12.
    x.U8(0x05).I32(1).Str("Kel.GameSave").I32(12);
    for (const char* name :
         {"levels.Count", "levels[0]", "levels[1]", "scoreAttack", "tutorialDone", "musicVolume",
          "soundVolume", "playTime", "screenshake", "language", "colorSet", "allowRumble"}) {
        x.Str(name);
    }
    // 0 marks a primitive and 4 a class with a library, in the same order as the names above.
    for (const std::uint8_t type : {0, 4, 4, 4, 0, 0, 0, 0, 0, 4, 4, 0}) {
        x.U8(type);
    }
    // Each member adds its own detail in turn: a primitive its type code (8 Int32, 1 Boolean, 11
    // Single), a class its name and library id. The lone 2 at the end is the library of the root
    // class.
    x.U8(8).Str("Kel.LevelResult").I32(2).Str("Kel.LevelResult").I32(2);
    x.Str("Kel.ScoreAttackResult").I32(2).U8(1).U8(11).U8(11).U8(11).U8(1);
    x.Str("Kel.Language").I32(2).Str("Kel.ColorSet").I32(2).U8(1).I32(2);
    // Values: the count, three references, the plain members, the two boxed enums inline.
    x.I32(2).U8(0x09).I32(3).U8(0x09).I32(4).U8(0x09).I32(5);
    // 0x3F800000 is the bit pattern of 1.0f, so both volumes are at full and the play time is 0.
    x.U8(0).I32(0x3F800000).I32(0x3F800000).I32(0).U8(1);
    // Boxed enums are value types and stand inline under negative ids, where the class members
    // above are references (0x09) to objects written later.
    x.U8(0x05).I32(-6).Str("Kel.Language").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(1);
    x.U8(0x05).I32(-7).Str("Kel.ColorSet").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(0);
    x.U8(1);
    // The nested objects, in the order they were met; the second level reuses the first's layout.
    x.U8(0x05).I32(3).Str("Kel.LevelResult").I32(3).Str("level").Str("world").Str("done");
    // The stream puts level before world, the reverse of the braces in {2, 5, true}: after library
    // id 2 come level 5, world 2 and done.
    x.U8(0).U8(0).U8(0).U8(8).U8(8).U8(1).I32(2).I32(5).I32(2).U8(1);
    // Record 0x01 names object 4 and borrows the member layout of object 3, so only the values
    // follow: level 1, world 3, not done.
    x.U8(0x01).I32(4).I32(3).I32(1).I32(3).U8(0);
    x.U8(0x05).I32(5).Str("Kel.ScoreAttackResult").I32(1).Str("maxSpeedLevel").U8(0).U8(8).I32(2);
    x.I32(1).End();
    EXPECT_EQ(save.ToStream(), x.data);
}

TEST(GameSaveStreamTest, EveryFieldSurvivesARoundTrip) {
    GameSave many;
    for (int w = 1; w <= 6; ++w) {
        for (int l = 1; l <= 10; ++l) {
            // Mixes both states: 1-1 sums to 2 and is done, 1-2 sums to 3 and is not.
            many.levels.push_back({w, l, (w + l) % 3 != 0});
        }
    }
    for (const GameSave& save : {GameSave(), GameSave(Language::Brazilian), Sample(), many}) {
        EXPECT_EQ(MustRead(save.ToStream()), save);
    }
}

TEST(GameSaveStreamTest, OnlyTheRequiredMembersGiveDefaultsAndEnglish) {
    Bytes b;
    Root(b, {{"levels.Count", 0}, {"levels[0]", 4}, {"scoreAttack", 4}});
    b.U8(8).Str("Kel.LevelResult").I32(2).Str("Kel.ScoreAttackResult").I32(2).I32(2);
    b.I32(1).U8(0x09).I32(3).U8(0x09).I32(4);
    // This level result has no level member, which reads as 0 and gives {4, 0, true} below.
    b.U8(0x05).I32(3).Str("Kel.LevelResult").I32(2).Str("world").Str("done");
    b.U8(0).U8(0).U8(8).U8(1).I32(2).I32(4).U8(1);
    // A score attack object without members is accepted and keeps its default speed level.
    b.U8(0x05).I32(4).Str("Kel.ScoreAttackResult").I32(0).I32(2).End();
    const GameSave save = MustRead(b.data);
    GameSave expected;
    expected.levels = {{4, 0, true}};
    EXPECT_EQ(save, expected);
    EXPECT_EQ(save.language, Language::English);
}

TEST(GameSaveStreamTest, AnUnknownMemberIsIgnoredAndDroppedOnTheNextWrite) {
    Bytes b;
    Root(b, {{"levels.Count", 0}, {"scoreAttack", 4}, {"futureThing", 1}, {"playTime", 0}});
    // The unknown member is a string, a type without extra data, so it has no entry between the
    // class and the Single.
    b.U8(8).Str("Kel.ScoreAttackResult").I32(2).U8(11).I32(2);
    // 0x42C80000 is 100.0f. It follows the unknown string, so it reads correctly only if that
    // value was consumed in full.
    b.I32(0).U8(0x09).I32(3).U8(0x06).I32(4).Str("hello").I32(0x42C80000);
    b.U8(0x05).I32(3).Str("Kel.ScoreAttackResult").I32(1).Str("maxSpeedLevel").U8(0).U8(8);
    b.I32(2).I32(9).End();
    const GameSave save = MustRead(b.data);
    EXPECT_EQ(save.playTime, 100.0f);
    EXPECT_EQ(save.scoreAttack.maxSpeedLevel, 9);
    // Looks at the written stream itself, since reading it as a GameSave would ignore the member
    // again and hide it.
    const Nrbf::ReadResult rewritten = Nrbf::Read(save.ToStream());
    ASSERT_TRUE(rewritten.graph);
    EXPECT_EQ(Nrbf::ObjectReader(*rewritten.graph, rewritten.graph->Root()).Find("futureThing"),
              nullptr);
}

TEST(GameSaveStreamTest, MissingRequiredMembersAndOtherTypesAreRefusedByName) {
    struct Case {
        std::string name;
        Bytes stream;
        std::string says;
    };
    std::vector<Case> cases;
    {
        Bytes b;
        // Type 2 is Object and needs no extra data, so library id 2 follows at once and 0x0A gives
        // the member a null.
        Root(b, {{"scoreAttack", 2}}).I32(2).U8(0x0A).End();
        cases.push_back({"no count", b, "member levels.Count of Kel.GameSave is missing"});
    }
    {
        Bytes b;
        Root(b, {{"levels.Count", 0}, {"scoreAttack", 2}}).U8(8).I32(2).I32(1).U8(0x0A).End();
        cases.push_back({"a level short", b, "member levels[0] of Kel.GameSave is missing"});
    }
    {
        Bytes b;
        // Declaring the member as Object lets a string stand there in a valid stream, so the
        // refusal comes from the save record's own check.
        Root(b, {{"levels.Count", 0}, {"levels[0]", 2}, {"scoreAttack", 2}}).U8(8).I32(2).I32(1);
        b.U8(0x06).I32(3).Str("x").U8(0x0A).End();
        cases.push_back(
            {"a level of another type", b, "member levels[0] is not a Kel.LevelResult"});
    }
    {
        Bytes b;
        Root(b, {{"levels.Count", 0}}).U8(8).I32(2).I32(0).End();
        cases.push_back({"no score attack", b, "member scoreAttack of Kel.GameSave is missing"});
    }
    {
        Bytes b;
        // Primitive type 9 is Int64, hence the two four-byte halves for the value.
        Root(b, {{"levels.Count", 0}}).U8(9).I32(2).I32(0).I32(0).End();
        cases.push_back({"a count of another type", b, "member levels.Count is not an Int32"});
    }
    {
        Bytes b;
        Root(b, {{"levels.Count", 0}, {"levels[0]", 0}, {"scoreAttack", 2}});
        // The stream has a single level member, which is an Int32 besides; the error must name the
        // impossible count and not that member.
        b.U8(8).U8(8).I32(2).I32(2147483647).I32(0).U8(0x0A).End();
        cases.push_back({"a count of 2^31-1", b, "levels.Count holds 2147483647"});
    }
    {
        Bytes b;
        Root(b, {{"levels.Count", 0}, {"scoreAttack", 2}, {"musicVolume", 0}});
        // The volume is declared as Int32. A wrong type refuses the whole save, unlike a Single
        // out of range, which is replaced.
        b.U8(8).U8(8).I32(2).I32(0).U8(0x09).I32(3).I32(1);
        b.U8(0x05).I32(3).Str("Kel.ScoreAttackResult").I32(0).I32(2).End();
        cases.push_back({"a volume of another type", b, "member musicVolume is not a Single"});
    }
    {
        Bytes b;
        // The root is a string whose text is the class name, so matching the text alone would not
        // be enough.
        b.Header().U8(0x06).I32(1).Str("Kel.GameSave").End();
        cases.push_back({"a root of another kind", b, "the stream holds no Kel.GameSave"});
    }
    cases.push_back({"not a stream", Bytes().U8(0x42), "byte 0: not an MS-NRBF stream"});
    for (const Case& c : cases) {
        const GameSaveRead read = GameSave::FromStream(c.stream.data);
        EXPECT_FALSE(read.save) << c.name;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(GameSaveStreamTest, ValuesOutOfRangeAreReplacedWithAWarning) {
    Bytes b;
    Root(b, {{"levels.Count", 0},
             {"scoreAttack", 4},
             {"musicVolume", 0},
             {"soundVolume", 0},
             {"playTime", 0},
             {"language", 4},
             {"colorSet", 4}});
    b.U8(8).Str("Kel.ScoreAttackResult").I32(2).U8(11).U8(11).U8(11);
    b.Str("Kel.Language").I32(2).Str("Kel.ColorSet").I32(2).I32(2);
    // The three Singles are 7.0, NaN and -5.0. NaN fails ordinary comparisons, so a range check
    // has to catch it explicitly; the play time has only its lower end tested here.
    b.I32(0)
        .U8(0x09)
        .I32(3)
        .I32(0x40E00000)
        .I32(0x7FC00000)
        .I32(static_cast<std::int32_t>(0xC0A00000u));
    // 42 and -1 name no language and no color set, so both fall back to the defaults.
    b.U8(0x05).I32(-4).Str("Kel.Language").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(42);
    b.U8(0x05).I32(-5).Str("Kel.ColorSet").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(-1);
    b.U8(0x05).I32(3).Str("Kel.ScoreAttackResult").I32(1).Str("maxSpeedLevel").U8(0).U8(8);
    // The value is 0 and the record ends up with 1, the lowest speed level this test allows.
    b.I32(2).I32(0).End();
    const GameSaveRead read = GameSave::FromStream(b.data);
    ASSERT_TRUE(read.save) << read.error;
    EXPECT_EQ(read.save->musicVolume, 1.0f);
    EXPECT_EQ(read.save->soundVolume, 1.0f);
    EXPECT_EQ(read.save->playTime, 0.0f);
    EXPECT_EQ(read.save->language, Language::English);
    EXPECT_EQ(read.save->colorSet, ColorSet::Default);
    EXPECT_EQ(read.save->scoreAttack.maxSpeedLevel, 1);
    // One warning for each replaced value: two volumes, play time, language, color set and speed
    // level.
    EXPECT_EQ(read.warnings.size(), 6u);
}

// Damage to a real save: every cut is refused, and every flipped byte gives a refusal or a
// record that writes back to itself.
TEST(GameSaveStreamTest, EveryCutAndEveryFlippedByteOfARealSaveIsHandled) {
    const std::vector<std::uint8_t> full = Sample().ToStream();
    for (std::size_t size = 0; size < full.size(); ++size) {
        // The end record is the last byte, so even the longest cut, one byte short, is incomplete.
        const GameSaveRead read = GameSave::FromStream(std::span(full.data(), size));
        EXPECT_FALSE(read.save) << size;
        EXPECT_FALSE(read.error.empty()) << size;
    }
    int accepted = 0;
    for (std::size_t at = 0; at < full.size(); ++at) {
        // Flips the lowest bit, the highest bit and all bits: 0x01 becomes 0x00, 0x81 and 0xFE.
        for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::vector<std::uint8_t> flipped = full;
            flipped[at] ^= mask;
            const GameSaveRead read = GameSave::FromStream(flipped);
            if (read.save) {
                ++accepted;
                // A NaN kept from a damaged Single would fail here, as it does not equal itself,
                // so this also checks that the replacements leave a record that can be compared
                // and saved.
                EXPECT_EQ(MustRead(read.save->ToStream()), *read.save) << at;
            } else {
                EXPECT_FALSE(read.error.empty()) << at;
            }
        }
    }
    // Flips in values (a volume, a level number) still read; flips in the structure do not.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace Kel
