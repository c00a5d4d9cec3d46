// Feeds arbitrary text to the level file reader. A refused text must say why in one line; an
// accepted one must survive the checks of both origins, and its record must write out and read
// back to the same record. A record that converts must give a board the game can build, and the
// export of that level must read again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "levels/CommunityLevel.h"

namespace {

using Kel::CommunityLevel;
using Kel::Fuzz::Check;

// The record as a file keeps it: neither the error (made by the checks) nor the unknown keys.
CommunityLevel Kept(CommunityLevel level) {
    level.error.clear();
    level.unknownKeys.clear();
    return level;
}

void RoundTrip(const CommunityLevel& level) {
    std::string problem;
    const std::optional<CommunityLevel> again = CommunityLevel::FromText(level.ToText(), problem);
    Check(again && problem.empty());
    Check(Kept(*again) == Kept(level));
}

const Kel::LevelContent& Content() {
    static const std::array<Kel::BlockDefinition, 4> kinds = [] {
        std::array<Kel::BlockDefinition, 4> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i].id = static_cast<std::int8_t>(i + 1);
        }
        return made;
    }();
    static const std::array<const Kel::BlockDefinition*, 4> pointers = {&kinds[0], &kinds[1],
                                                                        &kinds[2], &kinds[3]};
    static const Kel::LevelContent content{pointers,
                                           [](std::string_view name) { return name == "Normal"; }};
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const std::optional<CommunityLevel> read = CommunityLevel::FromText(
        std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!read) {
        Check(!problem.empty() && problem.find('\n') == std::string::npos);
        return 0;
    }
    RoundTrip(*read);
    for (const Kel::LevelOrigin origin : {Kel::LevelOrigin::Custom, Kel::LevelOrigin::Campaign}) {
        CommunityLevel checked = *read;
        checked.error = CommunityLevel::SanityChecks(checked, origin);
        Check(checked.error.find('\n') == std::string::npos);
        Check(checked.levelType >= 0 && checked.levelType <= 4);
        Check(checked.width >= 2 && checked.width <= Kel::GridSettings::MAX_WIDTH);
        Check(checked.height >= 2 && checked.height <= Kel::GridSettings::MAX_HEIGHT);
        RoundTrip(checked);
        const CommunityLevel::Conversion conversion = checked.ToLevel(Content(), nullptr, origin);
        Check(conversion.level.has_value() == conversion.error.empty());
        if (!conversion.level) {
            continue;
        }
        Check(conversion.level->grid.SizeError().empty());
        CommunityLevel exported = CommunityLevel::FromLevel(*conversion.level);
        RoundTrip(exported);
        Check(CommunityLevel::SanityChecks(exported, origin).empty() ||
              origin == Kel::LevelOrigin::Campaign);
    }
    return 0;
}
