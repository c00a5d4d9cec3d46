// The boards' drawn feedback in a real match: every effect the shipped kinds name is drawn, a
// shake moves the board's camera and gives it back exactly, the player's setting stops shakes,
// combo columns flash and fade, and none of it draws from the match's generators.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fx/BoardEffects.h"
#include "fx/EffectsBank.h"
#include "ui/BoardPresentation.h"
#include "ui/GarbageFlights.h"
#include "ui/MatchDisplayFixture.h"

namespace Kel {
namespace {

// Each test opens its own match through the base fixture, fetches the effects behaviour from a
// board's node, and then either calls it directly or lets app ticks run it. Particle counts and
// the camera's position are the evidence, so the tests need no rendered image.
class BoardEffectsTest : public MatchDisplayTest {
protected:
    BoardEffects& EffectsOf(KelGameScript& game, int board) {
        BoardEffects* effects = game.Board(board).node().GetBehaviour<BoardEffects>();
        EXPECT_NE(effects, nullptr);
        return *effects;
    }
    // The tests reckon 60 ticks to a second, so a wait of two seconds is written 2 * 60.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            app.Tick();
        }
    }
};

TEST_F(BoardEffectsTest, EveryEffectTheShippedKindsNameIsDrawn) {
    std::vector<std::string> names;
    for (const BlockDefinition* kind : kinds.Definitions()) {
        for (const std::string& name : {kind->explosionFX, kind->comboFX, kind->gameOverExplosionFX,
                                        kind->fallEndFX, kind->moveFX}) {
            // A kind may leave an effect unnamed. An empty name is skipped here, so only names
            // that promise an effect are looked up.
            if (!name.empty()) {
                names.push_back(name);
            }
        }
    }
    // Without this check an empty list would let the loop below pass with nothing looked up.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_TRUE(EffectsBank::Find(name).has_value()) << name;
    }
    // The name has the form of a known effect with an unknown colour. Find must give no value
    // rather than fall back to another colour.
    EXPECT_FALSE(EffectsBank::Find("explosion_plaid").has_value());
    EXPECT_FALSE(EffectsBank::Find("no such effect").has_value());
    // The bound is 40 times the particles of the largest effect. If that effect had 50 particles,
    // the capacity would have to be at least 2000.
    EXPECT_LE(static_cast<std::size_t>(EffectsBank::LargestEffect()) * 40,
              BoardEffects::PARTICLE_CAPACITY)
        << "a whole board's game over fits in the pool";
}

TEST_F(BoardEffectsTest, ParticlesAppearWhenAskedAndAreGoneWhenSpent) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    BoardEffects& effects = EffectsOf(game, 0);
    ASSERT_NE(effects.Particles(), nullptr);
    const std::size_t before = effects.Particles()->LiveCount();
    std::size_t expected = 0;
    const std::optional<Effect> explosion = EffectsBank::Find("explosion_blue");
    ASSERT_TRUE(explosion.has_value());
    // Only the blue explosion's bursts are summed. The combo effect played later comes on top of
    // this number.
    for (const Engine::ParticleBurst& burst : explosion->bursts) {
        expected += static_cast<std::size_t>(burst.count);
    }

    // Neither the effects nor the shakes draw from the match's generator.
    Random::Global().SetSeed(5);
    const Vec3 at = game.Board(0).BlockToWorld({2, 3}, {});
    effects.PlayEffect("explosion_blue", at);
    effects.PlayEffectAndSetColor("combo_pink", at, Color::White());
    // An unknown name is passed on purpose: the call must return normally and leave the generator
    // alone too.
    effects.PlayEffect("nothing of that name", at);
    effects.ShakeBoard(0.2f, 0.1f);
    // A fresh Random(5) gives the first number of the sequence. One draw from the global generator
    // since the seeding would have moved it on, and the two numbers would differ.
    EXPECT_EQ(Random::Global().NextUInt(), Random(5).NextUInt());

    // Strictly greater, since the combo effect must add particles beyond the explosion's full
    // count. No tick has run since the effects were played, so none has had time to expire.
    EXPECT_GT(effects.Particles()->LiveCount() - before, expected);
    Ticks(2 * 60);
    EXPECT_EQ(effects.Particles()->LiveCount(), 0u);
}

