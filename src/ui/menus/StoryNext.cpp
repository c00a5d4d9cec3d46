// Going on with the story after a won level.
#include "ui/menus/StoryNext.h"

#include <utility>

#include "campaign/CutsceneScript.h"
#include "campaign/Dialog.h"
#include "campaign/DialogScript.h"
#include "engine/App.h"
#include "engine/RoutineRunner.h"
#include "levels/LevelBank.h"
#include "levels/World.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/PlayedLevel.h"
#include "support/Log.h"
#include "ui/menus/CampaignPanel.h"

namespace Kel {

namespace {

constexpr const char* LOG_CONTEXT = "Story";

// The next level, once the load that shows the way there has ended (a launch is refused while a
// load runs).
Engine::Routine PlayWhenLoaded(std::shared_ptr<const Level> next) {
    co_await Engine::WaitUntil([] { return !LoadingScript::IsActive(); });
    CampaignPanel::PlayLevel(next, false, false);
}

// What follows a won level in the running game's campaign.
void After(const Level& finished) {
    const LevelBank* bank = Engine::App::Service<LevelBank>();
    std::shared_ptr<const Level> next =
        bank != nullptr ? bank->GetNextLevel(&finished, true) : nullptr;
    const bool storyOver =
        next == nullptr && finished.world != nullptr && finished.world->isLastStoryWorld;
    auto goOn = [next, storyOver] {
        if (storyOver) {
            CutsceneScript::PlayEnd([] { CampaignPanel::PlayLevel(nullptr, false, false); });
        } else {
            // No next level outside the story's end: the menu.
            CampaignPanel::PlayLevel(next, false, false);
        }
    };
    const DialogBank* dialogs = Engine::App::Service<DialogBank>();
    const Dialog* ending = finished.endDialog.empty() || dialogs == nullptr
                               ? nullptr
                               : dialogs->Get(finished.endDialog);
    if (ending == nullptr) {
        if (!finished.endDialog.empty()) {
            Log::Warning(
                "Level " + finished.ToString() + ": no dialogue \"" + finished.endDialog + "\"",
                LOG_CONTEXT);
        }
        goOn();
        return;
    }
    DialogScript::Play(*ending, [next, goOn = std::move(goOn)] {
        if (next == nullptr || next->dialog.empty()) {
            goOn();
            return;
        }
        // A loading screen of the next level's world comes between the two dialogues.
        LoadingScript::FakeLoad(std::make_shared<PlayedLevel>(next), [next] {
            Engine::RoutineRunner::Shared().Start(PlayWhenLoaded(next));
        });
    });
}

}  // namespace

bool StoryNext::Begin() {
    const LevelBank* bank = Engine::App::Service<LevelBank>();
    std::shared_ptr<const Level> first = bank != nullptr ? bank->GetLevel(1, 1, true) : nullptr;
    return first != nullptr && CampaignPanel::PlayLevel(first, false, false);
}

void StoryNext::Continue(std::shared_ptr<const MatchLevel> finished) {
    const auto* played = dynamic_cast<const PlayedLevel*>(finished.get());
    if (played == nullptr) {
        Log::Error("No campaign level to go on from", LOG_CONTEXT);
        CampaignPanel::PlayLevel(nullptr, false, false);
        return;
    }
    // The record lives as long as the level it came with.
    After(played->Record());
}

}  // namespace Kel
