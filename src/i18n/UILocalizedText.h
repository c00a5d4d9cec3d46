// A text of the interface that shows a text key in the player's language, with "{0}", "{1}", ...
// filled from its arguments (an argument may itself be a key, looked up too). It looks its key
// up again whenever the language changes while it is enabled, and when it is enabled again, so
// a page that stays open follows the language setting at once and a hidden one catches up.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/UIText.h"
#include "support/Event.h"

namespace Kel {

class UILocalizedText : public Engine::Behaviour {
public:
    struct Argument {
        std::string value;
        // The value is a text key.
        bool isKey = false;
    };

    // On a node that holds the UIText it drives.
    explicit UILocalizedText(Engine::UIText& text) : defaultFontSize(text.fontSize), text_(text) {}

    // Puts a label showing the key on the text's node.
    static UILocalizedText& Attach(Engine::UIText& text, std::string key, bool bold = false);

    // The text's size when the label was put on it.
    const float defaultFontSize;

    // A key and its arguments.
    void Set(std::string key, std::vector<Argument> arguments = {});
    // A pattern that is not a key, with its arguments ("{0} / {1}").
    void SetFormat(std::string pattern, std::vector<Argument> arguments);
    // A text shown as it is (a number, a file name).
    void SetPlain(std::string text) { SetFormat("{0}", {{std::move(text)}}); }
    // Wraps the shown text in bold.
    void SetBold(bool bold);
    // Empty for a pattern that is not a key.
    const std::string& Key() const { return patternIsKey_ ? pattern_ : EMPTY; }
    const std::string& Shown() const { return text_.text; }
    Engine::UIText& Text() { return text_; }

    // Looks the key and its arguments up again.
    void UpdateText();

    // The key's text, in the player's language.
    static std::string Lookup(const std::string& key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::UIText& text_;
    inline static const std::string EMPTY;
    std::string pattern_;
    bool patternIsKey_ = false;
    std::vector<Argument> arguments_;
    bool bold_ = false;
    EventHandle languageChanged_ = 0;
};

}  // namespace Kel
