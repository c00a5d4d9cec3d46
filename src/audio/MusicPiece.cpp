// Patterns to notes, notes to samples.
#include "audio/MusicPiece.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace Kel {

namespace {
// Turns a text pattern into timed notes, and parts made of such notes into one looping clip.
// ParsePattern walks the tokens and hands each chord to ChordFrequencies, which looks its names up
// through NoteFrequency. Render takes the longest part as the length of the piece, repeats the
// shorter ones over it and mixes their notes into one shared buffer. It relies on each part's
// notes being in rising step order, as ParsePattern yields them.
constexpr int A4_MIDI = 69;
constexpr float A4_HERTZ = 440.0f;

// Takes the token apart at each "+"; one bad name fails the whole chord. "x+C4" with a hit
// frequency of 100 gives 100 and about 261.6 Hz.
std::optional<std::vector<float>> ChordFrequencies(std::string_view token, float hitFrequency) {
    std::vector<float> frequencies;
    while (!token.empty()) {
        const std::size_t plus = token.find('+');
        const std::string_view name = token.substr(0, plus);
        const auto hertz =
            name == "x" ? std::optional<float>(hitFrequency) : MusicPiece::NoteFrequency(name);
        if (!hertz) {
            return std::nullopt;
        }
        frequencies.push_back(*hertz);
        token = plus == std::string_view::npos ? std::string_view{} : token.substr(plus + 1);
    }
    return frequencies;
}
}  // namespace

int MusicPiece::Steps() const {
    int steps = 0;
    for (const Part& part : parts) {
        steps = std::max(steps, part.patternSteps);
    }
    return steps;
}

std::optional<float> MusicPiece::NoteFrequency(std::string_view name) {
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = SEMITONES[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must be left. The length is tested first, so "C#" fails without a
    // read past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return std::nullopt;
    }
    // A4 gives 12 * (4 + 1) + 9 = 69, so 440 Hz. C4 gives 60, nine semitones lower. Cb4 gives 59,
    // the same pitch as B3.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return A4_HERTZ * std::pow(2.0f, static_cast<float>(midi - A4_MIDI) / 12.0f);
}

// "C4 - . -" yields one note at step 0 with length 2, and steps = 4.
std::optional<std::vector<MusicPiece::Note>> MusicPiece::ParsePattern(std::string_view pattern,
                                                                      float hitFrequency,
                                                                      int& steps,
                                                                      std::string& problem) {
    std::vector<Note> notes;
    bool holding = false;
    steps = 0;
    std::size_t at = 0;
    while (at < pattern.size()) {
        if (pattern[at] == ' ' || pattern[at] == '|') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(pattern.find_first_of(" |", at), pattern.size());
        const std::string_view token = pattern.substr(at, end - at);
        at = end;
        if (token == "-") {
            // At the start or after a "." there is no note to lengthen: the "-" is then one more
            // silent step, and notes.back() is not touched.
            if (holding) {
                ++notes.back().length;
            }
        } else if (token == ".") {
            holding = false;
        } else if (auto frequencies = ChordFrequencies(token, hitFrequency)) {
            notes.push_back({steps, 1, std::move(*frequencies)});
            holding = true;
        } else {
            problem = "step " + std::to_string(steps + 1) + " holds \"" + std::string(token) +
                      "\", which is no note, \"x\", \"-\" or \".\"";
            return std::nullopt;
        }
        ++steps;
    }
    return notes;
}

Engine::ClipPtr MusicPiece::Render(int sampleRate) const {
    const int steps = Steps();
    const double stepFrames = StepSeconds() * sampleRate;
    std::vector<float> samples(static_cast<std::size_t>(std::llround(steps * stepFrames)));
    for (const Part& part : parts) {
        // An empty part would never advance the offset in the loop below.
        if (part.patternSteps == 0) {
            continue;
        }
        // The glide is kept as a ratio: an instrument falling from 200 to 50 Hz has 0.25, so its
        // note at 440 Hz ends at 110.
        const float glide = part.instrument.endFrequency > 0.0f
                                ? part.instrument.endFrequency / part.instrument.frequency
                                : 0.0f;
        for (int offset = 0; offset < steps; offset += part.patternSteps) {
            for (const Note& note : part.notes) {
                // The last repeat may be cut: a 12-step part in a 16-step piece repeats at offset
                // 12 and plays only its steps 0 to 3 there.
                if (offset + note.step >= steps) {
                    break;
                }
                Tone tone = part.instrument;
                tone.seconds = static_cast<float>(note.length * StepSeconds()) +
                               part.instrument.envelope.release;
                // Rounded from the absolute step, so errors do not add up. At tempo 120, 4 steps
                // per beat and 44100 Hz a step is 5512.5 frames, and step 16 still starts at
                // 88200.
                const auto start = std::llround((offset + note.step) * stepFrames);
                for (float hertz : note.frequencies) {
                    tone.frequency = hertz;
                    tone.endFrequency = hertz * glide;
                    tone.MixInto(samples, start, sampleRate, true);
                }
            }
        }
    }
    Tone::LimitPeak(samples, PEAK);
    return Engine::Synth::MakeClip(name, std::move(samples), sampleRate);
}

}  // namespace Kel
