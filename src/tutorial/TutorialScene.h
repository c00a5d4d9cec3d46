// The scene "Tutorial": a match scene whose match controller waits for the tutorial's director,
// with the steps of the tutorial's script, its bubble and its pointer.
#pragma once

#include "engine/SceneManager.h"
#include "orchestration/GameScene.h"
#include "tutorial/TutorialUI.h"

namespace Kel {

class TutorialScene {
public:
    struct Services {
        // The presenter's portraits and the blocks' pictures in the bubble.
        TutorialUI::Pictures pictures;
    };

    // The script is read from the data folder each time the scene is built; a script that cannot
    // be read is logged, and the tutorial then ends at once.
    static void Register(Engine::SceneManager& scenes, GameScene::Services match,
                         Services tutorial);
};

}  // namespace Kel
