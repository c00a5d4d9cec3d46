// The power kinds' table, creation, and the reach of a use onto the opponents.
#include "powers/Power.h"

#include <array>
#include <cctype>
#include <string_view>

#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {

constexpr const char* LOG_CONTEXT = "Power";

struct Kind {
    PowerType type;
    std::string_view name;
    float chargeMultiplicator;
    bool actsOnOpponents;
};

// UNUSED has no entry: no power of that kind can be made.
constexpr std::array<Kind, 6> KINDS = {{
    {PowerType::Bomb, "Bomb", 1.0f, false},
    {PowerType::TimeFreeze, "TimeFreeze", 1.0f, false},
    {PowerType::Simplificator, "Simplificator", 1.3f, false},
    {PowerType::GarbageBreaker, "GarbageBreaker", 0.75f, false},
    {PowerType::LineHider, "LineHider", 1.1f, true},
    {PowerType::ShittyBlockSpawner, "ShittyBlockSpawner", 1.15f, true},
}};

const Kind* Find(PowerType type) {
    for (const Kind& kind : KINDS) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace

std::string Power::NameOf(PowerType type) {
    switch (type) {
        case PowerType::None:
            return "None";
        case PowerType::UNUSED:
            return "UNUSED";
        default:
            break;
    }
    const Kind* kind = Find(type);
    return kind != nullptr ? std::string(kind->name) : ToText(static_cast<int>(type));
}

std::unique_ptr<Power> Power::Create(PowerType type) {
    if (type == PowerType::None) {
        return nullptr;
    }
    if (Find(type) == nullptr) {
        Log::Error("Unknown power " + NameOf(type), LOG_CONTEXT);
        return nullptr;
    }
    return std::unique_ptr<Power>(new Power(type));
}

float Power::ChargeMultiplicator() const {
    const Kind* kind = Find(type_);
    return kind != nullptr ? kind->chargeMultiplicator : 1.0f;
}

std::string Power::Sound() const {
    std::string sound = "power_";
    for (const char c : NameOf(type_)) {
        sound += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return sound;
}

bool Power::CanUsePower(GridScript& /*driver*/, Grid& /*grid*/) {
    // The release belongs to the kind's effect on the blocks, which is not there yet: the gauge
    // fills and stays full.
    return false;
}

void Power::UsePower(GridScript& /*driver*/, Grid& /*grid*/) {
    Log::Error("Power " + NameOf(type_) + " cannot be released: it has no effect yet", LOG_CONTEXT);
}

bool Power::CanUseOnOpponent(GridScript& /*target*/, Grid& /*grid*/) {
    const Kind* kind = Find(type_);
    return kind != nullptr && kind->actsOnOpponents;
}

void Power::UsePowerOnOpponent(const PowerUseParams& /*param*/, GridScript& /*target*/,
                               Grid& /*grid*/) {}

}  // namespace Kel
