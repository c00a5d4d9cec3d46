// The story's pictures in the menu scene, painted the first time they are asked for: the
// characters' portraits that the dialogue player shows. Its textures go with the scene.
#pragma once

#include "campaign/CharacterPortraits.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/StaticInstance.h"
#include "engine/render/VideoOutput.h"

namespace Kel {

class CampaignPictures : public Engine::Behaviour, public Engine::StaticInstance<CampaignPictures> {
public:
    explicit CampaignPictures(Engine::VideoOutput& video) : portraits_(video) {}

    // Adds the pictures and the dialogue player to a scene's root, drawing with the running
    // game's video output; nothing without one (a run that draws nothing plays no dialogue, and
    // its levels start at once).
    static void AddTo(Engine::Node& root);

    CharacterPortraits& Portraits() { return portraits_; }

private:
    CharacterPortraits portraits_;
};

}  // namespace Kel
