// The contract every video back end meets: textures from images, textured triangles clipped to a
// rectangle, clearing, reading the frame back and presenting it, and the window's mode.
// A frame is BeginFrame, any clears and draws, optionally ReadPixels, then Present.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Pixels.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "support/Math.h"

namespace Kel::Engine {

struct WindowMode {
    bool fullScreen = false;
    bool verticalSync = true;
    // The window's size in points when windowed.
    int width = 1280;
    int height = 720;

    constexpr bool operator==(const WindowMode&) const = default;
};

class VideoOutput {
public:
    virtual ~VideoOutput() = default;

    // An invalid handle, with a logged error, when the image is empty or the back end refuses.
    virtual Texture CreateTexture(const Image& image) = 0;
    // Unknown or invalid handles are ignored.
    virtual void DestroyTexture(Texture texture) = 0;

    // Clears the whole output to black, removes the clip, and updates Screen::Size().
    virtual void BeginFrame() = 0;
    virtual PixelSize OutputSize() const = 0;
    // Replaces the pixels of the rectangle (no blending), whatever the clip.
    virtual void ClearRect(const PixelRect& rect, Color color) = 0;
    // Later draws only touch this rectangle; none: the whole output.
    virtual void SetClip(const std::optional<PixelRect>& rect) = 0;
    // Alpha-blended triangles; indices are triples into vertices. An invalid texture draws the
    // vertex colours alone.
    virtual void DrawTriangles(Texture texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // The frame drawn since BeginFrame, before Present.
    virtual Image ReadPixels() = 0;
    virtual void Present() = 0;

    virtual Font& GetFont() = 0;

    virtual WindowMode GetWindowMode() const = 0;
    virtual void SetWindowMode(const WindowMode& mode) = 0;
    // Full-screen sizes the display offers, largest first, without repeats.
    virtual std::vector<PixelSize> Resolutions() const = 0;
};

}  // namespace Kel::Engine
