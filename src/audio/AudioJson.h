// What the readers of the sound and music descriptions share: checked numbers and the fields of a
// tone. A bad value throws AudioJson::Error naming the key; the readers catch it per entry, log
// it and skip that entry, so one typo silences one sound rather than all of them.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "audio/Tone.h"
#include "engine/OutsideFile.h"

namespace Kel {

class AudioJson {
public:
    using Json = nlohmann::json;

    struct Error {
        std::string message;
    };

    // The sound and music descriptions: UTF-8 JSON, far smaller than this.
    static constexpr Engine::FileKind KIND{"sound description", 1024u * 1024u, true};

    // The file's text, or nothing with a warning naming the file.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // The text as a JSON object, or nothing with a warning naming `source`.
    static std::optional<Json> Parse(std::string_view text, std::string_view source);

    // `key` of `object` as a finite number in [min, max]; `fallback` when absent.
    static float Number(const Json& object, std::string_view key, float min, float max,
                        float fallback);
    static int Integer(const Json& object, std::string_view key, int min, int max, int fallback);
    static std::string Text(const Json& object, std::string_view key);

    // The tone fields present in `object` ("wave", "frequency", "to", "seconds", "amplitude",
    // "attack", "decay", "sustain", "release", "lowpass", "seed") over `tone`.
    static Tone ReadTone(const Json& object, Tone tone);

    // read(), with any error of the JSON library turned into an Error.
    template <typename Read>
    static decltype(auto) Checked(Read&& read) {
        try {
            return read();
        } catch (const Json::exception& e) {
            throw Error{e.what()};
        }
    }

    static constexpr float MAX_HERTZ = 20000.0f;
    static constexpr float MAX_SECONDS = 60.0f;
};

}  // namespace Kel
