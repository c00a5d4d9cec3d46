// The tutorial's script as data (data/tutorial.json): who presents it and, in play order, each
// step's kind and what its bubble shows. Read whole or not at all: a script with one faulty step
// would teach half a lesson.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/Character.h"
#include "content/DataFile.h"
#include "tutorial/TutorialControl.h"

namespace Kel {

struct TutorialContent {
    static constexpr std::string_view FILE = "tutorial.json";

    struct Action {
        std::string textKey;
        TutorialControl control = TutorialControl::None;
    };
    // A step's scene data. The flags a kind always sets (freeze, showSpeedUpButton) are set when
    // the data sets them, and otherwise left as the kind has them.
    struct Step {
        std::string kind;
        std::optional<PortraitFrame> pimFrame;
        bool flip = false;
        std::string textKey;
        std::string progressionIcon;
        bool showNext = false;
        std::optional<bool> showSpeedUpButton;
        bool showPowerButton = false;
        std::optional<bool> freeze;
        bool emptyGridAtTheEnd = false;
        std::array<Action, 3> actions{};
        std::string sound;
    };

    // The id of the crew member in the bubble.
    std::string presenter;
    std::vector<Step> steps;

    // On failure the content is left as it was.
    DataFile::Result Load(const std::filesystem::path& path);
    // The same from text; source names it in messages.
    DataFile::Result Parse(std::string_view text, std::string_view source);
};

}  // namespace Kel
