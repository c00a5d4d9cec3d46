// Particles, shakes, column highlights and the combo glow of one board.
#include "fx/BoardEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "board/Grid.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "fx/EffectsBank.h"
#include "fx/PowerUseFX.h"
#include "match/GridScript.h"
#include "powers/PowersData.h"
#include "support/Easing.h"

namespace Kel {
namespace {

// Column highlights: the two edge bars just outside the frame (over the backdrop, under the
// blocks), and a flash over a column.
constexpr int EDGE_ORDER = -17;
constexpr float EDGE_WIDTH = 0.14f;
constexpr float EDGE_GAP = 0.1f;
constexpr Color EDGE_COLOR = Color::FromRgb(0x7FA8FF, 0.55f);
constexpr Color FLASH_COLOR = Color::FromRgb(0xFFFFFF);
constexpr float FLASH_ALPHA = 0.32f;
// Seconds for a full flash to fade to nothing.
constexpr float FLASH_FADE = 0.35f;
// The highlights grow from the middle column outwards, each its own time after the one inside
// it, and shrink back from the edges in.
constexpr float GROW_DURATION = 0.8f;
// Delay in seconds for each column of distance from the middle. On a board 6 wide the middle is
// 2.5, so an edge bar, 3.5 away, starts growing after 0.4375 s.
constexpr float GROW_STEP = 0.125f;
constexpr float SHRINK_DURATION = 0.4f;
// The combo glow: brighter with each step of multiplier and chain, eased towards its level.
constexpr Color GLOW_COLOR = Color::FromRgb(0xFFB347);
constexpr float GLOW_MARGIN = 0.22f;
constexpr float GLOW_PER_MULTIPLIER = 0.06f;
constexpr float GLOW_PER_CHAIN = 0.1f;
constexpr float GLOW_MAX = 0.4f;
// Share of the remaining gap closed per second: at 60 frames a second, a tenth of it each frame.
constexpr float GLOW_RATE = 6.0f;
// Every third step of the multiplier shoots this many fireworks.
constexpr int MULTIPLIER_FIREWORKS_STEP = 3;
constexpr int MULTIPLIER_FIREWORKS = 3;
// Danger: the frame glows red from this many free rows above the stack, and pulses faster
// while the board is full.
constexpr int DANGER_ROWS = 3;
constexpr Color DANGER_COLOR = Color::FromRgb(0xFF3B3B);
constexpr float DANGER_MARGIN = 0.3f;
constexpr float DANGER_ALPHA = 0.55f;
// Depth of the pulse: the sine takes the brightness between 0.3 and 1 of its full value.
constexpr float DANGER_PULSE = 0.35f;
constexpr float DANGER_PULSES_PER_SECOND = 1.5f;
constexpr float FULL_PULSES_PER_SECOND = 3.0f;

}  // namespace

BoardEffects::BoardEffects(Options options, MatchEffects* next)
    : options_(options), next_(next), random_(options.seed) {}

// Creates the nodes and keeps plain pointers to their drawables, which the nodes own. Call it
// once, before the effects are wanted: until then the null checks make the local part of the other
// methods do nothing, and a second call would append to columns_, whose first and last entries are
// taken for the edge bars.
void BoardEffects::BuildBoard(GridScript& driver) {
    driver_ = &driver;
    Engine::Node& root = driver.node().CreateChild("Effects");
    root_ = &root;
    auto pool = std::make_unique<Engine::ParticlePool>(PARTICLE_CAPACITY);
    // The pointer is taken before the move below, which leaves the unique_ptr empty; the shapes
    // further down do the same.
    particles_ = pool.get();
    Engine::Node& particles = root.CreateChild("Particles");
    particles.sortingOrder = PARTICLE_ORDER;
    particles.SetDrawable(std::move(pool));

    const GridSettings& s = driver.Settings();
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height + s.previewLines);
    Engine::Node& glow = root.CreateChild("GameFX_ComboBackground");
    // The board spans from -previewLines to height, so its centre is half their difference: with
    // 12 rows and 1 preview line it runs from -1 to 12, is 13 high and has its centre at 5.5.
    glow.position = {w / 2, (static_cast<float>(s.height - s.previewLines)) / 2, 0};
    glow.sortingOrder = GLOW_ORDER;
    // Both glows lie behind the board's opaque panel, which hides all but their margins: they
    // are frames around it, so no pixel under the panel is blended for nothing.
    auto glowShape = std::make_unique<Engine::ShapeRenderer>(
        Engine::ShapeRenderer::Shape::Frame, Vec2{w + 2 * GLOW_MARGIN, h + 2 * GLOW_MARGIN},
        GLOW_COLOR.WithAlpha(0));
    glowShape->hole = {w, h};
    glow_ = glowShape.get();
    glow.SetDrawable(std::move(glowShape));

