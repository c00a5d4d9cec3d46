// A world's texts.
#include "levels/World.h"

namespace Kel {

std::string World::ToDisplayableString(std::string_view planetText, std::string_view name) const {
    // A single digit gets a leading zero: world 7 shows as 07, world 12 as 12.
    const std::string number = std::to_string(worldNumber);
    return std::string(planetText) + " " + (number.size() < 2 ? "0" + number : number) + " - <b>" +
           std::string(name) + "</b>";
}

}  // namespace Kel
