// Reading the music description and rendering its pieces.
#include "audio/MusicFile.h"

#include <cmath>
#include <map>
#include <string>

#include "audio/AudioJson.h"
#include "audio/MusicPiece.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {
// Turns a music description into rendered tracks. Load reads the file and hands its text to Parse,
// which reads the named instruments first, because the parts of a piece refer to them, and then
// has RenderPiece build and render four pieces by fixed names. Errors stop at two levels: a fault
// in the file, its instruments or the \"pieces\" object yields empty tracks, while a fault inside
// one piece leaves just that track null. Both levels log a warning, and callers must be ready for
// null clips.
constexpr std::string_view LOG_CONTEXT = "MusicFile";

using Json = AudioJson::Json;
using Instruments = std::map<std::string, Tone, std::less<>>;

Instruments ReadInstruments(const Json& json) {
    Instruments instruments;
    const auto found = json.find("instruments");
    if (found == json.end() || !found->is_object()) {
        throw AudioJson::Error{"\"instruments\" must be an object of named tones"};
    }
    for (const auto& [name, tone] : found->items()) {
        // Without this check an instrument written as, say, a number would pass as a default tone,
        // since the library finds no keys in a value that is not an object.
        if (!tone.is_object()) {
            throw AudioJson::Error{"instrument " + name + " must be an object"};
        }
        try {
            // Starts from a default tone each time, so no field carries over from the instrument
            // before.
            instruments[name] = AudioJson::ReadTone(tone, Tone{});
        } catch (const AudioJson::Error& error) {
            // Adds the instrument's name, which ReadTone does not know. The error then leaves the
            // loop, so one bad instrument costs all the music and not just the pieces that use it.
            throw AudioJson::Error{"instrument " + name + ": " + error.message};
        }
    }
    return instruments;
}

std::string PatternText(const Json& pattern) {
    if (pattern.is_string()) {
        return pattern.get<std::string>();
    }
    std::string text;
    if (pattern.is_array()) {
        for (const Json& line : pattern) {
            if (!line.is_string()) {
                throw AudioJson::Error{"\"pattern\" must be a text or a list of texts"};
            }
            // The space keeps the last word of one line apart from the first of the next: the list
            // \"a b\", \"c\" becomes \"a b c \". An empty list gives an empty text, which is left
            // to ParsePattern to judge.
            text += line.get<std::string>() + " ";
        }
        return text;
    }
    throw AudioJson::Error{"\"pattern\" must be a text or a list of texts"};
}

// Builds a piece completely or throws; the messages leave out the piece's name, which RenderPiece
// puts in front. Tempo and steps per beat keep the defaults of MusicPiece when absent.
MusicPiece ReadPiece(std::string name, const Json& json, const Instruments& instruments) {
    if (!json.is_object()) {
        throw AudioJson::Error{"must be an object"};
    }
    MusicPiece piece;
    piece.name = std::move(name);
    piece.tempo = AudioJson::Number(json, "tempo", 30.0f, 300.0f, piece.tempo);
    piece.stepsPerBeat = AudioJson::Integer(json, "stepsPerBeat", 1, 16, piece.stepsPerBeat);
    const auto parts = json.find("parts");
    if (parts == json.end() || !parts->is_array() || parts->empty()) {
        throw AudioJson::Error{"\"parts\" must be a non-empty list"};
    }
    for (const Json& item : *parts) {
        if (!item.is_object()) {
            throw AudioJson::Error{"every part must be an object"};
        }
        const std::string instrument = AudioJson::Text(item, "instrument");
        const auto tone = instruments.find(instrument);
        if (tone == instruments.end()) {
            throw AudioJson::Error{"no instrument is named " + instrument};
        }
        MusicPiece::Part part;
        part.instrument = tone->second;
        // The part holds its own copy of the tone, so the gain does not touch other parts with the
        // same instrument. An amplitude of 0.25 with a gain of 2 plays at 0.5; since the gain may
        // go up to 4, the product can exceed 1.
        part.instrument.amplitude *= AudioJson::Number(item, "gain", 0.0f, 4.0f, 1.0f);
        const auto pattern = item.find("pattern");
        if (pattern == item.end()) {
            throw AudioJson::Error{"a part of " + instrument + " has no \"pattern\""};
        }
        std::string problem;
        auto notes = MusicPiece::ParsePattern(PatternText(*pattern), part.instrument.frequency,
                                              part.patternSteps, problem);
        if (!notes) {
            throw AudioJson::Error{"the pattern of " + instrument + ": " + problem};
        }
        part.notes = std::move(*notes);
        piece.parts.push_back(std::move(part));
    }
    // Parts may be present and still add up to no steps, which would leave nothing to render.
    if (piece.Steps() == 0) {
        throw AudioJson::Error{"has no steps"};
    }
    // Measured from the steps before any rendering, so an overlong piece is refused without first
    // producing its samples.
    if (const double seconds = piece.Steps() * piece.StepSeconds();
        seconds > MusicFile::MAX_PIECE_SECONDS) {
        throw AudioJson::Error{"lasts " + ToText(seconds) + " s, more than " +
                               ToText(MusicFile::MAX_PIECE_SECONDS)};
    }
    return piece;
}

