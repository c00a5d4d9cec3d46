// Block art: every kind has its named animations, frames fit their cells and atlases, kinds
// differ by symbol alone, garbage cells join, explosions end empty, and drawing is repeatable.
#include "art/BlockArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "art/ShippedLooks.h"
#include "board/GarbageBlockDefinition.h"
#include "support/Event.h"
#include "support/Log.h"

namespace Kel {
namespace {

using Engine::Image;
using Engine::Rgba8;
using Engine::Sprite;

// Generates block art in memory and checks it by reading frame rectangles and atlas pixels back.
// The fixture's tests share one art, generated once and handed out as const, while the others
// generate their own to choose the cell size, the descriptions or the textures. A look gives its
// atlas as an index and its frames as rectangles in that atlas, so a pixel is found by adding a
// place in the cell to the frame's corner. Tests that expect a warning or an error collect log
// messages through a subscription that lasts as long as the test.
const std::vector<std::string> NORMAL_ANIMATIONS = {
    "default", "blink",  "lookaround", "look",  "lookleft", "lookright", "fly",
    "panic",   "finish", "back",       "sleep", "wakeup",   "explode"};
// Garbage has to offer these eight of the thirteen: it needs no fly, panic, finish, back or
// explode. The lists are minimums, since the tests look names up and do not refuse extra ones.
const std::vector<std::string> GARBAGE_ANIMATIONS = {
    "default", "blink", "lookaround", "look", "lookleft", "lookright", "sleep", "wakeup"};

class BlockArtTest : public ::testing::Test {
protected:
    // Generated once for the whole suite, because drawing every shipped look again for each test
    // would be wasted work. Tests get it through Art() as const, so none can change what the next
    // one sees.
    static void SetUpTestSuite() { art_ = new BlockArt(BlockArt::Generate(ShippedLooks())); }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }

