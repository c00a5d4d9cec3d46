// The mixer's consumer side, run by the audio thread (or by the main thread without a device):
// applying commands, resampling and summing voices, group gains, the low-pass filter, and the
// report back. Nothing here allocates, frees or locks.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Kel::Engine {

// Both entry points drain the queue first, move the voices, and publish last, so a report reflects
// the commands it acknowledges. Mix works in blocks of at most BLOCK_FRAMES, the size of the
// buses: playing voices add into their group's bus, and the buses are scaled, summed, filtered and
// clamped. Advance shares WrapOrEnd and the fixed-point step with the rendering path, so a voice
// ends or wraps at the same position with or without sound. A Playing voice has a clip, because
// Play ignores a voice without one and SetClip stops it; the rendering code relies on that.
void Mixer::Mix(float* out, int frames) {
    ApplyCommands();
    for (int done = 0; done < frames; done += BLOCK_FRAMES) {
        MixBlock(out + static_cast<std::ptrdiff_t>(done) * OUTPUT_CHANNELS,
                 std::min(BLOCK_FRAMES, frames - done));
    }
    Publish();
}

// Adds the whole distance at once; integer steps make this equal to adding them frame by frame. A
// negative count moves nothing.
void Mixer::Advance(int frames) {
    ApplyCommands();
    const auto count = static_cast<std::uint64_t>(std::max(frames, 0));
    for (VoiceRender& voice : voices_) {
        if (voice.state == VoiceState::Playing && !WrapOrEnd(voice)) {
            voice.position += voice.step * count;
            WrapOrEnd(voice);
        }
        // Nothing is heard here, so ramps are settled at once instead of being stepped per frame.
        voice.gain.Snap();
        voice.starting = false;
    }
    for (GainRamp& gain : groupGains_) {
        gain.Snap();
    }
    Publish();
}

void Mixer::ApplyCommands() {
    MixerCommand command;
    while (queue_.TryPop(command)) {
        Apply(command);
        // Only noted here; Publish makes it visible once the voices have moved, so the main thread
        // does not see a command acknowledged beside the state from before it.
        consumedSequence_ = command.sequence;
    }
}

void Mixer::Apply(const MixerCommand& command) {
    using Type = MixerCommand::Type;
    // Group and filter commands return before the voice lookup, since they address no voice.
    switch (command.type) {
        case Type::SetGroupVolume: {
            // Only a change heard through a sounding voice needs a ramp.
            const bool sounding = std::any_of(voices_.begin(), voices_.end(), [&](auto& voice) {
                return voice.group == command.group && voice.state == VoiceState::Playing &&
                       !voice.starting;
            });
            groupGains_[static_cast<int>(command.group)].SetTarget(
                static_cast<float>(command.value), sounding ? rampFrames_ : 0);
            return;
        }
        case Type::SetLowpass:
            lowpass_.SetCutoff(static_cast<float>(command.value));
            return;
        default:
            break;
    }
    VoiceRender& voice = voices_[command.voice];
    switch (command.type) {
        case Type::ResetVoice:
            // Also clears loop, pitch, gain and step, so nothing carries over from the slot's
            // previous user.
            voice = VoiceRender{};
            voice.group = command.group;
            break;
        case Type::SetClip:
            // The last use of the old clip pointer ends here. Pitch, loop, gain and group stay,
            // but the step depends on the clip's sample rate and must be recomputed.
            voice.clip = command.clip;
            voice.state = VoiceState::Stopped;
            voice.position = 0;
            Restep(voice);
            break;
        case Type::Play:
            if (voice.clip != nullptr) {
                // A stopped voice keeps its position, so SetTime to 2 s followed by Play starts at
                // 2 s.
                if (voice.state != VoiceState::Stopped) {
                    voice.position = 0;
                }
                voice.state = VoiceState::Playing;
                voice.starting = true;
                // Ends a ramp left from earlier playback, which would otherwise bend the new
                // start.
                voice.gain.Snap();
            }
            break;
        case Type::Pause:
            if (voice.state == VoiceState::Playing) {
                voice.state = VoiceState::Paused;
            }
            break;
        case Type::UnPause:
            if (voice.state == VoiceState::Paused) {
                voice.state = VoiceState::Playing;
            }
            break;
        case Type::Stop:
            voice.state = VoiceState::Stopped;
            voice.position = 0;
            break;
        case Type::SetTime:
            if (voice.clip != nullptr) {
                // 1.5 s of a 48000 Hz clip is frame 72000, stored as 72000 * 2^32. The value must
                // not be negative, as the conversion is to unsigned; Voice::SetTime clamps it. The
                // result may equal the clip's end, which WrapOrEnd resolves on the next move.
                const double frames = command.value * voice.clip->SampleRate();
                voice.position =
                    std::min(static_cast<std::uint64_t>(frames * FIXED_ONE),
                             static_cast<std::uint64_t>(voice.clip->Frames()) << FIXED_SHIFT);
            }
            break;
        case Type::SetVolume: {
            const bool sounding = voice.state == VoiceState::Playing && !voice.starting;
            voice.gain.SetTarget(static_cast<float>(command.value), sounding ? rampFrames_ : 0);
            break;
        }
        case Type::SetPitch:
            voice.pitch = static_cast<float>(command.value);
            Restep(voice);
            break;
        case Type::SetLoop:
            voice.loop = command.value != 0.0;
            break;
        case Type::SetGroup:
            voice.group = command.group;
            break;
        case Type::SetGroupVolume:
        case Type::SetLowpass:
            break;  // handled above
    }
}