// The named piece rendered, or null with a warning.
Engine::ClipPtr RenderPiece(const Json& pieces, const char* name, const Instruments& instruments,
                            std::string_view source, int sampleRate) {
    try {
        const auto found = pieces.find(name);
        if (found == pieces.end()) {
            throw AudioJson::Error{"is missing"};
        }
        // Checked covers the reading alone, turning the library's exceptions into the Error caught
        // below. Render runs outside it, on the temporary piece, which lives until the end of the
        // statement.
        return AudioJson::Checked([&] { return ReadPiece(name, *found, instruments); })
            .Render(sampleRate);
    } catch (const AudioJson::Error& error) {
        Log::Warning("AUDIO - " + std::string(source) + ", piece " + name + ": " + error.message +
                         "; the track stays silent",
                     LOG_CONTEXT);
        return nullptr;
    }
}
}  // namespace

MusicTracks MusicFile::Load(const std::filesystem::path& path, int sampleRate) {
    const auto text = AudioJson::ReadText(path);
    return text ? Parse(*text, path.string(), sampleRate) : MusicTracks{};
}

MusicTracks MusicFile::Parse(std::string_view text, std::string_view source, int sampleRate) {
    const auto json = AudioJson::Parse(text, source);
    if (!json) {
        return {};
    }
    Instruments instruments;
    try {
        instruments = AudioJson::Checked([&] { return ReadInstruments(*json); });
        // The contains test must come first: on a const object the library's [] requires the key
        // to exist.
        if (!json->contains("pieces") || !(*json)["pieces"].is_object()) {
            throw AudioJson::Error{"\"pieces\" must be an object of named pieces"};
        }
    } catch (const AudioJson::Error& error) {
        Log::Warning(
            "AUDIO - " + std::string(source) + ": " + error.message + "; playing without music",
            LOG_CONTEXT);
        return {};
    }
    const Json& pieces = (*json)["pieces"];
    MusicTracks tracks;
    // A null from one call does not stop the next, so a broken menu piece still leaves the game
    // with music.
    tracks.menuMusic = RenderPiece(pieces, "menu", instruments, source, sampleRate);
    tracks.gameMusic = RenderPiece(pieces, "game", instruments, source, sampleRate);
    tracks.gameStressMusic = RenderPiece(pieces, "game_stress", instruments, source, sampleRate);
    tracks.puzzleMusic = RenderPiece(pieces, "puzzle", instruments, source, sampleRate);
    // The layers cross-fade at the same position: a stress track of another length would drift
    // away from the beat after the first loop.
    if (tracks.gameMusic && tracks.gameStressMusic &&
        tracks.gameMusic->Frames() != tracks.gameStressMusic->Frames()) {
        // Only a warning: both tracks are kept and returned. Lengths are compared in frames, which
        // is meaningful because both were rendered at the same sample rate.
        Log::Warning("AUDIO - " + std::string(source) +
                         ": game_stress differs in length from game; the stress layer will drift",
                     LOG_CONTEXT);
    }
    return tracks;
}

}  // namespace Kel
