// Voice allocation, name look-up and the effects volume.
#include "audio/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "support/Log.h"

namespace Kel {

namespace {
// Plays named effects on a fixed set of voices and keeps track of the looping ones. The
// constructor groups the entries by name; a play by name goes through Get to one entry's clip,
// then to the first idle voice. Voices are reused, so each loop is recorded with both its voice
// and its clip, and counts as its own only while the two still match. The volume is shared by all
// banks and outlasts each of them.
constexpr std::string_view LOG_CONTEXT = "SoundBank";
}  // namespace

// Orders names by their lower-case letters, so "Click" and "CLICK" share one key. The casts are
// needed because std::tolower is undefined for negative char values.
bool SoundBank::NoCase::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

SoundBank::SoundBank(Engine::Mixer& mixer, std::vector<SoundBankEntry> sounds)
    : mixer_(mixer), sounds_(std::move(sounds)) {
    for (int i = 0; i < MAX_SOURCES; ++i) {
        sources_[i].name = "AudioSource" + ToText(i + 1);
        sources_[i].voice = mixer_.CreateVoice(Engine::AudioGroup::Effects);
    }
    for (const SoundBankEntry& entry : sounds_) {
        if (!entry.eventName.empty() && entry.clip) {
            // Entries whose names differ only in case join one list, from which Get picks.
            clips_[entry.eventName].push_back(entry);
        }
    }
    mixer_.SetFloat("VolumeSFX", EffectsLevel(volume_));
}

SoundBank::AudioSource* SoundBank::Play(std::string_view name) {
    return Play(name, Vec3{});
}

SoundBank::AudioSource* SoundBank::Play(std::string_view name, Vec3 position) {
    const SoundBankEntry* entry = Get(name);
    return entry != nullptr ? Play(entry->clip, position) : nullptr;
}

SoundBank::AudioSource* SoundBank::Play(const Engine::ClipPtr& clip, Vec3 position) {
    SoundBank* bank = Instance();
    if (bank == nullptr) {
        return nullptr;
    }
    if (!clip) {
        Log::Warning("Missing AudioClip for []", LOG_CONTEXT);
        return nullptr;
    }
    for (AudioSource& source : bank->sources_) {
        if (source.voice.isPlaying()) {
            continue;
        }
        source.voice.SetClip(clip);
        // The voice may have looped before; without this a single sound could repeat for ever.
        source.voice.SetLoop(false);
        source.position = position * 0.5f;
        source.voice.Play();
        return &source;
    }
    return nullptr;
}

// The pointer leads into the bank's own map, which is filled only in the constructor, so it holds
// for as long as the bank does.
const SoundBankEntry* SoundBank::Get(std::string_view name) {
    SoundBank* bank = Instance();
    if (bank == nullptr || name.empty()) {
        return nullptr;
    }
    const auto found = bank->clips_.find(name);
    if (found == bank->clips_.end()) {
        Log::Warning("Missing sound [" + std::string(name) + "]", LOG_CONTEXT);
        return nullptr;
    }
    const std::vector<SoundBankEntry>& entries = found->second;
    // A single entry is returned without drawing from the generator.
    if (entries.size() == 1) {
        return &entries.front();
    }
    return &entries[bank->clipRandom_.Range(0, static_cast<int>(entries.size()))];
}

float SoundBank::EffectsLevel(float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    return v == 0.0f ? SILENT_DB : 20.0f * std::log(v);
}

void SoundBank::SetVolume(float volume) {
    // Remembered for the banks of later scenes: the save applies its volume once at start-up.
    volume_ = std::isfinite(volume) ? volume : 1.0f;
    if (SoundBank* bank = Instance()) {
        bank->mixer_.SetFloat("VolumeSFX", EffectsLevel(volume_));
    }
}

// Two names are equal when neither sorts before the other, the same rule the clip map uses.
std::vector<SoundBank::Loop>::iterator SoundBank::FindLoop(std::string_view name) {
    return std::find_if(loops_.begin(), loops_.end(), [name](const Loop& loop) {
        return !NoCase{}(loop.name, name) && !NoCase{}(name, loop.name);
    });
}

void SoundBank::PlayLoop(std::string_view name) {
    SoundBank* bank = Instance();
    if (bank == nullptr || IsLoopPlaying(name)) {
        return;
    }
    // A record may be left from a loop whose voice was stopped or taken over. Removing it first
    // keeps one record per name, which FindLoop needs since it returns the first match.
    StopLoop(name);
    AudioSource* source = Play(name);
    // With an unknown name or no idle voice nothing is recorded, so the next call tries again.
    if (source != nullptr) {
        source->voice.SetLoop(true);
        // The clip is read back from the voice, as a second Get could pick another clip of that
        // name.
        bank->loops_.push_back({std::string(name), source, source->voice.clip()});
    }
}

void SoundBank::StopLoop(std::string_view name) {
    SoundBank* bank = Instance();
    if (bank == nullptr) {
        return;
    }
    const auto loop = bank->FindLoop(name);
    if (loop == bank->loops_.end()) {
        return;
    }
    // The voice may have gone on to another sound since; that one keeps playing.
    if (loop->source->voice.clip() == loop->clip) {
        loop->source->voice.Stop();
        loop->source->voice.SetLoop(false);
    }
    bank->loops_.erase(loop);
}

bool SoundBank::IsLoopPlaying(std::string_view name) {
    SoundBank* bank = Instance();
    if (bank == nullptr) {
        return false;
    }
    const auto loop = bank->FindLoop(name);
    // The record alone proves nothing: the voice must still hold the loop's clip and be playing.
    return loop != bank->loops_.end() && loop->source->voice.clip() == loop->clip &&
           loop->source->voice.isPlaying();
}

}  // namespace Kel
