// The block kinds file shipped with the game: it loads, deals the five base kinds on a default
// board, has one rarest kind, and every palette keeps the kinds apart for its players.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "content/BlockKinds.h"
#include "content/ColorVision.h"
#include "match/BlockDefinitionBank.h"

namespace Kel {
namespace {

const std::string SHIPPED = std::string(TAVRIK_SOURCE_DIR) + "/data/blocks.json";

// Smallest CIEDE2000 difference between two normal kinds. 25 under normal vision with the
// normal palette; 15 for each colour-blind palette seen with its deficiency simulated (a
// difference of 10 is already plain between patches side by side; the symbols add to it).
constexpr double MIN_DISTANCE_DEFAULT = 25.0;
constexpr double MIN_DISTANCE_COLOR_BLIND = 15.0;

class ShippedKinds : public ::testing::Test {
protected:
    void SetUp() override {
        const auto result = kinds.Load(SHIPPED);
        ASSERT_TRUE(result.success) << result.message;
        EXPECT_TRUE(result.message.empty());
    }

    std::vector<const BlockDefinition*> Normal() const {
        std::vector<const BlockDefinition*> normal;
        for (const BlockDefinition* def : kinds.Definitions()) {
            if (def->IsNotGarbage()) {
                normal.push_back(def);
            }
        }
        return normal;
    }

    // The smallest difference between two normal kinds of a palette, seen with a vision, and
    // which two they are.
    std::pair<double, std::string> Closest(ColorSet palette, ColorSet vision) const {
        std::vector<std::pair<const BlockDefinition*, ColorVision::Lab>> seen;
        for (const BlockMaterial& entry : kinds.Palettes()[static_cast<int>(palette)].materials) {
            if (entry.definition->IsNotGarbage()) {
                seen.emplace_back(entry.definition,
                                  ColorVision::Perceived(entry.material.color, vision));
            }
        }
        std::pair<double, std::string> closest{1e9, ""};
        for (std::size_t i = 0; i < seen.size(); ++i) {
            for (std::size_t j = i + 1; j < seen.size(); ++j) {
                const double d = ColorVision::DeltaE2000(seen[i].second, seen[j].second);
                if (d < closest.first) {
                    closest = {d, seen[i].first->name + " / " + seen[j].first->name};
                }
            }
        }
        return closest;
    }

    BlockKinds kinds;
};

TEST_F(ShippedKinds, TheFiveBaseKindsHaveTheirIdsAndAreDealtOnADefaultBoard) {
    const char* names[] = {"Blue", "Green", "Yellow", "Pink", "Purple"};
    BlockDefinitionBank bank(Normal(), kinds.Palettes(), kinds.HiddenBlockSprite());
    const auto dealt = bank.GetNormalBlocks(1, 6);
    ASSERT_EQ(dealt.size(), 5u);
    for (int id = 1; id <= 5; ++id) {
        const BlockDefinition* def = bank.GetBlock(names[id - 1]);
        ASSERT_NE(def, nullptr) << names[id - 1];
        EXPECT_EQ(def->id, id);
        EXPECT_EQ(dealt[id - 1], def);
    }
    // A board starting at speed level 0 gets the same kinds.
    EXPECT_EQ(bank.GetNormalBlocks(0, 6), dealt);
}

TEST_F(ShippedKinds, OneRarestKindHasTheHighestMinLevelAndGarbageIsDealtFromTheStart) {
    const auto normal = Normal();
    const auto rarest = std::ranges::max_element(
        normal, [](auto* a, auto* b) { return a->minLevel < b->minLevel; });
    for (const BlockDefinition* def : normal) {
        if (def != *rarest) {
            EXPECT_LT(def->minLevel, (*rarest)->minLevel) << def->name << " ties the rarest";
        }
    }
    // The spawner looks for it among the kinds of level 99 on any board.
    EXPECT_LE((*rarest)->minLevel, 99);

    std::vector<const BlockDefinition*> all(kinds.Definitions().begin(), kinds.Definitions().end());
    BlockDefinitionBank bank(all, kinds.Palettes(), kinds.HiddenBlockSprite());
    EXPECT_FALSE(bank.GetGarbages(1).empty());
    EXPECT_GT(bank.GetGarbages(99).size(), 1u);
    EXPECT_FALSE(kinds.HiddenBlockSprite().empty());
}

TEST_F(ShippedKinds, SymbolsAreDistinctAndEveryLaterKindSaysWhy) {
    std::set<std::string> symbols;
    for (const BlockDefinition* def : kinds.Definitions()) {
        EXPECT_TRUE(symbols.insert(def->sprite).second) << def->name << ": " << def->sprite;
    }
    // The loader ignores notes; the data keeps its reasons for whoever tunes it.
    std::ifstream file(SHIPPED);
    const auto root = nlohmann::json::parse(file);
    for (const auto& kind : root.at("blocks")) {
        if (kind.at("minWidth").get<int>() > 6 || kind.at("minLevel").get<int>() > 1) {
            EXPECT_FALSE(kind.value("note", "").empty()) << kind.at("name");
        }
    }
}

TEST_F(ShippedKinds, EveryPaletteKeepsTheKindsApartForItsPlayers) {
    ASSERT_EQ(kinds.Palettes().size(), ALL_COLOR_SETS.size());
    for (const ColorSet set : ALL_COLOR_SETS) {
        const auto [distance, pair] = Closest(set, set);
        const double threshold =
            set == ColorSet::Default ? MIN_DISTANCE_DEFAULT : MIN_DISTANCE_COLOR_BLIND;
        EXPECT_GE(distance, threshold) << ToString(set) << ": " << pair;
    }
}

TEST_F(ShippedKinds, TheNormalPaletteAloneWouldFailColourBlindPlayers) {
    // Why the other palettes exist, and proof that the simulation bites.
    for (const ColorSet set :
         {ColorSet::Protanopia, ColorSet::Deuteranopia, ColorSet::Tritanopia}) {
        EXPECT_LT(Closest(ColorSet::Default, set).first, MIN_DISTANCE_COLOR_BLIND) << ToString(set);
    }
}

TEST(ColorVision, MatchesPublishedReferenceValues) {
    // CIEDE2000 pairs from Sharma, Wu and Dalal (2005).
    const struct {
        ColorVision::Lab p, q;
        double expected;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
    };
    for (const auto& pair : pairs) {
        EXPECT_NEAR(ColorVision::DeltaE2000(pair.p, pair.q), pair.expected, 1e-4);
        EXPECT_NEAR(ColorVision::DeltaE2000(pair.q, pair.p), pair.expected, 1e-4);
    }
    // White stays white under every simulation; this red and this olive merge for
    // the green-blind.
    for (const ColorSet set : ALL_COLOR_SETS) {
        const auto white = ColorVision::Perceived(Color::White(), set);
        EXPECT_NEAR(white.L, 100, 0.1) << ToString(set);
    }
    const Color red = Color::FromRgb(0xD04040), olive = Color::FromRgb(0x8A8A30);
    EXPECT_GT(ColorVision::DeltaE2000(ColorVision::Perceived(red, ColorSet::Default),
                                      ColorVision::Perceived(olive, ColorSet::Default)),
              20);
    EXPECT_LT(ColorVision::DeltaE2000(ColorVision::Perceived(red, ColorSet::Deuteranopia),
                                      ColorVision::Perceived(olive, ColorSet::Deuteranopia)),
              10);
}

}  // namespace
}  // namespace Kel
