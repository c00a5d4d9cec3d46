// Localized labels.
#include "i18n/UILocalizedText.h"

#include <utility>

#include "engine/App.h"
#include "i18n/I18n.h"
#include "players/TextLookup.h"

namespace Kel {

// Keeps an interface text in step with a key or pattern, its arguments and the current language.
// The setters only store what to show and then call UpdateText, which builds the whole text anew
// from the stored parts. Enabling subscribes to the language event and refreshes the text, and
// disabling ends that subscription.
UILocalizedText& UILocalizedText::Attach(Engine::UIText& text, std::string key, bool bold) {
    auto& label = text.node().AddBehaviour<UILocalizedText>(text);
    // Written directly rather than through SetBold, so the text is built once, by Set, with the
    // key already there.
    label.bold_ = bold;
    label.Set(std::move(key));
    return label;
}

std::string UILocalizedText::Lookup(const std::string& key) {
    return TextLookup::Get(key);
}

void UILocalizedText::Set(std::string key, std::vector<Argument> arguments) {
    pattern_ = std::move(key);
    patternIsKey_ = true;
    arguments_ = std::move(arguments);
    UpdateText();
}

void UILocalizedText::SetFormat(std::string pattern, std::vector<Argument> arguments) {
    pattern_ = std::move(pattern);
    patternIsKey_ = false;
    arguments_ = std::move(arguments);
    UpdateText();
}

void UILocalizedText::SetBold(bool bold) {
    bold_ = bold;
    UpdateText();
}

void UILocalizedText::UpdateText() {
    std::vector<std::string> values;
    for (const Argument& a : arguments_) {
        values.push_back(a.isKey ? Lookup(a.value) : a.value);
    }
    // An empty key shows nothing and is not looked up.
    const std::string pattern =
        patternIsKey_ ? (pattern_.empty() ? "" : Lookup(pattern_)) : pattern_;
    // "{n}" takes the n-th argument; anything else stays as it is.
    std::string shown;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A slot has exactly one digit, so ten arguments can be reached. With the values 3 and 5,
        // "{0} / {1}" becomes "3 / 5", while "{2}" stays as written.
        const bool slot = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                          pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
                          static_cast<std::size_t>(pattern[i + 1] - '0') < values.size();
        if (slot) {
            // The value is appended without being scanned, so braces inside an argument are not
            // taken for slots.
            shown += values[static_cast<std::size_t>(pattern[i + 1] - '0')];
            i += 2;
            continue;
        }
        shown += pattern[i];
    }
    text_.text = bold_ && !shown.empty() ? "<b>" + shown + "</b>" : shown;
}

void UILocalizedText::OnEnable() {
    if (I18n* i18n = Engine::App::Service<I18n>()) {
        languageChanged_ = i18n->OnLanguageChanged.Subscribe([this] { UpdateText(); });
    }
    // The language may have changed while it was hidden.
    if (!pattern_.empty()) {
        UpdateText();
    }
}

void UILocalizedText::OnDisable() {
    // Zero means not subscribed, as when no I18n service was there on enabling.
    if (languageChanged_ == 0) {
        return;
    }
    if (I18n* i18n = Engine::App::Service<I18n>()) {
        i18n->OnLanguageChanged.Unsubscribe(languageChanged_);
    }
    languageChanged_ = 0;
}

}  // namespace Kel
