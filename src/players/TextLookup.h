// The texts shown to the player, looked up by key in the player's language: the text tables
// provide the lookup in the running game's services. A key no table has shows as "#" + key, so a
// missing text is plain on screen.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Kel {

class TextLookup {
public:
    virtual ~TextLookup() = default;
    // The key's text (one of its variants), or "#" + key.
    virtual std::string GetString(std::string_view key) const = 0;
    // Whether the active language has the key.
    virtual bool HasString(std::string_view key) const = 0;

    // Through the services' lookup; without one, logs it and answers "#" + key.
    static std::string Get(std::string_view key);
    // The key's text with "{0}", "{1}", ... replaced by the arguments.
    static std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
    // The key's text when the language has it, else `fallback` as it is: names that most
    // languages keep (key and button names, difficulty names of a preset file).
    static std::string GetOr(std::string_view key, std::string_view fallback);
    // The key of a text that counts something: for exactly one, the key's singular form KEY_One
    // ("Make 1 combo") when the language has it, else KEY itself ("Make 2 combos").
    static std::string CountKey(std::string_view key, double count);
};

// "{0}", "{1}", ... in the pattern replaced by the arguments; a number with no argument stays.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace Kel
