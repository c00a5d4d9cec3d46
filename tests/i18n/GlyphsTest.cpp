// Every shipped text draws with the system's fonts as the game finds them, without a single
// character that no face has (each would show as a box).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sdl/SdlText.h"
#include "i18n/I18n.h"

namespace Kel {
namespace {

TEST(ShippedTables, EveryTextDrawsWithoutAMissingGlyph) {
    Engine::SdlText font;
    ASSERT_TRUE(font.IsAvailable()) << "no system font (scripts/setup installs them)";
    const auto tables =
        I18n::LoadFolder(std::filesystem::path(TAVRIK_SOURCE_DIR) / "data" / "lang");
    ASSERT_EQ(tables.size(), ALL_LANGUAGES.size());
    for (const LanguageStrings& table : tables) {
        // The language setting shows each language by its own name.
        font.Render(table.displayName, false, 24);
        for (const LangString& s : table.strings) {
            for (const bool bold : {false, true}) {
                const std::uint64_t before = font.MissingGlyphs();
                const Engine::Image drawn = font.Render(I18n::Clean(s.value), bold, 24);
                EXPECT_EQ(font.MissingGlyphs(), before)
                    << table.ToString() << " " << s.key << ": \"" << s.value << "\"";
                EXPECT_FALSE(drawn.IsEmpty()) << table.ToString() << " " << s.key;
            }
        }
    }
    EXPECT_EQ(font.MissingGlyphs(), 0u);
}

}  // namespace
}  // namespace Kel
