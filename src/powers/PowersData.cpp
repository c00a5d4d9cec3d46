// The shipped power table.
#include "powers/PowersData.h"

#include <algorithm>
#include <array>

#include "powers/Power.h"

namespace Kel {

namespace {

// Fills the power table from this fixed list and answers lookups by kind, adding a bare record
// when a kind without one is asked for.
constexpr std::array<PowerType, 6> SHIPPED = {
    PowerType::Bomb,           PowerType::TimeFreeze, PowerType::Simplificator,
    PowerType::GarbageBreaker, PowerType::LineHider,  PowerType::RareBlockSpawner};

}  // namespace

PowersData::PowersData() {
    for (const PowerType type : SHIPPED) {
        const std::string name = Power::NameOf(type);
        powerData.push_back(
            {type, name, name, "PowerIcon_" + name, ACTIVATION_FX, OPPONENT_ACTIVATION_FX});
    }
}

const PowerData& PowersData::Get(PowerType power) {
    // Static, so the reference returned for None outlives the call.
    static const PowerData none;
    if (power == PowerType::None) {
        return none;
    }
    const auto found = std::ranges::find(powerData, power, &PowerData::type);
    if (found != powerData.end()) {
        return *found;
    }
    const std::string name = Power::NameOf(power);
    // The next lookup of this kind finds the record added here, so repeated calls do not grow the
    // table.
    powerData.push_back({power, name, name, {}, {}, {}});
    return powerData.back();
}

}  // namespace Kel
