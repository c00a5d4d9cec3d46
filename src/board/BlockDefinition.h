// A block kind: shared, read-only content data (one colour of block). Kinds are compared by
// identity; a block without one is an empty cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/Math.h"

namespace Kel {

class BlockDefinition {
public:
    virtual ~BlockDefinition() = default;

    // The asset's name ("Blue"); the tutorial looks kinds up by it.
    std::string name;
    // Code in board snapshots; 0 (empty) and 99 (garbage) are taken.
    std::int8_t id = 0;
    Color color;
    // Looks and effects are named references, resolved by the presentation.
    std::string sprite;
    std::vector<std::string> animations;
    // Dealt only on boards at least this wide (0 or less: any width).
    std::int32_t minWidth = 0;
    // Dealt only from this speed level on.
    std::int32_t minLevel = 0;
    std::string comboFX;
    std::string explosionFX;
    std::string fallEndFX;
    std::string moveFX;
    std::string gameOverExplosionFX;

    virtual bool isGarbage() const { return false; }
    bool IsNotGarbage() const { return !isGarbage(); }
    virtual std::string ToString() const { return name; }
};

}  // namespace Kel