    Engine::Node& danger = root.CreateChild("Danger");
    danger.position = glow.position;
    danger.sortingOrder = GLOW_ORDER - 1;
    auto dangerShape = std::make_unique<Engine::ShapeRenderer>(
        Engine::ShapeRenderer::Shape::Frame, Vec2{w + 2 * DANGER_MARGIN, h + 2 * DANGER_MARGIN},
        DANGER_COLOR.WithAlpha(0));
    dangerShape->hole = {w, h};
    dangerFrame_ = dangerShape.get();
    danger.SetDrawable(std::move(dangerShape));

    BuildColumns(driver, root);
    // The board's camera sits beside it, under the player's node.
    if (const Engine::Node* owner = driver.node().Parent()) {
        if (const Engine::Camera* camera = owner->GetBehaviourInChildren<Engine::Camera>()) {
            cameraNode_ = &camera->node();
        }
    }
    // The next effects in the chain come after this one's own work, here and in the other calls
    // that are passed on.
    if (next_ != nullptr) {
        next_->BuildBoard(driver);
    }
}

void BoardEffects::BuildColumns(GridScript& driver, Engine::Node& root) {
    const GridSettings& s = driver.Settings();
    const float h = static_cast<float>(s.height + s.previewLines);
    const float centreY = static_cast<float>(s.height - s.previewLines) / 2;
    const float middle = (static_cast<float>(s.width) - 1) / 2;
    // Two more entries than the board has columns, from left to right: the left bar at index 0,
    // column x at index x + 1, the right bar last. FlashColumn, LateUpdate and UpdateDanger rely
    // on this order.
    for (int x = -1; x <= s.width; ++x) {
        const bool edge = x < 0 || x == s.width;
        const float centreX = x < 0 ? -EDGE_GAP - EDGE_WIDTH / 2
                              : x == s.width
                                  ? static_cast<float>(s.width) + EDGE_GAP + EDGE_WIDTH / 2
                                  : static_cast<float>(x) + 0.5f;
        Engine::Node& node = root.CreateChild("Column " + std::to_string(x));
        node.position = {centreX, centreY, 0};
        node.sortingOrder = edge ? EDGE_ORDER : PARTICLE_ORDER - 1;
        // Flat at first, so nothing shows until the tween below opens it to its full height.
        node.scale = {1, 0};
        auto shape = std::make_unique<Engine::ShapeRenderer>(
            Engine::ShapeRenderer::Shape::Rectangle, Vec2{edge ? EDGE_WIDTH : 1.0f, h},
            edge ? EDGE_COLOR : FLASH_COLOR.WithAlpha(0));
        columns_.push_back({&node, shape.get(), 0});
        node.SetDrawable(std::move(shape));
        const float fromMiddle = std::abs(static_cast<float>(x) - middle);
        Engine::NodeTweens::Scale(node, {1, 1}, GROW_DURATION)
            .SetDelay(fromMiddle * GROW_STEP)
            .SetEase(Ease::OutCubic);
    }
}

// Does nothing before BuildBoard, for an empty name or for one the bank does not know. Without a
// colour given, the effect's own is used for all its bursts.
void BoardEffects::Emit(std::string_view name, Vec3 worldPosition, std::optional<Color> color) {
    if (particles_ == nullptr || name.empty()) {
        return;
    }
    const std::optional<Effect> effect = EffectsBank::Find(name);
    if (!effect) {
        return;
    }
    // Callers give world positions; the inverse brings them into this node's space, so the board's
    // place, turn and scale in the world are taken out.
    const Vec2 local = node().WorldTransform().Inverse().Apply({worldPosition.x, worldPosition.y});
    const Color tint = color.value_or(effect->color);
    for (const Engine::ParticleBurst& burst : effect->bursts) {
        particles_->Emit(burst, local, tint, random_);
    }
}

