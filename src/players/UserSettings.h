// The user's settings that live in the save, as the game below the save reads them: the save
// provides itself under this interface in the running game's services. Without it the values of
// a new save hold, so tests and headless runs need nothing.
#pragma once

namespace Kel {

class UserSettings {
public:
    virtual ~UserSettings() = default;
    // Controller vibration.
    virtual bool AllowRumble() const { return true; }
    // Music volume, 0 to 1.
    virtual float MusicVolume() const { return 1.0f; }

    // The services' settings, or those of a new save.
    static const UserSettings& Current();
};

}  // namespace Kel
