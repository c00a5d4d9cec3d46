// Feeds arbitrary text to the music reader. Whatever the file holds, each track must come out
// either silent (with a warning) or as a clip at the asked rate.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "audio/MusicFile.h"

namespace {

// Low, to keep long pieces quick to make; the reading is the same at any rate.
constexpr int SAMPLE_RATE = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kel::Fuzz::Check;
    const Kel::MusicTracks tracks = Kel::MusicFile::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", SAMPLE_RATE);
    for (const Kel::Engine::ClipPtr& clip :
         {tracks.menuMusic, tracks.gameMusic, tracks.gameStressMusic, tracks.puzzleMusic}) {
        Check(clip == nullptr || clip->SampleRate() == SAMPLE_RATE);
    }
    return 0;
}
