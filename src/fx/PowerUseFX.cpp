// The power stars' courses, worked out each frame from the time since each star set off.
#include "fx/PowerUseFX.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/App.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/render/ShapeRenderer.h"
#include "support/Easing.h"

namespace Kel {
namespace {

// The burst: a star every 40 degrees, each batch turned 15 degrees on and 0.15 s later.
constexpr float STAR_STEP_DEGREES = 40.0f;
// Nine stars 40 degrees apart fill the circle, so turns of 15 and 30 degrees put the later batches
// in the gaps of the first.
constexpr float BATCH_TURN_DEGREES = 15.0f;
constexpr float BATCH_DELAY = 0.15f;
constexpr float START_SCALE = 0.25f;
// Out, hold, away.
constexpr float OUT_DURATION = 0.45f;
constexpr float OUT_DISTANCE_MIN = 3.65625f;
constexpr float OUT_DISTANCE_MAX = 3.84375f;
constexpr float HOLD_DURATION = 0.42f;
// Out, hold and away add up to 1.32 s for each burst star; the last batch, 0.3 s late, is done at
// about 1.62 s.
constexpr float AWAY_DURATION = 0.45f;
constexpr float AWAY_DISTANCE = 10.0f;
// The scale grows this many times faster than the star flies away.
constexpr float AWAY_GROWTH = 3.0f;
// Spin speeds, in turns of SPIN_DEGREES per second.
constexpr float SPIN_DEGREES = 360.0f;
constexpr float SPIN_WAITING = 1.0f;
constexpr float SPIN_FULL = 10.0f;
constexpr float SPIN_SEND = 5.0f;
// The stream.
constexpr int SEND_FIRST_NUMBER = 100;
constexpr float SEND_SCALE_MIN = 0.25f;
constexpr float SEND_SCALE_MAX = 0.69f;
constexpr float SEND_PAUSE_MIN = 0.015f;
// Nine pauses of at most 0.135 s and a 1.35 s flight end the stream within about 2.6 s, well
// inside AUTO_DESTRUCTION.
constexpr float SEND_PAUSE_MAX = 0.135f;
constexpr float SEND_SPREAD = 4.0f;
// The whole displacement of a flight in cells, not a speed.
constexpr Vec2 SEND_WAY{-12.0f, -13.0f};
constexpr float SEND_DURATION = 1.35f;

Vec2 Direction(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

// The returned reference points into stars_, and the next call may reallocate the vector, so
// finish with one star before making another.
PowerUseFX::Star& PowerUseFX::MakeStar(int number, float scale) {
    Engine::Node& star = node().CreateChild("Star#" + std::to_string(number));
    star.sortingOrder = SORTING_ORDER;
    star.scale = {scale, scale};
    star.SetDrawable(std::make_unique<Engine::ShapeRenderer>(
        Engine::ShapeRenderer::Shape::Star, Vec2{STAR_SIZE, STAR_SIZE}, STAR_COLOR));
    Star& made = stars_.emplace_back();
    made.node = &star;
    made.scale = scale;
    return made;
}

// Later batches aren't hidden: they wait at START_SCALE, turning slowly, until their start time.
void PowerUseFX::Activate() {
    started_ = true;
    float offset = 0;
    for (int n = 0; n < STARS_COUNT * STARS_BATCHES; ++n) {
        Star& star = MakeStar(n, START_SCALE);
        const int batch = n / STARS_COUNT;
        star.startAt = static_cast<float>(batch) * BATCH_DELAY;
        // Star 0 heads for 40 degrees and star 8 for 360; star 9, with the offset now 15, gets
        // 415, which is 55.
        star.direction = Direction(offset + static_cast<float>(n + 1) * STAR_STEP_DEGREES);
        star.distance = random_.Range(OUT_DISTANCE_MIN, OUT_DISTANCE_MAX);
        star.spin = SPIN_WAITING;
        if ((n + 1) % STARS_COUNT == 0) {
            offset += BATCH_TURN_DEGREES;
        }
    }
}

// Start times are measured on elapsed_, which isn't reset here, so call this before the effect's
// clock has run.
void PowerUseFX::SendTo(Vec2 boardSize) {
    started_ = true;
    float at = 0;
    for (int n = 0; n < SEND_STARS; ++n) {
        Star& star = MakeStar(SEND_FIRST_NUMBER + n, random_.Range(SEND_SCALE_MIN, SEND_SCALE_MAX));
        star.burst = false;
        star.startAt = at;
        star.from =
            boardSize + Vec2{random_.Range(0.0f, SEND_SPREAD), random_.Range(0.0f, SEND_SPREAD)};
        star.spin = SPIN_SEND;
        star.node->position = {star.from.x, star.from.y, 0};
        // Out of sight until it sets off.
        star.node->SetActive(at <= 0);
        // A running sum keeps the stars in order; the first leaves at 0.
        at += random_.Range(SEND_PAUSE_MIN, SEND_PAUSE_MAX);
    }
}

// Empties stars_ first, so no pointer to a child node outlives the effect's node.
void PowerUseFX::AutoDestruction() {
    stars_.clear();
    Engine::App::Destroy(node());
}

int PowerUseFX::StarCount() const {
    return static_cast<int>(stars_.size());
}

void PowerUseFX::Update() {
    if (!started_) {
        return;
    }
    const float seconds = Engine::Time::Current().deltaTime;
    elapsed_ += seconds;
    if (elapsed_ >= AUTO_DESTRUCTION) {
        AutoDestruction();
        return;
    }
    // Place both moves a star and decides whether it stays; a finished star's node is destroyed
    // before its entry, the only pointer kept to it, goes.
    std::erase_if(stars_, [&](Star& star) {
        if (Place(star, elapsed_ - star.startAt, seconds)) {
            return false;
        }
        Engine::App::Destroy(*star.node);
        return true;
    });
}

// A negative t means the star is still waiting. Burst phases are tested from last to first, so
// each needs only its lower bound.
bool PowerUseFX::Place(Star& star, float t, float seconds) {
    Engine::Node& node = *star.node;
    Vec2 at = star.from;
    if (!star.burst) {
        if (t >= SEND_DURATION) {
            return false;
        }
        node.SetActive(t >= 0);
        at = star.from + SEND_WAY * Evaluate(Ease::OutQuad, std::max(0.0f, t) / SEND_DURATION);
    } else if (t >= OUT_DURATION + HOLD_DURATION + AWAY_DURATION) {
        return false;
    } else if (t >= OUT_DURATION + HOLD_DURATION) {
        const float u = (t - OUT_DURATION - HOLD_DURATION) / AWAY_DURATION;
        // Starts from star.distance, where the hold left the star, so there is no jump between
        // phases.
        at = star.direction * (star.distance + AWAY_DISTANCE * Evaluate(Ease::InQuad, u));
        // Full size comes a third of the way through: at u = 0.2 the scale is 0.25 + 0.75 * 0.6 =
        // 0.7.
        const float grown = START_SCALE + (1 - START_SCALE) * std::min(1.0f, AWAY_GROWTH * u);
        node.scale = {grown, grown};
        star.spin = SPIN_FULL;
    } else if (t >= OUT_DURATION) {
        at = star.direction * star.distance;
        star.spin = SPIN_FULL;
    } else if (t >= 0) {
        const float u = t / OUT_DURATION;
        at = star.direction * (star.distance * Evaluate(Ease::OutQuad, u));
        star.spin = SPIN_FULL * u;
    }
    node.position = {at.x, at.y, 0};
    // Rotation builds up frame by frame, unlike position, which depends on t alone.
    node.rotation += star.spin * SPIN_DEGREES * seconds;
    return true;
}

}  // namespace Kel
