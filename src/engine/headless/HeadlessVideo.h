// The video back end of a run without a window: textures are only ids, drawing does nothing, and
// a read back gives a black image of the configured size. It still sets Screen::Size(), so camera
// conversions answer as they would on a screen of that size.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "engine/render/VideoOutput.h"

namespace Kel::Engine {

class HeadlessVideo final : public VideoOutput {
public:
    explicit HeadlessVideo(PixelSize size = {1920, 1080});

    Texture CreateTexture(const Image& image) override;
    void DestroyTexture(Texture texture) override { textures_.erase(texture.id); }
    void BeginFrame() override;
    PixelSize OutputSize() const override { return size_; }
    void ClearRect(const PixelRect&, Color) override {}
    void SetClip(const std::optional<PixelRect>&) override {}
    void DrawTriangles(Texture, std::span<const Vertex>, std::span<const int>) override {}
    Image ReadPixels() override;
    void Present() override {}
    Font& GetFont() override { return font_; }
    WindowMode GetWindowMode() const override { return mode_; }
    void SetWindowMode(const WindowMode& mode) override { mode_ = mode; }
    std::vector<PixelSize> Resolutions() const override { return {size_}; }

    // Textures made and not yet destroyed.
    std::size_t TextureCount() const { return textures_.size(); }

private:
    PixelSize size_;
    WindowMode mode_;
    NullFont font_;
    std::unordered_set<std::uint32_t> textures_;
    std::uint32_t nextTextureId_ = 1;
};

}  // namespace Kel::Engine