// Two names get a node of their own running PowerUseFX. They still go through Emit as well, which
// adds particles if the bank has an effect of that name.
void BoardEffects::PlayEffect(std::string_view name, Vec3 worldPosition) {
    if (name == PowersData::ACTIVATION_FX && root_ != nullptr) {
        Engine::Node& holder = root_->CreateChild(std::string(name));
        const Vec2 local =
            node().WorldTransform().Inverse().Apply({worldPosition.x, worldPosition.y});
        holder.position = {local.x, local.y, 0};
        // The seed comes from random_, so each use of a power also advances the sequence that
        // particles, fireworks and shakes draw from.
        holder.AddBehaviour<PowerUseFX>(random_.NextUInt()).Activate();
    } else if (name == PowersData::SEND_TO_OPPONENT_FX && root_ != nullptr && driver_ != nullptr) {
        // The stream leaves from the board's top right, wherever the effect was asked for.
        const GridSettings& s = driver_->Settings();
        root_->CreateChild(std::string(name))
            .AddBehaviour<PowerUseFX>(random_.NextUInt())
            .SendTo({static_cast<float>(s.width), static_cast<float>(s.height)});
    }
    Emit(name, worldPosition, std::nullopt);
    if (next_ != nullptr) {
        next_->PlayEffect(name, worldPosition);
    }
}

void BoardEffects::PlayEffectAndSetColor(std::string_view name, Vec3 worldPosition, Color color) {
    Emit(name, worldPosition, color);
    if (next_ != nullptr) {
        next_->PlayEffectAndSetColor(name, worldPosition, color);
    }
}

void BoardEffects::ShakeBoard(float strength, float duration) {
    // A weaker shake never cuts a stronger one short.
    const float remaining = shakeDuration_ > 0 ? 1 - shakeTime_ / shakeDuration_ : 0;
    // The new shake is compared with what is left of the current one, which fades linearly.
    // Halfway through a shake of 0.4 the remaining strength is 0.2: a new one of 0.3 takes over
    // and one of 0.1 is dropped. With no shake running, remaining is 0.
    if (options_.allowShake && duration > 0 && strength >= shakeStrength_ * remaining) {
        shakeStrength_ = strength;
        shakeDuration_ = duration;
        shakeTime_ = 0;
    }
    if (next_ != nullptr) {
        // Passed on even when the shake was refused here; the next effects decide for themselves.
        next_->ShakeBoard(strength, duration);
    }
}

void BoardEffects::SetBackdropColor(Color color) {
    // Only stored: UpdateDanger multiplies the edge bars' colour by it on its next run.
    dangerTint_ = color;
    if (next_ != nullptr) {
        next_->SetBackdropColor(color);
    }
}

void BoardEffects::FlashColumn(int column) {
    // Column x is the x + 1th highlight, after the left edge.
    const int index = column + 1;
    // Leaves out both edge bars and columns off the board. With 6 columns there are 8 entries, and
    // indices 1 to 6 pass; before BuildBoard none does.
    if (index > 0 && index + 1 < static_cast<int>(columns_.size())) {
        columns_[static_cast<std::size_t>(index)].flash = 1;
    }
    if (next_ != nullptr) {
        next_->FlashColumn(column);
    }
}

void BoardEffects::UpdateComboBackdrop(int multiplier, int chainCount) {
    // The integer division counts the steps reached: going from 2 to 3 shoots, from 3 to 5 does
    // not, and from 2 to 7 shoots once although it passes two steps. After a fall, climbing past a
    // step shoots again.
    if (multiplier / MULTIPLIER_FIREWORKS_STEP > lastMultiplier_ / MULTIPLIER_FIREWORKS_STEP) {
        ShootFireworks(MULTIPLIER_FIREWORKS);
    }
    lastMultiplier_ = multiplier;
    // A multiplier of 3 with a chain of 2 gives 0.12 + 0.2 = 0.32; a multiplier of 4 with a chain
    // of 3 would give 0.48 and is held at 0.4. A multiplier of 1 adds nothing.
    glowTarget_ = std::clamp(GLOW_PER_MULTIPLIER * static_cast<float>(std::max(0, multiplier - 1)) +
                                 GLOW_PER_CHAIN * static_cast<float>(std::max(0, chainCount)),
                             0.0f, GLOW_MAX);
    if (next_ != nullptr) {
        next_->UpdateComboBackdrop(multiplier, chainCount);
    }
}

