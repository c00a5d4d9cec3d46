// The effects a board can ask for by name, as particle bursts drawn in code. The block kinds name
// theirs by family and colour ("explosion_blue", "gameover_garbage", "combo_pink"); the others
// are single names ("dust", "swipe", "rubble", ...). Names are compared exactly.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/render/ParticlePool.h"
#include "support/Math.h"

namespace Kel {

struct Effect {
    // Up to three bursts played together at the same point.
    std::span<const Engine::ParticleBurst> bursts;
    // Tints the bursts when the caller gives no colour.
    Color color = Color::White();
};

class EffectsBank {
public:
    // The most particles any one effect sends out, for sizing pools.
    static int LargestEffect();

    // None for a name no effect answers to.
    static std::optional<Effect> Find(std::string_view name);
    // The colour a family suffix stands for ("blue", "garbage", ...); none for another word.
    static std::optional<Color> SuffixColor(std::string_view suffix);
    // The colours fireworks are tinted with, one picked for each.
    static std::span<const Color> FireworkColors();
};

}  // namespace Kel
