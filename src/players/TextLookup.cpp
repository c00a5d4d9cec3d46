// Looking a text up through the running game's services.
#include "players/TextLookup.h"

#include <charconv>
#include <system_error>

#include "engine/App.h"
#include "support/Log.h"

namespace Kel {

std::string TextLookup::Get(std::string_view key) {
    if (const TextLookup* lookup = Engine::App::Service<TextLookup>()) {
        return lookup->GetString(key);
    }
    Log::Warning(
        "Missing i18n script in the scene! Please add one and configure it before looking for a "
        "string.");
    return "#" + std::string(key);
}

std::string TextLookup::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    return FormatText(Get(key), args);
}

// HasString is asked first because GetString answers a missing key with "#" + key, which would
// hide the fallback.
std::string TextLookup::GetOr(std::string_view key, std::string_view fallback) {
    const TextLookup* lookup = Engine::App::Service<TextLookup>();
    return lookup != nullptr && lookup->HasString(key) ? lookup->GetString(key)
                                                       : std::string(fallback);
}

// Gives a key, not a text, so the result still has to be looked up. Counts such as 0 or 1.5 take
// the plain key.
std::string TextLookup::CountKey(std::string_view key, double count) {
    std::string singular = std::string(key) + "_One";
    const TextLookup* lookup = Engine::App::Service<TextLookup>();
    return count == 1 && lookup != nullptr && lookup->HasString(singular) ? singular
                                                                          : std::string(key);
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    // One pass over the pattern: inserted arguments are not scanned again, so braces inside them
    // stay as they are.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            const std::string_view digits =
                close == std::string_view::npos ? "" : pattern.substr(i + 1, close - i - 1);
            std::size_t n = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // The whole text between the braces must be a number: "{}", "{1x}" and "{-1}" stay. A
            // failed parse leaves n at 0, so without these tests "{abc}" would take the first
            // argument.
            if (!digits.empty() && error == std::errc{} && end == digits.data() + digits.size() &&
                n < args.size()) {
                out += *(args.begin() + n);
                // The loop's own step then moves past the closing brace.
                i = close;
                continue;
            }
        }
        // Only this character is copied and the scan resumes right after it, so "{{0}" with
        // argument A becomes "{A".
        out += pattern[i];
    }
    return out;
}

}  // namespace Kel
