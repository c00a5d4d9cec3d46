// Voice handles: each call updates the main thread's record of the voice and posts the matching
// command, and predicts the play state the command will lead to.
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/Mixer.h"

namespace Kel::Engine {

// A handle is a mixer pointer plus an index into the mixer's voice records, and it can be moved
// but not copied, so one handle owns a voice. Calls go through Owner first and do nothing, or
// answer a default, when it returns null. Calls that change the play state or position read what
// they need, post the command, then pass its sequence number to Expect, so queries agree with the
// change before the consumer applies it. Volume, pitch, loop and group need no prediction: their
// getters read the main thread's record.
Voice::Voice(Mixer* mixer, int index, LifetimeWatch watch)
    : mixer_(mixer), index_(index), watch_(std::move(watch)) {}

// The source ends up like a default handle, so its destructor gives nothing back.
Voice::Voice(Voice&& other) noexcept
    : mixer_(std::exchange(other.mixer_, nullptr)),
      index_(std::exchange(other.index_, -1)),
      watch_(std::move(other.watch_)) {}

Voice& Voice::operator=(Voice&& other) noexcept {
    if (this != &other) {
        // The voice held so far goes back to the mixer before its index is overwritten; the
        // self-check keeps an assignment to itself from giving up its own voice.
        Release();
        mixer_ = std::exchange(other.mixer_, nullptr);
        index_ = std::exchange(other.index_, -1);
        watch_ = std::move(other.watch_);
    }
    return *this;
}

Voice::~Voice() {
    Release();
}

void Voice::Release() {
    if (Mixer* mixer = Owner()) {
        mixer->ReleaseVoice(index_);
    }
    // Cleared so that a second Release finds no owner.
    mixer_ = nullptr;
    index_ = -1;
}

// The watch is asked before the pointer is handed out, because mixer_ keeps its old value after
// the mixer is destroyed.
Mixer* Voice::Owner() const {
    return mixer_ != nullptr && !watch_.Expired() ? mixer_ : nullptr;
}

bool Voice::IsValid() const {
    return Owner() != nullptr;
}

void Voice::SetClip(ClipPtr clip) {
    Mixer* mixer = Owner();
    if (mixer == nullptr) {
        return;
    }
    auto& control = mixer->controls_[index_];
    // The consumer may still be reading the previous clip, so it is held here and then retired
    // under this command's sequence number. Letting it go at once could leave the consumer with a
    // dangling pointer.
    ClipPtr previous = std::exchange(control.clip, std::move(clip));
    const std::uint64_t sequence = mixer->Post(
        {.type = MixerCommand::Type::SetClip, .voice = index_, .clip = control.clip.get()});
    mixer->Retire(std::move(previous), sequence);
    mixer->Expect(index_, sequence, VoiceState::Stopped, 0.0);
}

const ClipPtr& Voice::clip() const {
    // Gives the returned reference something to refer to when there is no owner.
    static const ClipPtr none;
    const Mixer* mixer = Owner();
    return mixer == nullptr ? none : mixer->controls_[index_].clip;
}

void Voice::Play() {
    Mixer* mixer = Owner();
    if (mixer == nullptr || !mixer->controls_[index_].clip) {
        return;
    }
    // State and time are read before posting and follow the same rule as Mixer::Apply: a stopped
    // voice starts where it stands, any other restarts at 0.
    const bool stopped = mixer->StateOf(index_) == VoiceState::Stopped;
    const double start = stopped ? mixer->TimeOf(index_) : 0.0;
    const std::uint64_t sequence = mixer->Post({.type = MixerCommand::Type::Play, .voice = index_});
    mixer->Expect(index_, sequence, VoiceState::Playing, start);
}

void Voice::Pause() {
    Mixer* mixer = Owner();
    if (mixer == nullptr || mixer->StateOf(index_) != VoiceState::Playing) {
        return;  // only this thread starts voices, so one not playing here is not playing there
    }
    // The latest known time. The consumer may play on a little before it applies the pause; its
    // own report then takes over.
    const double time = mixer->TimeOf(index_);
    const std::uint64_t sequence =
        mixer->Post({.type = MixerCommand::Type::Pause, .voice = index_});
    mixer->Expect(index_, sequence, VoiceState::Paused, time);
}

void Voice::UnPause() {
    Mixer* mixer = Owner();
    // A stopped voice is not started by this; only Play does that.
    if (mixer == nullptr || mixer->StateOf(index_) != VoiceState::Paused) {
        return;
    }
    const double time = mixer->TimeOf(index_);
    const std::uint64_t sequence =
        mixer->Post({.type = MixerCommand::Type::UnPause, .voice = index_});
    mixer->Expect(index_, sequence, VoiceState::Playing, time);
}

void Voice::Stop() {
    Mixer* mixer = Owner();
    if (mixer == nullptr) {
        return;
    }
    // Posted even when the voice is already stopped, because it also rewinds a position set by
    // SetTime.
    const std::uint64_t sequence = mixer->Post({.type = MixerCommand::Type::Stop, .voice = index_});
    mixer->Expect(index_, sequence, VoiceState::Stopped, 0.0);
}

bool Voice::isPlaying() const {
    const Mixer* mixer = Owner();
    return mixer != nullptr && mixer->StateOf(index_) == VoiceState::Playing;
}

void Voice::SetTime(double seconds) {
    Mixer* mixer = Owner();
    if (mixer == nullptr || !mixer->controls_[index_].clip || std::isnan(seconds)) {
        return;
    }
    // NaN is rejected above because a clamp would let it through to an integer conversion in
    // Mixer::Apply. Asking for 5 s of a 3 s clip gives 3 s, where a playing voice ends at once or,
    // when looping, wraps to 0.
    const double time = std::clamp(seconds, 0.0, mixer->controls_[index_].clip->Length());
    const VoiceState state = mixer->StateOf(index_);
    const std::uint64_t sequence =
        mixer->Post({.type = MixerCommand::Type::SetTime, .voice = index_, .value = time});
    mixer->Expect(index_, sequence, state, time);
}

double Voice::time() const {
    const Mixer* mixer = Owner();
    return mixer == nullptr ? 0.0 : mixer->TimeOf(index_);
}

void Voice::SetVolume(float volume) {
    Mixer* mixer = Owner();
    if (mixer == nullptr || std::isnan(volume)) {
        return;
    }
    mixer->controls_[index_].volume = std::clamp(volume, 0.0f, 1.0f);
    mixer->Post({.type = MixerCommand::Type::SetVolume,
                 .voice = index_,
                 .value = mixer->controls_[index_].volume});
}

float Voice::volume() const {
    const Mixer* mixer = Owner();
    return mixer == nullptr ? 0.0f : mixer->controls_[index_].volume;
}

void Voice::SetPitch(float pitch) {
    Mixer* mixer = Owner();
    if (mixer == nullptr || std::isnan(pitch)) {
        return;
    }
    // The lower bound matters to the consumer, whose step is unsigned and cannot run backwards.
    mixer->controls_[index_].pitch = std::clamp(pitch, 0.0f, Mixer::MAX_PITCH);
    mixer->Post({.type = MixerCommand::Type::SetPitch,
                 .voice = index_,
                 .value = mixer->controls_[index_].pitch});
}

float Voice::pitch() const {
    const Mixer* mixer = Owner();
    return mixer == nullptr ? 1.0f : mixer->controls_[index_].pitch;
}

void Voice::SetLoop(bool loop) {
    Mixer* mixer = Owner();
    if (mixer == nullptr) {
        return;
    }
    mixer->controls_[index_].loop = loop;
    mixer->Post({.type = MixerCommand::Type::SetLoop, .voice = index_, .value = loop ? 1.0 : 0.0});
}

bool Voice::loop() const {
    const Mixer* mixer = Owner();
    return mixer != nullptr && mixer->controls_[index_].loop;
}

// The consumer switches buses when it applies this, without a ramp between the two group gains.
void Voice::SetGroup(AudioGroup group) {
    Mixer* mixer = Owner();
    if (mixer == nullptr) {
        return;
    }
    mixer->controls_[index_].group = group;
    mixer->Post({.type = MixerCommand::Type::SetGroup, .voice = index_, .group = group});
}

AudioGroup Voice::group() const {
    const Mixer* mixer = Owner();
    return mixer == nullptr ? AudioGroup::Music : mixer->controls_[index_].group;
}

}  // namespace Kel::Engine