    static const BlockArt& Art() { return *art_; }
    static const Image& AtlasOf(const BlockLookArt& look) {
        // The index is not checked here; FramesAreOneCellCutFromTheirAtlas asserts its range
        // before calling this.
        return Art().Atlases()[static_cast<std::size_t>(look.atlas)];
    }
    // Takes x and y from the frame's own corner. They should stay below the cell size, as a larger
    // value would read whatever lies beside the frame in the atlas.
    static Rgba8 Pixel(const BlockLookArt& look, const Sprite& frame, int x, int y) {
        return AtlasOf(look).GetPixel(static_cast<int>(frame.rect.x) + x,
                                      static_cast<int>(frame.rect.y) + y);
    }
    // A normal block has just the single look, while garbage also has the pieces of a wider body.
    // The pointers lead into the kind passed in, so it must outlive the list.
    static std::vector<const BlockLookArt*> Looks(const BlockKindArt& kind) {
        if (!kind.garbage) {
            return {&kind.single};
        }
        return {&kind.single, &kind.left, &kind.middle, &kind.right};
    }

private:
    static inline BlockArt* art_ = nullptr;
};

TEST_F(BlockArtTest, EveryLookHasItsNamedAnimationsWithFrames) {
    ASSERT_EQ(Art().Kinds().size(), ShippedLooks().size());
    for (const BlockKindArt& kind : Art().Kinds()) {
        for (const BlockLookArt* look : Looks(kind)) {
            for (const std::string& name : kind.garbage ? GARBAGE_ANIMATIONS : NORMAL_ANIMATIONS) {
                const Engine::SpriteAnimation* animation = look->Find(name);
                // Asserted before use, as a name the look lacks gives null and the checks below
                // read through the pointer.
                ASSERT_NE(animation, nullptr) << kind.name << " lacks " << name;
                EXPECT_FALSE(animation->frames.empty()) << kind.name << " " << name;
                EXPECT_GT(animation->frameRate, 0.0f) << kind.name << " " << name;
            }
        }
    }
    EXPECT_NE(Art().Hidden().Find("default"), nullptr);
    // Compares addresses: Find must return the entry inside Kinds(), not an equal one elsewhere.
    // It also fixes Pink as the fourth shipped look, so reordering the looks breaks this line.
    EXPECT_EQ(Art().Find("Pink"), &Art().Kinds()[3]);
    EXPECT_EQ(Art().Find("Mauve"), nullptr);
}

TEST_F(BlockArtTest, StatesLoopAndReactionsEnd) {
    // A block stays asleep, panicking or at rest until told otherwise; the rest play once and
    // hand back to "default".
    const std::set<std::string> looping = {"default", "panic", "sleep"};
    for (const Engine::SpriteAnimation& animation : Art().Kinds()[0].single.animations) {
        // Checked in both directions: a looping reaction fails just as a state that ends does.
        EXPECT_EQ(animation.loop, looping.contains(animation.name)) << animation.name;
    }
}

TEST_F(BlockArtTest, AnimationsThatMoveShowMoreThanOnePicture) {
    for (const Engine::SpriteAnimation& animation : Art().Kinds()[0].single.animations) {
        // The resting animation may be a single still picture, so it is left out.
        if (animation.name == "default") {
            continue;
        }
        std::set<std::pair<float, float>> pictures;
        for (const Sprite& frame : animation.frames) {
            // A picture is known by its corner in the atlas, so a frame shown again adds nothing:
            // A, B, A counts as two. The corner is enough because all frames of a look lie in the
            // same atlas.
            pictures.insert({frame.rect.x, frame.rect.y});
        }
        EXPECT_GT(pictures.size(), 1u) << animation.name;
    }
}

TEST_F(BlockArtTest, FramesAreOneCellCutFromTheirAtlas) {
    const int cell = Art().CellSize();
    EXPECT_EQ(cell, BlockArt::DEFAULT_CELL_SIZE);
    for (const Image& atlas : Art().Atlases()) {
        EXPECT_LE(atlas.Width(), BlockArt::ATLAS_SIZE);
        EXPECT_LE(atlas.Height(), BlockArt::ATLAS_SIZE);
    }
    // The hidden look is not among the kinds, so it is added by hand to go through the same
    // checks.
    std::vector<const BlockLookArt*> looks{&Art().Hidden()};
    for (const BlockKindArt& kind : Art().Kinds()) {
        for (const BlockLookArt* look : Looks(kind)) {
            looks.push_back(look);
        }
    }
    for (const BlockLookArt* look : looks) {
        // Both bounds are asserted because AtlasOf indexes with this value on the next lines.
        ASSERT_GE(look->atlas, 0);
        ASSERT_LT(look->atlas, static_cast<int>(Art().Atlases().size()));
        const Image& atlas = AtlasOf(*look);
        // The still sprite is the first frame of the first animation, so a block drawn without
        // animating looks the same as one that has just started.
        EXPECT_EQ(look->sprite.rect, look->animations.front().frames.front().rect);
        for (const Engine::SpriteAnimation& animation : look->animations) {
            for (const Sprite& frame : animation.frames) {
                EXPECT_EQ(frame.rect.width, cell);
                EXPECT_EQ(frame.rect.height, cell);
                // As many pixels per unit as the cell has make a cell one world unit wide,
                // whatever size it is drawn at.
                EXPECT_EQ(frame.pixelsPerUnit, static_cast<float>(cell));
                EXPECT_EQ(frame.Size(), Vec2(1.0f, 1.0f));
                EXPECT_GE(frame.rect.x, 0.0f);
                EXPECT_GE(frame.rect.y, 0.0f);
                // The far edge is exclusive, so a frame in the last column may end exactly at the
                // atlas's width.
                EXPECT_LE(frame.rect.XMax(), static_cast<float>(atlas.Width()));
                EXPECT_LE(frame.rect.YMax(), static_cast<float>(atlas.Height()));
                // The size of the texture is already filled in by Generate, although no texture
                // has been handed over yet.
                EXPECT_EQ(frame.texture.width, atlas.Width());
                EXPECT_EQ(frame.texture.height, atlas.Height());
            }
        }
    }
}

TEST_F(BlockArtTest, RestingBlockIsOpaqueInsideWithSoftEdges) {
    const BlockLookArt& look = Art().Kinds()[0].single;
    const int cell = Art().CellSize();
    EXPECT_EQ(Pixel(look, look.sprite, cell / 2, cell / 2).a, 255);
    EXPECT_EQ(Pixel(look, look.sprite, 0, 0).a, 0);
    // Anti-aliased: the rounded corners have pixels partly covered.
    int partial = 0;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const std::uint8_t a = Pixel(look, look.sprite, x, y).a;
            partial += a > 0 && a < 255 ? 1 : 0;
        }
    }
    // The bound grows with the cell's side, not its area, since soft pixels lie along edges.
    EXPECT_GT(partial, cell);
}

