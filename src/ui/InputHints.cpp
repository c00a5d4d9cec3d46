// The hints' words.
#include "ui/InputHints.h"

#include <utility>

#include "i18n/UILocalizedText.h"
#include "players/ButtonDisplay.h"
#include "players/TextLookup.h"
#include "players/UIControls.h"

namespace Kel {

namespace {
// Between two hints.
constexpr const char* SPACING = "      ";
}  // namespace

// Builds one line of text from a stored list of hints and writes it to a label owned elsewhere,
// which must outlive this behaviour. New hints are shown at once; after that the line is composed
// again on every late update and compared with the label, so a change of device, binding or
// language is picked up without any notification. The constructor only stores its hints, so they
// first appear at the first late update.
void InputHints::SetHints(std::vector<Hint> hints) {
    hints_ = std::move(hints);
    text_.text = Compose();
}

// Nothing is cached: the device and the bindings are read on each call. Pads mostly show the name
// of the bound menu action, other devices a translated key name with an English fallback.
std::string InputHints::Glyph(Control control) {
    const Engine::DeviceInfo& device = UIControls::ActiveDevice();
    const bool pad = device.device.IsPad();
    PlayerActions& actions = UIControls::MenuActions();
    switch (control) {
        case Control::Confirm:
            return pad ? ButtonDisplay::BindingName(actions.Action, device)
                       : TextLookup::GetOr("Input_Return", "Enter");
        case Control::Back:
            return pad ? ButtonDisplay::BindingName(actions.Speed, device)
                       : TextLookup::GetOr("Input_Escape", "Esc");
        case Control::Change:
            return pad ? "\xE2\x97\x80 \xE2\x96\xB6" : "\xE2\x86\x90 \xE2\x86\x92";
        case Control::Special:
            return pad ? ButtonDisplay::BindingName(actions.Power, device)
                       : TextLookup::GetOr("Input_Tab", "Tab");
        // The one case that does not look at the device type: the binding's name is used for
        // keyboards as well.
        case Control::Settings:
            return ButtonDisplay::BindingName(actions.Restart, device);
        case Control::Shoulders:
            return pad ? ButtonDisplay::Name(
                             Engine::BindingSource::FromPadButton(Engine::PadButton::LeftShoulder),
                             device.style) +
                             " " +
                             ButtonDisplay::Name(Engine::BindingSource::FromPadButton(
                                                     Engine::PadButton::RightShoulder),
                                                 device.style)
                       : TextLookup::GetOr("Input_PageUp", "PgUp") + " " +
                             TextLookup::GetOr("Input_PageDown", "PgDn");
    }
    // Reached only by a value outside the enum, which gives an empty name.
    return {};
}

std::string InputHints::Compose() const {
    std::string line;
    for (const Hint& hint : hints_) {
        // The spacing goes in front of every hint but the first, so the line has no trailing gap
        // and no hints give an empty line.
        if (!line.empty()) {
            line += SPACING;
        }
        line += "<b>" + Glyph(hint.control) + "</b>  " + UILocalizedText::Lookup(hint.key);
    }
    return line;
}

void InputHints::LateUpdate() {
    // Cheap: a handful of names; the device or the language may change at any tick.
    std::string line = Compose();
    // The label is assigned only when the words differ, so an unchanged line leaves it untouched.
    if (line != text_.text) {
        text_.text = std::move(line);
    }
}

}  // namespace Kel
