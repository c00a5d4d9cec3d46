// Test helpers for judging palettes: how a colour looks with a colour-vision deficiency
// (Machado, Oliveira and Fernandes 2009, full severity, applied in linear RGB) and how far apart
// two colours look (CIEDE2000 in CIELAB, D65 white).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "match/ColorSet.h"
#include "support/Math.h"

namespace Kel::ColorVision {

// Turns an sRGB colour into CIELAB as a given kind of colour vision sees it, and measures how far
// apart two such results are. Perceived makes the components linear, mixes them with the matrix
// from Simulation and converts the outcome through XYZ. Two colours seen with the same vision then
// go to DeltaE2000, where a larger number means easier to tell apart. The functions keep no state.
struct Lab {
    double L, a, b;
};

using Matrix = std::array<std::array<double, 3>, 3>;

// Default: normal vision.
inline Matrix Simulation(ColorSet set) {
    // Each row adds up to 1 apart from rounding, so white and greys come out unchanged.
    switch (set) {
        case ColorSet::Protanopia:
            return {{{0.152286, 1.052583, -0.204868},
                     {0.114503, 0.786281, 0.099216},
                     {-0.003882, -0.048116, 1.051998}}};
        case ColorSet::Deuteranopia:
            return {{{0.367322, 0.860646, -0.227968},
                     {0.280085, 0.672501, 0.047413},
                     {-0.011820, 0.042940, 0.968881}}};
        case ColorSet::Tritanopia:
            return {{{1.255528, -0.076749, -0.178779},
                     {-0.078411, 0.930809, 0.147602},
                     {0.004733, 0.691367, 0.303900}}};
        case ColorSet::Default:
            break;
    }
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

inline double ToLinear(double c) {
    // Near black the curve is a straight line, above that a power: 0.5 becomes about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// c holds sRGB components (as read from "#RRGGBB").
inline Lab Perceived(const Color& c, ColorSet vision) {
    const std::array<double, 3> rgb = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    const Matrix m = Simulation(vision);
    std::array<double, 3> s{};
    for (int i = 0; i < 3; ++i) {
        // Negative weights and weights above 1 can leave the range. Pure green under Protanopia
        // gives 1.053 for red and -0.048 for blue, which become 1 and 0.
        s[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    // The divisors are the sums of their rows, so white gives 1 for x, y and z, and from that L
    // 100 with a and b at 0.
    const double x = (0.4124564 * s[0] + 0.3575761 * s[1] + 0.1804375 * s[2]) / 0.95047;
    const double y = 0.2126729 * s[0] + 0.7151522 * s[1] + 0.0721750 * s[2];
    const double z = (0.0193339 * s[0] + 0.1191920 * s[1] + 0.9503041 * s[2]) / 1.08883;
    const auto f = [](double t) {
        constexpr double delta = 6.0 / 29.0;
        return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double pi = std::numbers::pi;
    const auto rad = [](double deg) { return deg * pi / 180.0; };
    const auto hue = [](double b, double a) {
        // A pure grey has no hue, and 0 stands in for it.
        if (a == 0 && b == 0) {
            return 0.0;
        }
        const double h = std::atan2(b, a) * 180.0 / pi;
        return h < 0 ? h + 360 : h;
    };
    const double pow25_7 = std::pow(25.0, 7);
    const double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + pow25_7)));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);

    const double dL = q.L - p.L;
    const double dC = c2 - c1;
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 the difference is -340, which
        // becomes 20.
        dh += dh > 180 ? -360 : (dh < -180 ? 360 : 0);
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));

    const double lMean = (p.L + q.L) / 2;
    const double cMean = (c1 + c2) / 2;
    // If either colour is grey its hue is 0, so the plain sum is already the hue of the other.
    double hMean = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2;
        } else {
            // The mean has to lie on the short arc too: 300 and 20 add up to 320, and (320 + 360)
            // / 2 gives 340, not 160.
            hMean = (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rC = 2 * std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + pow25_7));
    // The weight is 1 at a mean lightness of 50 and grows towards black and white, so the same
    // step in lightness counts for less there.
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cMean;
    const double sH = 1 + 0.015 * cMean * t;
    // Couples chroma and hue, mostly around hue 275, where dTheta peaks at 30. The term vanishes
    // when either difference is 0.
    const double rT = -std::sin(rad(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

}  // namespace Kel::ColorVision
