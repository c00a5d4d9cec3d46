// The pad cursor's button glyph: grown in when the cursor shows, shrunk away after a while.
#include "players/PadCursorScript.h"

#include "engine/NodeTweens.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "players/PlayerActions.h"

namespace Kel {

// Adds a button glyph to the cursor, as a child of the look, so it also scales with it. SetButton
// ties the glyph's ButtonDisplay to a player's actions; until then the glyph node still animates
// but no label is worked out. SetActive starts the timed show or the hide, and Update ends the
// show early when the action is pressed. One tween handle serves both, so each path kills the old
// tween before starting its own.
void PadCursorScript::SetButton(const PlayerActions& actions) {
    actions_ = &actions;
    button.emplace(actions.Action);
    button->displayPC = keyboardGlyph;
}

Engine::Node& PadCursorScript::Glyph() {
    if (glyph_ == nullptr) {
        glyph_ = Look().FindChild("Button");
        if (glyph_ == nullptr) {
            glyph_ = &Look().CreateChild("Button");
        }
    }
    return *glyph_;
}

void PadCursorScript::Update() {
    CursorScript::Update();
    if (button && actions_ != nullptr) {
        button->Update(Engine::Time::Current().unscaledDeltaTime, actions_->ActiveDevice());
        // The hint has done its work once the player swaps.
        if (actions_->Action.WasPressed() && glyph_ != nullptr && glyph_->IsActiveSelf() &&
            glyph_->scale.x > 0) {
            glyphTween_.Kill();
            HideGlyph();
        }
    }
}

void PadCursorScript::HideGlyph() {
    Engine::Node& glyph = Glyph();
    glyphTween_ = Engine::NodeTweens::Scale(glyph, {0, 0}, GLYPH_SCALE_DURATION)
                      .SetEase(Ease::OutCubic)
                      .OnComplete([&glyph] { glyph.SetActive(false); });
}

void PadCursorScript::SetActive(bool activation, bool animate) {
    // Compared before the base call at the end, which updates showCursor; after it the two would
    // be equal and the glyph would not react.
    if (showCursor != activation) {
        Engine::Node& glyph = Glyph();
        glyphTween_.Kill();
        if (activation) {
            glyph.SetActive(true);
            glyph.scale = {0, 0};
            if (button && actions_ != nullptr) {
                button->Show(actions_->ActiveDevice());
            }
            // With the default delay this lasts 0.25 + 5 + 0.25 = 5.5 seconds. It ends at scale 0
            // with the glyph node still active, unlike HideGlyph, which switches it off.
            glyphTween_ = Engine::Sequence::Create()
                              .Append(Engine::NodeTweens::Scale(glyph, {1, 1}, GLYPH_SCALE_DURATION)
                                          .SetEase(Ease::OutBack))
                              .AppendInterval(glyphHideDelay)
                              .Append(Engine::NodeTweens::Scale(glyph, {0, 0}, GLYPH_SCALE_DURATION)
                                          .SetEase(Ease::OutCubic));
        } else {
            HideGlyph();
        }
    }
    CursorScript::SetActive(activation, animate);
}

}  // namespace Kel
