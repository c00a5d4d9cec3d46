// The line of hints at the foot of a page or panel: which button does what ("Space Select",
// "Esc Back"), named for the device the player uses last, so a pad shows its own buttons in its
// own style (A, Cross, ...), and rewritten when the player changes device or language.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/UIText.h"

namespace Kel {

class InputHints : public Engine::Behaviour {
public:
    enum class Control { Confirm, Back, Change, Special, Settings, Shoulders };
    struct Hint {
        Control control;
        // Text key of what it does.
        std::string key;
    };

    InputHints(Engine::UIText& text, std::vector<Hint> hints)
        : text_(text), hints_(std::move(hints)) {}

    void SetHints(std::vector<Hint> hints);
    // The button's name on the active device.
    static std::string Glyph(Control control);
    const std::string& Shown() const { return text_.text; }

protected:
    void LateUpdate() override;

private:
    std::string Compose() const;

    Engine::UIText& text_;
    std::vector<Hint> hints_;
};

}  // namespace Kel
