// Reading and rendering the sound effect descriptions.
#include "audio/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioJson.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {
constexpr std::string_view LOG_CONTEXT = "SoundEffects";

using Json = AudioJson::Json;

// Twelve semitones double the pitch, so 440 Hz moved by 12 gives 880. Zero stays zero, which
// matters for an end frequency of 0, as that holds the start pitch.
float Transposed(float hertz, float semitones) {
    return hertz * std::pow(2.0f, semitones / 12.0f);
}

// Throws at the first bad layer or note, so the caller drops the whole sound and not just part of
// it.
std::vector<SoundEffects::Layer> ReadLayers(const Json& entry) {
    const auto layers = entry.find("layers");
    if (layers == entry.end() || !layers->is_array() || layers->empty()) {
        throw AudioJson::Error{"\"layers\" must be a non-empty list"};
    }
    std::vector<SoundEffects::Layer> read;
    for (const Json& item : *layers) {
        if (!item.is_object()) {
            throw AudioJson::Error{"every layer must be an object"};
        }
        SoundEffects::Layer layer;
        layer.tone = AudioJson::ReadTone(item, Tone{});
        layer.start = AudioJson::Number(item, "start", 0.0f, AudioJson::MAX_SECONDS, 0.0f);
        layer.noteStep = AudioJson::Number(item, "noteStep", 0.0f, AudioJson::MAX_SECONDS, 0.0f);
        if (const auto notes = item.find("notes"); notes != item.end()) {
            if (!notes->is_array()) {
                throw AudioJson::Error{"\"notes\" must be a list of semitones"};
            }
            for (const Json& note : *notes) {
                if (!note.is_number() || std::abs(note.get<double>()) > 48.0) {
                    throw AudioJson::Error{"every note must be a number of semitones in [-48, 48]"};
                }
                layer.notes.push_back(note.get<float>());
            }
        }
        read.push_back(std::move(layer));
    }
    return read;
}

// Takes `count` clips of these layers out of what the file's sounds may last in all.
void Spend(const std::vector<SoundEffects::Layer>& layers, int count, double& secondsLeft) {
    // Both limits are tested before anything is subtracted, so a rejected sound leaves the
    // allowance as it was for the next ones.
    const double seconds = SoundEffects::Seconds(layers);
    if (seconds > SoundEffects::MAX_SOUND_SECONDS) {
        throw AudioJson::Error{"lasts " + ToText(seconds) + " s, more than " +
                               ToText(SoundEffects::MAX_SOUND_SECONDS)};
    }
    // Transposing leaves a clip's length alone, so ten clips of 0.5 s take 5 s in all.
    if (seconds * count > secondsLeft) {
        throw AudioJson::Error{"the sounds together would last more than " +
                               ToText(SoundEffects::MAX_TOTAL_SECONDS) + " s"};
    }
    secondsLeft -= seconds * count;
}

// Adds the entry's clips (one, or one per number) to `entries`.
void ReadEntry(const Json& entry, int sampleRate, std::vector<SoundBankEntry>& entries,
               double& secondsLeft) {
    if (!entry.is_object()) {
        throw AudioJson::Error{"a sound must be an object"};
    }
    const std::string name = AudioJson::Text(entry, "name");
    const std::vector<SoundEffects::Layer> layers = ReadLayers(entry);
    if (!entry.contains("numbers")) {
        // Spending comes before rendering, so an overlong sound is refused before its samples are
        // allocated.
        Spend(layers, 1, secondsLeft);
        entries.push_back({name, SoundEffects::Render(layers, 0.0f, sampleRate, name)});
        return;
    }
    const Json& numbers = entry["numbers"];
    // The order counts: the list and its size are checked before indexing, and the integer types
    // before the values are read.
    if (!numbers.is_array() || numbers.size() != 2 || !numbers[0].is_number_integer() ||
        !numbers[1].is_number_integer() || numbers[0].get<int>() < 0 ||
        numbers[1].get<int>() < numbers[0].get<int>() ||
        numbers[1].get<int>() > SoundEffects::MAX_NUMBER) {
        throw AudioJson::Error{"\"numbers\" must be [first, last] with 0 <= first <= last <= " +
                               ToText(SoundEffects::MAX_NUMBER)};
    }
    const float step = AudioJson::Number(entry, "semitonesPerNumber", -12.0f, 12.0f, 0.0f);
    const int first = numbers[0].get<int>();
    Spend(layers, numbers[1].get<int>() - first + 1, secondsLeft);
    // The first number keeps the written pitch. With [1, 10] and a step of 2, "combo4" is raised
    // by 2 * (4 - 1) = 6 semitones.
    for (int n = first; n <= numbers[1].get<int>(); ++n) {
        const std::string numbered = name + ToText(n);
        entries.push_back(
            {numbered, SoundEffects::Render(layers, step * static_cast<float>(n - first),
                                            sampleRate, numbered)});
    }
}
}  // namespace

