// The user's settings from the running game's services.
#include "players/UserSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"

namespace Kel {

// The fallback is constant and shared by every call without a service; changes go through Find,
// which gives null in that case.
const UserSettings& UserSettings::Current() {
    static const UserSettings newSave;
    const UserSettings* provided = Engine::App::Service<UserSettings>();
    return provided != nullptr ? *provided : newSave;
}

UserSettings* UserSettings::Find() {
    return Engine::App::Service<UserSettings>();
}

// Values are read, changed in one field and written back whole, so the others keep theirs. The
// event comes last so that listeners reading the settings see the new value; it is raised even
// when the value is the same.
template <class T>
void UserSettings::Change(T Values::*field, T value, Setting setting) {
    Values values = Read();
    values.*field = value;
    Write(values);
    OnChanged.Raise(setting);
}

void UserSettings::ApplyVolumes() {
    OnChanged.Raise(Setting::MusicVolume);
    OnChanged.Raise(Setting::SoundVolume);
}

void UserSettings::SetMusicVolume(float volume) {
    // std::clamp would let a NaN through, as its comparisons are all false, so it is turned away
    // first. A volume of 1.3 is stored as 1.
    if (!std::isnan(volume)) {
        Change(&Values::musicVolume, std::clamp(volume, 0.0f, 1.0f), Setting::MusicVolume);
    }
}

void UserSettings::SetSoundVolume(float volume) {
    if (!std::isnan(volume)) {
        Change(&Values::soundVolume, std::clamp(volume, 0.0f, 1.0f), Setting::SoundVolume);
    }
}

void UserSettings::SetScreenShake(bool allowed) {
    Change(&Values::screenShake, allowed, Setting::ScreenShake);
}

void UserSettings::SetLanguage(Kel::Language language) {
    Change(&Values::language, language, Setting::Language);
}

void UserSettings::SetColorSet(Kel::ColorSet set) {
    Change(&Values::colorSet, set, Setting::ColorSet);
}

void UserSettings::SetAllowRumble(bool allowed) {
    Change(&Values::allowRumble, allowed, Setting::Rumble);
}

}  // namespace Kel
