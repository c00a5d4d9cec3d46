// The mixer's main-thread side: voices, parameters, the command queue's producer end and the
// clips kept alive for the audio thread.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "support/Log.h"

namespace Kel::Engine {

namespace {

constexpr std::string_view VOLUME_MUSIC = "VolumeMusic";
constexpr std::string_view VOLUME_SFX = "VolumeSFX";
constexpr std::string_view LOWPASS_FREQUENCY = "LowpassFrequency";
constexpr int MIN_SAMPLE_RATE = 8000;

// At or below SILENCE_DB the gain is exactly zero rather than a very small number. Above it, 20 dB
// is a factor of ten: 0 dB gives 1.0 and -20 dB gives 0.1.
float DecibelsToGain(float decibels) {
    return decibels <= Mixer::SILENCE_DB ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

int CheckedSampleRate(int sampleRate) {
    const int checked = std::clamp(sampleRate, MIN_SAMPLE_RATE, Clip::MAX_SAMPLE_RATE);
    if (checked != sampleRate) {
        Log::Warning("Audio sample rate " + ToText(sampleRate) + " is out of range; using " +
                         ToText(checked),
                     "Mixer");
    }
    return checked;
}

}  // namespace

// The ramp length and the filter use the checked member, not the raw parameter, so sampleRate_
// must stay declared before them. A ramp lasts at least one frame.
Mixer::Mixer(int sampleRate)
    : sampleRate_(CheckedSampleRate(sampleRate)),
      rampFrames_(std::max(1, static_cast<int>(std::lround(RAMP_SECONDS * sampleRate_)))),
      lowpass_(sampleRate_) {}

// The consumer must have stopped before this runs (the back end closes its device first).
Mixer::~Mixer() {
    lifetime_.End();
}

// Takes the lowest free slot. The reset is posted even for a slot never used, and until it is
// applied StateOf and TimeOf answer from Expect, so a new voice does not show what an earlier
// owner of the slot left published.
Voice Mixer::CreateVoice(AudioGroup group) {
    const auto free = std::find_if(controls_.begin(), controls_.end(),
                                   [](const VoiceControl& control) { return !control.inUse; });
    if (free == controls_.end()) {
        Log::Warning("All " + ToText(MAX_VOICES) + " audio voices are in use", "Mixer");
        return Voice();
    }
    const int index = static_cast<int>(free - controls_.begin());
    *free = VoiceControl{};
    free->inUse = true;
    free->group = group;
    const std::uint64_t sequence =
        Post({.type = MixerCommand::Type::ResetVoice, .voice = index, .group = group});
    Expect(index, sequence, VoiceState::Stopped, 0.0);
    return Voice(this, index, lifetime_.Watch());
}

// The slot is free for reuse at once, because commands keep their order and a new owner's commands
// queue behind this reset. The clip is retired under the reset's sequence number before the
// control is cleared; clearing first would drop this reference while the audio thread might still
// be reading the samples.
void Mixer::ReleaseVoice(int index) {
    const std::uint64_t sequence =
        Post({.type = MixerCommand::Type::ResetVoice, .voice = index, .group = AudioGroup::Music});
    Retire(std::move(controls_[index].clip), sequence);
    controls_[index] = VoiceControl{};
}

bool Mixer::SetFloat(std::string_view name, float value) {
    // std::clamp would let NaN through, as its comparisons are all false; infinities are simply
    // clamped to the range's ends.
    if (std::isnan(value)) {
        Log::Warning("Audio parameter " + std::string(name) + " cannot be set to NaN", "Mixer");
        return false;
    }
    if (name == VOLUME_MUSIC || name == VOLUME_SFX) {
        const bool music = name == VOLUME_MUSIC;
        float& decibels = music ? musicDb_ : effectsDb_;
        // The clamped decibels are kept for GetFloat, while the command carries the linear gain,
        // so the audio thread has no conversion to do.
        decibels = std::clamp(value, SILENCE_DB, MAX_DB);
        Post({.type = MixerCommand::Type::SetGroupVolume,
              .group = music ? AudioGroup::Music : AudioGroup::Effects,
              .value = DecibelsToGain(decibels)});
        return true;
    }
    if (name == LOWPASS_FREQUENCY) {
        lowpassHz_ = std::clamp(value, LowpassFilter::MIN_CUTOFF_HZ, LowpassFilter::NO_FILTER_HZ);
        Post({.type = MixerCommand::Type::SetLowpass, .value = lowpassHz_});
        return true;
    }
    Log::Warning("Unknown audio parameter " + std::string(name), "Mixer");
    return false;
}

bool Mixer::GetFloat(std::string_view name, float& value) const {
    if (name == VOLUME_MUSIC) {
        value = musicDb_;
    } else if (name == VOLUME_SFX) {
        value = effectsDb_;
    } else if (name == LOWPASS_FREQUENCY) {
        value = lowpassHz_;
    } else {
        // `value` is left as the caller had it.
        Log::Warning("Unknown audio parameter " + std::string(name), "Mixer");
        return false;
    }
    return true;
}

// Moves waiting commands into the ring, oldest first, then lets go of clips whose command has been
// applied. Stopping at the first newer entry relies on retired_ being in rising sequence order:
// with 7 applied, entries 5 and 7 go and 9 stays.
void Mixer::Update() {
    while (!overflow_.empty() && queue_.TryPush(overflow_.front())) {
        overflow_.pop_front();
    }
    const std::uint64_t applied = appliedSequence_.load(std::memory_order_acquire);
    while (!retired_.empty() && retired_.front().sequence <= applied) {
        retired_.pop_front();
    }
}

// Numbers the command and hands it over, returning the number so that callers can tell later
// whether it has been applied. The number is valid even while the command still waits in
// overflow_.
std::uint64_t Mixer::Post(MixerCommand command) {
    command.sequence = ++nextSequence_;
    // Behind commands still waiting for room, a command must wait too: order matters.
    if (!overflow_.empty() || !queue_.TryPush(command)) {
        overflow_.push_back(command);
        // The audio thread may have made room meanwhile, so the backlog is tried again at once.
        Update();
    }
    return command.sequence;
}

void Mixer::Retire(ClipPtr clip, std::uint64_t sequence) {
    if (clip) {
        retired_.push_back({std::move(clip), sequence});
    }
}

// Records what the voice will report until the command numbered `sequence` has been applied.
void Mixer::Expect(int index, std::uint64_t sequence, VoiceState state, double time) {
    VoiceControl& control = controls_[index];
    control.lastSequence = sequence;
    control.expectedState = state;
    control.expectedTime = time;
}

// Makes a change visible to the main thread at once: with lastSequence 12 and 11 applied, the
// published state predates the last command, so the expected one is returned; from 12 on, the
// published one is. The acquire load keeps the relaxed read below from moving ahead of it.
VoiceState Mixer::StateOf(int index) const {
    const VoiceControl& control = controls_[index];
    if (appliedSequence_.load(std::memory_order_acquire) < control.lastSequence) {
        return control.expectedState;
    }
    return published_[index].state.load(std::memory_order_relaxed);
}

double Mixer::TimeOf(int index) const {
    const VoiceControl& control = controls_[index];
    if (appliedSequence_.load(std::memory_order_acquire) < control.lastSequence) {
        return control.expectedTime;
    }
    // Without a clip there is no sample rate to divide by.
    if (!control.clip) {
        return 0.0;
    }
    const auto position = published_[index].position.load(std::memory_order_relaxed);
    // Dividing by FIXED_ONE turns the fixed-point position into frames, fraction included, and the
    // clip's own rate turns frames into seconds: frame 24000 of a 48000 Hz clip is 0.5.
    return static_cast<double>(position) / FIXED_ONE / control.clip->SampleRate();
}

}  // namespace Kel::Engine
