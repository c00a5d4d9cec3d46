// Forwarding the boards' sound requests.
#include "audio/SoundBankMatchAudio.h"

#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"

namespace Kel {

// Passes the boards' sound requests to the static SoundBank calls and keeps no state; the voice
// that Play returns is dropped here.
void SoundBankMatchAudio::PlaySound(std::string_view name) {
    SoundBank::Play(name);
}

void SoundBankMatchAudio::PlayLoop(std::string_view name) {
    SoundBank::PlayLoop(name);
}

void SoundBankMatchAudio::StopLoop(std::string_view name) {
    SoundBank::StopLoop(name);
}

bool SoundBankMatchAudio::IsLoopPlaying(std::string_view name) const {
    return SoundBank::IsLoopPlaying(name);
}

// The one request that goes to the music player, since the filter acts on the music.
void SoundBankMatchAudio::SetMusicLowpass(bool on) {
    MusicPlayer::SetLowpassFilter(on);
}

}  // namespace Kel
