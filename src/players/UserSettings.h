// The user's settings that live in the save, as the game below the save reads and writes them:
// the save provides itself under this interface in the running game's services. Without it the
// values of a new save hold, so tests and headless runs need nothing.
//
// A setter takes effect in memory at once and raises OnChanged with the setting it changed; those
// who apply a setting listen to it (the mixer's volumes, the text tables, the blocks' colours).
// Save() writes the settings where they are kept, as the settings panel does when it closes.
#pragma once

#include "match/ColorSet.h"
#include "players/Language.h"
#include "support/Event.h"

namespace Kel {

class UserSettings {
public:
    enum class Setting { MusicVolume, SoundVolume, ScreenShake, Language, ColorSet, Rumble };

    // A new save's values; the save itself starts with the system's language.
    struct Values {
        // 0 to 1.
        float musicVolume = 1.0f;
        float soundVolume = 1.0f;
        // Camera and board shakes.
        bool screenShake = true;
        Kel::Language language = Kel::Language::English;
        Kel::ColorSet colorSet = Kel::ColorSet::Default;
        // Controller vibration.
        bool allowRumble = true;
    };

    UserSettings() = default;
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;
    virtual ~UserSettings() = default;

    float MusicVolume() const { return Read().musicVolume; }
    float SoundVolume() const { return Read().soundVolume; }
    bool ScreenShake() const { return Read().screenShake; }
    Kel::Language GetLanguage() const { return Read().language; }
    Kel::ColorSet GetColorSet() const { return Read().colorSet; }
    bool AllowRumble() const { return Read().allowRumble; }

    // Volumes are clamped to 0 to 1; a value that is not a number changes nothing.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetScreenShake(bool allowed);
    void SetLanguage(Kel::Language language);
    void SetColorSet(Kel::ColorSet set);
    void SetAllowRumble(bool allowed);

    // Announce the current values again, as after a load: the volumes, the language, the
    // colour set.
    void ApplyVolumes();
    void ApplyLang() { OnChanged.Raise(Setting::Language); }
    void ApplyColorSet() { OnChanged.Raise(Setting::ColorSet); }

    // Writes the settings where they are kept; in memory only, nothing.
    virtual void Save() {}

    Event<Setting> OnChanged;

    // The services' settings, or those of a new save.
    static const UserSettings& Current();
    // The services' settings to change, or null without them.
    static UserSettings* Find();

protected:
    // Where the values live: in memory here, in the save record for the save.
    virtual Values Read() const { return values_; }
    virtual void Write(const Values& values) { values_ = values; }

private:
    template <class T>
    void Change(T Values::*field, T value, Setting setting);

    Values values_;
};

}  // namespace Kel
