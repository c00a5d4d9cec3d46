// Settings to and from the save record.
#include "persistence/SaveSettings.h"

namespace Kel {

// Copies the settings field by field between the loaded save and Values. A new setting needs a
// line in both Read and Write, or it is lost in one direction. Write changes the record in memory;
// Save is the separate step that stores it.
UserSettings::Values SaveSettings::Read() const {
    Values values;
    if (!handler_.IsLoaded()) {
        // The other values keep their defaults.
        values.language = handler_.SystemLanguage();
        return values;
    }
    const GameSave& save = *handler_.Data();
    values.musicVolume = save.musicVolume;
    values.soundVolume = save.soundVolume;
    values.screenShake = save.screenshake;
    values.language = save.language;
    values.colorSet = save.colorSet;
    values.allowRumble = save.allowRumble;
    return values;
}

void SaveSettings::Write(const Values& values) {
    if (!handler_.IsLoaded()) {
        return;
    }
    GameSave& save = *handler_.Data();
    save.musicVolume = values.musicVolume;
    save.soundVolume = values.soundVolume;
    save.screenshake = values.screenShake;
    save.language = values.language;
    save.colorSet = values.colorSet;
    save.allowRumble = values.allowRumble;
}

}  // namespace Kel
