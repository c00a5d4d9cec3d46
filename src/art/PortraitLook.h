// What a character's portrait is drawn from: its colours and the shapes of its head, crest and
// markings, and the expression of one picture.
#pragma once

#include <cstdint>

#include "support/Math.h"

namespace Kel {

struct PortraitLook {
    enum class Head : std::int32_t { Round, Square, Drop, Star };
    enum class Crest : std::int32_t { None, Antennae, Horns, Ears, Fin };
    enum class Mark : std::int32_t { None, Visor, Stripes, Spots, Scar };

    Color body;
    Color accent;
    Color eyes;
    Head head = Head::Round;
    Crest crest = Crest::None;
    Mark mark = Mark::None;
};

enum class PortraitExpression : std::int32_t { Neutral, Happy, Sad, Surprised, Fierce };

}  // namespace Kel
