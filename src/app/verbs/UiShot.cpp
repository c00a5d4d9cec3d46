// Driving the game to a page for its picture.
#include "app/verbs/UiShot.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "app/verbs/LevelChoice.h"
#include "campaign/CutsceneScript.h"
#include "campaign/DialogScript.h"
#include "engine/App.h"
#include "engine/DurableFile.h"
#include "engine/Paths.h"
#include "levels/LevelBank.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/MatchHud.h"
#include "persistence/GameSave.h"
#include "persistence/GameSaveHandler.h"
#include "support/Log.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStep.h"
#include "ui/GameOverPanel.h"
#include "ui/StartPopUp.h"
#include "ui/menus/CampaignPanel.h"
#include "ui/menus/ChallengeDisplay.h"
#include "ui/menus/MenuScript.h"
#include "ui/menus/ScoreAttackPage.h"
#include "ui/menus/VersusPanel.h"

namespace Kel {

namespace {
// The title waits this long, so its first fade and bump are over.
constexpr int TITLE_TICKS = 60;
// The difficulty the challenge page is shown at.
constexpr int SHOWN_CHALLENGE = 7;
// The play time of the campaign pages' saves: 2 h 17 min 5 s.
constexpr float SHOT_PLAY_TIME = 8225.0f;
}  // namespace

UiShot::~UiShot() {
    if (!saveFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(saveFolder_, ignored);
    }
}

std::string UiShot::PrepareSave(const GameData& data) {
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / "tavrik-XXXXXX").string();
    if (error || ::mkdtemp(folder.data()) == nullptr) {
        return "cannot make a temporary save folder: " +
               (error ? error.message() : std::string(std::strerror(errno)));
    }
    saveFolder_ = folder;
    GameSave save(Language::English);
    save.tutorialDone = true;
    save.playTime = SHOT_PLAY_TIME;
    const bool world5 = page_ == "campaign-world5";
    const LevelBankLoad campaign =
        page_.starts_with("campaign")
            ? LevelBank::Load(Engine::Paths::DataFolder() / LevelBank::CAMPAIGN_FOLDER,
                              LevelChoice::ContentOf(data))
            : LevelBankLoad{};
    for (const std::shared_ptr<const Level>& level : campaign.bank.GetAllLevels()) {
        const int world = level->world->worldNumber;
        if (world < (world5 ? 5 : 1) || (world == (world5 ? 5 : 1) && level->levelNumber <= 3)) {
            save.CompleteLevel(*level, true, &campaign.bank);
        }
    }
    const auto written =
        Engine::DurableFile::Write(saveFolder_ / GameSaveHandler::FILENAME, save.ToStream());
    if (!written.error.empty()) {
        return written.error;
    }
    Engine::Paths::SetPersistentFolder(saveFolder_);
    return {};
}

bool UiShot::IsPage(std::string_view page) {
    return std::ranges::find(PAGES, page) != PAGES.end();
}

void UiShot::Drive() {
    if (stage_ == Stage::Shown) {
        // The lobby takes its rules page once nobody has just pressed.
        auto* lobby = pendingRules_ && MenuScript::Instance() != nullptr
                          ? dynamic_cast<VersusPanel*>(MenuScript::Instance()->OpenPage())
                          : nullptr;
        if (lobby != nullptr && lobby->CanStart()) {
            lobby->Ready();
            lobby->Rules().gameMode->Step(1);
            lobby->Rules().combo4->Step(1);
            lobby->Rules().score->Step(3);
            pendingRules_ = false;
            settled_ = 0;
        }
        ++settled_;
        return;
    }
    MenuScript* menu = MenuScript::Instance();
    if (stage_ == Stage::Title) {
        if (menu == nullptr || LoadingScript::IsActive() || ++waited_ < TITLE_TICKS) {
            return;
        }
        if (page_ == "title") {
            stage_ = Stage::Shown;
            return;
        }
        if (page_ == "tutorial") {
            LoadingScript::LoadScene(std::string(LoadingScript::TUTORIAL_SCENE), false);
            stage_ = Stage::Launched;
            return;
        }
        menu->Engage();
        stage_ = Stage::Engaged;
        return;
    }
    if (page_ == "tutorial") {
        DriveTutorial();
        return;
    }
    if (stage_ == Stage::Engaged) {
        if (page_ == "modes") {
            stage_ = Stage::Shown;
        } else if (page_ == "scoreattack") {
            menu->OpenPageAt(static_cast<int>(MenuScript::MenuScreen::ScoreAttack));
            stage_ = Stage::Shown;
        } else if (page_ == "customlevels") {
            menu->OpenPageAt(MenuScript::PageFor(GameMode::CustomLevels));
            stage_ = Stage::Shown;
        } else if (page_.starts_with("campaign") || page_ == "dialogue") {
            menu->OpenPageAt(static_cast<int>(MenuScript::MenuScreen::Campaign));
            stage_ = Stage::Opening;
        } else if (page_ == "cutscene") {
            StartStory();
        } else if (page_ == "settings") {
            menu->OpenSettings();
            stage_ = Stage::Shown;
        } else if (page_ == "challenge") {
            // A middle difficulty, as the player left it: a fuller board and more targets.
            ChallengeDisplay::SetDifficultyExternal(SHOWN_CHALLENGE);
            menu->OpenPageAt(static_cast<int>(MenuScript::MenuScreen::Challenge));
            stage_ = Stage::Shown;
        } else if (page_ == "versus" || page_ == "versusrules") {
            menu->OpenPageAt(static_cast<int>(MenuScript::MenuScreen::Versus));
            DriveVersus();
            stage_ = Stage::Shown;
        } else {
            ScoreAttackPage::Launch(ScoreAttackModes::Infinite);
            stage_ = Stage::Launched;
        }
        return;
    }
    if (stage_ == Stage::Opening) {
        // The map stands still once its world is shown and the level's bar has faded in.
        const auto* map = dynamic_cast<const CampaignPanel*>(menu->OpenPage());
        if (map != nullptr && !map->IsAnimating() && map->Display().Group().alpha >= 1.0f) {
            if (page_ == "dialogue") {
                StartStory();
            } else {
                stage_ = Stage::Shown;
            }
        }
        return;
    }
    if (stage_ == Stage::Story) {
        DriveStory();
        return;
    }
    DriveMatch();
}

