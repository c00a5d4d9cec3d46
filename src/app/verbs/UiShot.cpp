// Driving the game to a page for its picture.
#include "app/verbs/UiShot.h"

#include <algorithm>

#include "engine/App.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/MatchHud.h"
#include "ui/GameOverPanel.h"
#include "ui/StartPopUp.h"
#include "ui/menus/MenuScript.h"
#include "ui/menus/ScoreAttackPage.h"

namespace Kel {

namespace {
// The title waits this long, so its first fade and bump are over.
constexpr int TITLE_TICKS = 60;
}  // namespace

bool UiShot::IsPage(std::string_view page) {
    return std::ranges::find(PAGES, page) != PAGES.end();
}

void UiShot::Drive() {
    if (stage_ == Stage::Shown) {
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
        menu->Engage();
        stage_ = Stage::Engaged;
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
        } else if (page_ == "settings") {
            menu->OpenSettings();
            stage_ = Stage::Shown;
        } else {
            ScoreAttackPage::Launch(ScoreAttackModes::Infinite);
            stage_ = Stage::Launched;
        }
        return;
    }
    DriveMatch();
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
