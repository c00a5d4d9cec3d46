// The music's timed changes: the stress layer's cross-fades, fading out, the low-pass sweep.
#include "audio/MusicPlayer.h"

#include <algorithm>

#include "engine/Time.h"

namespace Kel {

namespace {
float LerpClamped(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void MusicPlayer::SetStress(int stressLevel) {
    if (MusicPlayer* player = Instance()) {
        player->ChangeStress(stressLevel);
    }
}

void MusicPlayer::ChangeStress(int stressLevel) {
    // A fade-out on its way (a scene load, a dialogue) wins over the boards' danger.
    if (disableStress_ || fadingOut_) {
        return;
    }
    // Real time: the hold does not stop while the match is paused.
    const double now = Engine::Time::Current().realtimeSinceStartup;
    if (stressLevel > 0 && previousStressLevel_ > 0) {
        stressChangeTime_ = now;
        stressChangeDuration_ = STRESS_TRANSITION_OFF_DURATION;
    }
    if (now - stressChangeTime_ <= stressChangeDuration_ || stressLevel == previousStressLevel_) {
        return;
    }
    previousStressLevel_ = stressLevel;
    stressChangeTime_ = now;
    if (stressLevel <= 0) {
        stressChangeDuration_ = STRESS_TRANSITION_OFF_DURATION;
        StartFade(&secondarySource_, &mainSource_, STRESS_CROSSFADE_DURATION);
    } else {
        stressChangeDuration_ = STRESS_TRANSITION_ON_DURATION;
        StartFade(&mainSource_, &secondarySource_, STRESS_CROSSFADE_DURATION);
    }
}

void MusicPlayer::StartFade(Engine::Voice* source, Engine::Voice* dest, float duration) {
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeRoutine(source, dest, duration));
    fadingOut_ = dest == nullptr && fade_.IsRunning();
}

Engine::Routine MusicPlayer::FadeRoutine(Engine::Voice* source, Engine::Voice* dest,
                                         float duration) {
    const float initial = source != nullptr ? source->volume() : 1.0f;
    // Fading out silences the stress layer too, in proportion, whichever of the two is loud.
    const float secondaryInitial = secondarySource_.volume();
    double t = 0.0;
    while (true) {
        co_await Engine::EndOfFrame();
        t += Engine::Time::Current().deltaTime;
        const float progress = duration > 0.0f ? static_cast<float>(t / duration) : 1.0f;
        if (source != nullptr) {
            source->SetVolume(LerpClamped(initial, 0.0f, progress));
        }
        if (dest != nullptr) {
            dest->SetVolume(LerpClamped(0.0f, 1.0f, progress));
        } else {
            secondarySource_.SetVolume(LerpClamped(secondaryInitial, 0.0f, progress));
        }
        if (progress >= 1.0f) {
            break;
        }
    }
    if (dest == nullptr) {
        fadingOut_ = false;
        StopCurrent();
    }
}

void MusicPlayer::SetLowpassFilter(bool enable) {
    if (MusicPlayer* player = Instance()) {
        player->SweepLowpass(enable);
    }
}

void MusicPlayer::SweepLowpass(bool enable) {
    // Already there or on the way: a sweep from the far end would make the sound jump.
    if (enable == lowpassOn_) {
        return;
    }
    lowpassOn_ = enable;
    StopRoutine(sweep_);
    sweep_ = enable ? StartRoutine(LowpassRoutine(LOWPASS_OPEN_HZ, LOWPASS_CLOSED_HZ))
                    : StartRoutine(LowpassRoutine(LOWPASS_CLOSED_HZ, LOWPASS_OPEN_HZ));
}

Engine::Routine MusicPlayer::LowpassRoutine(float from, float to) {
    mixer_.SetFloat("LowpassFrequency", from);
    double t = 0.0;
    while (t < LOWPASS_SWEEP_DURATION) {
        co_await Engine::EndOfFrame();
        t += Engine::Time::Current().deltaTime;
        mixer_.SetFloat(
            "LowpassFrequency",
            t >= LOWPASS_SWEEP_DURATION
                ? to
                : LerpClamped(from, to, static_cast<float>(t / LOWPASS_SWEEP_DURATION)));
    }
}

}  // namespace Kel
