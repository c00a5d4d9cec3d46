// The block bank: filtering and picking kinds in catalogue order, lookups and palette looks.
#include "match/BlockDefinitionBank.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Kel {

namespace {
// Ranges of different lengths are unequal. The lambda takes unsigned char because std::tolower is
// undefined for a negative char.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

BlockDefinitionBank::BlockDefinitionBank(std::vector<const BlockDefinition*> definitions,
                                         std::vector<BlockMaterials> blockMaterials,
                                         std::string unknowBlockSprite, Material defaultMaterial,
                                         Random& globalRandom)
    : definitions_(std::move(definitions)),
      blockMaterials_(std::move(blockMaterials)),
      unknowBlockSprite_(std::move(unknowBlockSprite)),
      defaultMaterial_(std::move(defaultMaterial)),
      globalRandom_(globalRandom) {
    // The filtered list can never hold more than the whole catalogue, so this one reservation
    // covers GetRandomNormal's refills.
    allowed_.reserve(definitions_.size());
}

// The level bound is inclusive, and a width of zero or less waives the width test. A kind with
// minWidth 6 is refused at width 5 but passes at width 6 or 0.
bool BlockDefinitionBank::Allowed(const BlockDefinition& def, int level, int width) {
    return def.IsNotGarbage() && def.minLevel <= level && (width <= 0 || def.minWidth <= width);
}

std::vector<const BlockDefinition*> BlockDefinitionBank::GetNormalBlocks(int level, int width) {
    std::vector<const BlockDefinition*> result;
    for (const BlockDefinition* def : definitions_) {
        if (Allowed(*def, level, width)) {
            result.push_back(def);
        }
    }
    return result;
}

std::vector<const GarbageBlockDefinition*> BlockDefinitionBank::GetGarbages(int level) {
    std::vector<const GarbageBlockDefinition*> result;
    for (const BlockDefinition* def : definitions_) {
        if (def->isGarbage() && def->minLevel <= level) {
            // The cast is unchecked: it relies on isGarbage() being true only for objects that
            // really are GarbageBlockDefinition.
            result.push_back(static_cast<const GarbageBlockDefinition*>(def));
        }
    }
    return result;
}

const BlockDefinition* BlockDefinitionBank::GetRandomNormal(
    int level, int width, GameRandom* gameRandom,
    std::span<const BlockDefinition* const> excluded) {
    // Clearing keeps the capacity, so the refill below reuses the same storage.
    allowed_.clear();
    for (const BlockDefinition* def : definitions_) {
        if (Allowed(*def, level, width)) {
            allowed_.push_back(def);
        }
    }
    // allowed_ is filtered by level and width only. The excluded kinds are still in it and go to
    // PickNormal separately, with both generators.
    return PickNormal(allowed_, excluded, gameRandom, globalRandom_);
}

// GetGarbages' pick, counted in place rather than listed: it runs for every garbage piece.
const GarbageBlockDefinition* BlockDefinitionBank::GetRandomGarbage(int level) {
    const auto isCandidate = [level](const BlockDefinition* def) {
        return def->isGarbage() && def->minLevel <= level;
    };
    const auto count = std::ranges::count_if(definitions_, isCandidate);
    if (count == 0) {
        return nullptr;
    }
    // pick counts down over the candidates only: with pick 2, two candidates are passed over and
    // the third is returned. isCandidate is tested first so that other kinds do not use up the
    // count.
    auto pick = globalRandom_.Range(0, static_cast<int>(count));
    for (const BlockDefinition* def : definitions_) {
        if (isCandidate(def) && pick-- == 0) {
            return static_cast<const GarbageBlockDefinition*>(def);
        }
    }
    return nullptr;
}

const BlockDefinition* BlockDefinitionBank::GetBlock(std::string_view n) const {
    const auto found = std::ranges::find_if(
        definitions_, [n](const BlockDefinition* def) { return EqualsIgnoringCase(def->name, n); });
    return found != definitions_.end() ? *found : nullptr;
}

std::span<const BlockDefinition* const> BlockDefinitionBank::GetAll() {
    // The span views the instance's own vector, so it must not be kept beyond the life of that
    // bank.
    const BlockDefinitionBank* bank = Instance();
    return bank != nullptr ? bank->Definitions() : std::span<const BlockDefinition* const>{};
}

void BlockDefinitionBank::SetColorSet(ColorSet set) {
    if (set == colorSet_) {
        return;
    }
    // The new set is stored before the event is raised, so a listener that calls GetMaterial
    // already gets the new palette.
    colorSet_ = set;
    OnColorSetChanged.Raise(set);
}

const Material& BlockDefinitionBank::GetMaterial(const BlockDefinition* def) const {
    // Several palettes may carry the same colour set. They are searched in order and the first
    // entry for def wins.
    for (const BlockMaterials& palette : blockMaterials_) {
        if (palette.colorSet != colorSet_) {
            continue;
        }
        for (const BlockMaterial& entry : palette.materials) {
            if (entry.definition == def) {
                return entry.material;
            }
        }
    }
    return defaultMaterial_;
}

}  // namespace Kel