TEST_F(BoardEffectsTest, AShakeGivesTheCameraBackAndTheSettingStopsIt) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    BoardEffects& effects = EffectsOf(game, 0);
    const Engine::Camera* camera = BoardPresentation::CameraOf(game.Board(0));
    ASSERT_NE(camera, nullptr);
    // The position is copied before the shake, so it stays fixed while the camera's node moves.
    const Vec3 rest = camera->node().position;

    effects.ShakeBoard(0.3f, 0.5f);
    bool moved = false;
    // 40 ticks are about 0.67 seconds, longer than the 0.5 given to ShakeBoard, so the shake is
    // over when the loop ends. On each tick neither axis may stray further than 0.3, the first
    // argument, with a little room for rounding.
    for (int tick = 0; tick < 40; ++tick) {
        app.Tick();
        const Vec3 p = camera->node().position;
        moved = moved || p.x != rest.x || p.y != rest.y;
        EXPECT_LE(std::abs(p.x - rest.x), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(p.y - rest.y), 0.3f + 1e-5f);
    }
    EXPECT_TRUE(moved);
    // The comparison is exact, with no tolerance: a small remainder left after each shake would
    // add up over a match.
    EXPECT_EQ(camera->node().position, rest);

    BoardEffects::Options off;
    off.allowShake = false;
    // A second behaviour on the same node, with shakes turned off. It comes after the first shake
    // has ended, so a camera away from rest could not be blamed on that one.
    BoardEffects& quiet = game.Board(0).node().AddBehaviour<BoardEffects>(off, nullptr);
    quiet.BuildBoard(game.Board(0));
    quiet.ShakeBoard(0.3f, 0.5f);
    Ticks(5);
    EXPECT_EQ(quiet.ShakeOffset(), (Vec2{0, 0}));
    EXPECT_EQ(camera->node().position, rest);
}

TEST_F(BoardEffectsTest, SentGarbageFliesToTheTargetsStripForAsLongAsItIsInFlight) {
    KelGameScript& game = Open(GameMode::Versus, {Local(true), Local(true)});
    const GarbageFlights* flights = Display().Flights();
    ASSERT_NE(flights, nullptr);
    GridScript& sender = game.Board(0);
    game.Board(1).AddGarbage(3, false, &sender, sender.BlockToWorld({2, 2}, {}), Color::White());
    EXPECT_EQ(flights->InFlight(), 1u);
    // The product is cut to whole ticks, and two more cover the rounding and the landing itself. A
    // flight time of 0.5 would give 32 ticks.
    Ticks(static_cast<int>(GridScript::GARBAGE_FLIGHT_TIME * 60) + 2);
    EXPECT_EQ(flights->InFlight(), 0u);

    // The way: from one end to the other, bowed off the straight line.
    const Vec2 from{100, 100}, to{900, 100};
    EXPECT_EQ(GarbageFlights::PointOnFlight(from, to, 0), from);
    EXPECT_EQ(GarbageFlights::PointOnFlight(from, to, 1), to);
    // Both ends lie at y 100, so a straight flight would pass its middle at 100 as well. Above 150
    // means a bow of more than 50 over a way of 800.
    EXPECT_GT(GarbageFlights::PointOnFlight(from, to, 0.5f).y, 150.0f);
}

TEST_F(BoardEffectsTest, AStackNearTheTopLightsTheDangerFrameAndAFarOneDoesNot) {
    // Each call opens a fresh match with its own stack height and returns the level by value, so
    // nothing refers to the earlier match. The two ticks let the level be worked out before it is
    // read.
    const auto dangerAt = [&](int startLines) {
        Player p = Local(true);
        p.gridSettings.startLines = startLines;
        KelGameScript& game = Open(GameMode::ScoreAttack, {p});
        Ticks(2);
        return EffectsOf(game, 0).DangerLevel();
    };
    EXPECT_EQ(dangerAt(3), 0.0f);
    EXPECT_GT(dangerAt(9), 0.5f);
}

TEST_F(BoardEffectsTest, EveryThirdMultiplierStepShootsFireworks) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    BoardEffects& effects = EffectsOf(game, 0);
    // No tick runs between the counts in this test, so a change can come only from the calls
    // themselves: step 2 adds nothing, step 3 adds particles, and step 4 leaves the new total as
    // it is.
    const std::size_t before = effects.Particles()->LiveCount();
    effects.UpdateComboBackdrop(2, 0);
    EXPECT_EQ(effects.Particles()->LiveCount(), before);
    effects.UpdateComboBackdrop(3, 0);
    EXPECT_GT(effects.Particles()->LiveCount(), before);
    const std::size_t afterThree = effects.Particles()->LiveCount();
    effects.UpdateComboBackdrop(4, 0);
    EXPECT_EQ(effects.Particles()->LiveCount(), afterThree);
}

}  // namespace
}  // namespace Kel
