// Painting cutscene pictures once and keeping their textures.
#include "campaign/CutscenePictures.h"

namespace Kel {

CutscenePictures::~CutscenePictures() {
    for (const auto& [picture, texture] : textures_) {
        video_.DestroyTexture(texture);
    }
}

Engine::Sprite CutscenePictures::Get(CutscenePicture picture) {
    auto found = textures_.find(picture);
    if (found == textures_.end()) {
        const Engine::Image image = CutscenePainter(cast_).Paint(picture, size_);
        found = textures_.emplace(picture, video_.CreateTexture(image)).first;
    }
    return Engine::Sprite::FromTexture(found->second);
}

}  // namespace Kel
