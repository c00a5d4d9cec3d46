// The cutscenes' pictures, drawn in code in the style of the blocks and the portraits: rounded
// cards with a dark outline, lit from the upper left, showing the crew's own faces and the blocks'
// own art. Shapes are signed distances evaluated per pixel, so edges stay smooth at any size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "art/BlockArtDescription.h"
#include "art/PortraitLook.h"
#include "engine/render/Image.h"

namespace Kel {

enum class CutscenePicture : std::int32_t {
    Ship,    // the crew's ship among the stars
    Blocks,  // a world buried under falling blocks
    Crew,    // the crew together, smiling
    Anvil,   // a forge whose fire has been banked
    Worlds,  // the five worlds of the journey, well again
    Home,    // the ship heading home, a light glimmering in a nebula
};

// What the pictures show of the game's own looks.
struct CutsceneCast {
    // The crew, in their order.
    std::vector<PortraitLook> crew;
    // The kinds of block that pile up on a world; none: the world is bare.
    std::vector<BlockArtDescription> blocks;
};

class CutscenePainter {
public:
    static constexpr int MIN_SIZE = 16;
    // The names the cutscene data gives the pictures, in the order of CutscenePicture.
    static constexpr std::array<std::string_view, 6> NAMES = {"ship",  "blocks", "crew",
                                                              "anvil", "worlds", "home"};

    static std::optional<CutscenePicture> Parse(std::string_view name);

    // The cast outlives the painter.
    explicit CutscenePainter(const CutsceneCast& cast) : cast_(cast) {}

    // A size by size card on a transparent background; empty below MIN_SIZE.
    Engine::Image Paint(CutscenePicture picture, int size) const;

private:
    void PaintBlocks(Engine::Image& image) const;
    void PaintCrew(Engine::Image& image) const;

    const CutsceneCast& cast_;
};

}  // namespace Kel
