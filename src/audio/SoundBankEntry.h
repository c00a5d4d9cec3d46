// One named sound of the bank: the name the game plays it by, and its clip.
#pragma once

#include <string>

#include "engine/audio/Clip.h"

namespace Kel {

struct SoundBankEntry {
    std::string eventName;
    Engine::ClipPtr clip;
};

}  // namespace Kel
