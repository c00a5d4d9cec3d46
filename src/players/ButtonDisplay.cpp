// Following the device a button picture is shown for.
#include "players/ButtonDisplay.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "players/TextLookup.h"
#include "support/Easing.h"

namespace Kel {

// Keeps the label and visibility of a button picture in step with the player's device. Show picks
// the forced device or the active one, remembers its name, style and kind, and works out the label
// from the action's bindings. Update calls Show on its first tick, then again whenever a periodic
// look finds one of the three changed. Show also resets the timer Alpha reads, so a change of
// device makes a faded picture opaque again.
void ButtonDisplay::Show(const Engine::DeviceInfo& active) {
    const Engine::DeviceInfo& device = Target(active);
    shown_ = true;
    currentDelay = 0.0f;
    checkTimer_ = 0.0f;
    lastDeviceName = device.name;
    lastDeviceStyle = device.style;
    lastIsPad_ = device.device.IsPad();
    label_ = lastIsPad_ || displayPC ? BindingName(*action_, device) : std::string();
}

void ButtonDisplay::Update(float deltaSeconds, const Engine::DeviceInfo& active) {
    if (!shown_) {
        Show(active);
        return;
    }
    currentDelay += deltaSeconds;
    checkTimer_ += deltaSeconds;
    if (checkTimer_ < CHECK_INTERVAL) {
        return;
    }
    checkTimer_ = 0.0f;
    const Engine::DeviceInfo& device = Target(active);
    if (device.style != lastDeviceStyle || device.name != lastDeviceName ||
        device.device.IsPad() != lastIsPad_) {
        Show(active);
    }
}

float ButtonDisplay::Alpha() const {
    if (!shown_ || label_.empty()) {
        return 0.0f;
    }
    // A delay of 0 behaves like a negative one: the picture stays and the fade below is not
    // reached.
    if (autoHidePCDelay <= 0.0f || currentDelay < autoHidePCDelay) {
        return 1.0f;
    }
    // With autoHidePCDelay 2 and currentDelay 2.125, t is 0.125 / 0.25 = 0.5. The cap at 1 holds
    // the result at the end of the curve however long the picture stays up.
    const float t = std::min((currentDelay - autoHidePCDelay) / FADE_SECONDS, 1.0f);
    return 1.0f - Evaluate(Ease::OutCubic, t);
}

std::string ButtonDisplay::BindingName(const Engine::InputAction& action,
                                       const Engine::DeviceInfo& device) {
    const Engine::BindingSourceType type = device.device.IsPad()
                                               ? Engine::BindingSourceType::Gamepad
                                               : Engine::BindingSourceType::Keyboard;
    for (const Engine::BindingSource& source : action.Bindings()) {
        if (source.Type() == type) {
            return Name(source, device.style);
        }
    }
    return {};
}

std::string ButtonDisplay::Name(const Engine::BindingSource& source, Engine::PadStyle style) {
    // "Left Arrow" has the key "Input_LeftArrow"; names without one (letters, F5) stay as they are.
    const std::string name = source.DisplayName(style);
    std::string key = "Input_";
    // The cast matters for names with bytes outside ASCII: isalnum is undefined for a negative
    // char.
    std::ranges::copy_if(name, std::back_inserter(key),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    return TextLookup::GetOr(key, name);
}

}  // namespace Kel
