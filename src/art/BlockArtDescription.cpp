// Art descriptions from the block bank's palettes.
#include "art/BlockArtDescription.h"

namespace Kel {

// Copies the palette's colour and symbol, then the definition's name and garbage flag; without a
// definition the name stays empty and the kind counts as normal.
BlockArtDescription BlockArtDescription::FromMaterial(const BlockMaterial& material) {
    BlockArtDescription description;
    description.color = material.material.color;
    description.symbol = material.material.symbol;
    if (material.definition != nullptr) {
        description.name = material.definition->name;
        description.garbage = material.definition->isGarbage();
    }
    return description;
}

}  // namespace Kel
