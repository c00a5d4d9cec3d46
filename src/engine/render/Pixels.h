// Sizes and rectangles in whole output pixels, counted from the top-left corner of the output as
// back ends do.
#pragma once

namespace Kel::Engine {

struct PixelSize {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace Kel::Engine
