// The small picture standing for an action's button next to a control: which name to show for
// the action's binding on the current device, and how visible it is. Names pass through the
// running game's text lookup (translated key names).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"

namespace Kel {

class ButtonDisplay {
public:
    // Seconds between two looks at the device, and the length of the fade out.
    static constexpr float CHECK_INTERVAL = 0.1f;
    static constexpr float FADE_SECONDS = 0.25f;

    // The action must outlive the display.
    explicit ButtonDisplay(const Engine::InputAction& action) : action_(&action) {}

    // Also shown while the keyboard is the device.
    bool displayPC = false;
    // Seconds after being shown until it fades out; -1: never.
    float autoHidePCDelay = -1.0f;
    // Seconds since it was shown.
    float currentDelay = 0.0f;
    std::string lastDeviceName;
    Engine::PadStyle lastDeviceStyle = Engine::PadStyle::Generic;
    // The device shown for, instead of the active one (a versus seat's controller).
    std::optional<Engine::DeviceInfo> ForcedDevice;

    // Shown now for the forced device, else `active`: fully opaque, the device remembered.
    void Show(const Engine::DeviceInfo& active);
    // One tick of unscaled time.
    void Update(float deltaSeconds, const Engine::DeviceInfo& active);

    // What to show: the name of the action's first binding for the remembered device; empty
    // on the keyboard unless displayPC, or when the action has no binding for the device.
    const std::string& Label() const { return label_; }
    // 1 when shown, fading to 0 after autoHidePCDelay; 0 with nothing to show.
    float Alpha() const;

    // The name of the action's first binding of the device's kind, in its style's words.
    static std::string BindingName(const Engine::InputAction& action,
                                   const Engine::DeviceInfo& device);
    static std::string Name(const Engine::BindingSource& source, Engine::PadStyle style);

private:
    const Engine::DeviceInfo& Target(const Engine::DeviceInfo& active) const {
        return ForcedDevice ? *ForcedDevice : active;
    }

    const Engine::InputAction* action_;
    bool lastIsPad_ = false;
    bool shown_ = false;
    float checkTimer_ = 0.0f;
    std::string label_;
};

}  // namespace Kel
