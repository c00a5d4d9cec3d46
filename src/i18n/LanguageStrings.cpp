// Reading a text table's source and answering its keys.
#include "i18n/LanguageStrings.h"

#include <algorithm>

#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {

// Turns the source of one language table into keys and values, and answers keys from an index
// built over them. Loading splits the text into lines, checks the two header lines, collects the
// key=value lines, then replaces variables and indexes the result. A bad header gives no table,
// while a bad line after it is reported and skipped. The index holds copies of the strings, so it
// has to be rebuilt after they change.
constexpr std::string_view BLANKS = " \t\v\f";
// The UTF-8 byte order mark some editors put first.
constexpr std::string_view BOM = "\xEF\xBB\xBF";

// The result is a view into the given text and must not outlive it. For two blanks, "ab" and one
// blank, first is 2 and the last position 3, so the length is 3 - 2 + 1 = 2.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string Problem(std::size_t line, std::string_view what) {
    return "LANG - line " + std::to_string(line) + ": " + std::string(what);
}

// The lines of the text, carriage returns removed.
std::vector<std::string> Lines(std::string_view text) {
    // There is at least one line, even for an empty text, which lets Load read lines[0] unchecked.
    // A text ending in a line feed gives a last, empty line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

}  // namespace

// The key is normalized on the way in, so later searches can compare it with a plain ==.
LangString::LangString(std::string_view key_, std::string value_)
    : key(LanguageStrings::NormalizeKey(key_)), value(std::move(value_)) {}

std::string LanguageStrings::NormalizeKey(std::string_view key) {
    std::string lower(Trim(key));
    // Only A to Z change; the bytes of accented UTF-8 letters stay as they are, whatever the
    // locale.
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool LanguageStrings::IsEmpty(std::string_view line) {
    return Trim(line).empty();
}

bool LanguageStrings::IsComment(std::string_view line) {
    return Trim(line).starts_with('#');
}

LanguageTableLoad LanguageStrings::Load(std::string_view text, bool replaceVariable) {
    LanguageTableLoad result;
    const auto fail = [&result](std::size_t line, std::string_view what) {
        result.problems.push_back(Problem(line, what));
        Log::Error(result.problems.back());
    };
    if (text.starts_with(BOM)) {
        text.remove_prefix(BOM.size());
    }
    const std::vector<std::string> lines = Lines(text);
    const std::optional<Language> language = Kel::ParseLanguage(lines[0]);
    if (!language) {
        fail(1, "\"" + OneLine(lines[0]) + "\" is not a language name (English, French, ...).");
        return result;
    }
    if (lines.size() < 2 || IsEmpty(lines[1])) {
        fail(2, "the language's display name is missing.");
        return result;
    }
    LanguageStrings table;
    table.language = *language;
    table.displayName = Trim(lines[1]);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (IsEmpty(line) || IsComment(line)) {
            continue;
        }
        const std::size_t equals = line.find('=');
        // A line needs a key but not a value: "=Go" is refused, while "play=" gives an empty text.
        // "Play = Go = now" gives the key "play" and the value "Go".
        if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
            fail(i + 1, "invalid key=value line. ");
            continue;
        }
        // Whatever follows a second "=" is not part of the value.
        const std::string_view rest = line.substr(equals + 1);
        table.strings.emplace_back(line.substr(0, equals),
                                   std::string(Trim(rest.substr(0, rest.find('=')))));
    }
    table.BuildCache();
    if (replaceVariable) {
        for (LangString& s : table.strings) {
            if (IsVariable(s.value)) {
                s.value = table.ConvertVariableToValue(s.value);
            }
        }
        // The index still has the "$" values copied before the replacement, so it is built again.
        table.BuildCache();
    }
    result.table = std::move(table);
    return result;
}

void LanguageStrings::BuildCache() {
    FillIndex();
}

void LanguageStrings::FillIndex() const {
    index_.emplace();
    for (const LangString& s : strings) {
        (*index_)[s.key].push_back(s.value);
    }
}

// The pointer leads into the index and is good only until the next rebuild. Changes made to
// strings after the first lookup are not seen before BuildCache is called.
const std::vector<std::string>* LanguageStrings::GetString(std::string_view key) const {
    if (!index_) {
        FillIndex();
    }
    const auto found = index_->find(NormalizeKey(key));
    return found != index_->end() ? &found->second : nullptr;
}

std::string LanguageStrings::ConvertVariableToValue(std::string_view pattern) const {
    std::string current(pattern);
    // Each step follows one variable; more steps than strings is a loop.
    for (std::size_t step = 0; step <= strings.size(); ++step) {
        if (!IsVariable(current)) {
            return current;
        }
        std::erase(current, '$');
        const std::string name = NormalizeKey(current);
        // Takes the first string with that key, so a variable naming a key with variants gets the
        // first in file order.
        const auto found =
            std::ranges::find_if(strings, [&name](const LangString& s) { return s.key == name; });
        if (found == strings.end()) {
            return {};
        }
        current = found->value;
    }
    // With a=$b and b=$a, the three steps allowed for two strings all end on a variable, which
    // leads here. With a=$b and b=Hi, "$a" becomes "$b", then "Hi", and the third step returns it.
    Log::Error("LANG - the variable " + OneLine(pattern) + " leads to itself.");
    return {};
}

}  // namespace Kel
