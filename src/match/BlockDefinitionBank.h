// The scene's catalogue of block kinds: the board's block factory, the lookup by name, and the
// look of each kind under the player's palette. It holds the kinds by reference: whoever loaded
// them keeps them alive for as long as the bank.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/IBlockFactory.h"
#include "engine/StaticInstance.h"
#include "match/BlockMaterial.h"
#include "match/ColorSet.h"
#include "support/Event.h"
#include "support/Random.h"

namespace Kel {

// The first bank created is the instance, until it is destroyed.
class BlockDefinitionBank : public IBlockFactory,
                            public Engine::StaticInstance<BlockDefinitionBank, true> {
public:
    // definitions: normal and garbage kinds in catalogue order. globalRandom: the generator of
    // picks that are not seeded per board.
    BlockDefinitionBank(std::vector<const BlockDefinition*> definitions,
                        std::vector<BlockMaterials> blockMaterials, std::string unknowBlockSprite,
                        Material defaultMaterial = {}, Random& globalRandom = Random::Global());

    std::vector<const BlockDefinition*> GetNormalBlocks(int level, int width) override;
    std::vector<const GarbageBlockDefinition*> GetGarbages(int level) override;
    const BlockDefinition* GetRandomNormal(
        int level, int width, GameRandom* gameRandom,
        std::span<const BlockDefinition* const> excluded) override;
    const GarbageBlockDefinition* GetRandomGarbage(int level) override;

    // The first kind with this name, ignoring case; none when there is none.
    const BlockDefinition* GetBlock(std::string_view n) const;
    // Every kind of the instance, in catalogue order; empty without an instance.
    static std::span<const BlockDefinition* const> GetAll();
    std::span<const BlockDefinition* const> Definitions() const { return definitions_; }

    // The palette that GetMaterial answers for: the player's choice once the save is loaded.
    ColorSet GetColorSet() const { return colorSet_; }
    // Raises OnColorSetChanged when the palette is another one.
    void SetColorSet(ColorSet set);
    // The looks drawn from the materials must be drawn again, and the blocks take them.
    Event<ColorSet> OnColorSetChanged;
    // The look listed for def under the current palette; the default material when none is.
    const Material& GetMaterial(const BlockDefinition* def) const;

    // The look drawn over a hidden block.
    const std::string& UnknowBlockSprite() const { return unknowBlockSprite_; }

private:
    static bool Allowed(const BlockDefinition& def, int level, int width);

    std::vector<const BlockDefinition*> definitions_;
    std::vector<BlockMaterials> blockMaterials_;
    std::string unknowBlockSprite_;
    Material defaultMaterial_;
    Random& globalRandom_;
    ColorSet colorSet_ = ColorSet::Default;
    // Reused by every random pick, so dealing a block allocates nothing once it has grown.
    std::vector<const BlockDefinition*> allowed_;
};

}  // namespace Kel
