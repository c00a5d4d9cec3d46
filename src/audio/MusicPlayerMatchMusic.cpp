// Forwarding the match controller's music requests.
#include "audio/MusicPlayerMatchMusic.h"

#include "audio/MusicPlayer.h"

namespace Kel {

// Passes the match's music requests to the static MusicPlayer calls and holds no state of its own;
// only PlayGame converts its argument.
void MusicPlayerMatchMusic::Stop() {
    MusicPlayer::Stop();
}

void MusicPlayerMatchMusic::PlayGame(GameMode mode, int levelType) {
    using Type = MatchLevel::Type;
    // The range is tested before the cast; a type numbered beyond Survival would play as Objective
    // until this bound moves.
    const bool known = levelType >= static_cast<int>(Type::Objective) &&
                       levelType <= static_cast<int>(Type::Survival);
    MusicPlayer::PlayGame(mode, known ? static_cast<Type>(levelType) : Type::Objective);
}

void MusicPlayerMatchMusic::Pause() {
    MusicPlayer::Pause();
}

void MusicPlayerMatchMusic::SetStress(int level) {
    MusicPlayer::SetStress(level);
}

float MusicPlayerMatchMusic::MusicVolume() const {
    return MusicPlayer::SavedVolume();
}

void MusicPlayerMatchMusic::SetVolume(float volume) {
    MusicPlayer::SetVolume(volume);
}

}  // namespace Kel
