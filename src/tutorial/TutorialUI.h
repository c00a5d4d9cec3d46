// The tutorial's bubble beside the board: the presenter's portrait, what the step says, a counter
// of what it asks ("2/4") with a picture of the blocks concerned, up to three controls named by
// the glyphs of the device the player uses, and a marker that invites a tap to go on.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "campaign/Character.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tutorial/TutorialControl.h"

namespace Kel {

class BlockDefinition;
class UILocalizedText;
class PlayerScript;

class TutorialUI : public Engine::Behaviour {
public:
    // Above the match display, below the match panels.
    static constexpr int SORTING_ORDER = 400;
    static constexpr float SHOW_FADE = 0.42f;
    static constexpr float BUBBLE_RESIZE = 0.15f;
    static constexpr float PROGRESS_FADE_OUT = 0.25f;
    static constexpr float PROGRESS_FADE_IN = 0.5f;
    static constexpr int ACTION_SLOTS = 3;
    // The portrait jumps up this far when a step shows it.
    static constexpr float PORTRAIT_PUNCH = 75.0f;
    static constexpr float PORTRAIT_PUNCH_DURATION = 0.35f;

    // Where the pictures come from; empty ones leave the portrait out and show kinds by colour.
    struct Pictures {
        std::function<Engine::Sprite(const Character&, PortraitFrame)> portrait;
        std::function<Engine::Sprite(const BlockDefinition&)> block;
    };

    // Builds the widgets on a canvas under `parent`.
    static TutorialUI& Create(Engine::Node& parent, Pictures pictures);

    // The whole interface's visibility, beside its own fades (the pause panel hides it).
    void SetVisibility(float alpha);
    float Visibility() const;

    void FadeIn();
    void SetText(const std::string& textKey);
    void SetProgress(const std::string& current, const std::string& objective);
    void SetAction(int slot, const std::string& textKey, TutorialControl control);
    // The player whose bindings the glyphs name; none: the menus'.
    void SetPlayer(const PlayerScript* player) { player_ = player; }
    void ShowNext(bool shown);
    void ShowPortrait(const Character* presenter, PortraitFrame frame, bool flip);
    void HidePortrait();
    void ShowProgressionIcon(const BlockDefinition* kind);

    // The glyph of a control on the device in use.
    std::string Glyph(TutorialControl control) const;

    // What the counter shows beside the current figure ("/4"), for the tests.
    const Engine::UIText& ObjectiveText() const { return *objectiveText_; }

protected:
    void LateUpdate() override;

private:
    static std::size_t Slot(int slot) { return static_cast<std::size_t>(slot); }

    Pictures pictures_;
    const PlayerScript* player_ = nullptr;
    // A touch or a click was seen: while the player's controller follows pointers, the glyphs
    // name gestures.
    bool pointerSeen_ = false;
    std::array<TutorialControl, ACTION_SLOTS> controls_{};
    std::array<std::string, ACTION_SLOTS> actionKeys_{};

    Engine::CanvasGroup* visibility_ = nullptr;
    Engine::CanvasGroup* canvasGroup_ = nullptr;
    Engine::Node* bubble_ = nullptr;
    Engine::UIText* bubbleText_ = nullptr;
    UILocalizedText* bubbleLabel_ = nullptr;
    Engine::CanvasGroup* progression_ = nullptr;
    Engine::UIText* progressText_ = nullptr;
    Engine::UIText* objectiveText_ = nullptr;
    Engine::UIImage* progressionImage_ = nullptr;
    Engine::UIImage* pim_ = nullptr;
    float pimRestY_ = 0;
    Engine::Node* next_ = nullptr;
    std::array<Engine::Node*, ACTION_SLOTS> rows_{};
    std::array<Engine::Node*, ACTION_SLOTS> glyphs_{};
    std::array<Engine::UIText*, ACTION_SLOTS> buttons_{};
    std::array<Engine::UIText*, ACTION_SLOTS> buttonsTexts_{};
    std::array<UILocalizedText*, ACTION_SLOTS> buttonsLabels_{};
    Engine::TweenHandle fade_;
    Engine::TweenHandle bubbleTween_;
    Engine::TweenHandle progressTween_;
    Engine::TweenHandle punch_;
    float nextBlink_ = 0;
};

}  // namespace Kel
