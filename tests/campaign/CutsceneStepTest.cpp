// Reading the cutscenes: what a step keeps, each fault named with its step and key and nothing
// changed by a file that has one, and the shipped cutscenes whole: their captions in the text
// tables and their sounds among the game's.
#include "campaign/CutsceneStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Kel {
namespace {

// Feeds cutscene JSON to Cutscenes and checks both the steps that come out and the messages for
// input that is refused. The first two tests build small documents in memory and hand them to
// Parse, mostly through File, which supplies a valid end list so that a case can concentrate on
// start. The last test goes through Load instead and compares the steps with the text table and
// the sound list in the same data folder.
const std::filesystem::path DATA = std::filesystem::path(TAVRIK_SOURCE_DIR) / "data";

// Both arguments are pasted in as raw JSON, so a case can pass something that is no list at all,
// such as "home" with its quotes, and break just that half.
std::string File(const std::string& start,
                 const std::string& end = R"([{"textKey": "E", "image": "home"}])") {
    return R"({"start": )" + start + R"(, "end": )" + end + "}";
}

TEST(CutsceneStepTest, AStepKeepsItsValuesAndTakesTheDefaultsItDoesNotGive) {
    Cutscenes cutscenes;
    const DataFile::Result read = cutscenes.Parse(
        File(R"([{"textKey": "A", "image": "crew", "clip": "whoosh", "target": 3, "delay": 2.5},
                 {"textKey": "B", "image": "ship"}])"),
        "test");
    ASSERT_TRUE(read.success) << read.message;
    ASSERT_EQ(cutscenes.start.size(), 2u);
    const CutsceneStep& first = cutscenes.start[0];
    EXPECT_EQ(first.textKey, "A");
    EXPECT_EQ(first.image, CutscenePicture::Crew);
    EXPECT_EQ(first.clip, "whoosh");
    EXPECT_EQ(first.target, 3);
    EXPECT_FLOAT_EQ(first.delay, 2.5f);
    // The second step gives only its text and picture, so the three values below are the defaults:
    // no clip, target 1 and a delay of 4.
    const CutsceneStep& second = cutscenes.start[1];
    EXPECT_EQ(second.clip, "");
    EXPECT_EQ(second.target, 1);
    EXPECT_FLOAT_EQ(second.delay, 4.0f);
    EXPECT_EQ(cutscenes.end.at(0).image, CutscenePicture::Home);
}

TEST(CutsceneStepTest, AFaultIsNamedAndLeavesTheCutscenesAsTheyWere) {
    struct Case {
        std::string text;
        std::string named;
    };
    // Delays 0 and 90 lie on either side of the accepted range, while 2.5 passes in the test
    // above. The last case has to leave out "end", so it is written without File.
    const Case cases[] = {
        {"[1, 2]", "expected an object at the top"},
        {"{", "not valid JSON"},
        {File(R"([{"textKey": "A", "image": "moon"}])"),
         R"(start[0]: key "image": "moon" is not a picture)"},
        {File(R"([{"image": "ship"}])"), R"(start[0]: key "textKey": missing)"},
        {File(R"([{"textKey": "", "image": "ship"}])"), R"(key "textKey")"},
        {File(R"([{"textKey": "A", "image": "ship", "delay": 0}])"), R"(key "delay")"},
        {File(R"([{"textKey": "A", "image": "ship", "delay": 90}])"), R"(key "delay")"},
        {File(R"([{"textKey": "A", "image": "ship", "target": 1.5}])"), R"(key "target")"},
        {File(R"([{"textKey": "A", "image": "ship", "sound": "x"}])"),
         R"(key "sound": not a known key)"},
        {File("[]"), R"(key "start": expected a list of steps)"},
        {File(R"([{"textKey": "A", "image": "ship"}])", R"("home")"), R"(key "end")"},
        {R"({"start": [{"textKey": "A", "image": "ship"}]})", R"(key "end": missing)"},
    };
    for (const Case& c : cases) {
        // Each case starts from a good file of its own, so the step "Kept" can only be there
        // afterwards if the failed parse left it alone.
        Cutscenes cutscenes;
        ASSERT_TRUE(
            cutscenes.Parse(File(R"([{"textKey": "Kept", "image": "ship"}])"), "ok").success);
        const DataFile::Result read = cutscenes.Parse(c.text, "cutscenes.json");
        EXPECT_FALSE(read.success) << c.text;
        EXPECT_NE(read.message.find("cutscenes.json"), std::string::npos) << read.message;
        EXPECT_NE(read.message.find(c.named), std::string::npos) << read.message;
        ASSERT_EQ(cutscenes.start.size(), 1u);
        EXPECT_EQ(cutscenes.start[0].textKey, "Kept");
    }
}

// Every other table has the keys of English (the text tables' own test).
TEST(CutsceneStepTest, TheShippedCutscenesHaveTheirCaptionsAndTheirSounds) {
    Cutscenes cutscenes;
    const DataFile::Result read = cutscenes.Load(DATA / Cutscenes::FILE);
    ASSERT_TRUE(read.success) << read.message;
    auto text = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        // The newline put in front lets the first line of a file match too. A key is searched as
        // newline, key, equals sign, so "A" is found neither in "BA=" nor in "AB=".
        return "\n" + all.str();
    };
    const std::string english = text(DATA / "lang" / "English.txt");
    const std::string sounds = text(DATA / "sounds" / "effects.json");
    for (const auto* steps : {&cutscenes.start, &cutscenes.end}) {
        for (const CutsceneStep& step : *steps) {
            EXPECT_NE(english.find("\n" + step.textKey + "="), std::string::npos)
                << "no text " << step.textKey;
            // A step without a clip passes. Otherwise the quoted name may stand anywhere in the
            // sound list, as this is a plain text search.
            EXPECT_TRUE(step.clip.empty() ||
                        sounds.find("\"" + step.clip + "\"") != std::string::npos)
                << "no sound " << step.clip;
        }
    }
}

}  // namespace
}  // namespace Kel
