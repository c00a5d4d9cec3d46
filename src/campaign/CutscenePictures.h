// The cutscenes' pictures as textures: each is painted the first time it is asked for, and every
// texture goes with this object.
#pragma once

#include <map>
#include <utility>

#include "art/CutscenePainter.h"
#include "campaign/CharactersData.h"
#include "engine/render/Sprite.h"
#include "engine/render/VideoOutput.h"
#include "match/BlockDefinitionBank.h"

namespace Kel {

class CutscenePictures {
public:
    // Pixels of a side of a picture.
    static constexpr int SIZE = 512;

    // size: pixels of a side of every picture.
    CutscenePictures(Engine::VideoOutput& video, CutsceneCast cast, int size = SIZE)
        : video_(video), cast_(std::move(cast)), size_(size) {}
    CutscenePictures(const CutscenePictures&) = delete;
    CutscenePictures& operator=(const CutscenePictures&) = delete;
    ~CutscenePictures();

    // The crew of the cast, and the normal kinds of the bank in its palette.
    static CutsceneCast CastOf(const CharactersData& cast, const BlockDefinitionBank& bank);

    Engine::Sprite Get(CutscenePicture picture);

private:
    Engine::VideoOutput& video_;
    CutsceneCast cast_;
    int size_;
    std::map<CutscenePicture, Engine::Texture> textures_;
};

}  // namespace Kel
