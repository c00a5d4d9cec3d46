// The story's two cutscenes, each a list of illustrated captions: the start cutscene before the
// tutorial (who the crew are, why they travel) and the end cutscene after the last world of the
// story. Read from the shipped data (data/cutscenes.json).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "art/CutscenePainter.h"
#include "content/DataFile.h"

namespace Kel {

struct CutsceneStep {
    // Seconds the caption stays.
    float delay = 4.0f;
    // The caption's key in the text tables.
    std::string textKey;
    CutscenePicture image = CutscenePicture::Ship;
    // The sound played as the step begins (a sound bank name); empty: none.
    std::string clip;
    // The picture's slot, 1 to 3, side by side on a wide screen; any other value is slot 1.
    int target = 1;
};

struct Cutscenes {
    static constexpr std::string_view FILE = "cutscenes.json";
    // A caption stays at most this long: the data would hold the player for nothing.
    static constexpr float MAX_DELAY = 30.0f;

    std::vector<CutsceneStep> start;
    std::vector<CutsceneStep> end;

    // Reads both cutscenes; on failure neither changes and the message names the file, the step
    // and the key.
    DataFile::Result Load(const std::filesystem::path& path);
    DataFile::Result Parse(std::string_view text, std::string_view source);
};

}  // namespace Kel
