// The feedback one board asks for, drawn: particle effects by name, board shakes on its camera,
// the column highlights that grow at the start, flash on combos and shrink at the end, and the
// glow behind the board that swells with the combo multiplier. It only draws: nothing here feeds
// back into a rule, and its randomness is its own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Tween.h"
#include "engine/render/ParticlePool.h"
#include "engine/render/ShapeRenderer.h"
#include "match/MatchEffects.h"
#include "support/Random.h"

namespace Kel {

class BoardEffects : public Engine::Behaviour, public MatchEffects {
public:
    // Above every block and the frame's mask, below the cursors.
    static constexpr int PARTICLE_ORDER = 95;
    // Behind the board's frame.
    static constexpr int GLOW_ORDER = -30;
    // Enough for a whole board's game-over burst at once.
    static constexpr std::size_t PARTICLE_CAPACITY = 2048;

    struct Options {
        // The player's screen-shake setting.
        bool allowShake = true;
        // Seeds the effects' own generator.
        std::uint64_t seed = 0;
    };

    // next: the effects layer after this one (sounds, tests); null for none. Not owned.
    BoardEffects(Options options, MatchEffects* next);

    void BuildBoard(GridScript& driver) override;
    // A power's activation bursts its stars there, and its send effect streams them off the
    // board; every other name is a particle effect of the bank.
    void PlayEffect(std::string_view name, Vec3 worldPosition) override;
    void PlayEffectAndSetColor(std::string_view name, Vec3 worldPosition, Color color) override;
    void ShakeBoard(float strength, float duration) override;
    void SetBackdropColor(Color color) override;
    void FlashColumn(int column) override;
    void UpdateComboBackdrop(int multiplier, int chainCount) override;
    void StopComboBackdrop() override;
    void ShrinkColumns() override;
    void GarbageSent(const GridScript* sender, Vec3 comboLocation, float scale) override;
    void GarbageArrived(float scale) override;
    void PowerSent(std::string_view name, const GridScript* sender, Vec3 worldPosition,
                   float duration) override;

    // Three fireworks above the board (a multiple of 3 reached by the multiplier shoots them,
    // the winner of a versus gets many).
    void ShootFireworks(int count) override;

    const Engine::ParticlePool* Particles() const { return particles_; }
    // 0 while the stack is far from the top, rising to 1 as it nears it and while the board is
    // full; the pulsing frame around the board shows it.
    float DangerLevel() const { return danger_; }
    // The camera's offset from its rest, this tick.
    Vec2 ShakeOffset() const { return shakeOffset_; }

protected:
    void LateUpdate() override;

private:
    struct Column {
        Engine::Node* node = nullptr;
        Engine::ShapeRenderer* shape = nullptr;
        float flash = 0;
    };

    void Emit(std::string_view name, Vec3 worldPosition, std::optional<Color> color);
    void BuildColumns(GridScript& driver, Engine::Node& root);
    void UpdateShake(float seconds);
    void UpdateDanger(float seconds);

    Options options_;
    MatchEffects* next_;
    Random random_;
    GridScript* driver_ = nullptr;
    // The node every effect of the board hangs under.
    Engine::Node* root_ = nullptr;
    Engine::ParticlePool* particles_ = nullptr;
    std::vector<Column> columns_;
    Engine::ShapeRenderer* glow_ = nullptr;
    float glowTarget_ = 0;
    float glowLevel_ = 0;
    Color dangerTint_ = Color::White();
    int lastMultiplier_ = 0;
    Engine::ShapeRenderer* dangerFrame_ = nullptr;
    float danger_ = 0;
    float dangerPhase_ = 0;
    // The shake moves the camera off its rest for a tick, and puts it back before the next
    // offset unless something else has placed it meanwhile.
    Engine::Node* cameraNode_ = nullptr;
    Vec2 cameraRest_;
    Vec2 shakenTo_;
    float shakeStrength_ = 0;
    float shakeTime_ = 0;
    float shakeDuration_ = 0;
    Vec2 shakeOffset_;
};

}  // namespace Kel
