// The shipped block kinds and presets, read once from the source tree for the targets whose
// readers check names and ids against them.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "FuzzCheck.h"
#include "app/verbs/GameData.h"

namespace Kel::Fuzz {

inline const GameData& ShippedData() {
    static const GameData data = [] {
        GameData loaded;
        if (loaded.Load(std::filesystem::path(TAVRIK_SOURCE_DIR) / "data")) {
            std::abort();  // the checkout's own data must read
        }
        return loaded;
    }();
    return data;
}

}  // namespace Kel::Fuzz
