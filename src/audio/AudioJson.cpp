// Checked reads of the audio description files.
#include "audio/AudioJson.h"

#include <cmath>

#include "engine/JsonText.h"
#include "support/Log.h"

namespace Kel {

namespace {
// Takes audio descriptions from file to checked values in two stages that fail in different ways.
// ReadText and Parse deal with the whole file: they log a warning and return nothing. Number,
// Integer and Text then read single keys and throw an Error, which the caller has to catch.
// ReadTone is built on those three, so a bad field in a tone surfaces as the same Error.
constexpr std::string_view LOG_CONTEXT = "Audio";

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}
}  // namespace

std::optional<std::string> AudioJson::ReadText(const std::filesystem::path& path) {
    Engine::FileRead read = Engine::OutsideFile::Read(path, KIND);
    if (!read.success) {
        Log::Warning("AUDIO - " + read.error + "; playing without these sounds", LOG_CONTEXT);
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself; without the move the whole text would
    // be copied.
    return std::move(read.bytes);
}

std::optional<AudioJson::Json> AudioJson::Parse(std::string_view text, std::string_view source) {
    std::string problem;
    std::optional<Json> json = Engine::JsonText::Parse(text, problem);
    // Valid JSON such as a bare list is dropped here too, so that it shares the warning below with
    // text that does not parse.
    if (json && !json->is_object()) {
        json.reset();
        problem = "not a JSON object";
    }
    if (!json) {
        Log::Warning("AUDIO - " + Engine::OutsideFile::Problem(source, problem) +
                         "; playing without these sounds",
                     LOG_CONTEXT);
    }
    return json;
}

float AudioJson::Number(const Json& object, std::string_view key, float min, float max,
                        float fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    // The finite check has to come before the range check: a NaN compares false with both bounds
    // and would pass it.
    if (!found->is_number() || !std::isfinite(found->get<double>())) {
        throw Error{Quoted(key) + " must be a number"};
    }
    const double value = found->get<double>();
    // Compared as a double, before narrowing: 20000.0001 is refused for a maximum of 20000, though
    // as a float it would round to 20000. The fallback is returned without a range check.
    if (value < min || value > max) {
        throw Error{Quoted(key) + " must lie in [" + ToText(min) + ", " + ToText(max) + "], got " +
                    ToText(value)};
    }
    return static_cast<float>(value);
}

int AudioJson::Integer(const Json& object, std::string_view key, int min, int max, int fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    // The library stores 2.0 as a floating-point number, so it is refused here; the text must say
    // 2.
    if (!found->is_number_integer()) {
        throw Error{Quoted(key) + " must be a whole number"};
    }
    // Read wider than int, so that 3000000000 is compared as it stands and reported, not cut down
    // to an int first.
    const auto value = found->get<std::int64_t>();
    if (value < min || value > max) {
        throw Error{Quoted(key) + " must lie in [" + ToText(min) + ", " + ToText(max) + "], got " +
                    ToText(value)};
    }
    return static_cast<int>(value);
}

std::string AudioJson::Text(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty()) {
        throw Error{Quoted(key) + " must be a non-empty text"};
    }
    return found->get<std::string>();
}

Tone AudioJson::ReadTone(const Json& object, Tone tone) {
    // Text has no fallback and throws on a missing key, so an absent wave must be ruled out first
    // to keep the tone's own.
    if (object.contains("wave")) {
        const std::string wave = Text(object, "wave");
        if (wave == "sine") {
            tone.wave = ToneWave::Sine;
        } else if (wave == "triangle") {
            tone.wave = ToneWave::Triangle;
        } else if (wave == "square") {
            tone.wave = ToneWave::Square;
        } else if (wave == "noise") {
            tone.wave = ToneWave::Noise;
        } else {
            throw Error{"\"wave\" must be sine, triangle, square or noise, got " + wave};
        }
    }
    tone.frequency = Number(object, "frequency", 1.0f, MAX_HERTZ, tone.frequency);
    tone.endFrequency = Number(object, "to", 0.0f, MAX_HERTZ, tone.endFrequency);
    tone.seconds = Number(object, "seconds", 0.0f, MAX_SECONDS, tone.seconds);
    tone.amplitude = Number(object, "amplitude", 0.0f, 1.0f, tone.amplitude);
    tone.envelope.attack = Number(object, "attack", 0.0f, MAX_SECONDS, tone.envelope.attack);
    tone.envelope.decay = Number(object, "decay", 0.0f, MAX_SECONDS, tone.envelope.decay);
    tone.envelope.sustain = Number(object, "sustain", 0.0f, 1.0f, tone.envelope.sustain);
    tone.envelope.release = Number(object, "release", 0.0f, MAX_SECONDS, tone.envelope.release);
    tone.lowpass = Number(object, "lowpass", 0.0f, MAX_HERTZ, tone.lowpass);
    // The seed passes through int in both directions; the upper bound of 1073741824 still fits
    // one.
    tone.seed = static_cast<std::uint64_t>(
        Integer(object, "seed", 0, 1 << 30, static_cast<int>(tone.seed)));
    return tone;
}

}  // namespace Kel
