// Dialogue files: the shipped ones load against the shipped cast, and a faulty one is left out
// with an error naming the file, the line and the key, while the others load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "campaign/CharactersData.h"
#include "campaign/Dialog.h"

namespace Kel {
namespace {

// Loads the shipped difficulties and characters for each test, then runs dialogue JSON through
// DialogBank to see what it accepts and what it refuses. The characters are read with the
// difficulties, so those have to be loaded first. Texts and OneLine build a dialogue of one line
// that is valid by default, and a fault case changes only what it is about. Parse answers with an
// error text that is empty on success, while Load answers with a list of errors for a whole
// folder.
class DialogBankTest : public ::testing::Test {
protected:
    DialogBankTest() {
        // The ASSERT macros return from the function they stand in, which a constructor does not
        // allow, so a failed load is only recorded and the test body still runs.
        EXPECT_TRUE(presets.Load(TAVRIK_SOURCE_DIR "/data/difficulties.json").success);
        const auto loaded = cast.Load(TAVRIK_SOURCE_DIR "/data/characters.json", presets);
        EXPECT_TRUE(loaded.success) << loaded.message;
    }

    Difficulties presets;
    CharactersData cast;
};

// The extra text goes in raw after the last language, so it has to bring its own leading comma.
std::string Texts(std::string_view skip = "", std::string_view extra = "") {
    std::string texts = "{";
    for (const Language language : ALL_LANGUAGES) {
        if (ToString(language) != skip) {
            // The text starts as a lone brace of size 1, so a larger size means an entry is
            // already there and a comma is due. This also holds when the first language is the one
            // skipped.
            texts +=
                (texts.size() > 1 ? ", \"" : "\"") + std::string(ToString(language)) + "\": \"hi\"";
        }
    }
    return texts + std::string(extra) + "}";
}

std::string OneLine(std::string_view id, std::string_view character = "tavi",
                    std::string_view frame = "GameStart", std::string_view side = "Left",
                    const std::string& texts = Texts()) {
    return R"({"id": ")" + std::string(id) + R"(", "location": "here", "lines": [{"character": ")" +
           std::string(character) + R"(", "frame": ")" + std::string(frame) + R"(", "side": ")" +
           std::string(side) + R"(", "sound": "talk", "text": )" + texts + "}]}";
}

TEST_F(DialogBankTest, TheShippedDialoguesLoadEveryLineInEveryLanguage) {
    DialogBank bank;
    const auto errors = bank.Load(TAVRIK_SOURCE_DIR "/data/dialogues", cast);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(bank.Get("meadow_intro"), nullptr);
    const DialogLine& first = bank.Get("meadow_intro")->lines.front();
    EXPECT_EQ(first.character, cast.Find("tavi"));
    for (const Language language : ALL_LANGUAGES) {
        EXPECT_FALSE(first.Get(language).empty()) << ToString(language);
    }
}

TEST_F(DialogBankTest, AFaultyLineLeavesItsDialogueOutWithTheReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"a stranger", OneLine("a", "nobody"), "key \"character\": no character \"nobody\""},
        {"a frame the crew has not", OneLine("b", "tavi", "BossImage"),
         "key \"frame\": \"BossImage\" is not a dialogue frame of tavi"},
        {"a boss's frame that is not a dialogue's", OneLine("c", "ilo", "MiscDialA"),
         "not a dialogue frame of ilo"},
        {"a missing language", OneLine("d", "tavi", "GameStart", "Left", Texts("Korean")),
         "key \"text\": no Korean text"},
        {"a language the game has not",
         OneLine("e", "tavi", "GameStart", "Left", Texts("", R"(, "Klingon": "x")")),
         "\"Klingon\" is not a language"},
        {"a side in between", OneLine("f", "tavi", "GameStart", "Middle"),
         "key \"side\": expected \"Left\" or \"Right\""},
        {"an id taken", OneLine("good"), "key \"id\": \"good\" is already a dialogue"},
    };
    // The bank holds "good" before the loop. The other cases use ids of their own, so only the
    // last one can fail for a taken id.
    DialogBank bank;
    ASSERT_EQ(bank.Parse(OneLine("good"), "good.json", cast), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = bank.Parse(c.text, "story.json", cast);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("story.json"), std::string::npos) << error;
    }
    EXPECT_EQ(bank.dialogs.size(), 1u) << "nothing of a faulty file is kept";

    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavrik_dialogs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of its statement, so the file is written and
    // closed before Load reads it.
    std::ofstream(folder / "bad.json") << OneLine("bad", "nobody");
    std::ofstream(folder / "fine.json") << OneLine("fine");
    std::ofstream(folder / "notes.txt") << "not a dialogue";
    DialogBank loaded;
    const auto errors = loaded.Load(folder, cast);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
    ASSERT_EQ(loaded.dialogs.size(), 1u);
    EXPECT_EQ(loaded.dialogs[0].id, "fine");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Kel
