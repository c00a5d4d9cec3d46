// The block kinds shipped with the game (data/blocks.json): read once at start-up into the board's
// kind types and the palettes of the block bank. The kinds live here, at fixed addresses, for as
// long as this object: the board compares kinds by identity and the bank refers to them.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BlockDefinition.h"
#include "content/DataFile.h"
#include "match/BlockMaterial.h"

namespace Kel {

class BlockKinds {
public:
    using LoadResult = DataFile::Result;

    // Reads the file. On failure the kinds loaded before stay as they were. Load before any bank
    // refers to the kinds: a successful load replaces them.
    LoadResult Load(const std::filesystem::path& path);
    // The same from text; source names it in messages.
    LoadResult Parse(std::string_view text, std::string_view source);

    // Normal kinds, then garbage kinds: the bank's catalogue order.
    std::span<const BlockDefinition* const> Definitions() const { return definitions_; }
    // One entry per palette, each listing every kind.
    const std::vector<BlockMaterials>& Palettes() const { return palettes_; }
    // The look drawn over a hidden block.
    const std::string& HiddenBlockSprite() const { return hiddenBlockSprite_; }

private:
    std::vector<std::unique_ptr<BlockDefinition>> owned_;
    std::vector<const BlockDefinition*> definitions_;
    std::vector<BlockMaterials> palettes_;
    std::string hiddenBlockSprite_;
};

}  // namespace Kel
