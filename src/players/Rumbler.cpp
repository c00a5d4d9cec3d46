// Vibration requests, their fade and the device they go to.
#include "players/Rumbler.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/input/Devices.h"
#include "players/PlayerActions.h"
#include "players/PlayerScript.h"
#include "players/UIControls.h"
#include "players/UserSettings.h"

namespace Kel {

// With no player the menus' active device answers. A player without an action set gives no device,
// which Vibrate takes as a request to ignore.
std::optional<Engine::InputDevice> Rumbler::OwnerDevice() const {
    if (player_ == nullptr) {
        return UIControls::ActiveDevice().device;
    }
    const PlayerActions* pad = player_->Pad();
    if (pad == nullptr) {
        return std::nullopt;
    }
    return pad->Device() ? *pad->Device() : pad->ActiveDevice().device;
}

void Rumbler::Vibrate(float left, float right, float seconds) {
    Vibrate(OwnerDevice(), left, right, seconds);
}

void Rumbler::Vibrate(std::optional<Engine::InputDevice> device, float left, float right,
                      float seconds) {
    if (!device) {
        return;
    }
    // Update sends only to lastDevice, so the former device is silenced before it is replaced
    // here.
    if (lastDevice && *lastDevice != *device) {
        Send(*lastDevice, {0, 0}, 0);
    }
    lastDevice = device;
    // The new strength replaces the old even when weaker, while the longer time wins: with 0.5 s
    // left, a 0.2 s request fades over 0.5 s. Nothing is sent until the next Update.
    force = maxForce = {left, right};
    duration = maxDuration = std::max(duration, seconds);
}

void Rumbler::Update() {
    if (duration <= 0 || !lastDevice) {
        return;
    }
    duration -= Engine::Time::Current().unscaledDeltaTime;
    // With maxDuration 0.5 and 0.2 left, t is 0.6 and the force 0.4 of maxForce. Once duration
    // reaches zero or below, t is 1, so the last send carries zero strength.
    const float t = maxDuration > 0 ? std::clamp(1.0f - duration / maxDuration, 0.0f, 1.0f) : 1.0f;
    force = maxForce * (1.0f - t);
    Send(*lastDevice, force, std::max(duration, 0.0f));
}

void Rumbler::Stop() {
    if (lastDevice) {
        Send(*lastDevice, {0, 0}, 0);
    }
    force = maxForce = {0, 0};
    duration = maxDuration = 0;
    lastDevice.reset();
}

void Rumbler::OnDestroy() {
    if (lastDevice) {
        Send(*lastDevice, {0, 0}, 0);
    }
}

void Rumbler::Send(const Engine::InputDevice& device, Vec2 strength, float seconds) const {
    if (UserSettings::Current().AllowRumble()) {
        Engine::Vibrate(Engine::Devices::CurrentRequests(), device, strength.x, strength.y,
                        seconds);
    }
}

}  // namespace Kel