// Compares the resting sprites place by place, each read from its own atlas at its own corner, so
// it does not matter where the looks were packed. Both looks must belong to the art given. The
// result runs from 0 for identical looks to the cell's area.
int DifferingPixels(const BlockArt& art, const BlockLookArt& a, const BlockLookArt& b) {
    const Image& atlasA = art.Atlases()[static_cast<std::size_t>(a.atlas)];
    const Image& atlasB = art.Atlases()[static_cast<std::size_t>(b.atlas)];
    int differing = 0;
    for (int y = 0; y < art.CellSize(); ++y) {
        for (int x = 0; x < art.CellSize(); ++x) {
            const Rgba8 pa = atlasA.GetPixel(static_cast<int>(a.sprite.rect.x) + x,
                                             static_cast<int>(a.sprite.rect.y) + y);
            const Rgba8 pb = atlasB.GetPixel(static_cast<int>(b.sprite.rect.x) + x,
                                             static_cast<int>(b.sprite.rect.y) + y);
            differing += pa == pb ? 0 : 1;
        }
    }
    return differing;
}

TEST(BlockArtSymbolTest, KindsOfOneColourDifferBySymbol) {
    const std::vector<std::string> symbols = {"circle", "triangle", "square",  "diamond",
                                              "star",   "heart",    "hexagon", "cross"};
    std::vector<BlockArtDescription> kinds;
    for (const std::string& symbol : symbols) {
        // One colour for all, so nothing but the symbol can make two looks differ.
        kinds.push_back({symbol, Color::FromRgb(0x3D73C1), symbol, false});
    }
    const BlockArt art = BlockArt::Generate(kinds, 32);
    // With a cell of 32 the bound below is 32 * 32 / 20 = 51 in whole numbers, so two looks need
    // at least 52 differing pixels.
    const int cell = art.CellSize();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Starting after i compares each pair once and never a look with itself: 28 pairs for the
        // eight symbols.
        for (std::size_t j = i + 1; j < symbols.size(); ++j) {
            // A symbol shows around the face: a good part of the cell tells the two apart.
            EXPECT_GT(DifferingPixels(art, art.Kinds()[i].single, art.Kinds()[j].single),
                      cell * cell / 20)
                << symbols[i] << " and " << symbols[j];
        }
    }
}

TEST(BlockArtSymbolTest, UnknownSymbolIsDrawnWithoutOneAndReported) {
    std::vector<std::string> warnings;
    // Declared after the list it fills, so the subscription ends before the list is destroyed.
    ScopedSubscription sink(Log::LogWarning(), [&](const std::string& message, std::string_view) {
        warnings.push_back(message);
    });
    const std::vector<BlockArtDescription> kinds = {
        {"Plain", Color::FromRgb(0xFF8A25), "", false},
        {"Odd", Color::FromRgb(0xFF8A25), "moon", false}};
    const BlockArt art = BlockArt::Generate(kinds, 24);
    // Exactly one: the empty symbol is a valid way to ask for none and must not be reported.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("moon"), std::string::npos);
    // The colours are equal too, so no difference at all means that the unknown symbol left no
    // mark.
    EXPECT_EQ(DifferingPixels(art, art.Kinds()[0].single, art.Kinds()[1].single), 0);
}

