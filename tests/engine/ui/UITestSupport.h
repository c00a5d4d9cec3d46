// What the interface tests share: a video output that records what is drawn, and a canvas scene
// with helpers to place elements by their rectangle in canvas units.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/VideoOutput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Kel::Engine::Testing {

class RecordingVideo final : public VideoOutput {
public:
    explicit RecordingVideo(PixelSize size) : size_(size) {}

    std::vector<Vertex> vertices;
    std::vector<std::optional<PixelRect>> clips;
    // Back-end draw calls and the triangles they held.
    int draws = 0;
    int triangles = 0;

    Texture CreateTexture(const Image& image) override {
        return {++lastTexture_, image.Width(), image.Height()};
    }
    void DestroyTexture(Texture) override {}
    void BeginFrame() override {}
    PixelSize OutputSize() const override { return size_; }
    void ClearRect(const PixelRect&, Color) override {}
    void SetClip(const std::optional<PixelRect>& rect) override { clips.push_back(rect); }
    void DrawTriangles(Texture, std::span<const Vertex> drawn,
                       std::span<const int> indices) override {
        vertices.insert(vertices.end(), drawn.begin(), drawn.end());
        ++draws;
        triangles += static_cast<int>(indices.size()) / 3;
    }
    Image ReadPixels() override { return {}; }
    void Present() override {}
    Font& GetFont() override { return font_; }
    WindowMode GetWindowMode() const override { return {}; }
    void SetWindowMode(const WindowMode&) override {}
    std::vector<PixelSize> Resolutions() const override { return {}; }

private:
    PixelSize size_;
    NullFont font_;
    std::uint32_t lastTexture_ = 0;
};

// A node pinned by its bottom-left corner to the bottom-left of its parent: its rectangle in the
// parent's rectangle is exactly `rect`.
inline Node& AddElement(Node& parent, std::string name, Rect rect) {
    Node& node = parent.CreateChild(std::move(name));
    auto& layout = node.AddBehaviour<RectTransform>();
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    layout.anchoredPosition = {rect.x, rect.y};
    layout.sizeDelta = {rect.width, rect.height};
    return node;
}

struct CanvasScene {
    Scene scene{"UI"};
    Node& root = scene.Root().CreateChild("Canvas");
    Canvas& canvas = root.AddBehaviour<Canvas>();
};

}  // namespace Kel::Engine::Testing
