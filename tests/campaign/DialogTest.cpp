// Dialogue lines in every language, the bank's lookup, French spacing and the voice of a line.
#include "campaign/Dialog.h"

#include <gtest/gtest.h>

#include "campaign/DialogText.h"

namespace Kel {
namespace {

// Checks dialogue lines, the bank's lookup and the text helpers as plain values, with no app
// running and no file read. The lines and banks are filled by hand, so each expected result can be
// read off the test itself.
TEST(DialogTest, ALineKeepsOneTextPerLanguageAndFallsBackToEnglishBeyondThem) {
    DialogLine line;
    for (const Language language : ALL_LANGUAGES) {
        line.Set(language, std::string(ToString(language)));
    }
    for (const Language language : ALL_LANGUAGES) {
        EXPECT_EQ(line.Get(language), ToString(language));
    }
    // 42 is not among the languages, so the text is dropped and reading it gives the English one,
    // which here is the word "English".
    line.Set(static_cast<Language>(42), "lost");
    EXPECT_EQ(line.Get(static_cast<Language>(42)), "English");
    DialogLine copy = line.Clone();
    copy.Set(Language::French, "autre");
    EXPECT_EQ(line.Get(Language::French), "French") << "a clone is a copy";
}

TEST(DialogTest, TheBankFindsADialogueByItsIdIgnoringCase) {
    DialogBank bank;
    // The two ids differ only in case and so both match. The earlier entry wins, which the
    // location tells.
    bank.dialogs = {{"meadow_open", "Meadow", {}}, {"MEADOW_OPEN", "twin", {}}};
    ASSERT_NE(bank.Get("Meadow_Open"), nullptr);
    EXPECT_EQ(bank.Get("Meadow_Open")->location, "Meadow") << "the first of equal ids";
    EXPECT_EQ(bank.Get("meadow_end"), nullptr);
}

TEST(DialogTest, MarksStayWithTheirWordsThroughNarrowNoBreakSpaces) {
    const std::string n(DialogText::NNBSP);
    // An ordinary space next to a mark is replaced, on both sides for a lone hyphen. The hyphen in
    // "allons-y" has no spaces and stays as it is, as do spaces between plain words.
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        {"Vite !", "Vite" + n + "!"},
        {"Pourquoi ? Parce que : voilà", "Pourquoi" + n + "? Parce que" + n + ": voilà"},
        {"Oui, non", "Oui," + n + "non"},
        {"Eh bien... allons-y", "Eh bien..." + n + "allons-y"},
        {"Tavi - capitaine", "Tavi" + n + "-" + n + "capitaine"},
        {"rien à faire", "rien à faire"},
        {"Quoi ?!", "Quoi" + n + "?!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DialogText::AddNNBSPToString(c.text), c.expected) << c.text;
    }
}

TEST(DialogTest, ALineSpeaksWithTheFirstClipNamedLikeItsSound) {
    CrewCharacter speaker;
    // Only the last part of a clip's name is matched, in either case, so "laugh" finds
    // "voice.tavi.LAUGH". An empty or unmatched sound gives an empty name.
    speaker.sounds = {"voice.tavi.talk", "voice.tavi.LAUGH", "voice.tavi.laugh2"};
    DialogLine line;
    line.character = &speaker;
    const struct {
        const char* sound;
        const char* clip;
    } cases[] = {{"laugh", "voice.tavi.LAUGH"}, {"Talk", "voice.tavi.talk"}, {"", ""}, {"cry", ""}};
    for (const auto& c : cases) {
        line.sound = c.sound;
        EXPECT_EQ(DialogText::GetCharacterSound(line), c.clip) << c.sound;
    }
    line.character = nullptr;
    line.sound = "talk";
    EXPECT_EQ(DialogText::GetCharacterSound(line), "");
}

}  // namespace
}  // namespace Kel
