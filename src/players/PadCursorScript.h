// The keyboard and gamepad cursor: a cursor that sits on cells rather than on a dragged block, and
// shows the Action button's glyph beside it for a few seconds each time it appears, or until the
// player presses it.
#pragma once

#include <optional>

#include "engine/Tween.h"
#include "players/ButtonDisplay.h"
#include "players/CursorScript.h"

namespace Kel {

class PlayerActions;

class PadCursorScript : public CursorScript {
public:
    static constexpr float GLYPH_SCALE_DURATION = 0.25f;
    static constexpr float GLYPH_HIDE_DELAY = 5.0f;
    // While the tutorial plays the glyph stays long enough to be read with the instructions.
    static constexpr float GLYPH_HIDE_DELAY_TUTORIAL = 120.0f;

    PadCursorScript() { inputType = InputType::GamepadKeyboard; }

    // The glyph of the Action button of these actions (they must outlive the cursor).
    void SetButton(const PlayerActions& actions);
    std::optional<ButtonDisplay> button;
    // The glyph names the key too while the keyboard plays (set before SetButton).
    bool keyboardGlyph = false;
    // Seconds the glyph stays after the cursor appears.
    float glyphHideDelay = GLYPH_HIDE_DELAY;

    void SetActive(bool activation, bool animate) override;
    // The cell cursor only remembers its block: the block shows no selection.
    BlockView* Target() const override { return padTarget_; }
    void SetTarget(BlockView* value) override { padTarget_ = value; }

    // The child that carries the glyph.
    Engine::Node& Glyph();

protected:
    void Update() override;

private:
    void HideGlyph();

    const PlayerActions* actions_ = nullptr;
    BlockView* padTarget_ = nullptr;
    Engine::Node* glyph_ = nullptr;
    Engine::TweenHandle glyphTween_;
};

}  // namespace Kel
