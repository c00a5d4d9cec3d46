// The block bank: which kinds are dealt at a level and width, random picks, lookups, palettes.
#include "match/BlockDefinitionBank.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Kel {
namespace {

// Two base kinds, one for wide boards, one from level 5; two garbage looks.
class BankTest : public ::testing::Test {
protected:
    // The order of these calls fixes the indexes used with Kind: 0 Blue, 1 Green, 2 Wide, 3 Late,
    // 4 Crate, 5 Iron. A new kind belongs at the end, and the tests that compare whole lists must
    // then follow.
    BankTest() {
        Add<BlockDefinition>("Blue", 1, 0, 0);
        Add<BlockDefinition>("Green", 2, 0, 0);
        Add<BlockDefinition>("Wide", 3, 8, 0);
        Add<BlockDefinition>("Late", 4, 0, 5);
        Add<GarbageBlockDefinition>("Crate", 100, 0, 0);
        Add<GarbageBlockDefinition>("Iron", 101, 0, 10);
    }

    // The numbers are the least width and level at which the kind is dealt, with 0 for no demand.
    // The id must fit in eight signed bits, so 127 is the highest.
    template <typename T>
    void Add(const std::string& name, int id, int minWidth, int minLevel) {
        auto def = std::make_unique<T>();
        def->name = name;
        def->id = static_cast<std::int8_t>(id);
        def->minWidth = minWidth;
        def->minLevel = minLevel;
        // The raw pointer is taken before the move empties def. It stays valid when owned grows,
        // because only the unique_ptrs move and not the definitions.
        pointers.push_back(def.get());
        owned.push_back(std::move(def));
    }
    const BlockDefinition* Kind(int index) const { return pointers[index]; }

    // The auto parameter accepts lists of normal and of garbage kinds alike, since a garbage
    // pointer converts to its base. An empty list gives an empty text.
    static std::string Names(const auto& defs) {
        std::string names;
        for (const BlockDefinition* def : defs) {
            names += (names.empty() ? "" : " ") + def->name;
        }
        return names;
    }