void BoardEffects::StopComboBackdrop() {
    // Only the target drops; LateUpdate eases the glow out.
    glowTarget_ = 0;
    if (next_ != nullptr) {
        next_->StopComboBackdrop();
    }
}

void BoardEffects::ShrinkColumns() {
    const float middle = (static_cast<float>(columns_.size()) - 1) / 2;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // Distances are counted in indices here, edge bars included. With 8 entries the middle is
        // 3.5, so the bars have no delay and the two innermost columns wait 3 steps, or 0.375 s.
        Engine::Node& node = *columns_[i].node;
        // The outer ones first: the board closes from its edges in.
        const float toEdge = middle - std::abs(static_cast<float>(i) - middle);
        Engine::NodeTweens::Scale(node, {1, 0}, SHRINK_DURATION)
            .SetDelay(toEdge * GROW_STEP)
            .SetEase(Ease::InCubic);
    }
    if (next_ != nullptr) {
        next_->ShrinkColumns();
    }
}

void BoardEffects::PowerSent(std::string_view name, const GridScript* sender, Vec3 worldPosition,
                             float duration) {
    // Nothing is shown on this board; the call only travels down the chain.
    if (next_ != nullptr) {
        next_->PowerSent(name, sender, worldPosition, duration);
    }
}

void BoardEffects::GarbageSent(const GridScript* sender, Vec3 comboLocation, float scale) {
    if (next_ != nullptr) {
        next_->GarbageSent(sender, comboLocation, scale);
    }
}

void BoardEffects::GarbageArrived(float scale) {
    if (driver_ != nullptr) {
        // Where the garbage will fall: the top of the board.
        const GridSettings& s = driver_->Settings();
        // Blocks are placed by their centres, so the middle of a row 6 wide is 2.5 and the top row
        // is height - 1.
        const Vec3 top = driver_->BlockToWorld(
            {static_cast<float>(s.width - 1) / 2, static_cast<float>(s.height - 1)}, {});
        Emit("GarbageFX_Add", top, std::nullopt);
    }
    if (next_ != nullptr) {
        next_->GarbageArrived(scale);
    }
}

void BoardEffects::ShootFireworks(int count) {
    if (driver_ != nullptr) {
        const GridSettings& s = driver_->Settings();
        for (int i = 0; i < count; ++i) {
            // Anywhere over the upper half of the board.
            const Vec2 at{random_.Range(0.5f, static_cast<float>(s.width) - 0.5f),
                          random_.Range(static_cast<float>(s.height) / 2,
                                        static_cast<float>(s.height) - 0.5f)};
            const std::span<const Color> colors = EffectsBank::FireworkColors();
            const Color color =
                colors[static_cast<std::size_t>(random_.Range(0, static_cast<int>(colors.size())))];
            // The point goes to world space because Emit expects it there and turns it back into
            // local space. The given colour replaces the effect's own.
            Emit("fireworks", driver_->BlockToWorld(at, {}), color);
        }
    }
    if (next_ != nullptr) {
        next_->ShootFireworks(count);
    }
}

// Particles, flashes, glow and shake run on scaled time and so follow a slowed or stopped match,
// while the danger pulse runs on unscaled time and goes on beating.
void BoardEffects::LateUpdate() {
    const float dt = Engine::Time::Current().deltaTime;
    if (particles_ != nullptr) {
        particles_->Advance(dt);
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        const bool edge = i == 0 || i + 1 == columns_.size();
        if (edge) {
            continue;  // the danger colours them
        }
        // The flash goes from 1 to 0, and its square's alpha from FLASH_ALPHA to 0 with it; the
        // floor keeps a long frame from making it negative.
        c.flash = std::max(0.0f, c.flash - dt / FLASH_FADE);
        c.shape->color = FLASH_COLOR.WithAlpha(FLASH_ALPHA * c.flash);
    }
    if (glow_ != nullptr) {
        // The cap at 1 makes a long frame land on the target instead of overshooting it: a frame
        // of 0.5 s would otherwise move three times the gap.
        glowLevel_ += (glowTarget_ - glowLevel_) * std::min(1.0f, GLOW_RATE * dt);
        glow_->color = GLOW_COLOR.WithAlpha(glowLevel_);
    }
    UpdateDanger(Engine::Time::Current().unscaledDeltaTime);
    UpdateShake(dt);
}

