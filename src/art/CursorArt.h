// The player's cursor drawn in code: a bright frame with rounded corners and a soft glow that
// pulses gently, two cells wide for the keyboard and gamepad cursor and one cell for a grabbed
// block. One atlas holds every pulse frame of both; the sprites point into it once it is a texture.
#pragma once

#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/Texture.h"

namespace Kel {

class CursorArt {
public:
    static constexpr const char* PULSE = "pulse";
    static constexpr int PULSE_FRAMES = 12;
    // One pulse a second.
    static constexpr float PULSE_FRAME_RATE = 12.0f;
    // The glow reaches this far beyond the cells, in cells.
    static constexpr float GLOW_MARGIN = 0.25f;

    // The look of one cursor: sprites sit on the centre of the cursor's first (left) cell, one
    // world unit per cell.
    struct Look {
        Engine::Sprite sprite;
        Engine::SpriteAnimation pulse;
    };

    // cellSize: pixels per cell, at least 8.
    static CursorArt Generate(int cellSize);

    const Engine::Image& Atlas() const { return atlas_; }
    int CellSize() const { return cellSize_; }
    // Points the looks at the atlas's texture.
    void SetTexture(Engine::Texture texture);
    // Two cells: the keyboard and gamepad cursor.
    const Look& Pad() const { return pad_; }
    // One cell: the cursor of a grabbed block.
    const Look& Touch() const { return touch_; }

private:
    Look MakeLook(Engine::Texture texture, int cells, int left) const;

    Engine::Image atlas_;
    int cellSize_ = 0;
    int margin_ = 0;
    Look pad_;
    Look touch_;
};

}  // namespace Kel
