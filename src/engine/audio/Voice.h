// The main thread's handle to one of the mixer's voices: a clip, a volume, a pitch, a loop flag and
// an output group. Setters post commands to the audio thread. `isPlaying` and `time` answer at
// once: with the audio thread's latest report, or, while commands are still on their way, with
// the state those commands will produce.
#pragma once

#include "engine/Lifetime.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/Clip.h"

namespace Kel::Engine {

class Mixer;

class Voice {
public:
    // No voice: every call does nothing and every query answers as a stopped voice would.
    Voice() = default;
    Voice(Voice&& other) noexcept;
    Voice& operator=(Voice&& other) noexcept;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    // Stops the voice and gives it back to the mixer.
    ~Voice();

    // False for a default voice, when the mixer had no free voice, or once the mixer is gone.
    bool IsValid() const;

    // Setting a clip stops the voice and rewinds it. Null leaves the voice without a clip.
    void SetClip(ClipPtr clip);
    const ClipPtr& clip() const;

    // Starts from the current position when stopped (0 unless `SetTime` moved it); restarts from
    // the beginning when playing or paused. Does nothing without a clip.
    void Play();
    void Pause();
    void UnPause();
    // Stops and rewinds.
    void Stop();
    // Playing, and not paused.
    bool isPlaying() const;

    // Play position in seconds of the clip, clamped to [0, clip length].
    void SetTime(double seconds);
    double time() const;

    // Linear, clamped to [0, 1]; changes while playing are ramped.
    void SetVolume(float volume);
    float volume() const;
    // Playback speed (2 is an octave up and twice as fast), clamped to [0, MAX_PITCH].
    void SetPitch(float pitch);
    float pitch() const;
    void SetLoop(bool loop);
    bool loop() const;
    void SetGroup(AudioGroup group);
    AudioGroup group() const;

private:
    friend class Mixer;
    Voice(Mixer* mixer, int index, LifetimeWatch watch);
    Mixer* Owner() const;
    void Release();

    Mixer* mixer_ = nullptr;
    int index_ = -1;
    LifetimeWatch watch_;
};

}  // namespace Kel::Engine
