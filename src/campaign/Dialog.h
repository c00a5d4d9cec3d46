// A conversation of the story: lines spoken in turn by characters whose portraits stand on the
// left or the right of the screen, each line written in every language of the game.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/Character.h"
#include "players/Language.h"

namespace Kel {

struct DialogLine {
    const Character* character = nullptr;
    // The portrait shown while the line is spoken.
    PortraitFrame frame = PortraitFrame::GameStart;
    // A fragment of the voice clip's name; empty: the line is silent.
    std::string sound;
    CharacterSide side = CharacterSide::Left;
    // The portrait is mirrored.
    bool flip = false;

    // The text in that language; English for any value beyond the languages.
    const std::string& Get(Language language) const;
    // Writes that language's text; a value beyond the languages writes nothing.
    void Set(Language language, std::string text);
    DialogLine Clone() const { return *this; }

private:
    std::array<std::string, ALL_LANGUAGES.size()> texts_;
};

struct Dialog {
    // The name levels give it ("w1_open").
    std::string id;
    // Where it takes place, as the story tells it.
    std::string location;
    std::vector<DialogLine> lines;
};

class CharactersData;

class DialogBank {
public:
    // One file per dialogue (data/dialogues/<id>.json), every line in every language.
    static constexpr std::string_view FILE_EXTENSION = ".json";

    std::vector<Dialog> dialogs;

    // The first dialogue whose id equals name, ignoring case, or null.
    const Dialog* Get(std::string_view name) const;

    // Reads every dialogue file of the folder, in name order, whose lines name characters of the
    // cast. A file with a fault is left out and its error, naming the file, the line and the key,
    // is one of those returned; the others load.
    std::vector<std::string> Load(const std::filesystem::path& folder, const CharactersData& cast);
    // One dialogue from text; source names it in messages. Empty on success.
    std::string Parse(std::string_view text, std::string_view source, const CharactersData& cast);
};

}  // namespace Kel
