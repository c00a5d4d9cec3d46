// Feeds arbitrary text to the sound effects reader. Whatever the file holds, the reader must skip
// what is bad with a warning, and every sound it makes must be a named clip at the asked rate
// whose samples stay below the bank's peak.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "audio/SoundEffects.h"

namespace {

// Low, to keep long sounds quick to make; the reading is the same at any rate.
constexpr int SAMPLE_RATE = 8000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kel::Fuzz::Check;
    const auto entries = Kel::SoundEffects::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", SAMPLE_RATE);
    for (const Kel::SoundBankEntry& entry : entries) {
        if (entry.clip == nullptr) {
            continue;  // a sound of silence
        }
        Check(entry.clip->SampleRate() == SAMPLE_RATE && entry.clip->Channels() == 1);
        for (std::int64_t frame = 0; frame < entry.clip->Frames(); ++frame) {
            Check(std::abs(entry.clip->Left(frame)) <= Kel::SoundEffects::PEAK);
        }
    }
    return 0;
}
