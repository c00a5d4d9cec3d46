// The campaign map's small pictures, in the outlined style of the blocks: the ship seen from
// behind, as it leaves for a planet, and the level points (a disc, the ring around the selected
// one, the star of a level done). Drawn white where the map tints them.
#pragma once

#include "engine/render/Image.h"

namespace Kel {

class CampaignMapArt {
public:
    static constexpr int MIN_SIZE = 8;

    enum class Marker { Disc, Ring, Star };

    // Size by size, transparent around; empty below MIN_SIZE.
    static Engine::Image PaintShip(int size);
    static Engine::Image PaintMarker(Marker marker, int size);
};

}  // namespace Kel
