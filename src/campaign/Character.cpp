// The frames each kind of character shows in dialogues.
#include "campaign/Character.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Kel {

std::optional<PortraitFrame> ParsePortraitFrame(std::string_view name) {
    // The size must match the entries: one entry too many does not compile, while a size too large
    // leaves blank pairs that an empty name would match.
    static constexpr std::array<std::pair<std::string_view, PortraitFrame>, 9> FRAMES = {{
        {"Icon", PortraitFrame::Icon},
        {"GameStart", PortraitFrame::GameStart},
        {"GameOver", PortraitFrame::GameOver},
        {"VersusFullPortrait", PortraitFrame::VersusFullPortrait},
        {"MiscDialA", PortraitFrame::MiscDialA},
        {"MiscDialB", PortraitFrame::MiscDialB},
        {"MiscDialC", PortraitFrame::MiscDialC},
        {"BossImage", PortraitFrame::BossImage},
        {"RevealImage", PortraitFrame::RevealImage},
    }};
    // Names match exactly, case included, so "icon" is unknown and gives no value.
    const auto* known = std::ranges::find(FRAMES, name, [](const auto& f) { return f.first; });
    return known != FRAMES.end() ? std::optional(known->second) : std::nullopt;
}

bool Character::HasFrame(PortraitFrame frame) const {
    return std::ranges::find(drawnFrames, frame) != drawnFrames.end();
}

// The result follows the caller's order, not that of drawnFrames: asked for GameStart, GameOver,
// MiscDialA with MiscDialA and GameStart drawn, it gives GameStart, MiscDialA. A frame listed
// twice in drawnFrames still appears once.
std::vector<PortraitFrame> Character::Present(std::initializer_list<PortraitFrame> order) const {
    std::vector<PortraitFrame> frames;
    for (const PortraitFrame frame : order) {
        if (HasFrame(frame)) {
            frames.push_back(frame);
        }
    }
    return frames;
}

// Icon and VersusFullPortrait are left out even when drawn, as are the two boss frames. The list
// is empty when none of these five is drawn.
std::vector<PortraitFrame> CrewCharacter::Frames() const {
    return Present({PortraitFrame::GameStart, PortraitFrame::GameOver, PortraitFrame::MiscDialA,
                    PortraitFrame::MiscDialB, PortraitFrame::MiscDialC});
}

// The MiscDial frames are not offered for a boss, even if its drawnFrames has them.
std::vector<PortraitFrame> BossCharacter::Frames() const {
    return Present({PortraitFrame::GameStart, PortraitFrame::GameOver, PortraitFrame::BossImage,
                    PortraitFrame::RevealImage});
}

}  // namespace Kel
