// BlockLooks: the looks by kind and part, and the one warning per missing look.
#include "match/BlockLooks.h"

#include <string>

#include "support/Log.h"

namespace Kel {

namespace {
const char* PartName(GarbagePart part) {
    switch (part) {
        case GarbagePart::Single:
            return "single";
        case GarbagePart::Left:
            return "left";
        case GarbagePart::Middle:
            return "middle";
        case GarbagePart::Right:
            return "right";
    }
    // Reached only by a value outside the four enumerators.
    return "single";
}
}  // namespace

void BlockLooks::Set(const BlockDefinition* def, GarbagePart part, BlockLook look) {
    if (def == nullptr) {
        Log::Warning("ANIMATION - A look without a block kind was ignored");
        return;
    }
    // Overwrites in place, so a pointer Get gave out for this key stays valid and sees the new
    // look.
    looks_[{def, part}] = std::move(look);
    // Keeps a key from being both set and reported as missing.
    reported_.erase({def, part});
}

const BlockLook* BlockLooks::Get(const BlockDefinition* def, GarbagePart part) const {
    if (def == nullptr) {
        return nullptr;
    }
    const auto found = looks_.find({def, part});
    if (found != looks_.end()) {
        return &found->second;
    }
    // insert tells whether the key is new, so only the first miss logs. The set is mutable because
    // Get is const.
    if (reported_.insert({def, part}).second) {
        Log::Warning("ANIMATION - No look for block kind " + def->ToString() + " (" +
                     PartName(part) + "): it is not drawn");
    }
    return nullptr;
}

const BlockLook* BlockLooks::Hidden() const {
    if (hidden_) {
        return &*hidden_;
    }
    if (!hiddenReported_) {
        hiddenReported_ = true;
        Log::Warning("ANIMATION - No hidden-block look: hidden blocks are not covered");
    }
    return nullptr;
}

// Pointers handed out by Get and Hidden dangle after this. The reports are reset too, so a look
// still missing in the next palette is warned about again.
void BlockLooks::Clear() {
    looks_.clear();
    hidden_.reset();
    reported_.clear();
    hiddenReported_ = false;
}

}  // namespace Kel
