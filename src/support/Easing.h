// Pure easing curves: each maps t in [0, 1] to the eased progress (0 at t = 0, 1 at t = 1; back
// and overshoot curves leave [0, 1] on the way).
#pragma once

namespace Kel {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InBack,
    OutBack,
    InOutBack,
};

// The usual back overshoot (about 10 %).
inline constexpr float DEFAULT_BACK_OVERSHOOT = 1.70158f;

// overshoot is used by the back curves only.
float Evaluate(Ease ease, float t, float overshoot = DEFAULT_BACK_OVERSHOOT);

// Name of a curve as written in data ("OutBack"); false for an unknown name.
bool TryParseEase(const char* name, Ease& out);
const char* ToString(Ease ease);

}  // namespace Kel
