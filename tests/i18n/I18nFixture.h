// Tables written in a test, and the log lines raised while a capture lives.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/LanguageStrings.h"
#include "support/Event.h"
#include "support/Log.h"

namespace Kel {

// "LEVEL|message" of every warning and error.
class LogLines {
public:
    LogLines()
        : warning_(Log::LogWarning(), Listener("WARN")),
          error_(Log::LogError(), Listener("ERROR")) {}

    std::vector<std::string> lines;

    bool Has(std::string_view text) const {
        return std::ranges::any_of(
            lines, [text](const std::string& l) { return l.find(text) != std::string::npos; });
    }

private:
    Log::MessageEvent::Listener Listener(std::string level) {
        return [this, level](const std::string& message, std::string_view) {
            lines.push_back(level + "|" + message);
        };
    }

    ScopedSubscription warning_, error_;
};

inline LanguageStrings Table(std::string_view source) {
    LanguageTableLoad loaded = LanguageStrings::Load(source, true);
    return loaded.table ? std::move(*loaded.table) : LanguageStrings{};
}

}  // namespace Kel
