// Voices as syllables: each a glide between two pitches a few semitones from the voice's middle,
// with a breath of noise at its start, through a low-pass that keeps them warm.
#include "audio/VoiceClips.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundEffects.h"

namespace Kel {

namespace {

// One glide of a clip. Offsets and lengths are relative, so the same melody fits any pitch and
// pace.
struct Syllable {
    // Semitones from the voice's pitch at its start and end.
    float from = 0.0f;
    float to = 0.0f;
    // In syllables of the voice's pace.
    float length = 1.0f;
};

// Eight names have fixed melodies. Any other name, here "talk", reaches the hash at the end, the
// only place that uses the id.
std::vector<Syllable> Melody(std::string_view clip, std::string_view id) {
    if (clip == "welcome") {
        return {{0, 2, 0.8f}, {4, 7, 0.8f}, {5, 2, 1.4f}};
    }
    if (clip == "bye") {
        return {{5, 3, 0.9f}, {0, -4, 1.6f}};
    }
    if (clip == "positive") {
        return {{0, 4, 0.8f}, {7, 12, 1.3f}};
    }
    if (clip == "negative") {
        return {{2, 0, 0.9f}, {-3, -7, 1.6f}};
    }
    if (clip == "jump") {
        return {{-2, 9, 0.9f}};
    }
    if (clip == "laugh") {
        return {{8, 4, 0.5f}, {7, 3, 0.5f}, {6, 2, 0.5f}, {5, 0, 0.8f}};
    }
    if (clip == "gasp") {
        return {{3, 12, 0.7f}};
    }
    if (clip == "hmm") {
        return {{0, -2, 1.8f}, {-2, 1, 1.2f}};
    }
    // The talk: five syllables whose steps come from the id.
    std::uint32_t hash = 2166136261u;
    for (const char c : id) {
        // FNV-1a over the id's bytes. The cast keeps bytes above 127 from being sign-extended into
        // the upper bits where char is signed.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    std::vector<Syllable> talk;
    float at = 0.0f;
    for (int i = 0; i < 5; ++i) {
        // The remainder, 0 to 6, becomes a step of -3 to 3 semitones. Each syllable reads the hash
        // three bits further up.
        const float step = static_cast<float>(static_cast<int>((hash >> (3 * i)) % 7u)) - 3.0f;
        // A syllable glides half its step and the next starts at the full step: from 0 with a step
        // of 2 it sings 0 to 1, then the next begins at 2.
        talk.push_back({at, at + step * 0.5f, i == 4 ? 1.2f : 0.7f});
        // Keeps the starting pitches near the voice's middle however the steps add up.
        at = std::clamp(at + step, -3.0f, 5.0f);
    }
    return talk;
}

float Semitones(float pitch, float semitones) {
    return pitch * std::pow(2.0f, semitones / 12.0f);
}

}  // namespace

std::string VoiceClips::ClipName(std::string_view id, std::string_view clip) {
    return "voice." + std::string(id) + "." + std::string(clip);
}

std::vector<SoundBankEntry> VoiceClips::Make(std::string_view id, const VoiceDescription& voice,
                                             int sampleRate) {
    // The pace must be above zero. At 9, a syllable of length 1 lasts about 0.11 s.
    const float syllable = 1.0f / voice.pace;
    std::vector<SoundBankEntry> entries;
    for (const std::string_view clip : CLIPS) {
        std::vector<SoundEffects::Layer> layers;
        float start = 0.0f;
        for (const Syllable& s : Melody(clip, id)) {
            const float seconds = s.length * syllable;
            SoundEffects::Layer sung;
            sung.start = start;
            sung.tone.wave = clip == "gasp" ? ToneWave::Sine : voice.wave;
            sung.tone.frequency = Semitones(voice.pitch, s.from);
            sung.tone.endFrequency = Semitones(voice.pitch, s.to);
            sung.tone.seconds = seconds;
            sung.tone.amplitude = 0.45f;
            sung.tone.envelope = {0.012f, seconds * 0.3f, 0.75f, seconds * 0.35f};
            // Follows the pitch, so high and low voices are softened alike: 220 Hz gives a cut-off
            // of 1100 Hz.
            sung.tone.lowpass = voice.pitch * 5.0f;
            layers.push_back(sung);
            SoundEffects::Layer breath;
            breath.start = start;
            breath.tone.wave = ToneWave::Noise;
            breath.tone.seconds = std::min(0.04f, seconds);
            breath.tone.amplitude = clip == "gasp" ? 0.35f : 0.12f;
            breath.tone.envelope = {0.002f, 0.02f, 0.3f, 0.015f};
            breath.tone.lowpass = voice.pitch * 12.0f;
            // The count is 1, 3, 5 and so on here, so the syllables of a clip differ in their
            // noise seed but render the same on every run.
            breath.tone.seed = layers.size();
            layers.push_back(breath);
            // Leaves a gap of 5% of this syllable's length before the next.
            start += seconds * 1.05f;
        }
        const std::string name = ClipName(id, clip);
        if (Engine::ClipPtr rendered = SoundEffects::Render(layers, 0.0f, sampleRate, name)) {
            entries.push_back({name, std::move(rendered)});
        }
    }
    return entries;
}

}  // namespace Kel