// Must run after each change of clip or pitch. A 44100 Hz clip at pitch 1 on a 48000 Hz output
// moves 0.91875 clip frames per output frame. Pitch 0 gives step 0, so the voice stays Playing in
// place.
void Mixer::Restep(VoiceRender& voice) const {
    if (voice.clip == nullptr) {
        voice.step = 0;
        return;
    }
    // Rounded up, so that a clip whose rate divides evenly ends on the frame it should and not
    // one later.
    const double step =
        static_cast<double>(voice.pitch) * voice.clip->SampleRate() / sampleRate_ * FIXED_ONE;
    // For 16000 Hz on 48000 Hz, a third of 2^32 rounds up to 1431655766, and three steps pass one
    // clip frame; rounded down they would fall one unit short.
    voice.step = static_cast<std::uint64_t>(std::ceil(step));
}

// Returns true only when the voice has just stopped. A loop keeps its overshoot: position 100.5 in
// a 100-frame clip becomes 0.5, and the modulo also covers several passes in one Advance.
bool Mixer::WrapOrEnd(VoiceRender& voice) {
    const auto end = static_cast<std::uint64_t>(voice.clip->Frames()) << FIXED_SHIFT;
    if (voice.position < end) {
        return false;
    }
    if (voice.loop) {
        voice.position %= end;
        return false;
    }
    voice.state = VoiceState::Stopped;
    voice.position = 0;
    return true;
}

void Mixer::RenderVoice(VoiceRender& voice, float* bus, int frames) {
    // Catches a position that SetTime left at the end before any sample is read there.
    if (WrapOrEnd(voice)) {
        return;
    }
    const Clip& clip = *voice.clip;
    constexpr float FRACTION_SCALE = 1.0f / 4294967296.0f;
    constexpr std::uint64_t FRACTION_MASK = 0xFFFFFFFFu;
    for (int frame = 0; frame < frames; ++frame) {
        const auto index = static_cast<std::int64_t>(voice.position >> FIXED_SHIFT);
        const float fraction = static_cast<float>(voice.position & FRACTION_MASK) * FRACTION_SCALE;
        // Position 2.25 blends three quarters of frame 2 with a quarter of frame 3. On the last
        // frame a loop blends towards frame 0, while a clip that ends repeats its last frame
        // instead of reading past it.
        const std::int64_t next = index + 1 < clip.Frames() ? index + 1 : (voice.loop ? 0 : index);
        // Written out: std::lerp's guarantees at the ends double the cost of this loop.
        const float left = clip.Left(index) + (clip.Left(next) - clip.Left(index)) * fraction;
        const float right = clip.Right(index) + (clip.Right(next) - clip.Right(index)) * fraction;
        const float gain = voice.gain.Next();
        bus[frame * OUTPUT_CHANNELS] += left * gain;
        bus[frame * OUTPUT_CHANNELS + 1] += right * gain;
        voice.position += voice.step;
        if (WrapOrEnd(voice)) {
            break;
        }
    }
    voice.starting = false;
}

void Mixer::MixBlock(float* out, int frames) {
    // Voices add to the buses, so the previous block must be cleared first.
    for (auto& bus : buses_) {
        std::fill_n(bus.begin(), frames * OUTPUT_CHANNELS, 0.0f);
    }
    for (VoiceRender& voice : voices_) {
        if (voice.state == VoiceState::Playing) {
            RenderVoice(voice, buses_[static_cast<int>(voice.group)].data(), frames);
        }
    }
    const auto& music = buses_[static_cast<int>(AudioGroup::Music)];
    const auto& effects = buses_[static_cast<int>(AudioGroup::Effects)];
    for (int frame = 0; frame < frames; ++frame) {
        // Stepped for each frame even when no voice plays, so a group ramp keeps its length in
        // time.
        const float musicGain = groupGains_[static_cast<int>(AudioGroup::Music)].Next();
        const float effectsGain = groupGains_[static_cast<int>(AudioGroup::Effects)].Next();
        const int at = frame * OUTPUT_CHANNELS;
        float left = music[at] * musicGain + effects[at] * effectsGain;
        float right = music[at + 1] * musicGain + effects[at + 1] * effectsGain;
        lowpass_.Process(left, right);
        out[at] = std::clamp(left, -1.0f, 1.0f);
        out[at + 1] = std::clamp(right, -1.0f, 1.0f);
    }
}

void Mixer::Publish() {
    for (int i = 0; i < MAX_VOICES; ++i) {
        published_[i].state.store(voices_[i].state, std::memory_order_relaxed);
        published_[i].position.store(voices_[i].position, std::memory_order_relaxed);
    }
    // Stored last with release order: a reader that acquires this number also sees voice states at
    // least as new as the commands it covers.
    appliedSequence_.store(consumedSequence_, std::memory_order_release);
}

}  // namespace Kel::Engine