    std::vector<std::unique_ptr<BlockDefinition>> owned;
    std::vector<const BlockDefinition*> pointers;
    // A fixed seed makes draws made without a board generator repeatable as well.
    Random global{99};
};

TEST_F(BankTest, DealsKindsByLevelAndWidthInCatalogueOrder) {
    BlockDefinitionBank bank(pointers, {}, "question", {}, global);
    // Both minimums are inclusive: width 8 admits Wide and level 5 admits Late. A width of 0 or
    // less lifts the width demand, but a negative level deals nothing.
    const struct {
        int level, width;
        const char* normal;
    } cases[] = {
        {1, 6, "Blue Green"},
        {0, 6, "Blue Green"},
        {1, 8, "Blue Green Wide"},
        {5, 6, "Blue Green Late"},
        {5, 0, "Blue Green Wide Late"},  // no width: any width
        {5, -1, "Blue Green Wide Late"},
        {-1, 6, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(bank.GetNormalBlocks(c.level, c.width)), c.normal)
            << "level " << c.level << " width " << c.width;
    }
    // The same catalogue holds both sorts, and each query returns its own. Iron needs level 10, so
    // it is missing at 0 and present at 99.
    EXPECT_EQ(Names(bank.GetGarbages(0)), "Crate");
    EXPECT_EQ(Names(bank.GetGarbages(99)), "Crate Iron");
    EXPECT_EQ(Names(bank.GetGarbages(-1)), "");
}

TEST_F(BankTest, RandomNormalSkipsExcludedKindsAndGivesNoneWhenNothingIsLeft) {
    BlockDefinitionBank bank(pointers, {}, "question", {}, global);
    GameRandom random(7);
    const BlockDefinition* blue[] = {Kind(0)};
    const BlockDefinition* both[] = {Kind(0), Kind(1)};
    std::set<const BlockDefinition*> seen;
    for (int i = 0; i < 100; ++i) {
        // Level 5 and width 6 allow Blue, Green and Late, as Wide needs 8 columns. With Blue
        // excluded, Green and Late remain.
        const BlockDefinition* pick = bank.GetRandomNormal(5, 6, &random, blue);
        ASSERT_TRUE(pick == Kind(1) || pick == Kind(3)) << pick->name;
        seen.insert(pick);
        // At level 1 on a narrow board only Green is left.
        ASSERT_EQ(bank.GetRandomNormal(1, 6, &random, blue), Kind(1));
    }
    // Both remaining kinds must have turned up, so a pick that always took the first one would
    // fail.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(bank.GetRandomNormal(1, 6, &random, both), nullptr);
    EXPECT_EQ(bank.GetRandomNormal(-1, 6, &random, {}), nullptr);
    // With no candidate left the result is null even when no generator is given.
    EXPECT_EQ(bank.GetRandomNormal(1, 6, nullptr, both), nullptr);
}

TEST_F(BankTest, SameSeedSamePicks) {
    BlockDefinitionBank bank(pointers, {}, "question", {}, global);
    // Two generators with equal seeds share one bank, so equal picks show that the sequence
    // depends on the generator passed in and not on state kept in the bank.
    GameRandom a(123), b(123);
    // The unseeded case needs a global generator for each bank; with a shared one the two banks
    // would take turns drawing from a single sequence.
    Random globalA(5), globalB(5);
    BlockDefinitionBank seededA(pointers, {}, "question", {}, globalA);
    BlockDefinitionBank seededB(pointers, {}, "question", {}, globalB);
    std::string first, second, unseededA, unseededB;
    for (int i = 0; i < 50; ++i) {
        first += bank.GetRandomNormal(5, 8, &a, {})->name;
        second += bank.GetRandomNormal(5, 8, &b, {})->name;
        // Without a board generator the bank draws from its global one.
        unseededA += seededA.GetRandomNormal(5, 8, nullptr, {})->name;
        unseededB += seededB.GetRandomNormal(5, 8, nullptr, {})->name;
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(unseededA, unseededB);
    // The neighbouring seed must lead to other picks, which rules out a bank that ignores its
    // generator.
    GameRandom other(124);
    std::string third;
    for (int i = 0; i < 50; ++i) {
        third += bank.GetRandomNormal(5, 8, &other, {})->name;
    }
    EXPECT_NE(first, third);
}

TEST_F(BankTest, RandomGarbageDrawsAmongTheGarbageOfTheLevel) {
    BlockDefinitionBank bank(pointers, {}, "question", {}, global);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const GarbageBlockDefinition* garbage = bank.GetRandomGarbage(99);
        ASSERT_NE(garbage, nullptr);
        seen.insert(garbage->name);
        // Iron is out of reach at level 0, so this draw has a single possible result whatever the
        // generator gives.
        ASSERT_EQ(bank.GetRandomGarbage(0)->name, "Crate");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Crate", "Iron"}));
    EXPECT_EQ(bank.GetRandomGarbage(-1), nullptr);
}

TEST_F(BankTest, FindsKindsByNameIgnoringCase) {
    BlockDefinitionBank bank(pointers, {}, "question", {}, global);
    EXPECT_EQ(bank.GetBlock("blue"), Kind(0));
    EXPECT_EQ(bank.GetBlock("GREEN"), Kind(1));
    EXPECT_EQ(bank.GetBlock("iRoN"), Kind(5));
    // The whole name must match apart from case: a prefix is not enough and a trailing space is
    // not trimmed.
    EXPECT_EQ(bank.GetBlock("Blu"), nullptr);
    EXPECT_EQ(bank.GetBlock("Blue "), nullptr);
    EXPECT_EQ(bank.GetBlock(""), nullptr);
}

TEST_F(BankTest, TheFirstBankIsTheInstanceUntilItIsDestroyed) {
    // Holds only if no bank from another test is still alive, so the banks in these tests must not
    // outlive their test.
    EXPECT_EQ(BlockDefinitionBank::Instance(), nullptr);
    EXPECT_TRUE(BlockDefinitionBank::GetAll().empty());
    // make_unique cannot deduce a type from bare braces, so the empty arguments are spelled out
    // here.
    auto first = std::make_unique<BlockDefinitionBank>(pointers, std::vector<BlockMaterials>{},
                                                       "question", Material{}, global);
    {
        const std::vector<const BlockDefinition*> one = {Kind(0)};
        BlockDefinitionBank second(one, {}, "question", {}, global);
        EXPECT_EQ(BlockDefinitionBank::Instance(), first.get());
    }
    // The second bank has been destroyed by now, and its end must not clear the instance that
    // belongs to the first.
    EXPECT_EQ(BlockDefinitionBank::GetAll().size(), pointers.size());
    EXPECT_EQ(BlockDefinitionBank::GetAll()[5], Kind(5));
    first.reset();
    EXPECT_EQ(BlockDefinitionBank::Instance(), nullptr);
    EXPECT_TRUE(BlockDefinitionBank::GetAll().empty());
}

TEST_F(BankTest, MaterialFollowsThePaletteAndFallsBackToTheDefault) {
    const Material blueDefault{Color::FromRgb(0x0000FF), "circle"};
    const Material blueTritan{Color::FromRgb(0x3355FF), "circle"};
    const Material greenDefault{Color::FromRgb(0x00FF00), "triangle"};
    std::vector<BlockMaterials> palettes = {
        {ColorSet::Default, {{Kind(0), blueDefault}, {Kind(1), greenDefault}}},
        {ColorSet::Tritanopia, {{Kind(0), blueTritan}}},  // Green is not listed here
    };
    const Material fallback{Color::White(), ""};
    BlockDefinitionBank bank(pointers, palettes, "question", fallback, global);

    EXPECT_EQ(bank.GetColorSet(), ColorSet::Default);
    EXPECT_EQ(bank.GetMaterial(Kind(0)).color, blueDefault.color);
    EXPECT_EQ(bank.GetMaterial(Kind(1)).symbol, "triangle");
    // Blue takes the new palette's colour at once. Green, missing from this palette, gets the
    // fallback material and not its entry in the default palette.
    bank.SetColorSet(ColorSet::Tritanopia);
    EXPECT_EQ(bank.GetMaterial(Kind(0)).color, blueTritan.color);
    EXPECT_EQ(bank.GetMaterial(Kind(1)).color, fallback.color);
    EXPECT_EQ(bank.GetMaterial(Kind(1)).symbol, "");
    bank.SetColorSet(ColorSet::Protanopia);  // no palette at all
    EXPECT_EQ(bank.GetMaterial(Kind(0)).color, fallback.color);
    // A null kind is allowed and gets the fallback too.
    EXPECT_EQ(bank.GetMaterial(nullptr).color, fallback.color);
    EXPECT_EQ(bank.UnknowBlockSprite(), "question");
}

}  // namespace
}  // namespace Kel
