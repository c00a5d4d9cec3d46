// What listening for a new binding accepts, set per action.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/input/BindingSource.h"

namespace Kel::Engine {

class InputAction;

struct BindingListenOptions {
    bool includeKeys = true;
    bool includeMouseButtons = false;
    bool includeControllers = true;
    // Most bindings of one source type an action keeps; a new one replaces the oldest of its
    // type. 0: no limit.
    std::size_t maxAllowedBindingsPerType = 0;
    // When false, a source another action of the set already uses is refused.
    bool allowDuplicateBindingsPerSet = true;
    // Asked first about every input found; false refuses it (listening goes on unless the
    // callback stopped it).
    std::function<bool(InputAction&, const BindingSource&)> onBindingFound;
};

}  // namespace Kel::Engine
