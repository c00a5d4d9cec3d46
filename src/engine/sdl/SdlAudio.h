// The SDL audio device: stereo float samples pulled from the mixer on SDL's audio thread. When no
// device opens, it logs a warning and carries on silently, advancing voices by ticks as the
// headless back end does.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/TickFrames.h"

namespace Kel::Engine {

class SdlAudio final : public AudioOutput {
public:
    static constexpr int PREFERRED_SAMPLE_RATE = 48000;
    static constexpr int PREFERRED_BUFFER_FRAMES = 1024;

    // `deviceName` null opens the system's default output.
    explicit SdlAudio(const char* deviceName = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    Mixer& GetMixer() override { return *mixer_; }
    void AdvanceTick() override;
    bool IsSilent() const override { return device_ == 0; }

private:
    static void Callback(void* userdata, Uint8* stream, int bytes);

    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    // Made once the device's rate is known; the device is closed before the mixer goes.
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<TickFrames> tickFrames_;
};

}  // namespace Kel::Engine
