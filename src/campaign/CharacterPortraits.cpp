// Painting portraits once and keeping their textures.
#include "campaign/CharacterPortraits.h"

#include "art/PortraitPainter.h"

namespace Kel {

// Hands out sprites over textures made on demand: one per pair of character and frame, and one for
// the spot. The first request paints and uploads the picture, and later ones find the stored
// texture. The destructor gives them all back through the video output, which must therefore
// outlive this object, as this object must outlive the use of its sprites.
CharacterPortraits::~CharacterPortraits() {
    for (const auto& [key, texture] : textures_) {
        video_.DestroyTexture(texture);
    }
    if (spot_) {
        video_.DestroyTexture(*spot_);
    }
}

Engine::Sprite CharacterPortraits::Spot() {
    if (!spot_) {
        spot_ = video_.CreateTexture(PortraitPainter::PaintSpot(SIZE / 2));
    }
    return Engine::Sprite::FromTexture(*spot_);
}

// The switch has no default and lists every frame, so a compiler can warn when a new one is added
// without a face; the plain frames break out to Neutral.
PortraitExpression CharacterPortraits::ExpressionOf(PortraitFrame frame) {
    switch (frame) {
        case PortraitFrame::GameStart:
        case PortraitFrame::RevealImage:
            return PortraitExpression::Happy;
        case PortraitFrame::GameOver:
            return PortraitExpression::Sad;
        case PortraitFrame::MiscDialB:
            return PortraitExpression::Surprised;
        case PortraitFrame::MiscDialC:
        case PortraitFrame::BossImage:
            return PortraitExpression::Fierce;
        case PortraitFrame::Icon:
        case PortraitFrame::VersusFullPortrait:
        case PortraitFrame::MiscDialA:
            break;
    }
    return PortraitExpression::Neutral;
}

// The key is the character's address, not its id, so a look changed in place is not repainted.
// Whether the character has the frame is not checked here: one it lacks is painted all the same.
Engine::Sprite CharacterPortraits::Get(const Character& character, PortraitFrame frame) {
    const auto key = std::make_pair(&character, frame);
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        const Engine::Image image =
            PortraitPainter(character.look).Paint(ExpressionOf(frame), SIZE);
        found = textures_.emplace(key, video_.CreateTexture(image)).first;
    }
    return Engine::Sprite::FromTexture(found->second);
}

}  // namespace Kel
