// The drawn looks of the block kinds: for each kind its sprite and named animations, for garbage
// kinds also those of a piece's ends and inner cells, and the look drawn over hidden blocks. The
// art layer fills it at start-up (and again when the palette changes); the block views read it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "board/BlockDefinition.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimation.h"

namespace Kel {

// Which cell of a garbage piece a look is for; normal kinds have only Single.
enum class GarbagePart : std::int32_t { Single = 0, Left = 1, Middle = 2, Right = 3 };

struct BlockLook {
    // Shown while no animation plays.
    Engine::Sprite sprite;
    // By name ("default", "blink", "explode", ...); "default" is the rest state.
    std::vector<Engine::SpriteAnimation> animations;
};

class BlockLooks {
public:
    // Replaces the look of def (a null def is refused with a warning: empty cells draw nothing).
    void Set(const BlockDefinition* def, BlockLook look) {
        Set(def, GarbagePart::Single, std::move(look));
    }
    void Set(const BlockDefinition* def, GarbagePart part, BlockLook look);
    // The look of def for that cell of a piece; null, with one warning per kind and part, when
    // none was set. Asking for none (an empty cell) answers null without a warning.
    const BlockLook* Get(const BlockDefinition* def, GarbagePart part = GarbagePart::Single) const;

    void SetHidden(BlockLook look) { hidden_ = std::move(look); }
    // Null, with one warning, until it is set.
    const BlockLook* Hidden() const;

    // Forgets every look (before the art fills the set for another palette).
    void Clear();

private:
    using Key = std::pair<const BlockDefinition*, GarbagePart>;

    std::map<Key, BlockLook> looks_;
    std::optional<BlockLook> hidden_;
    // Missing looks already reported, so a board full of them logs each once.
    mutable std::set<Key> reported_;
    mutable bool hiddenReported_ = false;
};

}  // namespace Kel
