// The engine's audio mixer: a fixed set of voices summed into two groups (music, effects), each
// with a volume in decibels, then through one low-pass filter to a stereo float output.
//
// Two threads meet here. The main thread creates voices, changes them and sets parameters; every
// change becomes a command in a lock-free queue. The consumer (the audio device's thread, or the
// main thread itself when there is no device) calls Mix or Advance, which apply the queued
// commands first, then render, then publish play states and positions through atomics. The
// consumer never allocates, frees or waits; clips it reads stay alive on the main thread until it
// has reported the command that replaced them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <string_view>

#include "engine/Lifetime.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/Clip.h"
#include "engine/audio/CommandQueue.h"
#include "engine/audio/GainRamp.h"
#include "engine/audio/LowpassFilter.h"
#include "engine/audio/MixerCommand.h"
#include "engine/audio/Voice.h"
#include "engine/audio/VoiceState.h"

namespace Kel::Engine {

class Mixer {
public:
    static constexpr int MAX_VOICES = 32;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr float SILENCE_DB = -80.0f;  // and below: no sound at all
    static constexpr float MAX_DB = 20.0f;
    static constexpr float MAX_PITCH = 8.0f;
    // Every gain change while sound plays takes this long.
    static constexpr double RAMP_SECONDS = 0.005;

    explicit Mixer(int sampleRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate_; }
    int RampFrames() const { return rampFrames_; }

    // ---- Main thread ----

    // A stopped voice without a clip, at volume 1 and pitch 1; an invalid voice (and a warning)
    // when all MAX_VOICES are in use.
    Voice CreateVoice(AudioGroup group);

    // The exposed parameters: "VolumeMusic" and "VolumeSFX" in decibels (clamped to
    // [SILENCE_DB, MAX_DB]), and "LowpassFrequency" in hertz for the whole output (clamped to
    // [LowpassFilter::MIN_CUTOFF_HZ, LowpassFilter::NO_FILTER_HZ]; the top means no filtering).
    // An unknown name or a value that is not a number logs a warning and returns false.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    // Once per tick: hands over commands that found the queue full, and frees the clips the
    // consumer has stopped reading.
    void Update();

    // ---- Consumer (one thread at a time) ----

    // Applies the pending commands, then writes `frames` interleaved stereo frames to `out`.
    void Mix(float* out, int frames);
    // Applies the pending commands, then moves every voice on by `frames` exactly as Mix would,
    // without producing sound.
    void Advance(int frames);

private:
    friend class Voice;

    // What the main thread knows of a voice.
    struct VoiceControl {
        bool inUse = false;
        AudioGroup group = AudioGroup::Music;
        ClipPtr clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        // Until the consumer has applied this command, the state below is the answer.
        std::uint64_t lastSequence = 0;
        VoiceState expectedState = VoiceState::Stopped;
        double expectedTime = 0.0;
    };
    // What the consumer plays. Positions are 32.32 fixed point in clip frames, so Mix and Advance
    // move them identically.
    struct VoiceRender {
        const Clip* clip = nullptr;
        AudioGroup group = AudioGroup::Music;
        VoiceState state = VoiceState::Stopped;
        bool loop = false;
        // Set by Play until the first frame is out: until then volume changes need no ramp.
        bool starting = false;
        float pitch = 1.0f;
        GainRamp gain;
        std::uint64_t position = 0;
        std::uint64_t step = 0;
    };
    // What the consumer reports of a voice.
    struct VoicePublished {
        std::atomic<VoiceState> state{VoiceState::Stopped};
        std::atomic<std::uint64_t> position{0};
    };
    struct RetiredClip {
        ClipPtr clip;
        std::uint64_t sequence;
    };
    static constexpr int BLOCK_FRAMES = 256;
    static constexpr double FIXED_ONE = 4294967296.0;  // one frame in 32.32 fixed point
    static constexpr int FIXED_SHIFT = 32;

    // Main thread (MixerControl.cpp).
    std::uint64_t Post(MixerCommand command);
    void Retire(ClipPtr clip, std::uint64_t sequence);
    void ReleaseVoice(int index);
    VoiceState StateOf(int index) const;
    double TimeOf(int index) const;
    void Expect(int index, std::uint64_t sequence, VoiceState state, double time);

    // Consumer (MixerRender.cpp).
    void ApplyCommands();
    void Apply(const MixerCommand& command);
    void Restep(VoiceRender& voice) const;
    static bool WrapOrEnd(VoiceRender& voice);
    void RenderVoice(VoiceRender& voice, float* bus, int frames);
    void MixBlock(float* out, int frames);
    void Publish();

    const int sampleRate_;
    const int rampFrames_;
    Lifetime lifetime_;

    // Main thread.
    std::array<VoiceControl, MAX_VOICES> controls_;
    std::deque<MixerCommand> overflow_;
    std::deque<RetiredClip> retired_;
    std::uint64_t nextSequence_ = 0;
    float musicDb_ = 0.0f;
    float effectsDb_ = 0.0f;
    float lowpassHz_ = LowpassFilter::NO_FILTER_HZ;

    // Between the threads.
    CommandQueue queue_;
    std::array<VoicePublished, MAX_VOICES> published_;
    std::atomic<std::uint64_t> appliedSequence_{0};

    // Consumer.
    std::array<VoiceRender, MAX_VOICES> voices_;
    std::array<GainRamp, AUDIO_GROUP_COUNT> groupGains_;
    std::array<std::array<float, BLOCK_FRAMES * OUTPUT_CHANNELS>, AUDIO_GROUP_COUNT> buses_{};
    LowpassFilter lowpass_;
    std::uint64_t consumedSequence_ = 0;
};

}  // namespace Kel::Engine
