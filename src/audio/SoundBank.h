// The scene's sound effects: named clips played through a fixed pool of voices on the mixer's
// effects group. Reached through static calls that do nothing while no bank exists; the mixer must
// outlive the bank.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundBankEntry.h"
#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"
#include "engine/audio/Mixer.h"
#include "support/Math.h"
#include "support/Random.h"

namespace Kel {

class SoundBank : public Engine::Behaviour, public Engine::StaticInstance<SoundBank> {
public:
    static constexpr int MAX_SOURCES = 15;
    static constexpr float SILENT_DB = -80.0f;

    // One voice of the pool, named "AudioSource1" to "AudioSource15".
    struct AudioSource {
        std::string name;
        Engine::Voice voice;
        // Where the sound was placed (the mixer does not pan, so it only records it).
        Vec3 position;
    };

    // Creates the voices, none playing, and the name dictionary from `sounds` (entries without a
    // name or a clip are left out). Applies the effects volume last set through SetVolume.
    SoundBank(Engine::Mixer& mixer, std::vector<SoundBankEntry> sounds);

    // Plays the named sound: the voice used, or null (a missing name logs a warning; with every
    // voice busy the sound is dropped silently).
    static AudioSource* Play(std::string_view name);
    static AudioSource* Play(std::string_view name, Vec3 position);
    static AudioSource* Play(const Engine::ClipPtr& clip, Vec3 position);
    // One entry of that name (any case), picked at random among several with the bank's own
    // generator, so the clips a name has never change what the match draws; null when none.
    static const SoundBankEntry* Get(std::string_view name);
    // Effects volume in [0, 1], to the mixer's "VolumeSFX".
    static void SetVolume(float volume);
    // The decibels of an effects volume.
    static float EffectsLevel(float volume);

    // A looping sound (the speed-up's): started unless it is playing, stopped by name.
    static void PlayLoop(std::string_view name);
    static void StopLoop(std::string_view name);
    static bool IsLoopPlaying(std::string_view name);

    const std::array<AudioSource, MAX_SOURCES>& Sources() const { return sources_; }

private:
    struct Loop {
        std::string name;
        AudioSource* source;
        Engine::ClipPtr clip;
    };
    // Names compare without regard to case.
    struct NoCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::vector<Loop>::iterator FindLoop(std::string_view name);

    inline static float volume_ = 1.0f;

    Engine::Mixer& mixer_;
    std::vector<SoundBankEntry> sounds_;
    std::map<std::string, std::vector<SoundBankEntry>, NoCase> clips_;
    std::array<AudioSource, MAX_SOURCES> sources_;
    std::vector<Loop> loops_;
    // The clip choice: never the match's generators, which a sound must not move on.
    Random clipRandom_;
};

}  // namespace Kel
