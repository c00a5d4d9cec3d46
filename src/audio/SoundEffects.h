// The game's sound effects, made at start-up from their descriptions (data/sounds/effects.json).
// A sound is a few layers of tones; a layer may repeat its tone over a list of semitone offsets,
// at once (a chord) or one after another (an arpeggio). A numbered sound ("combo" 1 to 10) is
// built once per number, transposed upwards by a step per number, so bigger combos sound higher.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundBankEntry.h"
#include "audio/Tone.h"

namespace Kel {

class SoundEffects {
public:
    struct Layer {
        Tone tone;
        float start = 0.0f;
        // Semitones from the tone's pitch; empty plays the tone once as it is.
        std::vector<float> notes;
        float noteStep = 0.0f;
    };

    // Every entry the file describes, in file order. A missing or unreadable file, or a bad entry,
    // logs a warning; the bad entry is skipped and the rest still load.
    static std::vector<SoundBankEntry> Load(const std::filesystem::path& path, int sampleRate);
    static std::vector<SoundBankEntry> Parse(std::string_view text, std::string_view source,
                                             int sampleRate);

    // The layers summed, transposed by `semitones`, kept below full scale. Null when they hold no
    // sound at all.
    static Engine::ClipPtr Render(const std::vector<Layer>& layers, float semitones, int sampleRate,
                                  std::string name);

    // How long the layers sound, in seconds.
    static double Seconds(const std::vector<Layer>& layers);

    // The loudest sample a rendered sound may reach.
    static constexpr float PEAK = 0.9f;
    static constexpr int MAX_NUMBER = 100;
    // What one sound, and every sound of a file together, may last: the rendered samples are
    // held in memory, so a few bytes of description must not ask for gigabytes.
    static constexpr double MAX_SOUND_SECONDS = 10.0;
    static constexpr double MAX_TOTAL_SECONDS = 120.0;
};

}  // namespace Kel
