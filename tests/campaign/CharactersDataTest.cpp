// The character catalogue: the shipped one covers every mode, kind of level and world, and a
// damaged file is refused with a message naming the character and the key, keeping what was there.
#include "campaign/CharactersData.h"

#include <gtest/gtest.h>

#include <string>

namespace Kel {
namespace {

class CharactersDataTest : public ::testing::Test {
protected:
    CharactersDataTest() {
        // Boss entries name their difficulty by preset, so the presets must be loaded before a
        // test parses a catalogue. The check is an EXPECT because GoogleTest's fatal assertions
        // cannot be used in a constructor.
        const auto loaded = presets.Load(TAVRIK_SOURCE_DIR "/data/difficulties.json");
        EXPECT_TRUE(loaded.success) << loaded.message;
    }

    Difficulties presets;
};

// A run of JSON members without outer braces or a trailing comma, to be placed inside a character.
// The damaged cases search for "#102030" and "200" in the finished text and replace the first
// match, so these values must stay and must not occur earlier in a crew entry.
constexpr std::string_view LOOK =
    R"("look": {"body": "#102030", "accent": "#FFFFFF", "eyes": "#000000", "head": "round",)"
    R"( "crest": "none", "mark": "none"}, "voice": {"pitch": 200, "wave": "sine", "pace": 9})";

// The extra text goes right before the closing brace, so it has to begin with a comma. Mode and
// kind of level are fixed, which makes each of these characters a candidate to present Versus.
std::string Crew(std::string_view id, std::string_view extra = "") {
    return R"({"id": ")" + std::string(id) +
           R"(", "name": "N", "assignedMode": "Versus", "assignedLevelType": "Puzzle", )" +
           std::string(LOOK) + std::string(extra) + "}";
}

// The defaults give a valid boss, so a test overrides just the value it wants refused.
std::string Boss(std::string_view id, std::string_view power = "Bomb",
                 std::string_view difficulty = "ai.difficulty.hard") {
    return R"({"id": ")" + std::string(id) + R"(", "name": "B", "planet": 2, "power": ")" +
           std::string(power) + R"(", "difficulty": ")" + std::string(difficulty) + R"(", )" +
           std::string(LOOK) + "}";
}

std::string Catalogue(const std::string& crew, const std::string& bosses) {
    return R"({"crew": [)" + crew + R"(], "bosses": [)" + bosses + "]}";
}

TEST_F(CharactersDataTest, TheShippedCastPresentsEveryModeAndKindOfLevelAndMeetsOneBossPerWorld) {
    CharactersData cast;
    const auto loaded = cast.Load(TAVRIK_SOURCE_DIR "/data/characters.json", presets);
    ASSERT_TRUE(loaded.success) << loaded.message;
    // The loops count through the enum values from 0, so a mode numbered after CustomLevels would
    // need a new upper bound here.
    for (int mode = 0; mode <= static_cast<int>(GameMode::CustomLevels); ++mode) {
        EXPECT_NE(cast.GetAvatarMode(static_cast<GameMode>(mode)), nullptr) << mode;
    }
    for (int type = 0; type <= static_cast<int>(LAST_LEVEL_TYPE); ++type) {
        EXPECT_NE(cast.GetAvatarMode(static_cast<LevelType>(type)), nullptr) << type;
    }
    for (int world = 1; world <= 6; ++world) {
        int bosses = 0;
        for (const BossCharacter& boss : cast.Bosses()) {
            // Counting per world catches both a world without a boss and a world with two, which a
            // check of the total alone would miss.
            bosses += boss.planet == world ? 1 : 0;
            EXPECT_NE(boss.difficultySettings, nullptr) << boss.id;
        }
        EXPECT_EQ(bosses, 1) << "world " << world;
    }
    const Character* ilo = cast.Find("ilo");
    ASSERT_NE(ilo, nullptr);
    EXPECT_EQ(ilo->soundWelcome, "voice.ilo.welcome");
    EXPECT_EQ(cast.Find("nobody"), nullptr);
}