void UiShot::StartStory() {
    stage_ = Stage::Story;
    if (page_ == "cutscene") {
        CutsceneScript::PlayStart({});
        return;
    }
    // The first level started from the map, as the player starts it: its opening dialogue plays
    // over the map before the level loads.
    const LevelBank* levels = Engine::App::Service<LevelBank>();
    if (levels == nullptr ||
        !CampaignPanel::PlayLevel(levels->GetLevel(1, 1, true), false, false)) {
        Log::Error("The first level did not start");
        stage_ = Stage::Shown;
    }
}

void UiShot::DriveStory() {
    if (page_ == "cutscene") {
        // Once the third picture has grown in (beside the first two on a wide screen).
        const CutsceneScript* cutscene = CutsceneScript::Instance();
        if (cutscene == nullptr || (cutscene->StepIndex() == CutsceneScript::SLOTS - 1 &&
                                    cutscene->Slot(cutscene->StepSlot()).color.a >= 1.0f)) {
            stage_ = Stage::Shown;
        }
        return;
    }
    // The second line, so that a speaker stands on either side.
    DialogScript* player = DialogScript::Instance();
    if (player == nullptr || !player->IsPlaying()) {
        stage_ = Stage::Shown;
    } else if (player->CanGoNext() && !player->IsAnimating()) {
        if (player->LineIndex() == 0) {
            player->NextLine();
        } else {
            stage_ = Stage::Shown;
        }
    }
}

void UiShot::DriveVersus() {
    auto* lobby = dynamic_cast<VersusPanel*>(MenuScript::Instance()->OpenPage());
    if (lobby == nullptr) {
        return;
    }
    // The keyboard's two players and two computers, at different steps of their set-up.
    const std::vector<VersusPlayerWidget*>& panels = lobby->Widgets();
    lobby->SetHumanPlayer(*panels[1], VersusDevice::Keyboard(KeySet::Second));
    panels[1]->OnRight();
    panels[1]->SetState(VersusState::Power, 1);
    panels[1]->OnRight();
    panels[0]->SetState(VersusState::Ready, 1);
    lobby->SetAIPlayer(*panels[2], *panels[0]);
    lobby->SetAIPlayer(*panels[3], *panels[0]);
    panels[2]->SetState(VersusState::Ready, 1);
    panels[3]->SetState(VersusState::Difficulty, 1);
    if (page_ == "versusrules") {
        panels[1]->SetState(VersusState::Ready, 1);
        panels[3]->SetState(VersusState::Ready, 1);
        pendingRules_ = true;
    }
}

void UiShot::DriveTutorial() {
    const TutorialScript* tutorial = TutorialScript::Instance();
    TutorialStep* step = tutorial != nullptr ? tutorial->CurrentStep() : nullptr;
    if (step == nullptr) {
        return;
    }
    const std::string_view kind = step->KindName();
    // The player reads the welcome and taps on.
    if (kind == "TutoWelcomeStep" && step->elapsedTime > TutorialStep::TAP_DELAY) {
        step->SetOver(true);
    }
    if (kind == "TutoMoveBlock" && tutorial->OverlayAlpha() >= TutorialStep::OVERLAY_ALPHA) {
        stage_ = Stage::Shown;
    }
}

void UiShot::DriveMatch() {
    KelGameScript* game = KelGameScript::Instance();
    if (game == nullptr || LoadingScript::IsActive() || game->Players().empty()) {
        return;
    }
    GridScript& board = game->Board(0);
    if (stage_ == Stage::Launched) {
        // The player confirms the start pop-up as soon as it offers to.
        if (auto* popUp = Engine::App::FindObjectOfType<StartPopUp>(true)) {
            popUp->HideAndStart();
        }
        if (board.IsStarted() && !board.IsPaused()) {
            stage_ = Stage::Playing;
        }
        return;
    }
    if (page_ == "pause") {
        // A few seconds of play first, so the board behind the panel has moved.
        if (++waited_ >= TITLE_TICKS * 3) {
            if (MatchHud* hud = MatchHud::Instance()) {
                hud->Pause();
            }
            stage_ = Stage::Shown;
        }
        return;
    }
    // The stack raised at full speed until it tops out.
    board.SpeedScrollingUp();
    const auto* panel = Engine::App::FindObjectOfType<GameOverPanel>(true);
    if (game->IsOver() && panel != nullptr && panel->IsShown() && !panel->InputsLocked()) {
        stage_ = Stage::Shown;
    }
}

}  // namespace Kel
