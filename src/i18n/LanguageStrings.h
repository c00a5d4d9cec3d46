// One language's text table: its strings in file order, a key possibly several times (variants
// picked at random), and the index that answers a key with its values.
//
// The source text, one table per file:
//   line 1: the Language member name, exactly ("French")
//   line 2: the name the language setting shows ("Français")
//   then key=value lines; blank lines and lines starting with "#" are skipped. Keys are matched
//   in lower case with surrounding blanks trimmed; values are trimmed, "\n" in them is a line
//   break, "{0}" ... stand for what the game fills in, and a value "$other_key" is that key's
//   value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "players/Language.h"

namespace Kel {

struct LangString {
    LangString(std::string_view key, std::string value);

    // Lower case, trimmed.
    std::string key;
    std::string value;
};

struct LanguageTableLoad;

class LanguageStrings {
public:
    // With `replaceVariable`, values "$key" are replaced by that key's value once all lines are
    // read.
    static LanguageTableLoad Load(std::string_view text, bool replaceVariable);

    Language language = Language::English;
    std::string displayName = "english";
    std::vector<LangString> strings;

    // Rebuilds the index from `strings`.
    void BuildCache();
    // The values of the key (lower-cased and trimmed first) in file order, or null.
    const std::vector<std::string>* GetString(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return GetString(key) != nullptr; }

    // The value of the key `pattern` names without its "$" characters, itself looked up again
    // when it is a variable; empty without such a key (or in a loop of variables). A pattern that
    // is not a variable comes back as it is.
    std::string ConvertVariableToValue(std::string_view pattern) const;

    static bool IsVariable(std::string_view data) { return data.starts_with('$'); }
    static bool IsEmpty(std::string_view line);
    static bool IsComment(std::string_view line);
    // Lower case (ASCII letters) with blanks trimmed: how keys are compared.
    static std::string NormalizeKey(std::string_view key);

    std::string ToString() const { return std::string(Kel::ToString(language)); }

private:
    void FillIndex() const;

    // Built on first use, so a table filled by hand answers too.
    mutable std::optional<std::unordered_map<std::string, std::vector<std::string>>> index_;
};

struct LanguageTableLoad {
    // None when the header is unusable; the lines that could not be read are left out.
    std::optional<LanguageStrings> table;
    // Each problem as logged: "LANG - line N: ...".
    std::vector<std::string> problems;
};

}  // namespace Kel
