// One kind's entry in the power table: its names, its gauge icon and the effects its use plays on
// the user's board and on a target's board. Art and effects are named; the effects bank and the
// display draw them. An empty name plays nothing.
#pragma once

#include <string>

#include "match/PowerType.h"

namespace Kel {

struct PowerData {
    PowerType type = PowerType::None;
    std::string name;
    std::string debugName;
    std::string icon;
    std::string activationFX;
    std::string activationOpponentFX;
};

}  // namespace Kel
