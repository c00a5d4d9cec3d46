// Feeds arbitrary text to the difficulty presets reader over presets read before. A refused file
// must name itself in the message and leave the earlier presets exactly as they were; an accepted
// one must give presets that an opponent may play with and that are found by their name keys.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "content/Difficulties.h"

namespace {

using Kel::Fuzz::Check;

using Kel::Difficulties;

constexpr std::string_view EARLIER = R"({"difficulties": [
  {"nameKey": "ai.difficulty.easy", "name": "Easy", "settings": {}},
  {"nameKey": "ai.difficulty.hard", "name": "Hard", "settings": {"maxDepth": 1}}
]})";

// Where the presets are and what they are called: a refused file must change neither.
std::vector<std::pair<const Kel::DifficultySettings*, std::string>> Seen(const Difficulties& d) {
    std::vector<std::pair<const Kel::DifficultySettings*, std::string>> seen;
    for (const auto& preset : d.Presets()) {
        seen.emplace_back(&preset, preset.nameKey + "\n" + preset.displayName);
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view SOURCE = "fuzz.json";
    Difficulties difficulties;
    Check(difficulties.Parse(EARLIER, "earlier.json").success);
    const auto before = Seen(difficulties);
    const auto result =
        difficulties.Parse(std::string_view(reinterpret_cast<const char*>(data), size), SOURCE);
    if (!result.success) {
        Check(result.message.starts_with(std::string(SOURCE) + ": ") &&
              result.message.size() > SOURCE.size() + 2);
        Check(Seen(difficulties) == before);
        return 0;
    }
    Check(result.message.empty() && !difficulties.Presets().empty());
    std::set<std::string> keys;
    for (const auto& preset : difficulties.Presets()) {
        Check(!preset.nameKey.empty() && !preset.displayName.empty());
        Check(keys.insert(preset.nameKey).second && difficulties.Find(preset.nameKey) == &preset);
        Check(!Kel::DifficultySettings::Check(preset.aiSettings));
    }
    return 0;
}
