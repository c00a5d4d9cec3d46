// Reading dialogue files. A line must name a character of the cast, one of the frames that
// character shows in dialogues, and a text in every language of the game: a story that falls back
// to English, or to an empty bubble, halfway through is a fault of the data, caught at load.
#include <algorithm>
#include <system_error>

#include "campaign/CharactersData.h"
#include "campaign/Dialog.h"
#include "content/DataFile.h"
#include "support/Log.h"

namespace Kel {

namespace {

using Json = DataFile::Json;
using DataFile::Got;
using DataFile::Member;
using DataFile::OnlyKeys;
using DataFile::Text;
using DataFile::Where;

constexpr const char* LOG_CONTEXT = "Dialogs";

// Reads one line of a dialogue. The character comes first because the frame is checked against it.
// The line keeps a pointer to the character found, so the cast must stay in place as long as the
// dialogues do.
DialogLine ReadLine(const Json& entry, const CharactersData& cast, const Where& where) {
    if (!entry.is_object()) {
        where.Fail("expected an object" + Got(entry));
    }
    OnlyKeys(entry, {"character", "frame", "sound", "side", "flip", "text"}, where);
    DialogLine line;
    const std::string id = Text(entry, "character", where);
    line.character = cast.Find(id);
    if (line.character == nullptr) {
        where.Fail("character", "no character \"" + id + "\" in the cast");
    }
    const std::string frame = Text(entry, "frame", where);
    const std::optional<PortraitFrame> known = ParsePortraitFrame(frame);
    const std::vector<PortraitFrame> frames = line.character->Frames();
    // Two faults share this message: a name that is no frame at all, and a real frame that this
    // character does not show in dialogues.
    if (!known || std::ranges::find(frames, *known) == frames.end()) {
        where.Fail("frame", "\"" + frame + "\" is not a dialogue frame of " + id);
    }
    line.frame = *known;
    line.sound = entry.contains("sound") ? Text(entry, "sound", where, true) : "";
    const std::string side = Text(entry, "side", where);
    // The comparison is exact, so "left" is refused. The side has no default here, while an absent
    // flip leaves the portrait as drawn.
    if (side != "Left" && side != "Right") {
        where.Fail("side", "expected \"Left\" or \"Right\", got \"" + side + "\"");
    }
    line.side = side == "Left" ? CharacterSide::Left : CharacterSide::Right;
    if (const auto flip = entry.find("flip"); flip != entry.end()) {
        if (!flip->is_boolean()) {
            where.Fail("flip", "expected true or false" + Got(*flip));
        }
        line.flip = flip->get<bool>();
    }
    const Json& texts = Member(entry, "text", where);
    if (!texts.is_object()) {
        where.Fail("text", "expected an object with a text per language" + Got(texts));
    }
    // This pass refuses keys that are no language, and the next one asks for each language in
    // turn. Going first, it reports a misspelt key by its own name and not as a missing text.
    for (const auto& [language, text] : texts.items()) {
        if (!ParseLanguage(language)) {
            where.Fail("text", "\"" + language + "\" is not a language of the game");
        }
    }
    for (const Language language : ALL_LANGUAGES) {
        const std::string name(ToString(language));
        if (!texts.contains(name)) {
            where.Fail("text", "no " + name + " text");
        }
        line.Set(language, Text(texts, name.c_str(), where));
    }
    return line;
}

}  // namespace

// Builds the dialogue apart from the bank and adds it only once the whole text has been read, so a
// fault in the last line leaves the bank as it was.
std::string DialogBank::Parse(std::string_view text, std::string_view source,
                              const CharactersData& cast) {
    Dialog dialog;
    const DataFile::Result read =
        DataFile::ReadObject(text, source, [&](const Json& root, const Where& top) {
            OnlyKeys(root, {"id", "location", "lines"}, top);
            dialog.id = Text(root, "id", top);
            dialog.location = Text(root, "location", top);
            // Get ignores case, so "W1_Open" clashes with "w1_open". The dialogue already in the
            // bank stays and the newcomer is refused.
            if (Get(dialog.id) != nullptr) {
                top.Fail("id", "\"" + dialog.id + "\" is already a dialogue");
            }
            const Json& lines = Member(root, "lines", top);
            // An empty list is accepted, unlike a cutscene's steps; the player ends such a
            // dialogue without showing a line.
            if (!lines.is_array()) {
                top.Fail("lines", "expected a list" + Got(lines));
            }
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const Where where{source, "lines[" + std::to_string(i) + "]"};
                dialog.lines.push_back(ReadLine(lines[i], cast, where));
            }
        });
    if (!read.success) {
        return read.message;
    }
    dialogs.push_back(std::move(dialog));
    return {};
}

// Adds to what the bank holds without clearing it, so loading the same folder twice reports its
// dialogues as duplicates the second time.
std::vector<std::string> DialogBank::Load(const std::filesystem::path& folder,
                                          const CharactersData& cast) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code forms report a failed listing without throwing. An error ends the loop and is
    // handled below, before any file is read, so a folder listed in part loads nothing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == FILE_EXTENSION) {
            files.push_back(it->path());
        }
    }
    if (error) {
        return {Engine::OutsideFile::Problem(folder.string(), "cannot list: " + error.message())};
    }
    // A directory is listed in no set order. Sorting makes the order of the bank repeatable, and
    // with it which of two files sharing an id is kept.
    std::ranges::sort(files);
    std::vector<std::string> errors;
    for (const std::filesystem::path& file : files) {
        const DataFile::Result read =
            DataFile::Load(file, [&](std::string_view text, std::string_view source) {
                // Parse gives a message, empty on success; it is turned into the Result that
                // DataFile::Load passes back, so faults of reading and of content are reported in
                // one place below.
                const std::string problem = Parse(text, source, cast);
                return DataFile::Result{problem.empty(), problem};
            });
        if (!read.success) {
            Log::Warning(read.message, LOG_CONTEXT);
            errors.push_back(read.message);
        }
    }
    return errors;
}

}  // namespace Kel
