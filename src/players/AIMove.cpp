// Text form of a search move, for logs and test messages.
#include "players/AIMove.h"

namespace Kel {

std::string AIMove::ToString() const {
    return "(X:" + std::to_string(x) + " Y:" + std::to_string(y) +
           " dir:" + std::to_string(direction) + ") weight:" + std::to_string(weight) +
           " depth:" + std::to_string(depthLevel) + " comboCount:" + std::to_string(comboCount);
}

}  // namespace Kel
