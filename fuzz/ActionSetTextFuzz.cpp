// Feeds arbitrary text to the game's action set as its stored "Controls" bindings. Text it refuses
// must change nothing and say why; text it takes must save to a form that a fresh set reads
// without a warning into the very same bindings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "players/PlayerActions.h"
#include "support/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kel::PlayerActions;
    using Kel::Fuzz::Check;
    int warnings = 0;
    const Kel::ScopedSubscription sink(Kel::Log::LogWarning(),
                                       [&warnings](const std::string&, auto) { ++warnings; });
    const auto actions = PlayerActions::CreateForKeyboardAndGamepad(false);
    const std::string defaults = actions->Save();
    if (!actions->Load(std::string_view(reinterpret_cast<const char*>(data), size))) {
        Check(warnings > 0 && actions->Save() == defaults);
        return 0;
    }
    const std::string saved = actions->Save();
    Check(saved.starts_with(std::string(PlayerActions::TEXT_HEADER) + "\n"));
    warnings = 0;
    const auto fresh = PlayerActions::CreateForKeyboardAndGamepad(false);
    Check(fresh->Load(saved) && warnings == 0);
    Check(fresh->Save() == saved);
    return 0;
}
