// The contact sheet of the block art, written as a PNG for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "art/BlockArt.h"
#include "art/BlockSheet.h"
#include "art/ShippedLooks.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Kel {
namespace {

TEST(BlockSheetTest, HoldsEveryLookAndIsWrittenAsPng) {
    const BlockArt art = BlockArt::Generate(ShippedLooks());
    const Engine::Image sheet = MakeBlockSheet(art);
    ASSERT_FALSE(sheet.IsEmpty());
    // Five panels across, each wide enough for the longest run of distinct frames.
    EXPECT_GT(sheet.Width(), 5 * 8 * art.CellSize());

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrik-art";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "block-sheet.png";
    ASSERT_NE(stbi_write_png(file.c_str(), sheet.Width(), sheet.Height(), 4, sheet.Data(),
                             sheet.Stride()),
              0);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

}  // namespace
}  // namespace Kel
