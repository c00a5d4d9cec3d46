// The difficulty presets: the shipped ones load, climb from a gentle beginner to the strongest
// opponent and keep the search inside its budget; broken files are refused with a message naming
// the file, the preset and the key, and keep what was loaded before.
#include "content/Difficulties.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace Kel {
namespace {

using Json = nlohmann::json;

// Presets are taken in file order as difficulty order: index 0 is held to be the weakest and the
// last the strongest. Reordering the shipped file, or inserting a preset in the wrong place, fails
// the neighbour comparisons below.
TEST(ShippedDifficulties, LoadWeakestFirstWithinTheSearchBudget) {
    Difficulties difficulties;
    const auto result = difficulties.Load(TAVRIK_SOURCE_DIR "/data/difficulties.json");
    ASSERT_TRUE(result.success) << result.message;
    const auto presets = difficulties.Presets();
    // A fatal check, because front(), back() and the neighbour loop below need presets to be
    // there.
    ASSERT_GE(presets.size(), 5u);

    for (const DifficultySettings& d : presets) {
        SCOPED_TRACE(d.nameKey);
        // rfind with position 0 can match only at the start of the text, so a result of 0 means
        // the key begins with the prefix.
        EXPECT_EQ(d.nameKey.rfind("ai.difficulty.", 0), 0u);
        EXPECT_FALSE(d.displayName.empty());
        // The same limit is enforced when a file is parsed; see the case "search beyond the
        // budget", where too large a search is refused.
        EXPECT_LE(DifficultySettings::MaxSearchMoves(d.aiSettings),
                  DifficultySettings::MAX_SEARCH_MOVES);
        // Compares addresses, not contents: Find must return the stored element itself. This also
        // relies on Presets() giving a view, since a copied container would hold its elements
        // elsewhere.
        EXPECT_EQ(difficulties.Find(d.nameKey), &d);
    }

    // Stronger never means a shallower or narrower search, more poor picks or longer pauses; and
    // every step up changes at least one of them.
    const auto firstLevel = [](const AISettings& s) {
        // A first cap of 0 means no cap, so it must rank as the widest search and not the
        // narrowest. Going from a cap of 30 to 0 is compared as 30 to UNCAPPED_FIRST_LEVEL_MOVES;
        // the raw numbers would look like a step down. The list must not be empty.
        return s.movesLimits[0] > 0 ? s.movesLimits[0]
                                    : DifficultySettings::UNCAPPED_FIRST_LEVEL_MOVES;
    };
    // Starts at 1 so that i - 1 is valid. Comparing neighbours is enough: if each preset is no
    // weaker than the one before it, the order holds between distant presets too.
    for (std::size_t i = 1; i < presets.size(); ++i) {
        const AISettings& weaker = presets[i - 1].aiSettings;
        const AISettings& stronger = presets[i].aiSettings;
        SCOPED_TRACE(presets[i].nameKey);
        EXPECT_GE(stronger.maxDepth, weaker.maxDepth);
        EXPECT_GE(firstLevel(stronger), firstLevel(weaker));
        EXPECT_LE(stronger.pickNotTheBestProbability, weaker.pickNotTheBestProbability);
        EXPECT_LE(stronger.timeBetweenMoves, weaker.timeBetweenMoves);
        EXPECT_LE(stronger.timeThinkMin, weaker.timeThinkMin);
        EXPECT_LE(stronger.timeThinkMax, weaker.timeThinkMax);
        EXPECT_LE(stronger.maxDoingNothingMoments, weaker.maxDoingNothingMoments);
        // Only depth, first-level width, the chance of a poor pick and the longest think time
        // count as a step. Two neighbours that differ just in timeBetweenMoves, timeThinkMin or
        // maxDoingNothingMoments pass the checks above but fail here.
        const bool stepsUp =
            stronger.maxDepth > weaker.maxDepth || firstLevel(stronger) > firstLevel(weaker) ||
            stronger.pickNotTheBestProbability < weaker.pickNotTheBestProbability ||
            stronger.timeThinkMax < weaker.timeThinkMax;
        EXPECT_TRUE(stepsUp);
    }
    // The weakest plans no deeper than the default opponent and misses more often; the strongest
    // plans deeper and never picks a poorer plan on purpose.
    EXPECT_LE(presets.front().aiSettings.maxDepth, AISettings{}.maxDepth);
    // Strictly greater, so a weakest preset that leaves this probability at the default fails.
    EXPECT_GT(presets.front().aiSettings.pickNotTheBestProbability,
              AISettings{}.pickNotTheBestProbability);
    EXPECT_GT(presets.back().aiSettings.maxDepth, AISettings{}.maxDepth);
    // Exact float comparison is right here: zero has an exact float value, and even a tiny chance
    // of a poor pick must fail.
    EXPECT_EQ(presets.back().aiSettings.pickNotTheBestProbability, 0.0f);
}

// Builds one valid preset entry around the given settings. The display name is derived from the
// key, so distinct keys give distinct names: "ai.difficulty.a" becomes "Name of ai.difficulty.a".
// The case with a repeated display name spells out that text in capitals, so both must change
// together.
Json Preset(const char* key, Json settings) {
    return {{"nameKey", key},
            {"name", std::string("Name of ") + key},
            {"settings", std::move(settings)}};
}

// The first preset sets each value to be read back, the second has an empty settings object and
// must equal a default AISettings. The "note" entries at the top and in a preset must be ignored,
// although other unknown keys are errors.
TEST(Difficulties, ReadsEverySettingAndKeepsDefaultsForMissingOnes) {
    const Json file = {{"note", "ignored"},
                       {"difficulties",
                        {{{"nameKey", "ai.difficulty.full"},
                          {"name", "Full"},
                          {"note", "ignored"},
                          {"settings",
                           {{"maxDepth", 3},
                            {"initialCooldown", 1.5},
                            {"pickNotTheBestProbability", 0.125},
                            {"timeBetweenMoves", 0.75},
                            {"timeThinkMin", 1},
                            {"timeThinkMax", 2.5},
                            {"speedUpWhenNoComboProbability", 0.5},
                            {"minLinesBeforeSpeed", 4},
                            {"maxDoingNothingMoments", 6},
                            {"movesLimits", {20, 8, 4}},
                            {"weights",
                             {{"depth", -30},
                              {"combo3", 110},
                              {"combo4", 310},
                              {"combo5", 810},
                              {"comboL", 1010},
                              {"garbage", 510},
                              {"danger", 1510},
                              {"objective", 1010}}}}}},
                         Preset("ai.difficulty.defaults", Json::object())}}};
    Difficulties difficulties;
    // Parse takes the text itself; the second argument is the name that error messages start with.
    const auto result = difficulties.Parse(file.dump(), "test.json");
    ASSERT_TRUE(result.success) << result.message;
    ASSERT_EQ(difficulties.Presets().size(), 2u);

    const DifficultySettings& full = difficulties.Presets()[0];
    EXPECT_EQ(full.nameKey, "ai.difficulty.full");
    EXPECT_EQ(full.displayName, "Full");
    const AISettings& s = full.aiSettings;
    EXPECT_EQ(s.maxDepth, 3);
    EXPECT_FLOAT_EQ(s.initialCooldown, 1.5f);
    EXPECT_FLOAT_EQ(s.pickNotTheBestProbability, 0.125f);
    EXPECT_FLOAT_EQ(s.timeBetweenMoves, 0.75f);
    // The file holds the whole number 1 here. An integer is accepted for a fractional setting,
    // while the reverse, 1.5 for maxDepth, is refused in the next test.
    EXPECT_FLOAT_EQ(s.timeThinkMin, 1.0f);
    EXPECT_FLOAT_EQ(s.timeThinkMax, 2.5f);
    EXPECT_FLOAT_EQ(s.speedUpWhenNoComboProbability, 0.5f);
    EXPECT_EQ(s.minLinesBeforeSpeed, 4);
    EXPECT_EQ(s.maxDoingNothingMoments, 6);
    // Three caps go with maxDepth 3, one per level; fewer would be refused. The extra parentheses
    // keep the macro from splitting the braces at their commas.
    EXPECT_EQ(s.movesLimits, (std::vector<int>{20, 8, 4}));
    const WeightValues& w = s.weights;
    // Listing the weights in one vector shows the whole set when one differs. The order must match
    // the expected list below, not the order of the fields in WeightValues.
    EXPECT_EQ((std::vector<int>{w.depth, w.combo3, w.combo4, w.combo5, w.comboL, w.garbage,
                                w.danger, w.objective}),
              (std::vector<int>{-30, 110, 310, 810, 1010, 510, 1510, 1010}));

    // Compared with a freshly built AISettings and not with literal numbers, so tuning the
    // defaults does not break this test.
    const AISettings& d = difficulties.Presets()[1].aiSettings;
    const AISettings defaults;
    EXPECT_EQ(d.maxDepth, defaults.maxDepth);
    EXPECT_EQ(d.movesLimits, defaults.movesLimits);
    EXPECT_FLOAT_EQ(d.timeThinkMax, defaults.timeThinkMax);
    EXPECT_EQ(d.weights.danger, defaults.weights.danger);
    EXPECT_EQ(difficulties.Find("ai.difficulty.none"), nullptr);
}

// Each case makes one good file, breaks it in one respect and parses it over an earlier good load.
// Parse must fail, the message must point at the fault, and the earlier preset must still be
// there.
TEST(Difficulties, RefusesBrokenFilesNamingFilePresetAndKey) {
    // The message is matched as a part of the real one, so a case may leave out the file name, or
    // a computed number in front, and give just the text that matters.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    // The second preset of a good file is the one broken, so messages must say which.
    const auto settings = [](Json& file) -> Json& { return file["difficulties"][1]["settings"]; };
    const Case cases[] = {
        {"top not an object", [](Json& f) { f = Json::array(); },
         "test.json: expected an object at the top, got array"},
        {"unknown top key", [](Json& f) { f["difficulty"] = 1; },
         "test.json: key \"difficulty\": unknown key"},
        {"no list", [](Json& f) { f.erase("difficulties"); },
         "test.json: key \"difficulties\": missing"},
        {"empty list", [](Json& f) { f["difficulties"] = Json::array(); },
         "test.json: key \"difficulties\": expected an array of presets, not empty"},
        {"preset not an object", [](Json& f) { f["difficulties"][1] = 3; },
         "test.json: difficulties[1]: expected an object, got 3"},
        {"no name key", [](Json& f) { f["difficulties"][1].erase("nameKey"); },
         "test.json: difficulties[1]: key \"nameKey\": missing"},
        {"name key used twice",
         [](Json& f) { f["difficulties"][1]["nameKey"] = "ai.difficulty.a"; },
         "test.json: difficulties[1] \"ai.difficulty.a\": key \"nameKey\": already used"},
        {"display name used twice, in another case",
         [](Json& f) { f["difficulties"][1]["name"] = "NAME OF AI.DIFFICULTY.A"; },
         "test.json: difficulties[1] \"ai.difficulty.b\": key \"name\": already used"},
        {"empty display name", [](Json& f) { f["difficulties"][1]["name"] = ""; },
         "test.json: difficulties[1] \"ai.difficulty.b\": key \"name\": expected a text"},
        {"unknown preset key", [](Json& f) { f["difficulties"][1]["level"] = 2; },
         "difficulties[1] \"ai.difficulty.b\": key \"level\": unknown key"},
        {"no settings", [](Json& f) { f["difficulties"][1].erase("settings"); },
         "difficulties[1] \"ai.difficulty.b\": key \"settings\": missing"},
        {"misspelt setting", [&](Json& f) { settings(f)["maxDepht"] = 2; },
         "difficulties[1] \"ai.difficulty.b\": key \"settings.maxDepht\": unknown setting"},
        {"misspelt weight",
         [&](Json& f) {
             // The inner braces form a key and a value, so this assigns an object with the single
             // weight combo6.
             settings(f)["weights"] = {{"combo6", 1}};
         },
         "key \"settings.weights.combo6\": unknown weight"},
        {"fraction for a whole number", [&](Json& f) { settings(f)["maxDepth"] = 1.5; },
         "key \"settings.maxDepth\": expected a whole number, got 1.5"},
        {"whole number beyond 32 bits",
         [&](Json& f) { settings(f)["minLinesBeforeSpeed"] = 1LL << 40; },
         "key \"settings.minLinesBeforeSpeed\": expected a whole number"},
        {"text for a number", [&](Json& f) { settings(f)["timeThinkMin"] = "fast"; },
         "key \"settings.timeThinkMin\": expected a number, got \"fast\""},
        {"text in the caps",
         [&](Json& f) {
             // The list starts with a number, so it becomes an array and not a key with its value.
             // Positions count from 0, which is why "ten" is reported as movesLimits[1].
             settings(f)["movesLimits"] = {30, "ten"};
         },
         "key \"settings.movesLimits[1]\": expected a whole number"},
        {"no search", [&](Json& f) { settings(f)["maxDepth"] = 0; },
         "key \"settings.maxDepth\": must be in 1 to 5"},
        {"probability above 1", [&](Json& f) { settings(f)["pickNotTheBestProbability"] = 1.5; },
         "key \"settings.pickNotTheBestProbability\": must be in 0 to 1"},
        {"swaps faster than the cursor", [&](Json& f) { settings(f)["timeBetweenMoves"] = 0.2; },
         "key \"settings.timeBetweenMoves\": must be at least 0.25 seconds"},
        {"think range upside down", [&](Json& f) { settings(f)["timeThinkMax"] = 0.5; },
         "key \"settings.timeThinkMax\": must be at least timeThinkMin"},
        {"caps shorter than the search",
         [&](Json& f) {
             // Depth is set along with the caps so that the count is certain to be short: 3 levels
             // but 2 caps.
             settings(f)["maxDepth"] = 3;
             settings(f)["movesLimits"] = {30, 10};
         },
         "key \"settings.movesLimits\": needs a cap for each of the 3 levels"},
        {"no cap on a deeper level",
         [&](Json& f) {
             // Levels count from 0 as well, so the second entry is level 1. A cap of 0 is allowed
             // just for level 0, as the next case uses.
             settings(f)["movesLimits"] = {30, 0};
         },
         "key \"settings.movesLimits\": the cap of level 1 must be 1 or more"},
        {"search beyond the budget",
         [&](Json& f) {
             // Four caps for four levels, with 0 only in front, satisfy the other cap rules, so
             // the budget is what refuses this file. The literal 7000 in the message has to follow
             // MAX_SEARCH_MOVES.
             settings(f)["maxDepth"] = 4;
             settings(f)["movesLimits"] = {0, 12, 8, 5};
         },
         "moves, more than 7000: lower the caps or maxDepth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case so that no edit carries over. The second preset states think times
        // of 1 and 2, so setting the maximum to 0.5 puts it below the minimum whatever the
        // defaults are.
        Json file = {{"difficulties",
                      {Preset("ai.difficulty.a", Json::object()),
                       Preset("ai.difficulty.b", {{"timeThinkMin", 1}, {"timeThinkMax", 2}})}}};
        c.breakIt(file);
        Difficulties difficulties;
        // Without this earlier successful load, the last two checks could not tell kept presets
        // from presets that were never there.
        ASSERT_TRUE(
            difficulties
                .Parse(
                    Json{{"difficulties", {Preset("ai.difficulty.kept", Json::object())}}}.dump(),
                    "earlier.json")
                .success);
        const auto result = difficulties.Parse(file.dump(), "test.json");
        EXPECT_FALSE(result.success);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        // Fatal because the next line reads element 0. It leaves the whole test, so the cases
        // after a failing one do not run.
        ASSERT_EQ(difficulties.Presets().size(), 1u);
        EXPECT_EQ(difficulties.Presets()[0].nameKey, "ai.difficulty.kept");
    }
}

TEST(Difficulties, RefusesTextThatIsNotJsonAndMissingFiles) {
    Difficulties difficulties;
    // The text stops inside the array, so it is invalid JSON. Only the start of the message is
    // compared, which leaves the detail after it free to change.
    const auto text = difficulties.Parse("{\"difficulties\": [", "broken.json");
    EXPECT_FALSE(text.success);
    EXPECT_EQ(text.message.rfind("broken.json: not valid JSON", 0), 0u) << text.message;

    const auto missing = difficulties.Load(TAVRIK_SOURCE_DIR "/data/no-such-difficulties.json");
    EXPECT_FALSE(missing.success);
    // Searched for anywhere in the message, since the directory in front depends on where the
    // sources are.
    EXPECT_NE(missing.message.find("no-such-difficulties.json: cannot open the file"),
              std::string::npos);
    // Neither failed call may leave presets behind in an object that never loaded a good file.
    EXPECT_TRUE(difficulties.Presets().empty());
}

}  // namespace
}  // namespace Kel
