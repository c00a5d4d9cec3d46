// The story's pictures and the dialogue player in a scene.
#include "campaign/CampaignPictures.h"

#include "campaign/DialogScript.h"
#include "engine/App.h"

namespace Kel {

void CampaignPictures::AddTo(Engine::Node& root) {
    Engine::VideoOutput* video = Engine::App::Service<Engine::VideoOutput>();
    if (video == nullptr) {
        return;
    }
    Engine::Node& story = root.CreateChild("Story");
    auto& pictures = story.AddBehaviour<CampaignPictures>(*video);
    // The menu is a wide screen's: the landscape arrangement.
    story.AddBehaviour<DialogScript>(pictures.Portraits(), false).Build();
}

}  // namespace Kel
