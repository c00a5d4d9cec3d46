// Localized labels.
#include "ui/LocalizedLabel.h"

#include <utility>

#include "engine/App.h"
#include "players/TextLookup.h"

namespace Kel {

// Turns a text key or a literal pattern, with its arguments, into the words a label shows. Set,
// SetFormat and SetBold store their input and then call Refresh, which rebuilds the whole text
// from that stored state. RefreshAll can therefore redo every label it finds with whatever
// TextLookup returns by then.
std::string LocalizedLabel::Lookup(const std::string& key) {
    return TextLookup::Get(key);
}

void LocalizedLabel::Set(std::string key, std::vector<Argument> arguments) {
    pattern_ = std::move(key);
    patternIsKey_ = true;
    arguments_ = std::move(arguments);
    Refresh();
}

void LocalizedLabel::SetFormat(std::string pattern, std::vector<Argument> arguments) {
    pattern_ = std::move(pattern);
    patternIsKey_ = false;
    arguments_ = std::move(arguments);
    Refresh();
}

void LocalizedLabel::SetBold(bool bold) {
    bold_ = bold;
    Refresh();
}

void LocalizedLabel::Refresh() {
    std::vector<std::string> values;
    for (const Argument& a : arguments_) {
        values.push_back(a.isKey ? Lookup(a.value) : a.value);
    }
    // An empty key shows as nothing and is not looked up.
    const std::string pattern =
        patternIsKey_ ? (pattern_.empty() ? "" : Lookup(pattern_)) : pattern_;
    // "{n}" takes the n-th argument; anything else stays as it is.
    std::string shown;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A slot is one digit between braces with an argument for it: with two arguments "{1}" is
        // replaced, while "{2}" and "{10}" are printed as written.
        const bool slot = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                          pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
                          static_cast<std::size_t>(pattern[i + 1] - '0') < values.size();
        if (slot) {
            shown += values[static_cast<std::size_t>(pattern[i + 1] - '0')];
            i += 2;
            continue;
        }
        shown += pattern[i];
    }
    text_.text = bold_ && !shown.empty() ? "<b>" + shown + "</b>" : shown;
}

void LocalizedLabel::RefreshAll() {
    for (LocalizedLabel* label : Engine::App::FindObjectsOfType<LocalizedLabel>(true)) {
        label->Refresh();
    }
}

}  // namespace Kel
