// Keeping a label in the active language.
#include "i18n/UILocalizedText.h"

#include "engine/App.h"
#include "engine/Node.h"
#include "i18n/I18n.h"
#include "support/Log.h"

namespace Kel {

UILocalizedText& UILocalizedText::Attach(Engine::UIText& text, std::string key, bool bold) {
    return text.node().AddBehaviour<UILocalizedText>(std::move(key), bold);
}

void UILocalizedText::OnEnable() {
    if (label_ == nullptr) {
        label_ = node().GetBehaviour<Engine::UIText>();
        if (label_ == nullptr) {
            Log::Error("Missing text component to localize!");
            return;
        }
        defaultFontSize = label_->fontSize;
    }
    if (I18n* i18n = Engine::App::Service<I18n>()) {
        languageChanged_ = i18n->OnLanguageChanged.Subscribe([this] { UpdateText(); });
    }
    UpdateText();
}

void UILocalizedText::OnDisable() {
    if (I18n* i18n = Engine::App::Service<I18n>()) {
        i18n->OnLanguageChanged.Unsubscribe(languageChanged_);
    }
    languageChanged_ = 0;
}

void UILocalizedText::UpdateText() {
    if (label_ == nullptr || key.empty()) {
        return;
    }
    const std::string text = TextLookup::Get(key);
    label_->text = bold ? "<b>" + text + "</b>" : text;
}

}  // namespace Kel
