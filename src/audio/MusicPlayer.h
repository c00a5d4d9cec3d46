// The game's music: one track at a time on a main voice, with the stress track playing in step on
// a second voice and cross-fading in while a board is in danger; fades, the pause, and the
// low-pass sweep of the speed-up. One instance lives for the whole program (a second one destroys
// itself); static calls do nothing while there is none. The mixer must outlive the player.
#pragma once

#include "audio/MusicTracks.h"
#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"
#include "engine/audio/Mixer.h"
#include "orchestration/GameMode.h"
#include "orchestration/MatchLevel.h"

namespace Kel {

class MusicPlayer : public Engine::Behaviour, public Engine::StaticInstance<MusicPlayer, true> {
public:
    static constexpr float STRESS_TRANSITION_ON_DURATION = 2.0f;
    static constexpr float STRESS_TRANSITION_OFF_DURATION = 4.0f;
    static constexpr float STRESS_CROSSFADE_DURATION = 1.0f;
    static constexpr float LOWPASS_OPEN_HZ = 22000.0f;
    static constexpr float LOWPASS_CLOSED_HZ = 800.0f;
    static constexpr float LOWPASS_SWEEP_DURATION = 0.3f;
    static constexpr float SILENT_DB = -80.0f;
    // Music sits a little under the effects at the same volume setting.
    static constexpr float MUSIC_HEADROOM_DB = -3.0f;

    using LevelType = MatchLevel::Type;

    MusicPlayer(Engine::Mixer& mixer, MusicTracks tracks);

    static void PlayMenu();
    // The match's track by mode and level type; called when the first board starts.
    static void PlayGame(GameMode mode, LevelType level);
    static void Stop();
    // Fades the music out over `duration` seconds, then stops it.
    static void StopWithFade(float duration);
    static void Pause();
    static void Resume();
    // Music volume in [0, 1], to the mixer's "VolumeMusic".
    static void SetVolume(float volume);
    // The highest danger among the boards; 0 or less is calm.
    static void SetStress(int stressLevel);
    static void SetLowpassFilter(bool enable);

    // The decibels of a music volume.
    static float MusicLevel(float volume);
    // The user's music volume (UserSettings): a track starts at it and a stop restores it.
    static float SavedVolume();

    const Engine::Voice& MainSource() const { return mainSource_; }
    const Engine::Voice& SecondarySource() const { return secondarySource_; }
    const Engine::ClipPtr& CurrentMusic() const { return currentMusic_; }
    const MusicTracks& Tracks() const { return tracks_; }

protected:
    void Start() override;

private:
    void Play(const Engine::ClipPtr& clip, bool allowStress);
    void StopCurrent();
    void ChangeStress(int stressLevel);
    void StartFade(Engine::Voice* source, Engine::Voice* dest, float duration);
    void SweepLowpass(bool enable);
    Engine::Routine FadeRoutine(Engine::Voice* source, Engine::Voice* dest, float duration);
    Engine::Routine LowpassRoutine(float from, float to);

    Engine::Mixer& mixer_;
    MusicTracks tracks_;
    Engine::Voice mainSource_;
    Engine::Voice secondarySource_;
    Engine::ClipPtr currentMusic_;
    Engine::ClipPtr previousMusic_;
    double previousMusicTime_ = 0.0;

    double stressChangeTime_ = 0.0;
    float stressChangeDuration_ = 0.0f;
    int previousStressLevel_ = 0;
    bool disableStress_ = true;
    // The player lives as long as the program, so these carry from one match to the next.
    GameMode previousMode_ = GameMode::Campaign;
    LevelType previousLevelType_ = LevelType::Objective;

    Engine::RoutineHandle fade_;
    bool fadingOut_ = false;
    Engine::RoutineHandle sweep_;
    bool lowpassOn_ = false;
};

}  // namespace Kel
