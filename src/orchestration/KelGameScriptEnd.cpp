// The match controller's ends: a board's game over, the end by mode, versus won by objective,
// and a level won or lost.
#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/VersusData.h"
#include "support/Log.h"

namespace Kel {

// Brings a match to its end along several routes, by lost boards, by a versus objective or by a
// level's result, and each finished route reports through RaiseMatchEnded. A lost board first goes
// through a delayed routine, which then picks the end by mode or by level. Three flags keep the
// routes apart: endScheduled_ covers the delayed routine, ended_ the end by mode, and isOver_ the
// decided match. Their order matters, because WinLevel and LoseLevel do nothing once isOver_ is
// set.
static constexpr const char* LOG_CONTEXT = "KelGameScript";

void KelGameScript::OnGameOver(GridScript& board) {
    const int index = IndexOf(board);
    if (index < 0 || index >= static_cast<int>(players_.size())) {
        return;
    }
    if (players_.size() > 1 && audio != nullptr) {
        audio->PlaySound("player_gameover");
    }
    Player& record = players_[static_cast<std::size_t>(index)]->player;
    record.gameOver = true;
    // Copied into the match result, so the order in which boards fell can be read from it; boards
    // lost in one frame share the number.
    record.gameOverFrame = static_cast<std::int32_t>(Engine::Time::Current().frameCount);
    record.score = board.Score();
    const int over = static_cast<int>(
        std::ranges::count_if(players_, [](PlayerScript* p) { return p->player.gameOver; }));
    // The match goes on while at least two boards live. With four players the second loss gives 2
    // < 3 and returns, the third ends it; a lone player gives 1 < 0, false, so the first loss ends
    // it.
    if (over < static_cast<int>(players_.size()) - 1 || endScheduled_) {
        return;
    }
    // Several boards may lose in one frame: the match ends once.
    endScheduled_ = true;
    // Survivors are frozen for the delay, but isOver_ is left alone: the level ends reached after
    // the wait would return early if it were set.
    for (PlayerScript* p : players_) {
        if (!p->player.gameOver) {
            p->grid->SetPause(true);
        }
    }
    Music().Pause();
    Display().HideButtons();
    StartRoutine(EndAfterGameOver());
}

Engine::Routine KelGameScript::EndAfterGameOver() {
    co_await Engine::Wait(GAME_OVER_DELAY);
    // A level of the Versus type is judged from player 0's side: the loss of player 1 wins it.
    // Player 1 is tested first, so the level counts as won when both boards are lost.
    if (!level_ || settings_->gameMode == GameMode::Versus) {
        if (settings_->leaderboard != Leaderboard::None && !players_.empty()) {
            Records().PostScore(settings_->leaderboard, players_.front()->player);
        }
        GameOverCurrentMode();
    } else if (level_->GetType() == MatchLevel::Type::Versus && players_.size() > 1) {
        if (players_[1]->player.gameOver) {
            WinLevel(LevelEndReason::OpponentGameOver);
        } else if (players_[0]->player.gameOver) {
            LoseLevel(LevelEndReason::GameOver);
        }
    }
}

void KelGameScript::GameOverCurrentMode() {
    if (ended_) {
        return;
    }
    // A flag of its own is needed because a versus win by objective arrives here with isOver_
    // already true.
    ended_ = true;
    const GameMode mode = settings_->gameMode;
    // Must come before isOver_ is set below, or LoseLevel would return at its guard and no result
    // would be shown. LoseLevel pauses and raises the end itself, hence the return.
    if (mode == GameMode::Campaign || mode == GameMode::CustomLevels) {
        Log::Info("Campaign end elapsed=" + ToText(TimeElapsed()), LOG_CONTEXT);
        LoseLevel(LevelEndReason::GameOver);
        return;
    }
    SetPause(true);
    isOver_ = true;
    switch (mode) {
        case GameMode::ScoreAttack:
        case GameMode::TimeAttack:
            EndScoreAttack();
            break;
        case GameMode::Versus:
            EndVersus();
            // EndVersus has raised the end with its winner; falling through would raise it again
            // with -1.
            return;
        default:
            break;
    }
    RaiseMatchEnded(-1);
}

// Reports the first player only: the score comes from the record OnGameOver filled, the speed and
// combos from the board itself.
void KelGameScript::EndScoreAttack() {
    if (players_.empty()) {
        return;
    }
    const Player& record = players_.front()->player;
    const GridScript& board = *players_.front()->grid;
    const GameMode mode = settings_->gameMode;
    Log::Info(std::string(GameModeName(mode)) + " end elapsed=" + ToText(TimeElapsed()) +
                  " speed=" + std::to_string(board.SpeedLevel()) +
                  " score=" + std::to_string(record.score) +
                  " totalcombos=" + std::to_string(board.TotalCombos()),
              LOG_CONTEXT);
    Records().MatchEnded(mode, board.SpeedLevel(), record.score, board.TotalCombos());
    if (mode == GameMode::TimeAttack) {
        Display().SetTimeAttackGameOver(record, TimeElapsed());
    } else {
        Records().SaveMaxSpeedLevel(board.SpeedLevel());
        Display().SetScoreAttackGameOver(record);
    }
}

void KelGameScript::EndVersus() {
    // The winner is the first player not marked as over, by seat: flags true, true, false give
    // index 2. With every board lost the search reaches the end and winner stays -1, so no win is
    // counted.
    const auto survivor =
        std::ranges::find_if(players_, [](PlayerScript* p) { return !p->player.gameOver; });
    int winner = -1;
    if (survivor != players_.end()) {
        winner = static_cast<int>(survivor - players_.begin());
        VersusData::Win(winner);
        // A win by objective had its fireworks at the victory, and its board is over since.
        if (!Board(winner).IsGameOver()) {
            Board(winner).Effects().ShootFireworks(VERSUS_FIREWORKS);
        }
    }
    Log::Info("Versus end elapsed=" + ToText(TimeElapsed()), LOG_CONTEXT);
    std::vector<Player> records;
    for (PlayerScript* p : players_) {
        records.push_back(p->player);
    }
    Display().SetVersusGameOver(records);
    RaiseMatchEnded(winner);
}

void KelGameScript::GameOverVersus(PlayerScript& winner) {
    if (isOver_) {
        return;
    }
    // Set at once, so no garbage is sent and no second victory starts during the slow-down.
    isOver_ = true;
    const auto it = std::ranges::find(players_, &winner);
    if (it == players_.end()) {
        return;
    }
    StartRoutine(VersusVictory(static_cast<int>(it - players_.begin())));
}

Engine::Routine KelGameScript::VersusVictory(int winner) {
    // The setter captures nothing that needs destroying: a container copied into a lambda of a
    // co_await's full expression was freed twice by the compiler's coroutine frame.
    co_await Engine::Tween::FromTo<float>(
        [this](float scale) {
            // One value drives all boards, starting from the winner's current scale: from 1 it
            // falls to 0 in one second, and a board at another scale jumps to it first.
            for (PlayerScript* p : players_) {
                p->grid->SetScaleTime(scale);
            }
        },
        Board(winner).ScaleTime(), 0.0f, VERSUS_SLOW_DOWN)
        .SetEase(Ease::OutCubic)
        .SetLink(node().Watch());
    Board(winner).Effects().ShootFireworks(VERSUS_FIREWORKS);
    co_await Engine::Wait(VERSUS_VICTORY_HOLD);
    // The flags must be written before GameOverCurrentMode, since EndVersus finds the winner by
    // them. With winner 1 of three they become true, false, true.
    for (std::size_t i = 0; i < players_.size(); ++i) {
        PlayerScript& p = *players_[i];
        if (static_cast<int>(i) == winner) {
            p.player.gameOver = false;
            p.grid->SetVictory();
        } else {
            p.player.gameOver = true;
            p.grid->SetGameOver();
        }
    }
    co_await Engine::Wait(VERSUS_RESULT_DELAY);
    GameOverCurrentMode();
}

void KelGameScript::WinLevel(LevelEndReason reason) {
    if (!level_ || isOver_) {
        return;
    }
    // Set before the event, so a listener that tries to end the level again gets nowhere.
    isOver_ = true;
    levelEnd_ = LevelEnd{true, reason};
    OnLevelEnded.Raise(true, reason);
    StartRoutine(LevelVictory());
}

Engine::Routine KelGameScript::LevelVictory() {
    GridScript* first = players_.front()->grid;
    co_await Engine::Tween::FromTo<float>([first](float s) { first->SetScaleTime(s); },
                                          first->ScaleTime(), 0.0f, LEVEL_SLOW_DOWN)
        .SetEase(Ease::OutCubic)
        .SetLink(first->node().Watch());
    SetPause(true);
    first->SetVictory();
    const GameMode mode = settings_->gameMode;
    // A puzzle shows its result after 0.25 seconds, other levels after 2.
    const float delay =
        level_->GetType() == MatchLevel::Type::Puzzle ? PUZZLE_RESULT_DELAY : LEVEL_RESULT_DELAY;
    if (mode == GameMode::Campaign) {
        Log::Info("Campaign end elapsed=" + ToText(TimeElapsed()), LOG_CONTEXT);
        // Time and completion are recorded before Save, so that one save covers both.
        Records().AddPlayTime(TimeElapsed());
        Records().CompleteLevel(*level_, true);
        Records().Save();
        Records().LevelEnded(*level_, true);
        // Zero means the level unlocks nothing.
        if (level_->AchievementToUnlock() != 0) {
            Records().UnlockAchievement(level_->AchievementToUnlock());
        }
    } else if (mode == GameMode::CustomLevels) {
        Log::Info("Custom level end elapsed=" + ToText(TimeElapsed()), LOG_CONTEXT);
    } else if (mode == GameMode::RandomChallenge) {
        Log::Info("Challenge end elapsed=" + ToText(TimeElapsed()), LOG_CONTEXT);
    }
    // Listeners get the result before the wait, ahead of the panel.
    RaiseMatchEnded(0);
    if (mode == GameMode::Campaign || mode == GameMode::CustomLevels ||
        mode == GameMode::RandomChallenge) {
        // A random challenge waits the full 2 seconds even when its level is a puzzle.
        co_await Engine::Wait(mode == GameMode::RandomChallenge ? LEVEL_RESULT_DELAY : delay);
        Display().SetLevelGameOver(mode, true, TimeElapsed());
    }
}

// Unlike a win, a loss has no slow-down or wait: the panel appears within this call, and the end
// is raised after it.
void KelGameScript::LoseLevel(LevelEndReason reason) {
    if (!level_ || isOver_) {
        return;
    }
    SetPause(true);
    isOver_ = true;
    levelEnd_ = LevelEnd{false, reason};
    OnLevelEnded.Raise(false, reason);
    const GameMode mode = settings_->gameMode;
    if (mode == GameMode::Campaign) {
        // The time of a lost attempt still counts towards the campaign, but the level is not
        // marked as completed.
        Records().AddPlayTime(TimeElapsed());
        Records().Save();
        Records().LevelEnded(*level_, false);
    }
    if (mode == GameMode::Campaign || mode == GameMode::CustomLevels ||
        mode == GameMode::RandomChallenge) {
        Display().SetLevelGameOver(mode, false, TimeElapsed());
    }
    RaiseMatchEnded(-1);
}

MatchRecords::LevelScore KelGameScript::GetLevelScore(const PlayerScript& p) const {
    if (level_ && level_->CountMoves()) {
        return {"moves", p.grid->Moves()};
    }
    // The cast drops the fraction: 83.9 seconds score as 83.
    return {"seconds", static_cast<std::int64_t>(TimeElapsed())};
}

void KelGameScript::RaiseMatchEnded(int winner) {
    MatchResult result{settings_->gameMode, winner, TimeElapsed(), {}};
    for (PlayerScript* p : players_) {
        const GridScript& b = *p->grid;
        // The values are matched to PlayerResult by position, and neighbouring ints would swap
        // without an error, so keep both in the same order.
        result.players.push_back({p->player.index, b.Score(), b.SpeedLevel(), b.TotalCombos(),
                                  b.TotalChains(), b.HighestMultiplier(), b.Moves(),
                                  p->player.gameOver, p->player.gameOverFrame});
    }
    OnMatchEnded.Raise(result);
}

}  // namespace Kel
