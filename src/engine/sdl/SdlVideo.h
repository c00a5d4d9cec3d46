// The SDL video back end: a resizable, high-DPI aware window titled "Tavrik", an SDL_Renderer
// drawing our textured triangles with SDL_RenderGeometry, and text through SdlText. With the
// dummy video driver (CI, screenshots without a display) it draws with the software renderer
// into the window's surface, which reads back like any other. When no window or renderer opens
// it logs an error and every call does nothing.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/VideoOutput.h"
#include "engine/sdl/SdlText.h"
#include "engine/sdl/SoftwareBlit.h"

namespace Kel::Engine {

struct SdlVideoSettings {
    std::string title = "Tavrik";
    WindowMode mode;
    // Empty: the system's DejaVu Sans.
    std::string regularFontPath;
    std::string boldFontPath;
};

class SdlVideo final : public VideoOutput {
public:
    explicit SdlVideo(const SdlVideoSettings& settings = {});
    ~SdlVideo() override;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool IsOpen() const { return renderer_ != nullptr; }
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    Texture CreateTexture(const Image& image) override;
    void DestroyTexture(Texture texture) override;
    void BeginFrame() override;
    PixelSize OutputSize() const override;
    void ClearRect(const PixelRect& rect, Color color) override;
    void SetClip(const std::optional<PixelRect>& rect) override;
    void DrawTriangles(Texture texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    Image ReadPixels() override;
    void Present() override;
    Font& GetFont() override { return text_; }
    WindowMode GetWindowMode() const override { return mode_; }
    void SetWindowMode(const WindowMode& mode) override;
    std::vector<PixelSize> Resolutions() const override;

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        // On the software renderer, its pixels as SoftwareBlit reads them.
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
    };

    void OpenRenderer();
    // DrawTriangles on SDL's software renderer, from sdlVertices_ (SdlVideoSoftware.cpp).
    void DrawTrianglesInSoftware(const TextureEntry* texture, std::span<const int> indices);
    // The window's pixels on the software renderer, once SDL has drawn what it was asked to; none
    // unless they are 32-bit pixels in the order SoftwareBlit writes.
    std::optional<PixelRows<std::uint32_t>> FramePixels();

    bool subsystemStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    WindowMode mode_;
    std::unordered_map<std::uint32_t, TextureEntry> textures_;
    std::uint32_t nextTextureId_ = 1;
    // Reused between draws so a frame does not allocate.
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> runIndices_;
    std::vector<int> blitColumns_;
    SdlText text_;
};

}  // namespace Kel::Engine
