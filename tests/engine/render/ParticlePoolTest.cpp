// The particle pool: bursts fill it up to its capacity, particles move, fade and go when spent,
// the same generator gives the same burst, and all of them go out in one draw.
#include "engine/render/ParticlePool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GeometryBatch.h"
#include "engine/render/TextCache.h"
#include "engine/ui/UITestSupport.h"

namespace Kel::Engine {
namespace {

using Testing::RecordingVideo;

ParticleBurst Burst(int count) {
    ParticleBurst burst;
    burst.count = count;
    burst.lifeMin = 0.5f;
    burst.lifeMax = 1.0f;
    burst.speedMin = 2.0f;
    burst.speedMax = 3.0f;
    burst.sizeStart = 1.0f;
    return burst;
}

TEST(ParticlePoolTest, ABurstTakesOnlyWhatFitsAndSpentParticlesFreeTheirPlace) {
    ParticlePool pool(10);
    Random random(1);
    EXPECT_EQ(pool.Emit(Burst(6), {0, 0}, Color::White(), random), 6);
    EXPECT_EQ(pool.Emit(Burst(6), {0, 0}, Color::White(), random), 4);
    EXPECT_EQ(pool.LiveCount(), 10u);
    EXPECT_EQ(pool.Emit(Burst(1), {0, 0}, Color::White(), random), 0);

    pool.Advance(0.49f);
    EXPECT_EQ(pool.LiveCount(), 10u) << "none lives less than its shortest life";
    pool.Advance(0.52f);
    EXPECT_EQ(pool.LiveCount(), 0u) << "none outlives its longest";
    EXPECT_EQ(pool.Emit(Burst(10), {0, 0}, Color::White(), random), 10);
}

TEST(ParticlePoolTest, TheSameGeneratorGivesTheSameBurstAndGravityPullsDown) {
    ParticleBurst burst = Burst(5);
    burst.direction = 90;
    burst.spread = 0;  // straight up
    burst.gravity = 20;
    burst.shape = ParticleBurst::Shape::Disc;

    const auto drawn = [&](std::uint64_t seed, float seconds) {
        ParticlePool pool(8);
        Random random(seed);
        pool.Emit(burst, {1, 1}, Color::White(), random);
        pool.Advance(seconds);
        RecordingVideo video({800, 600});
        GeometryBatch batch(video);
        TextCache text(video);
        pool.Draw({Transform2D::Identity(), Color::White(), batch, text});
        batch.Flush();
        return video.vertices;
    };
    const std::vector<Vertex> a = drawn(7, 0.05f), b = drawn(7, 0.05f);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
    }
    // Early on each disc's centre has risen from where it started; later gravity has it falling
    // below its start.
    EXPECT_GT(a[0].position.y, 1.0f);
    EXPECT_LT(drawn(7, 0.4f)[0].position.y, 1.0f);
}

TEST(ParticlePoolTest, EveryParticleGoesOutInOneDrawAndFadesToItsEndColour) {
    ParticlePool pool(64);
    Random random(3);
    ParticleBurst squares = Burst(20);
    squares.colorStart = Color{1, 0, 0, 1};
    squares.colorEnd = Color{0, 0, 1, 0};
    squares.lifeMin = squares.lifeMax = 1.0f;
    ParticleBurst discs = squares;
    discs.shape = ParticleBurst::Shape::Disc;
    pool.Emit(squares, {0, 0}, Color::White(), random);
    pool.Emit(discs, {0, 0}, Color::White(), random);
    pool.Advance(0.5f);

    RecordingVideo video({800, 600});
    GeometryBatch batch(video);
    TextCache text(video);
    pool.Draw({Transform2D::Identity(), Color::White(), batch, text});
    batch.Flush();
    EXPECT_EQ(video.draws, 1);
    EXPECT_EQ(video.triangles, 20 * 2 + 20 * 6);
    // Half-way: half red, half blue, half faded.
    EXPECT_NEAR(video.vertices[0].color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(video.vertices[0].color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(video.vertices[0].color.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Kel::Engine
