// RGBA8 pixel buffers.
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace Kel::Engine {

// Converts colours to bytes and stores them in a tightly packed buffer, four bytes per pixel.
// Channels are clamped to 0..1 and rounded, so 0.5 becomes 128. Pixel reads, writes and fills stay
// within the image's bounds, whatever coordinates they are given.
Rgba8 Rgba8::From(Color color) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// If either side is zero or negative, both become zero, so the size and the buffer agree.
Image::Image(int width, int height, Rgba8 fill)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0) {
    bytes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    FillRect(0, 0, width_, height_, fill);
}

Rgba8 Image::GetPixel(int x, int y) const {
    if (!Contains(x, y)) {
        return {};
    }
    // Widened to size_t before multiplying, so the offset is not computed in int. In an image 10
    // wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 pixel) {
    if (!Contains(x, y)) {
        return;
    }
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

void Image::FillRect(int x, int y, int width, int height, Rgba8 pixel) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Clips to the image: x = -2 with width 5 fills columns 0 to 2. A rectangle wholly outside
    // leaves the loops nothing to do.
    const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            SetPixel(column, row, pixel);
        }
    }
}

}  // namespace Kel::Engine
