/*
 * Computes easing curves from a few shared formulas and converts between curves and their names.
 * Evaluate settles both ends before it picks a formula, so rounding cannot shift the exact 0 and 1
 * there.
 */
#include "support/Easing.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace Kel {

namespace {

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

float In(float t, int n) {
    return Power(t, n);
}
// In turned about the centre: t = 0.25 with n = 2 gives 1 - 0.75 * 0.75 = 0.4375.
float Out(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// Two half-size curves that meet at 0.5: with n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float InOut(float t, int n) {
    return t < 0.5f ? Power(2.0f * t, n) / 2.0f : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Below zero while t < s / (s + 1), about 0.63 for the default overshoot.
float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t, float s) {
    const float s2 = s * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s2 + 1.0f) * u - s2) / 2.0f;
    }
    // u runs from -1 to 0 here, so the curve ends at (0 + 2) / 2 = 1.
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) / 2.0f;
}

// Must keep the order of Ease, since positions are cast to and from it.
constexpr const char* NAMES[] = {
    "Linear",     "InQuad",  "OutQuad",  "InOutQuad",  "InCubic", "OutCubic",
    "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint",
    "InOutQuint", "InBack",  "OutBack",  "InOutBack",
};

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return In(t, 2);
        case Ease::OutQuad:
            return Out(t, 2);
        case Ease::InOutQuad:
            return InOut(t, 2);
        case Ease::InCubic:
            return In(t, 3);
        case Ease::OutCubic:
            return Out(t, 3);
        case Ease::InOutCubic:
            return InOut(t, 3);
        case Ease::InQuart:
            return In(t, 4);
        case Ease::OutQuart:
            return Out(t, 4);
        case Ease::InOutQuart:
            return InOut(t, 4);
        case Ease::InQuint:
            return In(t, 5);
        case Ease::OutQuint:
            return Out(t, 5);
        case Ease::InOutQuint:
            return InOut(t, 5);
        case Ease::InBack:
            return InBack(t, overshoot);
        case Ease::OutBack:
            return OutBack(t, overshoot);
        case Ease::InOutBack:
            return InOutBack(t, overshoot);
    }
    return t;
}

bool TryParseEase(const char* name, Ease& out) {
    for (std::size_t i = 0; i < std::size(NAMES); ++i) {
        // The match is exact, including case; out stays untouched when no name fits.
        if (std::strcmp(NAMES[i], name) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

const char* ToString(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A value beyond the table reads as "Linear", in line with the fallback in Evaluate.
    return i < std::size(NAMES) ? NAMES[i] : "Linear";
}

}  // namespace Kel
