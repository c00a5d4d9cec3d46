// The vibration of a player's controller: a request sets both motors and a duration, and the
// strength fades linearly to nothing over that duration, on unscaled time so that pauses and
// slow-motion endings do not stretch it. Nothing reaches a device while the user's settings turn
// vibration off.
#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/input/InputDevice.h"
#include "support/Math.h"

namespace Kel {

class PlayerScript;

class Rumbler : public Engine::Behaviour {
public:
    // Left and right motor strength, 0 to 1.
    Vec2 force;
    Vec2 maxForce;
    // Seconds.
    float duration = 0;
    float maxDuration = 0;
    std::optional<Engine::InputDevice> lastDevice;

    // The owning controller; none for the menus, which vibrate the active device.
    PlayerScript* GetPlayer() const { return player_; }
    void SetPlayer(PlayerScript* player) { player_ = player; }

    // On the owner's device: its action set's own device, else the one it was last used with.
    void Vibrate(float left, float right, float seconds);
    void Vibrate(std::optional<Engine::InputDevice> device, float left, float right, float seconds);
    void Stop();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::optional<Engine::InputDevice> OwnerDevice() const;
    void Send(const Engine::InputDevice& device, Vec2 strength, float seconds) const;

    PlayerScript* player_ = nullptr;
};

}  // namespace Kel
