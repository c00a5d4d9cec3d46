// A garbage kind: the looks of a piece's ends and inner cells and its drop and break effects.
#pragma once

#include <string>
#include <vector>

#include "board/BlockDefinition.h"

namespace Kel {

class GarbageBlockDefinition : public BlockDefinition {
public:
    std::string leftSprite;
    std::vector<std::string> leftAnimations;
    std::string middleSprite;
    std::vector<std::string> middleAnimations;
    std::string rightSprite;
    std::vector<std::string> rightAnimations;
    std::string garbageSpawnFX;
    std::string garbageExplosionFX;

    bool isGarbage() const override { return true; }
};

}  // namespace Kel
