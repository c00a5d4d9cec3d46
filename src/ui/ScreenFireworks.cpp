// Fireworks drawn on a canvas.
#include "ui/ScreenFireworks.h"

#include "audio/SoundBank.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "fx/EffectsBank.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "players/PlayerScript.h"

namespace Kel {

namespace {
// Launches a timed series of firework bursts at random points of a stretched canvas node. Shoot
// plays the opening sounds and starts a routine that emits into a particle pool; LateUpdate
// advances that pool and DrawInRect draws it. Waits and particles run on real time, so the show
// does not depend on the game's time scale.
constexpr const char* EFFECT = "fireworks";
// Not too near the edges, where half a burst would be lost.
constexpr float MARGIN = 0.12f;
}  // namespace

ScreenFireworks& ScreenFireworks::Create(Engine::Node& parent, std::uint64_t seed) {
    Engine::Node& node = parent.CreateChild("Fireworks");
    node.AddBehaviour<Engine::RectTransform>().Stretch();
    auto& fireworks = node.AddBehaviour<ScreenFireworks>(seed);
    // The node covers its whole parent, so it must not take the pointer from what lies beneath.
    fireworks.pointerTarget = false;
    return fireworks;
}

void ScreenFireworks::Shoot(int count) {
    SoundBank::Play("jingle_win");
    SoundBank::Play("win");
    StartRoutine(Launch(count));
}

Engine::Routine ScreenFireworks::Launch(int count) {
    for (int i = 0; i < count; ++i) {
        LaunchOne();
        co_await Engine::WaitRealtime(INTERVAL);
        // Looked up afresh after each wait, since the game and its boards may change while the
        // routine is suspended.
        if (const KelGameScript* game = KelGameScript::Instance()) {
            for (const PlayerScript* player : game->Players()) {
                if (player->grid != nullptr) {
                    player->grid->Effects().ShakeBoard(SHAKE_STRENGTH, SHAKE_SECONDS);
                }
            }
        }
        co_await Engine::WaitRealtime(random_.Range(PAUSE_MIN, PAUSE_MAX));
    }
}

void ScreenFireworks::LaunchOne() {
    // Counted and sounded even when the effect or the rectangle is missing and nothing is drawn.
    ++launched_;
    SoundBank::Play("firework");
    const std::optional<Effect> effect = EffectsBank::Find(EFFECT);
    const auto* place = node().GetBehaviour<Engine::RectTransform>();
    if (!effect || place == nullptr) {
        return;
    }
    const Rect area = place->GetRect();
    // With a margin of 0.12, an area 1000 wide starting at 0 gets bursts between 120 and 880.
    const Vec2 at{area.x + area.width * random_.Range(MARGIN, 1 - MARGIN),
                  area.y + area.height * random_.Range(MARGIN, 1 - MARGIN)};
    const std::span<const Color> colors = EffectsBank::FireworkColors();
    // Picked once per launch, so all bursts of one firework share a colour.
    const Color tint =
        colors[static_cast<std::size_t>(random_.Range(0, static_cast<int>(colors.size())))];
    for (const Engine::ParticleBurst& burst : effect->bursts) {
        // The pool works in units that drawing enlarges by BURST_SCALE, so the position is divided
        // by it first: at a scale of 50, x = 400 is stored as 8 and drawn at 400 again.
        pool_.Emit(burst, at * (1 / BURST_SCALE), tint, random_);
    }
}

void ScreenFireworks::LateUpdate() {
    pool_.Advance(Engine::Time::Current().unscaledDeltaTime);
}

void ScreenFireworks::DrawInRect(const Engine::DrawContext& context, const Rect& /*rect*/) const {
    pool_.Draw({context.toPixels * Engine::Transform2D::Scale({BURST_SCALE, BURST_SCALE}),
                TintedColor(context), context.batch, context.text});
}

}  // namespace Kel