TEST_F(BlockArtTest, GarbageCellsJoinWhereThePieceContinues) {
    const int cell = Art().CellSize();
    for (const BlockKindArt& kind : Art().Kinds()) {
        if (!kind.garbage) {
            continue;
        }
        auto alpha = [&](const BlockLookArt& look, int x, int y) {
            return Pixel(look, look.sprite, x, y).a;
        };
        // Along the body's height (away from the rounded corners of the closed sides).
        for (int y = cell / 4; y < cell - cell / 4; ++y) {
            // The rows cover the middle half of the cell: for a cell of 32, rows 8 to 23.
            const int last = cell - 1;
            // Neighbouring cells meet at these columns, where anything less than full opacity
            // would show as a seam inside the piece.
            EXPECT_EQ(alpha(kind.left, last, y), 255) << kind.name << " row " << y;
            EXPECT_EQ(alpha(kind.middle, 0, y), 255) << kind.name << " row " << y;
            EXPECT_EQ(alpha(kind.middle, last, y), 255) << kind.name << " row " << y;
            EXPECT_EQ(alpha(kind.right, 0, y), 255) << kind.name << " row " << y;
            // The closed sides keep a margin, so separate pieces stay apart.
            EXPECT_EQ(alpha(kind.left, 0, y), 0) << kind.name << " row " << y;
            EXPECT_EQ(alpha(kind.right, last, y), 0) << kind.name << " row " << y;
            // A single cell is closed on both sides, so it keeps the margin left and right.
            EXPECT_EQ(alpha(kind.single, 0, y), 0) << kind.name << " row " << y;
            EXPECT_EQ(alpha(kind.single, last, y), 0) << kind.name << " row " << y;
        }
        // Every frame of a cell keeps the joins: garbage bodies never move.
        for (const Engine::SpriteAnimation& animation : kind.middle.animations) {
            for (const Sprite& frame : animation.frames) {
                // One row half way up stands for the whole edge here; the resting sprite has been
                // checked row by row above.
                EXPECT_EQ(Pixel(kind.middle, frame, 0, cell / 2).a, 255) << animation.name;
                EXPECT_EQ(Pixel(kind.middle, frame, cell - 1, cell / 2).a, 255) << animation.name;
            }
        }
    }
}

TEST_F(BlockArtTest, ExplodeEndsTransparent) {
    const int cell = Art().CellSize();
    for (const BlockKindArt& kind : Art().Kinds()) {
        if (kind.garbage) {
            continue;
        }
        const Engine::SpriteAnimation* explode = kind.single.Find("explode");
        ASSERT_NE(explode, nullptr);
        // A looping explosion would come back to its first frame, which still shows the block.
        EXPECT_FALSE(explode->loop);
        // The first frame is solid at the centre, so the block does not vanish the moment it
        // starts to explode.
        EXPECT_EQ(Pixel(kind.single, explode->frames.front(), cell / 2, cell / 2).a, 255);
        int visible = 0;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                // Any alpha above zero counts, so even a faint remainder in the last frame fails.
                visible += Pixel(kind.single, explode->frames.back(), x, y).a > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(visible, 0) << kind.name;
    }
}

TEST(BlockArtGenerationTest, SameDescriptionsDrawTheSamePixels) {
    const std::vector<BlockArtDescription> kinds = ShippedLooks();
    const BlockArt first = BlockArt::Generate(kinds, 24);
    const BlockArt second = BlockArt::Generate(kinds, 24);
    ASSERT_EQ(first.Atlases().size(), second.Atlases().size());
    for (std::size_t i = 0; i < first.Atlases().size(); ++i) {
        const Image& a = first.Atlases()[i];
        const Image& b = second.Atlases()[i];
        // The sizes are asserted first because the comparison below takes its length from the
        // first atlas alone and would run past a smaller second one.
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.Stride() * a.Height(), b.Data()));
    }
    // Equal pixels do not prove that the frames point at the same places, so one frame's rectangle
    // is compared as well. The index needs blink to have at least three frames.
    EXPECT_EQ(first.Kinds()[2].single.Find("blink")->frames[2].rect,
              second.Kinds()[2].single.Find("blink")->frames[2].rect);
}