std::vector<SoundBankEntry> SoundEffects::Load(const std::filesystem::path& path, int sampleRate) {
    const auto text = AudioJson::ReadText(path);
    return text ? Parse(*text, path.string(), sampleRate) : std::vector<SoundBankEntry>{};
}

std::vector<SoundBankEntry> SoundEffects::Parse(std::string_view text, std::string_view source,
                                                int sampleRate) {
    std::vector<SoundBankEntry> entries;
    const auto json = AudioJson::Parse(text, source);
    if (!json) {
        return entries;
    }
    const auto sounds = json->find("sounds");
    if (sounds == json->end() || !sounds->is_array()) {
        Log::Warning("AUDIO - " + std::string(source) + " has no \"sounds\" list", LOG_CONTEXT);
        return entries;
    }
    // Shared by the sounds of this call in file order, so a sound late in the list is refused once
    // earlier ones have used too much.
    double secondsLeft = MAX_TOTAL_SECONDS;
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        // Caught inside the loop so that one bad sound costs only itself. The index in the warning
        // counts from 0.
        try {
            AudioJson::Checked([&] { ReadEntry((*sounds)[i], sampleRate, entries, secondsLeft); });
        } catch (const AudioJson::Error& error) {
            Log::Warning("AUDIO - " + std::string(source) + ", sound " + ToText(i) + ": " +
                             error.message + "; the sound is skipped",
                         LOG_CONTEXT);
        }
    }
    return entries;
}

// Layers overlap, so the result is the latest end among them, not their sum. A layer starting at
// 0.1 s with three notes 0.05 s apart and a 0.2 s tone ends at 0.1 + 2 * 0.05 + 0.2 = 0.4 s.
double SoundEffects::Seconds(const std::vector<Layer>& layers) {
    double seconds = 0.0;
    for (const Layer& layer : layers) {
        // An empty note list still plays the tone once. Without the minimum of 1, count - 1 would
        // wrap round to a huge unsigned value.
        const std::size_t count = std::max<std::size_t>(1, layer.notes.size());
        seconds = std::max(seconds, static_cast<double>(layer.start) +
                                        layer.noteStep * static_cast<double>(count - 1) +
                                        layer.tone.seconds);
    }
    return seconds;
}

Engine::ClipPtr SoundEffects::Render(const std::vector<Layer>& layers, float semitones,
                                     int sampleRate, std::string name) {
    // Starts as silence for the notes to be added into, rounded up to hold a last partial frame.
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(Seconds(layers) * sampleRate)));
    for (const Layer& layer : layers) {
        const std::vector<float> notes =
            layer.notes.empty() ? std::vector<float>{0.0f} : layer.notes;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            // A fresh copy for each note, so offsets count from the layer's pitch and do not pile
            // up.
            Tone tone = layer.tone;
            tone.frequency = Transposed(tone.frequency, semitones + notes[k]);
            tone.endFrequency = Transposed(tone.endFrequency, semitones + notes[k]);
            const double start = layer.start + layer.noteStep * static_cast<double>(k);
            // Start and length are rounded separately, so a tone may overrun by a frame: starting
            // at 10.5 frames and lasting 10.5, it fills frames 11 to 21 of a buffer that ends at
            // 20. Without wrapping, that last sample is dropped.
            tone.MixInto(samples, std::llround(start * sampleRate), sampleRate, false);
        }
    }
    // Applied to the finished mix, so the layers keep their balance: a loudest sample of 1.8
    // halves everything, while a quieter mix stays as it is.
    Tone::LimitPeak(samples, PEAK);
    return Engine::Synth::MakeClip(std::move(name), std::move(samples), sampleRate);
}

}  // namespace Kel
