/*
 * Every draw comes from the one member generator, so results depend on the seed and on the order
 * of calls since SetSeed. Logging only reads a finished result, so turning debug on leaves the
 * sequence as it is.
 */
#include "board/GameRandom.h"

#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

void GameRandom::SetSeed(std::int32_t value) {
    seed_ = value;
    random_.SetSeed(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    if (debug) {
        Log::Debug("RANDOM seed = " + ToText(value));
    }
}

int GameRandom::Range(int min, int max) {
    const int result = random_.Range(min, max);
    if (debug) {
        LogDraw(ToText(min), ToText(max), ToText(result));
    }
    return result;
}

float GameRandom::Range(float min, float max) {
    const float result = random_.Range(min, max);
    if (debug) {
        LogDraw(ToText(min), ToText(max), ToText(result));
    }
    return result;
}

Vec2 GameRandom::GetVector2(int xMin, int xMax, int yMin, int yMax) {
    // x is drawn before y in statements of their own; swapping them would give other vectors for
    // the same seed.
    const int rx = Range(xMin, xMax);
    const int ry = Range(yMin, yMax);
    return {static_cast<float>(rx), static_cast<float>(ry)};
}

void GameRandom::LogDraw(const std::string& min, const std::string& max,
                         const std::string& result) const {
    Log::Debug("RANDOM Range(" + min + "," + max + ")=" + result);
}

}  // namespace Kel
