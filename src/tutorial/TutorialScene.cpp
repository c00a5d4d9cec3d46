// Building the tutorial's scene from its script.
#include "tutorial/TutorialScene.h"

#include <string>
#include <utility>
#include <vector>

#include "campaign/CharactersData.h"
#include "engine/App.h"
#include "engine/Paths.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/LoadingScript.h"
#include "support/Log.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/TutorialCursor.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialSteps.h"

namespace Kel {

namespace {

constexpr const char* LOG_CONTEXT = "Tutorial";

// Copies the script's data onto a freshly made step. It runs while the scene is built, before the
// director calls the step's Init or Show.
void Apply(TutorialStep& step, const TutorialContent::Step& data) {
    step.pimFrame = data.pimFrame;
    step.flip = data.flip;
    step.textKey = data.textKey;
    step.progressionIcon = data.progressionIcon;
    step.showNext = data.showNext;
    // An absent value keeps what the step's kind has set: a kind that freezes the board still does
    // so when the data says nothing, and stops doing so when the data says false.
    step.showSpeedUpButton = data.showSpeedUpButton.value_or(step.showSpeedUpButton);
    step.showPowerButton = data.showPowerButton;
    step.freeze = data.freeze.value_or(step.freeze);
    step.emptyGridAtTheEnd = data.emptyGridAtTheEnd;
    for (std::size_t i = 0; i < step.actions.size(); ++i) {
        step.actions[i] = {data.actions[i].textKey, data.actions[i].control};
    }
    step.sound = data.sound;
}

// Puts the match scene together first, then the steps, the bubble and the pointer, and last the
// director, which needs all of them.
void Build(Engine::Scene& scene, const GameScene::Services& match,
           const TutorialScene::Services& services) {
    KelGameScript& game = GameScene::Build(scene, match);
    // The director starts it once the tutorial's settings exist.
    game.SetEnabled(false);

    // A failed Load leaves this empty. The director then gets no steps, and its first walk to the
    // next step ends the tutorial.
    TutorialContent content;
    const DataFile::Result read =
        content.Load(Engine::Paths::DataFolder() / std::string(TutorialContent::FILE));
    if (!read.success) {
        Log::Error("Tutorial - " + read.message, LOG_CONTEXT);
    }
    const Character* presenter = nullptr;
    // The cast is searched only when the script was read, so a failed read does not also warn
    // about a presenter with an empty id. Without a match the presenter stays null and is passed
    // on as such.
    if (const auto* cast = Engine::App::Service<CharactersData>();
        cast != nullptr && read.success) {
        presenter = cast->Find(content.presenter);
        if (presenter == nullptr) {
            Log::Warning("Tutorial - no presenter \"" + content.presenter + "\" in the cast",
                         LOG_CONTEXT);
        }
    }
    // Steps get a node each below this one, because the director shows and stops them by switching
    // their nodes on and off.
    Engine::Node& stepsNode = game.node().CreateChild("Steps");
    std::vector<TutorialStep*> steps;
    for (const TutorialContent::Step& data : content.steps) {
        // The script names only known kinds.
        if (TutorialStep* step = AddTutorialStep(stepsNode.CreateChild(data.kind), data.kind)) {
            Apply(*step, data);
            steps.push_back(step);
        }
    }
    TutorialUI& ui = TutorialUI::Create(game.node(), services.pictures);
    TutorialCursor& cursor = TutorialCursor::Create(game.node());
    // The director sits on the match controller's node and is handed plain pointers and
    // references: the scene's nodes keep owning the steps, the bubble and the pointer.
    game.node().AddBehaviour<TutorialScript>(game, std::move(steps), ui, cursor, presenter);
}

}  // namespace

void TutorialScene::Register(Engine::SceneManager& scenes, GameScene::Services match,
                             Services tutorial) {
    // The builder keeps its own copy of both service sets and passes them on as const, so the
    // scene can be built again and again from one registration.
    scenes.RegisterScene(std::string(LoadingScript::TUTORIAL_SCENE),
                         [match = std::move(match), tutorial = std::move(tutorial)](
                             Engine::Scene& scene) { Build(scene, match, tutorial); });
}

}  // namespace Kel
