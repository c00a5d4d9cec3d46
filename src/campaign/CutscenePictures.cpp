// Painting cutscene pictures once and keeping their textures.
#include "campaign/CutscenePictures.h"

#include "engine/App.h"

namespace Kel {

// Keeps one texture per cutscene picture, painted from the cast on first request and destroyed
// through the video output, which must outlive this object. The static Get finds or creates the
// shared instance among the services; the other Get serves the sprites.
CutscenePictures::~CutscenePictures() {
    for (const auto& [picture, texture] : textures_) {
        video_.DestroyTexture(texture);
    }
}

// Garbage kinds are left out, so the pictures show only normal blocks, each drawn with its own
// material from the bank.
CutsceneCast CutscenePictures::CastOf(const CharactersData& cast, const BlockDefinitionBank& bank) {
    CutsceneCast pictured;
    for (const CrewCharacter& member : cast.Crew()) {
        pictured.crew.push_back(member.look);
    }
    for (const BlockDefinition* kind : bank.Definitions()) {
        if (kind->IsNotGarbage()) {
            pictured.blocks.push_back(
                BlockArtDescription::FromMaterial({kind, bank.GetMaterial(kind)}));
        }
    }
    return pictured;
}

// An existing instance is returned before the video output and cast are looked up. The cast is
// taken by value when the instance is made, so replacing it in the services later changes nothing
// here.
CutscenePictures* CutscenePictures::Get() {
    Engine::App* app = Engine::App::Current();
    if (app == nullptr) {
        return nullptr;
    }
    Engine::Services& services = app->GetServices();
    if (CutscenePictures* pictures = services.Find<CutscenePictures>()) {
        return pictures;
    }
    Engine::VideoOutput* video = services.Find<Engine::VideoOutput>();
    const CutsceneCast* cast = services.Find<CutsceneCast>();
    if (video == nullptr || cast == nullptr) {
        return nullptr;
    }
    return &services.Emplace<CutscenePictures>(*video, *cast);
}

// Every picture is painted at the size given to the constructor.
Engine::Sprite CutscenePictures::Get(CutscenePicture picture) {
    auto found = textures_.find(picture);
    if (found == textures_.end()) {
        const Engine::Image image = CutscenePainter(cast_).Paint(picture, size_);
        found = textures_.emplace(picture, video_.CreateTexture(image)).first;
    }
    return Engine::Sprite::FromTexture(found->second);
}

}  // namespace Kel
