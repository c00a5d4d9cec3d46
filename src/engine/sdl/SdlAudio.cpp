// Opening the SDL audio device and feeding it from the mixer.
#include "engine/sdl/SdlAudio.h"

#include <string>

#include "support/Log.h"

namespace Kel::Engine {

SdlAudio::SdlAudio(const char* deviceName) {
    int sampleRate = PREFERRED_SAMPLE_RATE;
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemStarted_) {
        Log::Warning(std::string("No audio: ") + SDL_GetError() + "; playing silently", "SdlAudio");
    } else {
        SDL_AudioSpec wanted{};
        wanted.freq = PREFERRED_SAMPLE_RATE;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = Mixer::OUTPUT_CHANNELS;
        wanted.samples = PREFERRED_BUFFER_FRAMES;
        wanted.callback = &SdlAudio::Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // SDL converts format and channel count for us; only the rate and buffer size may differ.
        device_ =
            SDL_OpenAudioDevice(deviceName, 0, &wanted, &obtained,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device_ == 0) {
            Log::Warning(std::string("Cannot open the audio device: ") + SDL_GetError() +
                             "; playing silently",
                         "SdlAudio");
        } else {
            sampleRate = obtained.freq;
        }
    }
    mixer_ = std::make_unique<Mixer>(sampleRate);
    tickFrames_ = std::make_unique<TickFrames>(mixer_->SampleRate());
    if (device_ != 0) {
        // The callback may run from here on; the mixer exists.
        SDL_PauseAudioDevice(device_, 0);
    }
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
    }
    mixer_.reset();
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::AdvanceTick() {
    mixer_->Update();
    if (device_ == 0) {
        mixer_->Advance(tickFrames_->Next());
    }
}

void SdlAudio::Callback(void* userdata, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudio*>(userdata);
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::OUTPUT_CHANNELS);
    self->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Kel::Engine
