// Painting the cursor frames: a rounded frame line over a halo that fades outwards, the halo's
// strength following one smooth pulse.
#include "art/CursorArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Sdf.h"

namespace Kel {

namespace {

constexpr Color FRAME_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color GLOW_COLOR{1.0f, 0.85f, 0.35f, 1.0f};
// In cells.
constexpr float LINE_WIDTH = 0.09f;
constexpr float CORNER_RADIUS = 0.2f;
constexpr float GLOW_MIN = 0.45f;
constexpr float GLOW_MAX = 1.0f;

// The frame line wins over the halo where both cover a pixel.
Engine::Rgba8 Blend(float line, float glow) {
    const float alpha = line + glow * (1.0f - line);
    if (alpha <= 0.0f) {
        return {};
    }
    const auto mix = [&](float f, float g) {
        return (f * line + g * glow * (1.0f - line)) / alpha;
    };
    return Engine::Rgba8::From({mix(FRAME_COLOR.r, GLOW_COLOR.r), mix(FRAME_COLOR.g, GLOW_COLOR.g),
                                mix(FRAME_COLOR.b, GLOW_COLOR.b), alpha});
}

// One frame of `cells` cells with its halo at `strength`, drawn at (x0, y0) of the atlas.
void PaintFrame(Engine::Image& atlas, int x0, int y0, int cells, int cellSize, int margin,
                float strength) {
    const float cell = static_cast<float>(cellSize);
    const int width = cells * cellSize + 2 * margin;
    const int height = cellSize + 2 * margin;
    const Vec2 half{static_cast<float>(cells) * cell * 0.5f, cell * 0.5f};
    const Vec2 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    const float lineHalf = LINE_WIDTH * cell * 0.5f;
    // The line's middle runs just inside the cells' edge.
    const Vec2 lineBox{half.x - lineHalf, half.y - lineHalf};
    // The halo ends a little inside the picture: its edge stays fully transparent.
    const float glowReach = static_cast<float>(margin);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p =
                Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre;
            const float d = Sdf::RoundedBox(p, lineBox, CORNER_RADIUS * cell);
            const float line = Sdf::Coverage(std::fabs(d) - lineHalf, 1.0f);
            // The halo fades out on both sides of the line, faster inwards so the blocks show.
            const float reach = d > 0 ? glowReach : glowReach * 0.5f;
            const float falloff = std::clamp(1.0f - std::fabs(d) / reach, 0.0f, 1.0f);
            const float glow = strength * falloff * std::sqrt(falloff);
            atlas.SetPixel(x0 + x, y0 + y, Blend(line, glow));
        }
    }
}

}  // namespace

CursorArt CursorArt::Generate(int cellSize) {
    CursorArt art;
    art.cellSize_ = std::max(cellSize, 8);
    art.margin_ = static_cast<int>(std::ceil(GLOW_MARGIN * static_cast<float>(art.cellSize_)));
    const int rowHeight = art.cellSize_ + 2 * art.margin_;
    const int padWidth = 2 * art.cellSize_ + 2 * art.margin_;
    const int touchWidth = art.cellSize_ + 2 * art.margin_;
    art.atlas_ = Engine::Image(padWidth + touchWidth, rowHeight * PULSE_FRAMES);
    for (int frame = 0; frame < PULSE_FRAMES; ++frame) {
        const float phase = 2.0f * std::numbers::pi_v<float> * static_cast<float>(frame) /
                            static_cast<float>(PULSE_FRAMES);
        const float strength = GLOW_MIN + (GLOW_MAX - GLOW_MIN) * 0.5f * (1.0f - std::cos(phase));
        const int y = frame * rowHeight;
        PaintFrame(art.atlas_, 0, y, 2, art.cellSize_, art.margin_, strength);
        PaintFrame(art.atlas_, padWidth, y, 1, art.cellSize_, art.margin_, strength);
    }
    return art;
}

void CursorArt::SetTexture(Engine::Texture texture) {
    pad_ = MakeLook(texture, 2, 0);
    touch_ = MakeLook(texture, 1, 2 * cellSize_ + 2 * margin_);
}

CursorArt::Look CursorArt::MakeLook(Engine::Texture texture, int cells, int left) const {
    const float width = static_cast<float>(cells * cellSize_ + 2 * margin_);
    const float height = static_cast<float>(cellSize_ + 2 * margin_);
    const float firstCellCentre =
        static_cast<float>(margin_) + 0.5f * static_cast<float>(cellSize_);
    Look look;
    look.pulse.name = PULSE;
    look.pulse.frameRate = PULSE_FRAME_RATE;
    look.pulse.loop = true;
    for (int frame = 0; frame < PULSE_FRAMES; ++frame) {
        look.pulse.frames.push_back(
            {texture,
             {static_cast<float>(left), static_cast<float>(frame) * height, width, height},
             {firstCellCentre / width, 0.5f},
             static_cast<float>(cellSize_)});
    }
    look.sprite = look.pulse.frames.front();
    return look;
}

}  // namespace Kel