TEST_F(CharactersDataTest, VersusOffersTheCrewThenTheBossesThatArePlayable) {
    CharactersData cast;
    // Position 1 is just after the opening brace, so the inserted member has to end with a comma.
    const std::string hidden = Boss("c").insert(1, R"("playableInVersus": false, )");
    ASSERT_TRUE(cast.Parse(Catalogue(Crew("a") + "," + Crew("b"),
                                     Boss("d") + "," + hidden + "," + Boss("e")),
                           "cast", presets)
                    .success);
    std::string order;
    for (const Character* c : cast.GetVersusPlayable()) {
        order += c->id;
    }
    // Boss c is left out and the others keep the order of the catalogue, crew first. Both crew
    // members are assigned to Versus, and the address compared below shows that the first one is
    // returned. No one is assigned to Campaign, so that lookup gives null.
    EXPECT_EQ(order, "abde");
    EXPECT_EQ(cast.GetAvatarMode(GameMode::Versus), &cast.Crew()[0]) << "the first one presents";
    EXPECT_EQ(cast.GetAvatarMode(GameMode::Campaign), nullptr);
}

TEST_F(CharactersDataTest, ADialogueShowsOnlyTheFramesOfItsKindThatTheCharacterHas) {
    CrewCharacter crew;
    // The frames are listed out of order on purpose. The result follows the order of the dialogue
    // and not of this list, and Icon is dropped because it is not a dialogue frame. The boss below
    // drops MiscDialA in the same way, a frame that the crew member keeps.
    crew.drawnFrames = {PortraitFrame::MiscDialC, PortraitFrame::Icon, PortraitFrame::GameStart};
    EXPECT_EQ(crew.Frames(),
              (std::vector<PortraitFrame>{PortraitFrame::GameStart, PortraitFrame::MiscDialC}));
    BossCharacter boss;
    boss.drawnFrames = {PortraitFrame::RevealImage, PortraitFrame::GameOver,
                        PortraitFrame::MiscDialA};
    EXPECT_EQ(boss.Frames(),
              (std::vector<PortraitFrame>{PortraitFrame::GameOver, PortraitFrame::RevealImage}));
}

TEST_F(CharactersDataTest, ADamagedCatalogueIsRefusedAndTheCastBeforeItStays) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Each entry has a single defect, so the expected text can only come from the check it is
    // meant for. Where a value is replaced, the position is found in a second, identical
    // Crew("a"), because replace works on a temporary string.
    const Case cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"no bosses", R"({"crew": [)" + Crew("a") + "]}", "key \"bosses\": missing"},
        {"an unknown key", Catalogue(Crew("a", R"(, "hat": 1)"), Boss("b")),
         "crew[0]: key \"hat\": not a known key"},
        {"two with one id", Catalogue(Crew("a"), Boss("a")),
         "bosses[0]: key \"id\": \"a\" names two"},
        {"an unknown mode",
         Catalogue(Crew("a").replace(Crew("a").find("Versus"), 6, "Golf"), Boss("b")),
         "key \"assignedMode\": unknown value \"Golf\""},
        {"an unknown power", Catalogue(Crew("a"), Boss("b", "Laser")),
         "key \"power\": not a power"},
        {"no power", Catalogue(Crew("a"), Boss("b", "None")), "key \"power\": not a power"},
        {"an unknown preset", Catalogue(Crew("a"), Boss("b", "Bomb", "ai.difficulty.god")),
         "key \"difficulty\": no preset named"},
        {"a colour that is not one",
         Catalogue(Crew("a").replace(Crew("a").find("#102030"), 7, "teal"), Boss("b")),
         "key \"body\": expected a colour"},
        {"a voice out of hearing",
         Catalogue(Crew("a").replace(Crew("a").find("200"), 3, "9000"), Boss("b")),
         "key \"pitch\": expected a number from 60 to 1200"},
    };
    CharactersData cast;
    // The same object takes this valid catalogue first and then every damaged one, so each refusal
    // must leave the cast as it was for the next case too.
    ASSERT_TRUE(cast.Parse(Catalogue(Crew("kept"), Boss("boss")), "good", presets).success);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = cast.Parse(c.text, "cast.json", presets);
        EXPECT_FALSE(result.success);
        // Only part of the message is compared, which leaves the rest of the wording free. The
        // name passed to Parse must appear as well, so that the reader knows which file to mend.
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("cast.json"), std::string::npos) << result.message;
        // A fatal check, since the next line reads the first element and must not run on an empty
        // cast.
        ASSERT_EQ(cast.Crew().size(), 1u);
        EXPECT_EQ(cast.Crew()[0].id, "kept");
    }
}

}  // namespace
}  // namespace Kel
