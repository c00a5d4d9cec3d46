// A label that shows a fixed text key: it puts the key's text into the interface text on its
// node, and again whenever the language changes while it is enabled. Add it after the text.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/UIText.h"
#include "support/Event.h"

namespace Kel {

class UILocalizedText : public Engine::Behaviour {
public:
    explicit UILocalizedText(std::string key_ = {}, bool bold_ = false)
        : key(std::move(key_)), bold(bold_) {}

    std::string key;
    // Shows the text in bold.
    bool bold = false;
    // The text's size when the label was set up.
    float defaultFontSize = 0;

    // Puts a label showing the key on the text's node.
    static UILocalizedText& Attach(Engine::UIText& text, std::string key, bool bold = false);

    // Shows the key's text now; nothing with an empty key.
    void UpdateText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::UIText* label_ = nullptr;
    EventHandle languageChanged_ = 0;
};

}  // namespace Kel
