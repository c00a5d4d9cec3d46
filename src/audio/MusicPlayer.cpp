// Choosing, starting and stopping tracks; volumes and the pause.
#include "audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "players/UserSettings.h"

namespace Kel {

// Picks a clip for the menu or the match and runs it on the main voice, with the stress layer
// silent beside it where the track allows one. The static calls go through Instance() to Play,
// which first calls StopCurrent; that keeps the outgoing clip and its position, so the same clip
// can go on from there. The fade and low-pass routines work on the same voices and flags, so Play
// ends a running fade before it sets the voices up.
MusicPlayer::MusicPlayer(Engine::Mixer& mixer, MusicTracks tracks)
    : mixer_(mixer), tracks_(std::move(tracks)) {
    // A second player goes away at its start; it must not take voices from the first.
    if (IsInstance()) {
        mainSource_ = mixer_.CreateVoice(Engine::AudioGroup::Music);
        secondarySource_ = mixer_.CreateVoice(Engine::AudioGroup::Music);
    }
}

void MusicPlayer::Start() {
    if (!IsInstance()) {
        Engine::App::Destroy(*this);
    }
}

void MusicPlayer::PlayMenu() {
    if (MusicPlayer* player = Instance()) {
        player->Play(player->tracks_.menuMusic, false);
    }
}

// A campaign or custom level of the same mode and type as the last one keeps the remembered
// position; a change of either, a versus level or another mode clears it.
void MusicPlayer::PlayGame(GameMode mode, LevelType level) {
    MusicPlayer* player = Instance();
    if (player == nullptr) {
        return;
    }
    const MusicTracks& tracks = player->tracks_;
    bool restart = true;
    Engine::ClipPtr track = tracks.gameMusic;
    switch (mode) {
        case GameMode::RandomChallenge:
        case GameMode::Tutorial:
            track = tracks.puzzleMusic;
            break;
        case GameMode::CustomLevels:
        case GameMode::Campaign:
            restart = mode != player->previousMode_ || level != player->previousLevelType_;
            if (level == LevelType::Challenge || level == LevelType::Puzzle) {
                track = tracks.puzzleMusic;
            } else if (level == LevelType::Versus) {
                track = tracks.gameStressMusic;
                restart = true;
            }
            break;
        default:
            break;
    }
    if (restart) {
        player->previousMusicTime_ = 0.0;
    }
    player->previousMode_ = mode;
    player->previousLevelType_ = level;
    // Only the game track gets the stress layer. A versus level already plays the stress track as
    // its main one.
    player->Play(track, track == tracks.gameMusic);
}

void MusicPlayer::Stop() {
    if (MusicPlayer* player = Instance()) {
        player->StopCurrent();
    }
}

void MusicPlayer::StopWithFade(float duration) {
    if (MusicPlayer* player = Instance()) {
        // With no destination voice the fade counts as a fade-out: stress reports are ignored
        // meanwhile, and the routine ends by calling StopCurrent.
        player->StartFade(&player->mainSource_, nullptr, duration);
    }
}

void MusicPlayer::Pause() {
    MusicPlayer* player = Instance();
    if (player != nullptr && player->currentMusic_) {
        // Both voices pause and resume together, or the stress layer would fall out of step with
        // the main track.
        player->mainSource_.Pause();
        player->secondarySource_.Pause();
    }
}

void MusicPlayer::Resume() {
    MusicPlayer* player = Instance();
    if (player != nullptr && player->currentMusic_) {
        player->mainSource_.UnPause();
        player->secondarySource_.UnPause();
    }
}

float MusicPlayer::MusicLevel(float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    return v == 0.0f ? SILENT_DB : 20.0f * std::log(v) + MUSIC_HEADROOM_DB;
}

void MusicPlayer::SetVolume(float volume) {
    if (MusicPlayer* player = Instance()) {
        // NaN and infinity become full volume here, because the clamp in MusicLevel does not
        // remove NaN.
        player->mixer_.SetFloat("VolumeMusic", MusicLevel(std::isfinite(volume) ? volume : 1.0f));
    }
}

float MusicPlayer::SavedVolume() {
    const float volume = UserSettings::Current().MusicVolume();
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

// The clip must not be a reference to currentMusic_, which StopCurrent clears before the clip is
// used.
void MusicPlayer::Play(const Engine::ClipPtr& clip, bool allowStress) {
    StopCurrent();
    StopRoutine(fade_);
    // A fade stopped halfway never reaches its own reset of this flag, and ChangeStress would go
    // on ignoring the boards.
    fadingOut_ = false;
    // Replaces a sweep closing the filter; lets one opening it run to its end.
    SetLowpassFilter(false);
    if (!clip) {
        return;
    }
    mainSource_.SetClip(clip);
    mainSource_.SetLoop(true);
    // A campaign level replayed in the same world resumes the music where it stopped.
    if (clip == previousMusic_) {
        mainSource_.SetTime(previousMusicTime_);
    }
    // The position serves one start only; the next StopCurrent records a new one.
    previousMusicTime_ = 0.0;
    mainSource_.SetVolume(SavedVolume());
    mainSource_.Play();
    currentMusic_ = clip;
    // A new track starts calm, so the first danger report switches its layer on.
    previousStressLevel_ = 0;
    disableStress_ = !allowStress;
    // StopCurrent leaves the clip on this voice, so a track without the layer has to clear it
    // here.
    secondarySource_.SetClip(allowStress ? tracks_.gameStressMusic : nullptr);
    if (allowStress) {
        secondarySource_.SetLoop(true);
        secondarySource_.SetVolume(0.0f);
        // The main voice may have resumed midway: if it stands at 12.5 seconds, the layer starts
        // there too, ready to be faded in.
        secondarySource_.SetTime(mainSource_.time());
        secondarySource_.Play();
    }
}

// Can be called again with nothing playing: volume, filter and pitch are reset, while the
// remembered clip and position stay as they were.
void MusicPlayer::StopCurrent() {
    SetVolume(SavedVolume());
    SetLowpassFilter(false);
    mainSource_.SetPitch(1.0f);
    if (currentMusic_) {
        previousMusic_ = currentMusic_;
        // Read before the voice is stopped and loses its clip.
        previousMusicTime_ = mainSource_.time();
        mainSource_.Stop();
        mainSource_.SetClip(nullptr);
        currentMusic_ = nullptr;
    }
    if (secondarySource_.clip()) {
        secondarySource_.Stop();
    }
}

}  // namespace Kel
