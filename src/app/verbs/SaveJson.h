// The save record as one line of JSON, the form `tavrik save show` prints and `tavrik save
// import` reads back:
//   {"levels": [{"world": 1, "level": 2, "done": true}], "maxSpeedLevel": 1,
//    "tutorialDone": false, "musicVolume": 1.0, "soundVolume": 1.0, "playTime": 0.0,
//    "screenshake": true, "language": "English", "colorSet": "Default", "allowRumble": true}
// Enumerations by member name, levels in the record's order, floats as the shortest text that
// reads back to the same value.
#pragma once

#include <string>
#include <string_view>

#include "persistence/GameSave.h"

namespace Kel {

class SaveJson {
public:
    static std::string Write(const GameSave& save);

    // A record from such an object: any subset of the keys, the others keeping those of a new
    // record in `systemLanguage`. Throws an InputError naming the key of an unknown key or a bad
    // value (a volume outside 0 to 1, an unknown language, a level listed twice).
    static GameSave Read(std::string_view text, Language systemLanguage);
};

}  // namespace Kel
