// What one board looks like around its blocks: its camera framed on the board inside the player's
// zone, a dark backdrop with column stripes tinted by the board's danger, and the combo and chain
// pop-ups handed to the match display. Every other effect goes on to the next effects layer.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/Pixels.h"
#include "engine/render/ShapeRenderer.h"
#include "match/MatchEffects.h"
#include "support/Math.h"

namespace Kel {

class BoardPresentation : public Engine::Behaviour, public MatchEffects {
public:
    // Room left around the board, as a fraction of what it needs.
    static constexpr float FRAME_MARGIN = 0.08f;
    static constexpr int BACKDROP_ORDER = -20;
    // Above every block, below the cursors.
    static constexpr int MASK_ORDER = 90;

    struct Framing {
        // Board-local point the camera looks at.
        Vec2 centre;
        float orthographicSize = 0;
    };
    // The board's columns and rows, preview rows included, fitted to a viewport on that screen.
    static Framing Frame(int width, int height, int previewLines, Rect viewport,
                         Engine::PixelSize screen);
    // The camera the match made for the board's player (beside the board, under the player's
    // node); null when there is none.
    static Engine::Camera* CameraOf(const GridScript& board);

    // next: the effects the board had before; null for none. Not owned.
    explicit BoardPresentation(MatchEffects* next) : next_(next) {}

    void BuildBoard(GridScript& driver) override;
    void SetBackdropColor(Color color) override;
    void ShowChain(Vec3 worldPosition, int shownCount, Color color) override;
    void ShowCombo(Vec3 worldPosition, int multiplier, int blockCount, std::int64_t points,
                   const BlockDefinition* kind, std::span<const Vec3> blockPositions) override;

    void PlayEffect(std::string_view name, Vec3 worldPosition) override;
    void PlayEffectAndSetColor(std::string_view name, Vec3 worldPosition, Color color) override;
    void ShakeBoard(float strength, float duration) override;
    void FlashColumn(int column) override;
    void UpdateComboBackdrop(int multiplier, int chainCount) override;
    void StopComboBackdrop() override;
    void ShrinkColumns() override;
    void GarbageSent(const GridScript* sender, Vec3 comboLocation, float scale) override;
    void GarbageArrived(float scale) override;
    void PowerSent(std::string_view name, const GridScript* sender, Vec3 worldPosition,
                   float duration) override;
    void ShootFireworks(int count) override;

    // What was drawn, for tests: the panel first, then the stripes.
    const std::vector<Engine::ShapeRenderer*>& Backdrop() const { return backdrop_; }

    // The part of the board's viewport it is framed in (fractions of it, seen the player's way
    // up): what the player's display leaves, or all of it without a display.
    static Rect BoardArea(const GridScript& driver);

    // Moves the camera that far to the left of its framing, in world units, so the board shows
    // that far to the right (the tutorial's board steps out of its bubble's way); the framing for
    // a new window size keeps it, and a shake returns to it.
    void SetViewShift(float shift);

protected:
    void LateUpdate() override;

private:
    void FrameCamera(GridScript& driver);
    void BuildBackdrop(GridScript& driver);
    void MaskBelowFrame(GridScript& driver, Engine::Node& root);

    MatchEffects* next_;
    GridScript* driver_ = nullptr;
    Engine::PixelSize framedFor_;
    float viewShift_ = 0;
    std::vector<Engine::ShapeRenderer*> backdrop_;
    std::vector<Color> backdropColors_;
};

}  // namespace Kel
