// The stars of a power's use. Activate bursts a ring of stars out of the effect's centre, batch by
// batch, that hang a moment and then shoot away growing; SendTo sends a stream of stars off a
// board from its top right towards the lower left, as the power leaves for the opponents. It only
// draws, from a generator of its own, and is gone AUTO_DESTRUCTION seconds after it starts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "support/Math.h"
#include "support/Random.h"

namespace Kel {

namespace Engine {
class Node;
}

class PowerUseFX : public Engine::Behaviour {
public:
    static constexpr int STARS_COUNT = 9;
    static constexpr int STARS_BATCHES = 3;
    static constexpr int SEND_STARS = 10;
    static constexpr float AUTO_DESTRUCTION = 10.0f;
    // Units are board cells; a star's normal size.
    static constexpr float STAR_SIZE = 0.7f;
    static constexpr Color STAR_COLOR = Color::FromRgb(0xFFE27A);
    static constexpr int SORTING_ORDER = 96;

    explicit PowerUseFX(std::uint64_t seed) : random_(seed) {}

    // The burst: 27 stars "Star#0" to "Star#26" at the effect's position.
    void Activate();
    // The stream: 10 stars "Star#100" to "Star#109" from the top right of a board of that size
    // whose bottom-left corner is this effect's position.
    void SendTo(Vec2 boardSize);
    // Every star goes, and the effect with them.
    void AutoDestruction();
    // The stars still flying.
    int StarCount() const;

protected:
    void Update() override;

private:
    struct Star {
        Engine::Node* node = nullptr;
        // Seconds after the effect starts.
        float startAt = 0;
        Vec2 from;
        Vec2 direction;
        float distance = 0;
        float scale = 0;
        float spin = 0;
        bool burst = true;
    };

    Star& MakeStar(int number, float scale);
    // False once the star has flown its course.
    bool Place(Star& star, float t, float seconds);

    Random random_;
    std::vector<Star> stars_;
    float elapsed_ = 0;
    bool started_ = false;
};

}  // namespace Kel
