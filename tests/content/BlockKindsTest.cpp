// Reading block kinds: every field lands where the board and the bank expect it, and every broken
// file is refused with a message naming the file, the kind and the key, keeping what was loaded.
#include "content/BlockKinds.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "board/GarbageBlockDefinition.h"

namespace Kel {
namespace {

using Json = nlohmann::json;

// Builds a small valid catalogue of block kinds as a JSON value and passes it as text to
// BlockKinds, either whole or with one thing broken. The good file shows where each value ends up
// in the definitions and palettes, and the broken ones show what the messages have to mention.
// Colors varies only the default colour and gives each kind the same other three. The last test
// parses a good file first and then checks that failed reads leave its kinds in place.
Json Colors(const char* hex) {
    return {{"Default", hex},
            {"Protanopia", "#112233"},
            {"Deuteranopia", "#445566"},
            {"Tritanopia", "#778899"}};
}

// Two normal kinds and one garbage kind.
Json SmallFile() {
    // The JSON library turns a braced list into an object only when each element is a pair that
    // starts with a string, and into an array otherwise. That is why the kinds sit in one more
    // pair of braces, and why Cyan's empty effects are spelled Json::object(). Blue's "note" shows
    // that an unknown key on a kind is let through, while an unknown effect or palette is refused
    // further down.
    return {
        {"hiddenBlockSprite", "question"},
        {"animations", {"default", "blink"}},
        {"blocks",
         {{{"id", 1},
           {"name", "Blue"},
           {"symbol", "circle"},
           {"minWidth", 0},
           {"minLevel", 0},
           {"note", "ignored"},
           {"colors", Colors("#0000FF")},
           {"effects", {{"comboFX", "combo_blue"}, {"moveFX", "swipe"}}}},
          {{"id", 7},
           {"name", "Cyan"},
           {"symbol", "hexagon"},
           {"minWidth", 8},
           {"minLevel", -3},
           {"colors", Colors("#00ffff")},
           {"effects", Json::object()}}}},
        {"garbage",
         {{{"id", 100},
           {"name", "Crate"},
           {"symbol", "planks"},
           {"minWidth", 0},
           {"minLevel", 10},
           {"leftSprite", "planks_left"},
           {"middleSprite", "planks_middle"},
           {"rightSprite", "planks_right"},
           {"colors", Colors("#A0764A")},
           {"effects", {{"garbageSpawnFX", "drop"}, {"fallEndFX", "thud"}}}}}},
    };
}

TEST(BlockKinds, ReadsEveryFieldInCatalogueOrder) {
    BlockKinds kinds;
    const auto result = kinds.Parse(SmallFile().dump(), "blocks.json");
    ASSERT_TRUE(result.success) << result.message;

    // Normal kinds come first and garbage after them, each in file order: Blue is 0, Cyan 1 and
    // Crate 2.
    const auto defs = kinds.Definitions();
    ASSERT_EQ(defs.size(), 3u);
    const BlockDefinition& blue = *defs[0];
    EXPECT_EQ(blue.name, "Blue");
    EXPECT_EQ(blue.id, 1);
    EXPECT_EQ(blue.sprite, "circle");
    EXPECT_EQ(blue.color, Color::FromRgb(0x0000FF));
    EXPECT_EQ(blue.animations, (std::vector<std::string>{"default", "blink"}));
    EXPECT_EQ(blue.comboFX, "combo_blue");
    EXPECT_EQ(blue.moveFX, "swipe");
    EXPECT_EQ(blue.explosionFX, "");  // an effect left out plays nothing
    EXPECT_FALSE(blue.isGarbage());
    EXPECT_EQ(defs[1]->minWidth, 8);
    EXPECT_EQ(defs[1]->minLevel, -3);
    EXPECT_EQ(defs[1]->color, Color::FromRgb(0x00FFFF));  // hex digits in either case

    ASSERT_TRUE(defs[2]->isGarbage());
    // The cast is not checked at run time, so it relies on the assertion just above: on a normal
    // kind it would be undefined behaviour.
    const auto& crate = static_cast<const GarbageBlockDefinition&>(*defs[2]);
    EXPECT_EQ(crate.id, 100);
    EXPECT_EQ(crate.minLevel, 10);
    EXPECT_EQ(crate.leftSprite, "planks_left");
    EXPECT_EQ(crate.middleSprite, "planks_middle");
    EXPECT_EQ(crate.rightSprite, "planks_right");
    // Crate lists no animations of its own. The file has one list at the top, and it reaches the
    // normal kinds and the middle piece of garbage alike.
    EXPECT_EQ(crate.middleAnimations, blue.animations);
    EXPECT_EQ(crate.garbageSpawnFX, "drop");
    EXPECT_EQ(crate.fallEndFX, "thud");
    EXPECT_EQ(kinds.HiddenBlockSprite(), "question");

    // One palette per colour set, each listing every kind with its colour and symbol.
    ASSERT_EQ(kinds.Palettes().size(), 4u);
    // The palettes follow the order in which Colors lists them, so index 3 is Tritanopia. Within a
    // palette the materials keep the order of the definitions, so index 2 is Crate.
    const BlockMaterials& tritanopia = kinds.Palettes()[3];
    EXPECT_EQ(tritanopia.colorSet, ColorSet::Tritanopia);
    ASSERT_EQ(tritanopia.materials.size(), 3u);
    // Compares addresses: the palette points at the very object that Definitions hands out, not at
    // a copy.
    EXPECT_EQ(tritanopia.materials[2].definition, defs[2]);
    EXPECT_EQ(tritanopia.materials[2].material.color, Color::FromRgb(0x778899));
    EXPECT_EQ(tritanopia.materials[2].material.symbol, "planks");
    // A definition's own colour is the one from the default palette.
    EXPECT_EQ(kinds.Palettes()[0].materials[0].material.color, blue.color);
}

// One way to break the good file. The damage edits the document it is given in place, and the
// mentions are fragments, so the wording around them can change without touching the test.
struct BrokenFile {
    const char* what;
    std::function<void(Json&)> damage;
    // Each must appear in the message.
    std::vector<std::string> mentions;
};

// Returns a reference into the given document, so erasing or assigning through it changes that
// document. It has to be used before a case replaces the "blocks" list.
Json& Blue(Json& file) {
    return file["blocks"][0];
}

// In the duplicate cases the message has to name the later kind by its place and the earlier one
// by its name. With id 1 given twice it mentions both blocks[1] "Cyan" and "Blue". Ids are unique
// across both lists, so a crate with id 7 clashes with Cyan.
TEST(BlockKinds, RefusesBrokenFilesNamingTheKindAndTheKey) {
    // The ids probe the edges of 1 to 127: 0, -1 and 128 fall just outside, while 99 is inside and
    // still refused for a normal kind. The huge id is the largest unsigned 64-bit number, which
    // would turn into -1 if it were narrowed before the range check. The width 3000000000 is above
    // 2147483647, the top of a signed 32-bit integer. Effect names count letter case, so "comboFx"
    // is unknown although "comboFX" exists.
    const BrokenFile cases[] = {
        {"top is an array", [](Json& f) { f = Json::array(); }, {"expected an object"}},
        {"no blocks", [](Json& f) { f.erase("blocks"); }, {"\"blocks\"", "missing"}},
        {"no kinds", [](Json& f) { f["blocks"] = Json::array(); }, {"\"blocks\"", "empty"}},
        {"no garbage", [](Json& f) { f.erase("garbage"); }, {"\"garbage\"", "missing"}},
        {"no hidden look", [](Json& f) { f.erase("hiddenBlockSprite"); }, {"hiddenBlockSprite"}},
        {"animation not text", [](Json& f) { f["animations"][1] = 3; }, {"\"animations\""}},
        {"kind not an object", [](Json& f) { Blue(f) = "Blue"; }, {"blocks[0]", "object"}},
        {"no id",
         [](Json& f) { Blue(f).erase("id"); },
         {"blocks[0] \"Blue\"", "\"id\"", "missing"}},
        {"id as text", [](Json& f) { Blue(f)["id"] = "1"; }, {"\"id\"", "integer"}},
        {"id not whole", [](Json& f) { Blue(f)["id"] = 1.5; }, {"\"id\"", "integer"}},
        {"id 0", [](Json& f) { Blue(f)["id"] = 0; }, {"\"id\"", "1 to 127"}},
        {"id negative", [](Json& f) { Blue(f)["id"] = -1; }, {"\"id\"", "1 to 127"}},
        {"id over 8 bits", [](Json& f) { Blue(f)["id"] = 128; }, {"\"id\"", "1 to 127"}},
        {"id huge", [](Json& f) { Blue(f)["id"] = 18446744073709551615ull; }, {"\"id\""}},
        {"id 99", [](Json& f) { Blue(f)["id"] = 99; }, {"\"id\"", "garbage"}},
        {"duplicate id",
         [](Json& f) { f["blocks"][1]["id"] = 1; },
         {"blocks[1] \"Cyan\"", "\"id\"", "\"Blue\""}},
        {"garbage reuses an id",
         [](Json& f) { f["garbage"][0]["id"] = 7; },
         {"garbage[0] \"Crate\"", "\"id\"", "\"Cyan\""}},
        {"duplicate name ignoring case",
         [](Json& f) { f["blocks"][1]["name"] = "BLUE"; },
         {"blocks[1] \"BLUE\"", "\"name\"", "\"Blue\""}},
        {"empty name", [](Json& f) { Blue(f)["name"] = ""; }, {"blocks[0]", "\"name\"", "empty"}},
        {"no symbol", [](Json& f) { Blue(f).erase("symbol"); }, {"\"symbol\"", "missing"}},
        {"level as text", [](Json& f) { Blue(f)["minLevel"] = "1"; }, {"\"minLevel\""}},
        {"width beyond 32 bits",
         [](Json& f) { Blue(f)["minWidth"] = 3000000000ll; },
         {"\"minWidth\""}},
        {"no colours", [](Json& f) { Blue(f).erase("colors"); }, {"\"colors\"", "missing"}},
        {"unknown palette",
         [](Json& f) { Blue(f)["colors"]["Achromatopsia"] = "#000000"; },
         {"\"colors.Achromatopsia\"", "unknown palette"}},
        {"palette missing",
         [](Json& f) { Blue(f)["colors"].erase("Tritanopia"); },
         {"\"colors.Tritanopia\"", "missing"}},
        {"colour too short",
         [](Json& f) { Blue(f)["colors"]["Default"] = "#12345"; },
         {"\"colors.Default\"", "#RRGGBB"}},
        {"colour by name",
         [](Json& f) { Blue(f)["colors"]["Protanopia"] = "red"; },
         {"\"colors.Protanopia\""}},
        {"colour not hex",
         [](Json& f) { Blue(f)["colors"]["Default"] = "#GG0000"; },
         {"\"colors.Default\""}},
        {"colour as number",
         [](Json& f) { Blue(f)["colors"]["Default"] = 255; },
         {"\"colors.Default\""}},
        {"unknown effect",
         [](Json& f) { Blue(f)["effects"]["comboFx"] = "x"; },
         {"\"effects.comboFx\"", "unknown effect"}},
        {"garbage effect on a normal kind",
         [](Json& f) { Blue(f)["effects"]["garbageSpawnFX"] = "x"; },
         {"\"effects.garbageSpawnFX\""}},
        {"effect not text",
         [](Json& f) { Blue(f)["effects"]["moveFX"] = Json(); },
         {"\"effects.moveFX\"", "string"}},
        {"garbage without its left end",
         [](Json& f) { f["garbage"][0].erase("leftSprite"); },
         {"garbage[0] \"Crate\"", "\"leftSprite\"", "missing"}},
    };

    for (const auto& c : cases) {
        // A fresh copy for each case, so exactly one thing is wrong at a time and no damage
        // carries over.
        Json file = SmallFile();
        c.damage(file);
        BlockKinds kinds;
        const auto result = kinds.Parse(file.dump(), "data/blocks.json");
        EXPECT_FALSE(result.success) << c.what;
        // Nothing may be left half read: a fault in the garbage list has to keep out the normal
        // kinds as well, though they are in order.
        EXPECT_TRUE(kinds.Definitions().empty()) << c.what;
        EXPECT_TRUE(result.message.starts_with("data/blocks.json: ")) << result.message;
        for (const auto& mention : c.mentions) {
            EXPECT_NE(result.message.find(mention), std::string::npos)
                << c.what << ": \"" << mention << "\" not in: " << result.message;
        }
    }
}

TEST(BlockKinds, AFailedLoadKeepsTheKindsLoadedBefore) {
    BlockKinds kinds;
    ASSERT_TRUE(kinds.Parse(SmallFile().dump(), "blocks.json").success);
    // Copies the pointers, not the definitions. The comparison at the end therefore asks for the
    // same objects at the same addresses, which anything holding such a pointer depends on.
    const std::vector<const BlockDefinition*> before(kinds.Definitions().begin(),
                                                     kinds.Definitions().end());

    // Cut off in the middle of a list, so it fails as JSON before any kind is looked at. The cases
    // above are dumped from a JSON value and are always well formed.
    const auto notJson = kinds.Parse("{\"blocks\": [", "blocks.json");
    EXPECT_FALSE(notJson.success);
    EXPECT_NE(notJson.message.find("blocks.json: not valid JSON"), std::string::npos)
        << notJson.message;
    const auto missing = kinds.Load("/nonexistent/blocks.json");
    EXPECT_FALSE(missing.success);
    EXPECT_NE(missing.message.find("/nonexistent/blocks.json"), std::string::npos);

    EXPECT_TRUE(std::ranges::equal(kinds.Definitions(), before));
    EXPECT_EQ(kinds.Definitions()[0]->name, "Blue");
    EXPECT_EQ(kinds.Palettes().size(), 4u);
}

}  // namespace
}  // namespace Kel
