// The music made at start-up from its description (data/sounds/music.json): shared instruments
// and the four pieces "menu", "game", "game_stress" and "puzzle".
#pragma once

#include <filesystem>
#include <string_view>

#include "audio/MusicTracks.h"

namespace Kel {

class MusicFile {
public:
    // What one piece may last: it is rendered whole into memory.
    static constexpr double MAX_PIECE_SECONDS = 120.0;

    // A missing file or piece, or a bad one, logs a warning and leaves that track empty (playing
    // it plays nothing); the other tracks still load.
    static MusicTracks Load(const std::filesystem::path& path, int sampleRate);
    static MusicTracks Parse(std::string_view text, std::string_view source, int sampleRate);
};

}  // namespace Kel
