// The cutscenes' pictures as textures: each is painted the first time it is asked for, and every
// texture goes with this object. One per running game that draws, in its services.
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
    // The running game's, made on first use from the video output and the cutscene cast it
    // lends to the services; null in a run that draws nothing.
    static CutscenePictures* Get();

    Engine::Sprite Get(CutscenePicture picture);

private:
    Engine::VideoOutput& video_;
    CutsceneCast cast_;
    int size_;
    std::map<CutscenePicture, Engine::Texture> textures_;
};

}  // namespace Kel
