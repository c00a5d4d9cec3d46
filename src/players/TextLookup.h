// Turns a text shown to the player into the player's language: the text tables provide it in the
// running game's services. Without it a text shows as it is.
#pragma once

#include <string>
#include <string_view>

namespace Kel {

class TextLookup {
public:
    virtual ~TextLookup() = default;
    virtual std::string Text(std::string_view text) const = 0;

    // Through the services' lookup, else the text itself.
    static std::string Translate(std::string_view text);
};

}  // namespace Kel