TEST(BlockArtGenerationTest, CellSizeOutOfRangeIsClamped) {
    std::vector<std::string> warnings;
    ScopedSubscription sink(Log::LogWarning(), [&](const std::string& message, std::string_view) {
        warnings.push_back(message);
    });
    const std::vector<BlockArtDescription> kinds = {
        {"Blue", Color::FromRgb(0x3D73C1), "circle", false}};
    struct Case {
        int asked;
        int drawn;
    };
    // Zero and a negative size are both raised to the minimum, and 4000 is lowered to the maximum.
    for (const Case c : {Case{0, BlockArt::MIN_CELL_SIZE}, Case{-5, BlockArt::MIN_CELL_SIZE},
                         Case{4000, BlockArt::MAX_CELL_SIZE}}) {
        // Emptied for each case, so the count below belongs to one call of Generate.
        warnings.clear();
        const BlockArt art = BlockArt::Generate(kinds, c.asked);
        EXPECT_EQ(art.CellSize(), c.drawn) << c.asked;
        // The frames must really be cut at the clamped size, not just have it reported by
        // CellSize().
        EXPECT_EQ(art.Kinds()[0].single.sprite.rect.width, c.drawn) << c.asked;
        EXPECT_EQ(warnings.size(), 1u) << c.asked;
    }
}

TEST(BlockArtGenerationTest, NoKindsStillDrawsTheHiddenLook) {
    const BlockArt art = BlockArt::Generate({}, 16);
    EXPECT_TRUE(art.Kinds().empty());
    // The hidden look needs a page of its own even when there is nothing else to draw.
    ASSERT_EQ(art.Atlases().size(), 1u);
    EXPECT_NE(art.Hidden().Find("default"), nullptr);
}

TEST(BlockArtTextureTest, SpritesTakeTheTextureOfTheirAtlas) {
    std::vector<std::string> errors;
    ScopedSubscription sink(Log::LogError(), [&](const std::string& message, std::string_view) {
        errors.push_back(message);
    });
    BlockArt art = BlockArt::Generate(ShippedLooks(), 128);
    // Large cells spread the looks over several pages.
    ASSERT_GT(art.Atlases().size(), 1u);
    std::vector<Engine::Texture> textures;
    for (std::size_t i = 0; i < art.Atlases().size(); ++i) {
        // Each page gets a different id, counted from 1, so a sprite given another page's texture
        // compares unequal even when the sizes match.
        textures.push_back({static_cast<std::uint32_t>(i + 1), art.Atlases()[i].Width(),
                            art.Atlases()[i].Height()});
    }

    // One texture for several pages is too few: the call has to log one error and leave the hidden
    // look's sprite without a texture. This needs the art to have more than one page, as asserted
    // above.
    art.SetTextures(std::span(textures).first(1));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(art.Hidden().sprite.texture.IsValid());

    // The same art accepts the full set afterwards, so a refused call does not spoil it.
    art.SetTextures(textures);
    for (const BlockKindArt& kind : art.Kinds()) {
        for (const BlockLookArt* look : {&kind.single, &kind.left, &kind.middle, &kind.right}) {
            // All four looks are visited for normal kinds too, and those a kind does not use have
            // no animations and nothing to compare.
            if (look->animations.empty()) {
                continue;
            }
            const Engine::Texture expected = textures[static_cast<std::size_t>(look->atlas)];
            EXPECT_EQ(look->sprite.texture, expected) << kind.name;
            for (const Engine::SpriteAnimation& animation : look->animations) {
                for (const Sprite& frame : animation.frames) {
                    EXPECT_EQ(frame.texture, expected) << kind.name << " " << animation.name;
                }
            }
        }
    }
    // The hidden look lies outside Kinds(), so the loop has not covered it.
    EXPECT_EQ(art.Hidden().sprite.texture, textures[static_cast<std::size_t>(art.Hidden().atlas)]);
}

TEST(BlockArtDescriptionTest, ComesFromAPaletteEntry) {
    BlockDefinition blue;
    blue.name = "Blue";
    // Only the name is set, so the definition's type is all that tells this crate from a normal
    // block, and the garbage flag checked below has to come from it.
    GarbageBlockDefinition crate;
    crate.name = "Crate";
    const BlockArtDescription normal =
        BlockArtDescription::FromMaterial({&blue, {Color::FromRgb(0x70ADFF), "circle"}});
    EXPECT_EQ(normal.name, "Blue");
    EXPECT_EQ(normal.color, Color::FromRgb(0x70ADFF));
    EXPECT_EQ(normal.symbol, "circle");
    EXPECT_FALSE(normal.garbage);
    EXPECT_TRUE(BlockArtDescription::FromMaterial({&crate, {Color::White(), "planks"}}).garbage);
}

}  // namespace
}  // namespace Kel
