// A character's voice: a few syllables of a wave near its pitch, at its pace, softened like a
// throat. Every character says the same things (hello, goodbye, yes, no, a jump, and the blips
// and sounds of its dialogue lines) with its own voice, so no recording is needed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundBankEntry.h"
#include "audio/Tone.h"

namespace Kel {

struct VoiceDescription {
    // Hertz of the voice's middle.
    float pitch = 220.0f;
    ToneWave wave = ToneWave::Triangle;
    // Syllables per second.
    float pace = 9.0f;
};

class VoiceClips {
public:
    // What every voice says, by the last part of its clips' names.
    static constexpr std::array<std::string_view, 9> CLIPS = {
        "welcome", "bye", "positive", "negative", "jump", "talk", "laugh", "gasp", "hmm"};

    // "voice.<id>.<clip>" for each of CLIPS. The talk's melody follows the id, so two voices of
    // one pitch still differ.
    static std::vector<SoundBankEntry> Make(std::string_view id, const VoiceDescription& voice,
                                            int sampleRate);
    static std::string ClipName(std::string_view id, std::string_view clip);
};

}  // namespace Kel
