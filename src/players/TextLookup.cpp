// Looking a text up through the running game's services.
#include "players/TextLookup.h"

#include "engine/App.h"

namespace Kel {

std::string TextLookup::Translate(std::string_view text) {
    const TextLookup* lookup = Engine::App::Service<TextLookup>();
    return lookup != nullptr ? lookup->Text(text) : std::string(text);
}

}  // namespace Kel