// Works out the danger level from the stack's height, then colours the frame and the edge bars
// with it. The level stays 0 without a grid, before the start, after the game is over and on
// boards that do not scroll, so the red goes out at once.
void BoardEffects::UpdateDanger(float seconds) {
    const Grid* grid = driver_ != nullptr ? driver_->TheGrid() : nullptr;
    float level = 0;
    if (grid != nullptr && driver_->IsStarted() && !driver_->IsGameOver() &&
        !driver_->Settings().noScrolling) {
        // On a grid 12 high, a highest block at row 11 leaves 0 free rows and gives a level of
        // 4/4, at row 8 it leaves 3 and gives 1/4, and at row 7 it leaves 4 and gives 0.
        const int freeRows = grid->height - 1 - driver_->HighestY();
        level = grid->IsTopFull() ? 1.0f
                                  : std::clamp(static_cast<float>(DANGER_ROWS + 1 - freeRows) /
                                                   static_cast<float>(DANGER_ROWS + 1),
                                               0.0f, 1.0f);
    }
    danger_ = level;
    const float rate =
        grid != nullptr && grid->IsTopFull() ? FULL_PULSES_PER_SECOND : DANGER_PULSES_PER_SECOND;
    // The phase is added up rather than computed from the time, so a change of rate speeds the
    // pulse up without a jump. It wraps at 1, which is one full turn of the sine.
    dangerPhase_ = std::fmod(dangerPhase_ + seconds * rate, 1.0f);
    if (dangerFrame_ != nullptr) {
        const float pulse =
            1 - DANGER_PULSE + DANGER_PULSE * std::sin(2 * 3.14159265f * dangerPhase_);
        dangerFrame_->color = DANGER_COLOR.WithAlpha(DANGER_ALPHA * level * pulse);
    }
    // The edge bars turn red with it.
    for (const std::size_t i : {std::size_t{0}, columns_.size() - 1}) {
        // With no columns, size() - 1 wraps round to the largest value; this test then rejects
        // both indices.
        if (i < columns_.size()) {
            columns_[i].shape->color = Color::Lerp(EDGE_COLOR * dangerTint_, DANGER_COLOR, level);
        }
    }
}

// Each run first takes back the last offset, then adds a new random one, so offsets never pile up
// and the camera ends where it began. Without a camera nothing happens.
void BoardEffects::UpdateShake(float seconds) {
    if (cameraNode_ == nullptr) {
        return;
    }
    Vec3& at = cameraNode_->position;
    // Back to rest first, unless something else has placed the camera since.
    if ((shakeOffset_.x != 0 || shakeOffset_.y != 0) && at.x == shakenTo_.x &&
        at.y == shakenTo_.y) {
        // The exact comparison works because shakenTo_ holds the very values written last time. If
        // they differ, another mover has set the camera, and its position is kept as the new rest.
        at.x = cameraRest_.x;
        at.y = cameraRest_.y;
    }
    shakeOffset_ = {};
    if (shakeDuration_ <= 0) {
        return;
    }
    shakeTime_ += seconds;
    if (shakeTime_ >= shakeDuration_) {
        // The camera is already back at rest by now. Clearing the strength lets any later shake
        // start, however weak.
        shakeDuration_ = shakeStrength_ = shakeTime_ = 0;
        return;
    }
    const float strength = shakeStrength_ * (1 - shakeTime_ / shakeDuration_);
    shakeOffset_ = {random_.Range(-strength, strength), random_.Range(-strength, strength)};
    // The rest position must be stored before the offset is applied, as the next run returns to
    // it.
    cameraRest_ = {at.x, at.y};
    shakenTo_ = cameraRest_ + shakeOffset_;
    at.x = shakenTo_.x;
    at.y = shakenTo_.y;
}

}  // namespace Kel
