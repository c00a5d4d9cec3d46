// The frames each kind of character shows in dialogues.
#include "campaign/Character.h"

#include <algorithm>

namespace Kel {

bool Character::HasFrame(PortraitFrame frame) const {
    return std::ranges::find(drawnFrames, frame) != drawnFrames.end();
}

std::vector<PortraitFrame> Character::Present(std::initializer_list<PortraitFrame> order) const {
    std::vector<PortraitFrame> frames;
    for (const PortraitFrame frame : order) {
        if (HasFrame(frame)) {
            frames.push_back(frame);
        }
    }
    return frames;
}

std::vector<PortraitFrame> CrewCharacter::Frames() const {
    return Present({PortraitFrame::GameStart, PortraitFrame::GameOver, PortraitFrame::MiscDialA,
                    PortraitFrame::MiscDialB, PortraitFrame::MiscDialC});
}

std::vector<PortraitFrame> BossCharacter::Frames() const {
    return Present({PortraitFrame::GameStart, PortraitFrame::GameOver, PortraitFrame::BossImage,
                    PortraitFrame::RevealImage});
}

}  // namespace Kel
