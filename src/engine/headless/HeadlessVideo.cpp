// Video without a window.
#include "engine/headless/HeadlessVideo.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "support/Log.h"

namespace Kel::Engine {

// Keeps a size, hands out texture ids and returns opaque black pixels on a read back. Each side is
// at least 1, so {0, 720} becomes {1, 720}, and BeginFrame gives Screen that size again every
// frame.
HeadlessVideo::HeadlessVideo(PixelSize size)
    : size_{std::max(size.width, 1), std::max(size.height, 1)} {
    mode_.width = size_.width;
    mode_.height = size_.height;
    Screen::SetSize(size_);
}

Texture HeadlessVideo::CreateTexture(const Image& image) {
    if (image.IsEmpty()) {
        Log::Error("VIDEO - texture not made from an empty image");
        return {};
    }
    // Ids count up from 1, and an empty image uses none.
    const std::uint32_t id = nextTextureId_++;
    textures_.insert(id);
    return {id, image.Width(), image.Height()};
}

void HeadlessVideo::BeginFrame() {
    Screen::SetSize(size_);
}

Image HeadlessVideo::ReadPixels() {
    return Image(size_.width, size_.height, Rgba8{0, 0, 0, 255});
}

}  // namespace Kel::Engine
