// A looping piece of music as a description: instruments (tones) playing note patterns on a grid
// of steps. The pattern text is one token per step: a note ("C4", "F#3", "Bb2"), a chord of notes
// joined by "+" ("C3+E3+G3"), "x" for the instrument's own pitch (drums), "-" to hold the note
// before, "." for silence. Parts shorter than the piece repeat to fill it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/Tone.h"
#include "engine/audio/Clip.h"

namespace Kel {

struct MusicPiece {
    struct Note {
        int step = 0;
        int length = 1;
        std::vector<float> frequencies;
    };
    struct Part {
        // Its frequency is the pitch of "x"; its glide (endFrequency) applies to every note in
        // proportion.
        Tone instrument;
        int patternSteps = 0;
        std::vector<Note> notes;
    };

    // The loudest sample the rendered piece may reach.
    static constexpr float PEAK = 0.8f;

    std::string name;
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    std::vector<Part> parts;

    double StepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    // The longest part.
    int Steps() const;

    // The notes of a pattern for an instrument whose own pitch is `hitFrequency`, or nothing with
    // `problem` set.
    static std::optional<std::vector<Note>> ParsePattern(std::string_view pattern,
                                                         float hitFrequency, int& steps,
                                                         std::string& problem);
    // Hertz of a note name such as "A4" (440) or "C#3"; nothing when it is not one.
    static std::optional<float> NoteFrequency(std::string_view name);

    // The whole piece as one mono clip whose end joins its start seamlessly; null when it holds
    // no steps.
    Engine::ClipPtr Render(int sampleRate) const;
};

}  // namespace Kel
