// Feeds arbitrary text to `tavrik save import`'s reader. A refused text must say why in one line;
// an accepted one must hold values the game can keep, print as JSON that reads back to the same
// record, and survive the save file's stream unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "app/verbs/InputError.h"
#include "app/verbs/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kel;
    using Fuzz::Check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameSave save;
    try {
        save = SaveJson::Read(text, Language::English);
    } catch (const InputError& error) {
        const std::string line = error.Line();
        Check(!line.empty() && line.find('\n') == std::string::npos);
        return 0;
    }
    Check(save.musicVolume >= 0.0f && save.musicVolume <= 1.0f);
    Check(save.soundVolume >= 0.0f && save.soundVolume <= 1.0f);
    Check(std::isfinite(save.playTime) && save.playTime >= 0.0f);
    Check(SaveJson::Read(SaveJson::Write(save), Language::English) == save);
    const GameSaveRead stream = GameSave::FromStream(save.ToStream());
    Check(stream.save.has_value() && *stream.save == save && stream.warnings.empty());
    return 0;
}
