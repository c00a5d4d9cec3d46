// The audio thread's load: fifteen effect voices and a music voice mixed through the low-pass
// filter, one device buffer at a time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {

using namespace Kel::Engine;

constexpr int RATE = 48000;
constexpr int BUFFER_FRAMES = 1024;
constexpr int EFFECT_VOICES = 15;

void BM_MixFifteenEffectsAndMusic(benchmark::State& state) {
    Mixer mixer(RATE);
    const ClipPtr effect = Synth::MakeClip(
        "effect", Synth::Tone(Synth::Wave::Square, 660.0f, 1.0f, 44100, 0.05f), 44100);
    // 2 * RATE samples over two channels last one second, about 47 buffers (48000 / 1024), so
    // without looping the music would run out early in the timing.
    const ClipPtr music = Clip::Create("music", 2, RATE, std::vector<float>(2 * RATE, 0.1f));
    std::vector<Voice> voices;
    for (int i = 0; i < EFFECT_VOICES; ++i) {
        voices.push_back(mixer.CreateVoice(AudioGroup::Effects));
        voices.back().SetClip(effect);
        // Pitches go from 0.5 to 1.9 (0.5 + 0.1 * 14), so the voices step through the one shared
        // clip at fifteen different speeds.
        voices.back().SetPitch(0.5f + 0.1f * static_cast<float>(i));
        voices.back().SetLoop(true);
        voices.back().Play();
    }
    voices.push_back(mixer.CreateVoice(AudioGroup::Music));
    voices.back().SetClip(music);
    voices.back().SetLoop(true);
    voices.back().Play();
    mixer.SetFloat("LowpassFrequency", static_cast<float>(state.range(0)));

    std::vector<float> out(BUFFER_FRAMES * Mixer::OUTPUT_CHANNELS);
    for (auto _ : state) {
        mixer.Mix(out.data(), BUFFER_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are frames, not samples: the reported rate divided by 48000 tells how many times
    // faster than playback the mixing runs.
    state.SetItemsProcessed(state.iterations() * BUFFER_FRAMES);
}
BENCHMARK(BM_MixFifteenEffectsAndMusic)->Arg(22000)->Arg(800);

}  // namespace
