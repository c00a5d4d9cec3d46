// The sprites of every block kind, drawn in code at start-up: each kind's look and its named
// animations, the ends and inner cells of garbage pieces, and the hidden-block look, packed into
// a few atlas images. The video back end makes textures of the atlases; SetTextures then points
// the sprites at them. Sprites are one world unit wide (pixels per unit = the cell size), pivot
// in the centre.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/BlockArtDescription.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/Texture.h"

namespace Kel {

struct BlockLookArt {
    // The atlas every frame of this look is cut from.
    int atlas = 0;
    // The resting look: the first frame of "default".
    Engine::Sprite sprite;
    std::vector<Engine::SpriteAnimation> animations;

    const Engine::SpriteAnimation* Find(std::string_view name) const;
};

struct BlockKindArt {
    std::string name;
    bool garbage = false;
    // A normal block, or a garbage piece one cell wide.
    BlockLookArt single;
    // Garbage only: a piece's leftmost, inner and rightmost cells, open where they join.
    BlockLookArt left;
    BlockLookArt middle;
    BlockLookArt right;
};

class BlockArt {
public:
    static constexpr int DEFAULT_CELL_SIZE = 64;
    static constexpr int MIN_CELL_SIZE = 16;
    static constexpr int MAX_CELL_SIZE = 128;
    // The largest atlas side: small enough for any graphics driver.
    static constexpr int ATLAS_SIZE = 2048;

    // A cell size outside [MIN_CELL_SIZE, MAX_CELL_SIZE] is clamped, with a warning.
    static BlockArt Generate(std::span<const BlockArtDescription> kinds,
                             int cellSize = DEFAULT_CELL_SIZE);

    int CellSize() const { return cellSize_; }
    const std::vector<Engine::Image>& Atlases() const { return atlases_; }
    // In the order of the descriptions.
    const std::vector<BlockKindArt>& Kinds() const { return kinds_; }
    // The kind of that name; null when there is none.
    const BlockKindArt* Find(std::string_view name) const;
    // The neutral block with a question mark drawn over hidden blocks.
    const BlockLookArt& Hidden() const { return hidden_; }

    // textures[i] was made from Atlases()[i]. A count that does not match logs an error and
    // changes nothing.
    void SetTextures(std::span<const Engine::Texture> textures);

private:
    int cellSize_ = DEFAULT_CELL_SIZE;
    std::vector<Engine::Image> atlases_;
    std::vector<BlockKindArt> kinds_;
    BlockLookArt hidden_;
};

}  // namespace Kel
