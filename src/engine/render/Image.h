// An RGBA8 pixel buffer, rows from the top: what sprites are made of, what the font draws text
// into and what a frame read back from the screen becomes.
#pragma once

#include <cstdint>
#include <vector>

#include "support/Math.h"

namespace Kel::Engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color color);
};

class Image {
public:
    Image() = default;
    // Negative sizes make an empty image.
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ == 0 || height_ == 0; }

    // Pixels outside the image read as transparent black and ignore writes.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 pixel);
    void FillRect(int x, int y, int width, int height, Rgba8 pixel);

    // width * height pixels, 4 bytes each, rows from the top.
    const std::uint8_t* Data() const { return bytes_.data(); }
    std::uint8_t* Data() { return bytes_.data(); }
    int Stride() const { return width_ * 4; }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Kel::Engine
