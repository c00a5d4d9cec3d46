// The match display: layout choice, what each mode shows, relays to the players' displays, the
// buttons, the pop-ups and the hand-over to the panels.
#include "ui/GameUIScript.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/App.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "i18n/UILocalizedText.h"
#include "match/GridScript.h"
#include "orchestration/GameSettings.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/MatchHud.h"
#include "players/PlayerScript.h"
#include "support/Log.h"
#include "ui/BoardPresentation.h"
#include "ui/GarbageFlights.h"
#include "ui/HudText.h"
#include "ui/MatchBanner.h"
#include "ui/PopUp.h"

namespace Kel {

namespace {
constexpr const char* LOG_CONTEXT = "GameUIScript";
// Over the match display, under the loading overlay.
constexpr int PAUSE_NOTICE_ORDER = 500;
// Black at a little over half opacity, so the boards still show through behind the notice.
constexpr Color PAUSE_DIM_COLOR = Color::FromRgb(0x000000, 0.55f);
constexpr float PAUSE_FONT_SIZE = 96.0f;
constexpr Color GARBAGE_FLIGHT_COLOR = Color::FromRgb(0xC58BFF);
constexpr Color POWER_FLIGHT_COLOR = Color::FromRgb(0xFFE27A);

}  // namespace

bool GameUIScript::IsTablet() {
    const Engine::PixelSize screen = Engine::Screen::Size();
    // The comparison is strict: 1920x1080 is a tablet, while a square 1080x1080 screen counts as
    // portrait.
    return screen.width > screen.height;
}

MatchPanels& GameUIScript::Panels() {
    return panels != nullptr ? *panels : standIn_;
}

// Runs before the other requests: until then there is no layout, and the players' figures have
// nowhere to go. The layout is rebuilt for each match, while the flights and the banner are made
// once and kept.
void GameUIScript::Init(const GameSettings& settings) {
    // The match may have no players; front() on an empty list would be undefined, so the count is
    // then 0.
    firstStartLines_ =
        settings.players.empty() ? 0 : settings.players.front().gridSettings.startLines;
    if (activeUI_ != nullptr) {
        // The whole holder node goes, not just the behaviour on it. Buttons and player displays
        // obtained from the old layout must not be kept across this call.
        Engine::App::Destroy(activeUI_->node());
        activeUI_ = nullptr;
    }
    const bool tablet = IsTablet();
    const ScreenMode screen = tablet ? ScreenMode::Landscape : ScreenMode::Portrait;
    GenericUIScript::Kind kind =
        tablet ? GenericUIScript::Kind::Landscape : GenericUIScript::Kind::Portrait;
    // Two or more players always get the versus layout, whatever the screen's shape. The shape
    // still reaches the layout through the separate screen argument.
    if (settings.players.size() > 1) {
        kind = GenericUIScript::Kind::Versus;
    }
    // Indexed by the value of Kind, so the names must stay in the order of that enum, and a new
    // kind needs a name here.
    const char* names[] = {"Portrait UI", "Landscape UI", "Versus UI"};
    Engine::Node& holder = node().CreateChild(names[static_cast<int>(kind)]);
    activeUI_ = &holder.AddBehaviour<GenericUIScript>(kind, screen, facingSeats);
    activeUI_->Build();
    if (flights_ == nullptr) {
        flights_ = &GarbageFlights::Create(node());
    }
    if (banner_ == nullptr) {
        banner_ = &node().CreateChild("Banner").AddBehaviour<MatchBanner>();
        // Built only once, so whether it shows a title is settled at the first Init; panels that
        // bring their own start pop-up must be set before that.
        banner_->Build();
        // The start pop-up names the match itself.
        banner_->showTitle = panels == nullptr || !panels->ShowsStartPopUp();
    }
    standIn_.SetBanner(banner_, resultHint);
    // The buttons belong to the new layout, so they are subscribed to at each Init. The handler
    // looks for the panels when clicked, not now.
    activeUI_->PauseButton().onClick.Subscribe([this] { Panels().Pause(); });
    activeUI_->RestartButton().onClick.Subscribe([this] { Restart(); });

    const Engine::PixelSize size = Engine::Screen::Size();
    Log::Debug("Device: Desktop Screen: " + std::to_string(size.width) + "x" +
                   std::to_string(size.height) +
                   " Diag: 0 Lang: " + Engine::Platform::SystemLanguage(),
               LOG_CONTEXT);

    // Kept for StartGame, which shows the restart button by it.
    allowRestart = MatchHud::AllowsRestart(settings);
    // The pop-ups' offsets follow the match's seed, so a replay looks the same.
    visualRandom_.SetSeed(static_cast<std::uint64_t>(std::max(0, settings.seed)));
}

// The three choices belong to the display, not to one player: the last call decides for all of
// them. They also act as filters, since SetScore, SetMoves, SetSpeed, SetDifficulty and SetTime
// pass on a figure only when it is one of those chosen here.
void GameUIScript::SetGameMode(int player, const GameSettings& settings) {
    // Everything is cleared first, because several cases below set only some of the choices and
    // would otherwise keep those of an earlier mode.
    primaryInfoType = PrimaryInformationType::None;
    secondaryInfoType = SecondaryInformationType::None;
    comboMode = ComboWidgetMode::None;
    int objectiveWidgets = 0;
    const MatchLevel* level = settings.level.get();
    // A level's figures by its type, then by its objective: a time to reach or to keep under
    // shows the clock, and a score (else a multiplier) to reach shows what each combo brings.
    const auto showLevel = [&] {
        // Reads the level without a null test, so each use of this lambda below checks the level
        // first.
        switch (level->GetType()) {
            case MatchLevel::Type::Puzzle:
                primaryInfoType = PrimaryInformationType::Moves;
                secondaryInfoType = SecondaryInformationType::Clear;
                break;
            case MatchLevel::Type::Versus:
                break;
            default:
                primaryInfoType = PrimaryInformationType::Time;
                break;
        }
        const std::optional<Objective> objective = level->InitialState().objective;
        if (!objective) {
            return;
        }
        const ObjectiveStats& targets = objective->stats;
        // This comes after the type and overrides it: a puzzle with a time target shows the clock
        // in place of its moves, but keeps the clear count as its secondary figure.
        if (targets.timeReached > 0 || targets.timeMax > 0) {
            primaryInfoType = PrimaryInformationType::Time;
        }
        // The score is tested first. Targets of 1000 points and a combo of 4 give score pop-ups,
        // and the combo alone gives multipliers; with neither, combos show nothing.
        comboMode = targets.score >= 1          ? ComboWidgetMode::Score
                    : targets.highestCombo >= 1 ? ComboWidgetMode::Multiplier
                                                : ComboWidgetMode::None;
    };
    switch (settings.gameMode) {
        case GameMode::ScoreAttack:
            primaryInfoType = PrimaryInformationType::Score;
            secondaryInfoType = SecondaryInformationType::Level;
            comboMode = ComboWidgetMode::Score;
            break;
        case GameMode::TimeAttack:
            primaryInfoType = PrimaryInformationType::Score;
            secondaryInfoType = SecondaryInformationType::Time;
            comboMode = ComboWidgetMode::Score;
            break;
        case GameMode::RandomChallenge:
            primaryInfoType = PrimaryInformationType::Time;
            secondaryInfoType = SecondaryInformationType::Difficulty;
            objectiveWidgets = 1;
            break;
        case GameMode::Tutorial:
            break;
        case GameMode::Versus:
            // The null test guards the call beside it. A versus match whose level gives the AI no
            // objectives shows the speed level; otherwise it is treated like any other level.
            if (level == nullptr || !level->AIEnableObjectives()) {
                secondaryInfoType = SecondaryInformationType::Level;
            } else {
                showLevel();
            }
            break;
        case GameMode::Campaign:
        case GameMode::CustomLevels:
            if (level != nullptr) {
                showLevel();
            }
            break;
    }
    // The choices above are stored even when this player has no display, since they serve the
    // other players too.
    if (PlayerUI* ui = GetWidgets(player)) {
        // Garbage comes only from an opponent's combos.
        const bool garbage =
            settings.players.size() > 1 && settings.garbagesType != GarbagesType::None;
        ui->ShowInformation(primaryInfoType, secondaryInfoType, objectiveWidgets, garbage);
    }
}

void GameUIScript::SetPlayersCount(int totalPlayersCount, int aiPlayerCount) {
    if (activeUI_ != nullptr) {
        activeUI_->SetPlayersCount(totalPlayersCount, aiPlayerCount);
    }
}

PlayerZone GameUIScript::GetPlayerZone(int player) const {
    // Without a layout the player gets the whole unit rectangle, unturned.
    return activeUI_ != nullptr ? activeUI_->GetPlayerZone(player)
                                : PlayerZone{player, 0, {0, 0, 1, 1}};
}

Engine::Canvas* GameUIScript::SetPlayer(GridScript& board, int player) {
    PlayerUI* ui = GetWidgets(player);
    if (ui == nullptr) {
        Log::Error("Missing canvas for player UI " + board.player.text + "!", LOG_CONTEXT);
        return nullptr;
    }
    // The display is tied to the board, its camera and the zone in one step, so the layout must
    // already know this player.
    ui->Bind(board, BoardPresentation::CameraOf(board), GetPlayerZone(player));
    return &ui->GetCanvas();
}

PlayerUI* GameUIScript::GetWidgets(int player) const {
    // The common guard of the per-player requests: null before Init, or when the layout has no
    // display for that index, and the callers then do nothing.
    return activeUI_ != nullptr ? activeUI_->GetPlayer(player) : nullptr;
}

void GameUIScript::SetAngle(int player, float angle) {
    if (PlayerUI* ui = GetWidgets(player)) {
        ui->SetAngle(angle);
    }
}

void GameUIScript::SetScore(int player, std::int64_t score) {
    if (PlayerUI* ui = GetWidgets(player); ui && primaryInfoType == PrimaryInformationType::Score) {
        ui->SetScore(score);
    }
}

void GameUIScript::SetObjective(int player, int slot, const Objective& objective) {
    PlayerUI* ui = GetWidgets(player);
    if (ui == nullptr) {
        return;
    }
    // A time limit has no widget: the clock shows the match's time.
    for (const ObjectiveStats& target : objective.GetSubObjectives()) {
        if (!target.IsActive(ObjectiveStatType::TimeLimit)) {
            // The slot moves on only for a target that is shown. With a score, a time limit and a
            // combo from slot 0, the score takes slot 0 and the combo slot 1, with no gap between
            // them.
            ui->SetObjective(slot++, objective.Sub(target), firstStartLines_);
        }
    }
}

void GameUIScript::UpdateObjective(int player, int slot, const ObjectiveStats& current) {
    if (PlayerUI* ui = GetWidgets(player)) {
        ui->UpdateObjective(slot, current);
    }
}

void GameUIScript::SetMoves(int player, int moves) {
    if (PlayerUI* ui = GetWidgets(player); ui && primaryInfoType == PrimaryInformationType::Moves) {
        ui->SetMoves(moves);
    }
}

void GameUIScript::SetSpeed(int player, int level) {
    if (PlayerUI* ui = GetWidgets(player);
        ui && secondaryInfoType == SecondaryInformationType::Level) {
        ui->SetLevel(level);
    }
}

void GameUIScript::SetDifficulty(int player, int difficulty) {
    if (PlayerUI* ui = GetWidgets(player);
        ui && secondaryInfoType == SecondaryInformationType::Difficulty) {
        ui->SetDifficulty(difficulty);
    }
}

void GameUIScript::SetTime(float seconds, float limit) {
    if (activeUI_ == nullptr) {
        return;
    }
    // The match has a single clock, so the time goes to each player's display and not to one
    // index.
    for (PlayerUI* ui : activeUI_->Players()) {
        // The primary place wins, so the clock is never shown twice. In a mode with the time in
        // neither place the call changes nothing.
        if (primaryInfoType == PrimaryInformationType::Time) {
            ui->SetTimer(seconds, limit);
        } else if (secondaryInfoType == SecondaryInformationType::Time) {
            ui->SetTimer2(seconds, limit);
        }
    }
}

void GameUIScript::SetPowerCharge(int player, float charge, int /*direction*/) {
    if (PlayerUI* ui = GetWidgets(player)) {
        // The direction of the charge is not shown; only its amount is passed on.
        ui->SetPowerCharge(charge);
    }
}

void GameUIScript::SetMultiplier(int player, int multiplier) {
    if (PlayerUI* ui = GetWidgets(player)) {
        ui->SetMultiplier(multiplier);
    }
}

void GameUIScript::SetAlpha(float alpha, bool animate) {
    if (activeUI_ != nullptr) {
        activeUI_->SetAlpha(alpha, animate);
    }
}

void GameUIScript::SetSpeedActivated(int player, bool activated) {
    if (PlayerUI* ui = GetWidgets(player)) {
        ui->SetSpeedActivated(activated);
    }
}

void GameUIScript::ShowButtonGlyphs(int player, const PlayerActions* actions) {
    if (PlayerUI* ui = GetWidgets(player)) {
        ui->ShowButtonGlyphs(actions);
    }
}

void GameUIScript::ShowPause(bool paused) {
    // The panels are asked first, both on pausing and on resuming. When they answer true they have
    // dealt with it, and the plain notice below is neither built nor changed.
    if (panels != nullptr && panels->ShowPause(paused)) {
        return;
    }
    // Built at the first need and then only switched on and off. A first call with false builds it
    // too, and hides it at once.
    if (pauseNotice_ == nullptr) {
        pauseNotice_ = &node().CreateChild("Pause notice");
        auto& canvas = pauseNotice_->AddBehaviour<Engine::Canvas>();
        canvas.sortingOrder = PAUSE_NOTICE_ORDER;
        Engine::Node& dim = pauseNotice_->CreateChild("Dim");
        dim.AddBehaviour<Engine::RectTransform>().Stretch();
        // The dimming covers the whole screen, so it must not take the pointer, or the buttons
        // underneath could not be reached.
        dim.AddBehaviour<Engine::UIImage>(PAUSE_DIM_COLOR).pointerTarget = false;
        Engine::Node& label = dim.CreateChild("Label");
        label.AddBehaviour<Engine::RectTransform>().Stretch();
        auto& text = label.AddBehaviour<Engine::UIText>("", PAUSE_FONT_SIZE);
        text.pointerTarget = false;
        text.shrinkToFit = true;
        UILocalizedText::Attach(text, "Hud_Paused", true);
    }
    pauseNotice_->SetActive(paused);
}

bool GameUIScript::ShowsPause() const {
    // Tells only of the plain notice: it stays false while the panels show the pause themselves.
    return pauseNotice_ != nullptr && pauseNotice_->IsActiveSelf();
}

// --- Buttons ---

Engine::Button* GameUIScript::PauseButton() const {
    return activeUI_ != nullptr ? &activeUI_->PauseButton() : nullptr;
}

Engine::Button* GameUIScript::RestartButton() const {
    return activeUI_ != nullptr ? &activeUI_->RestartButton() : nullptr;
}

void GameUIScript::StartGame() {
    Engine::Button* pause = PauseButton();
    Engine::Button* restart = RestartButton();
    // Both buttons come from the same layout, so they are missing together, before Init.
    if (pause == nullptr || restart == nullptr) {
        return;
    }
    pause->node().SetActive(true);
    // Set both ways, so a restart button left visible by an earlier start is hidden when this
    // match does not allow it.
    restart->node().SetActive(allowRestart);
}

void GameUIScript::Restart() {
    if (MatchHud* hud = MatchHud::Instance()) {
        // The button only clicks its counterpart in the match's controls, so a restart takes the
        // same path as the other on-screen buttons. Without a MatchHud the click is lost.
        hud->OnScreen().Click(MatchButtons::RESTART);
    }
}

void GameUIScript::SetButtonsInteractable(bool interactable) {
    if (Engine::Button* pause = PauseButton()) {
        pause->interactable = interactable;
        // Not tested for null: a pause button means there is a layout, and the layout has both.
        RestartButton()->interactable = interactable;
    }
}

void GameUIScript::HideButtons() {
    if (Engine::Button* pause = PauseButton()) {
        pause->node().SetActive(false);
        RestartButton()->node().SetActive(false);
    }
}

// --- Panels ---

void GameUIScript::ShowStartPopUp(GameMode mode, const GameSettings& settings,
                                  std::function<void()> closed) {
    if (panels != nullptr && panels->ShowsStartPopUp()) {
        panels->ShowStartPopUp(mode, settings, std::move(closed));
    } else {
        // The callback is moved into the routine, which then owns it.
        StartRoutine(CloseWhenBoardsReady(std::move(closed)));
    }
}

// The callback is taken by value so that it lives in the routine's own frame. A reference would
// dangle, because ShowStartPopUp returns while the routine is still waiting.
Engine::Routine GameUIScript::CloseWhenBoardsReady(std::function<void()> closed) {
    // As the pop-up's ready button would: only once the boards have built and spawned.
    co_await Engine::WaitUntil([] {
        const KelGameScript* game = KelGameScript::Instance();
        // The game is looked up afresh at each check. With no game, no players or a player without
        // a grid there is nothing to wait for, so such a match is not held up forever.
        return game == nullptr || std::ranges::all_of(game->Players(), [](PlayerScript* p) {
                   return p->grid == nullptr || p->grid->IsGridReady();
               });
    });
    closed();
}

void GameUIScript::SetScoreAttackGameOver(const Player& player) {
    // The match display fades out before the result is shown, here and in the other game-over
    // requests.
    SetAlpha(0, true);
    const KelGameScript* game = KelGameScript::Instance();
    // This request carries no time, so it is read from the running game, or is 0 without one.
    // SetVersusGameOver does the same, while the time attack and level requests bring their own.
    Panels().ShowScoreAttack(player, game != nullptr ? game->TimeElapsed() : 0.0f);
}

void GameUIScript::SetTimeAttackGameOver(const Player& player, float timeElapsed) {
    SetAlpha(0, true);
    Panels().ShowTimeAttack(player, timeElapsed);
}

void GameUIScript::SetVersusGameOver(std::span<const Player> players) {
    SetAlpha(0, true);
    const KelGameScript* game = KelGameScript::Instance();
    Panels().ShowVersus(players, game != nullptr ? game->TimeElapsed() : 0.0f);
}

void GameUIScript::SetLevelGameOver(GameMode mode, bool won, float timeElapsed) {
    SetAlpha(0, true);
    // A negative time is shown as 0.
    Panels().ShowLevel(mode, won, std::max(0.0f, timeElapsed));
}

void GameUIScript::SetTutorialGameOver() {
    SetAlpha(0, true);
    Panels().ShowTutorial();
}

// --- Pop-ups ---

void GameUIScript::DisplayComboWidget(const Engine::Camera* camera, int combo, int /*blocksCount*/,
                                      std::int64_t score, const BlockDefinition* definition,
                                      Vec3 location) {
    std::string text;
    switch (comboMode) {
        case ComboWidgetMode::None:
            // Leaves before any random number is drawn, so combos that show nothing do not shift
            // the offsets of later pop-ups.
            return;
        case ComboWidgetMode::Score:
            text = "<b>+" + HudText::Grouped(score) + "</b>";
            break;
        case ComboWidgetMode::Multiplier:
            text = "<b>x" + std::to_string(combo) + "</b>";
            break;
    }
    // Two draws per pop-up, across and then up; braces fix that order, which a repeatable sequence
    // needs. The result lies up to 0.5 to either side and 0.25 above or below the combo, so quick
    // combos on one spot do not all coincide.
    const Vec3 offset{visualRandom_.Range(-COMBO_OFFSET_X, COMBO_OFFSET_X),
                      visualRandom_.Range(-COMBO_OFFSET_Y, COMBO_OFFSET_Y), 0};
    // Without a block definition the pop-up is white.
    const Color color = definition != nullptr ? definition->color : Color::White();
    SpawnPopUp(camera, "Combo pop-up", std::move(text), COMBO_FONT_SIZE, color, location + offset);
}

void GameUIScript::DisplayChainWidget(const Engine::Camera* camera, int chainCount, Color color,
                                      Vec3 position) {
    // Unlike a combo, a chain is shown whatever the combo mode, and without a random offset.
    SpawnPopUp(camera, "Chain pop-up", "<b>x" + std::to_string(chainCount) + "</b>",
               CHAIN_FONT_SIZE, color, position);
}

void GameUIScript::SpawnPopUp(const Engine::Camera* camera, const char* name, std::string text,
                              float fontSize, Color color, Vec3 at) {
    // The place and the box are both worked out from the text before it is moved into the pop-up,
    // after which it can no longer be measured.
    const Vec3 placed = PlacePopUp(camera, at, text, fontSize);
    const Vec2 half = PopUpHalfSize(text, fontSize);
    Engine::Node& node = PopUp::Spawn(this->node(), name, std::move(text), fontSize, color, placed);
    // Nothing tells this list when a pop-up ends. The watch stored beside the node pointer lets
    // PlacePopUp find that out, and the pointer may be read only while the watch has not expired.
    popUps_.push_back({node.Watch(), &node, half});
}

Vec3 GameUIScript::PlacePopUp(const Engine::Camera* camera, Vec3 at, const std::string& text,
                              float fontSize) {
    // Must come first: the loops below read positions through the stored node pointers, which are
    // valid only for pop-ups still alive.
    std::erase_if(popUps_, [](const LivePopUp& p) { return p.alive.Expired(); });
    const Vec2 half = PopUpHalfSize(text, fontSize);
    // Above every live pop-up it would land on, lowest first.
    std::vector<const LivePopUp*> below;
    for (const LivePopUp& p : popUps_) {
        // These pointers lead into popUps_, which must not grow or shrink until the stacking is
        // done.
        below.push_back(&p);
    }
    // Sorted by where the pop-ups are now, not where they started, since they rise while shown.
    std::ranges::sort(below, {}, [](const LivePopUp* p) { return p->node->position.y; });
    for (const LivePopUp* p : below) {
        const Vec3 other = p->node->position;
        // Two boxes overlap when their centres are closer than the sum of their half sizes on both
        // axes. The comparison is strict, so boxes that just touch are left alone.
        if (std::abs(at.x - other.x) < half.x + p->half.x &&
            std::abs(at.y - other.y) < half.y + p->half.y) {
            // With half heights of 0.3 and a live pop-up at y = 1, a new one asked there goes to 1
            // + 0.3 + 0.3 + 0.05 = 1.65. That new height is then tested against the next one up,
            // which is why the order matters.
            at.y = other.y + p->half.y + half.y + POPUP_GAP;
        }
    }
    if (camera == nullptr) {
        // Without a camera there is no view to keep to, so only the stacking applies.
        return at;
    }
    // The camera's view in the world, whichever way it is turned.
    const Engine::PixelSize screen = Engine::Screen::Size();
    const Rect& v = camera->viewport;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // The viewport is in fractions of the screen, so it is scaled to pixels before two opposite
    // corners are taken into the world.
    const Vec2 a = camera->ScreenToWorldPoint({v.x * w, v.y * h}, screen);
    const Vec2 b = camera->ScreenToWorldPoint({(v.x + v.width) * w, (v.y + v.height) * h}, screen);
    // A turned camera can swap the corners: at half a turn the first one is the upper right in the
    // world. Sorting each axis gives a proper low and high again.
    const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
    const auto keep = [](float value, float from, float to) {
        // A box larger than the view makes the lower limit exceed the upper one, for which
        // std::clamp is undefined. It is centred instead: in a view from 0 to 1 a half width of
        // 0.7 gives limits 0.7 and 0.3, and so 0.5.
        return from <= to ? std::clamp(value, from, to) : (from + to) / 2;
    };
    // The whole rise stays in view.
    at.x = keep(at.x, low.x + half.x, high.x - half.x);
    // The upper limit is lowered by the distance the pop-up will still climb. As this comes after
    // the stacking, the edge of the view has the last word.
    at.y = keep(at.y, low.y + half.y, high.y - half.y - PopUp::RISE);
    return at;
}

Vec2 GameUIScript::PopUpHalfSize(const std::string& text, float fontSize) {
    // The shown characters, without the bold marks; a bold digit is under 0.7 em wide.
    std::size_t shown = text.size();
    for (std::string_view mark : {"<b>", "</b>"}) {
        // Each mark found is taken off the length: "<b>x12</b>" has 10 characters, less 3 and 4,
        // which leaves 3. Neither mark occurs inside the other, so nothing is counted twice.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + 1)) {
            shown -= mark.size();
        }
    }
    // For those 3 characters at size 0.8 the half width is 0.7 * 0.8 * 3 / 2 = 0.84 and the half
    // height 0.4.
    return {POPUP_CHAR_WIDTH * fontSize * static_cast<float>(shown) / 2, fontSize / 2};
}

void GameUIScript::DisplayGarbageFlight(const Engine::Camera* senderCamera, Vec3 comboLocation,
                                        int targetPlayer, Vec2 targetFallback, float scale,
                                        float duration) {
    PlayerUI* target = GetWidgets(targetPlayer);
    // Nothing flies before Init or to a player without a display.
    if (flights_ == nullptr || target == nullptr) {
        return;
    }
    // The strip's centre on screen, through its canvas (the target board's camera).
    Vec2 to = targetFallback;
    const Engine::Node& strip = target->GarbageStrip();
    if (const Engine::Canvas* canvas = Engine::Canvas::Of(strip)) {
        const Engine::RectTransform::Placement placed = Engine::RectTransform::PlaceInCanvas(strip);
        const Rect& r = placed.rect;
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // The centre goes from the strip's own rectangle through its placement into the canvas,
        // and from there to the screen; the two steps cannot be exchanged. If the strip has no
        // canvas, the fallback remains the goal.
        to = canvas->CanvasToScreen().Apply(placed.toParent.Apply(centre));
    }
    // The fallback is already a screen point, like the result of WorldToScreenPoint, so it is used
    // without conversion.
    const Vec2 from = senderCamera != nullptr
                          ? senderCamera->WorldToScreenPoint({comboLocation.x, comboLocation.y})
                          : targetFallback;
    flights_->Launch(from, to, scale, GARBAGE_FLIGHT_COLOR, duration);
}

void GameUIScript::DisplayPowerFlight(const Engine::Camera* senderCamera, Vec3 from,
                                      const Engine::Camera* targetCamera, Vec3 to, float duration) {
    // Both ends are world positions, each seen by a different camera, and there is no fallback
    // point here: if either camera is missing, no effect is shown.
    if (flights_ == nullptr || senderCamera == nullptr || targetCamera == nullptr) {
        return;
    }
    // Both ends are turned into screen points first, because the two boards' world positions share
    // no common view. The flight has its normal size and eases out, starting fast and slowing
    // towards the target.
    flights_->Launch(senderCamera->WorldToScreenPoint({from.x, from.y}),
                     targetCamera->WorldToScreenPoint({to.x, to.y}), 1.0f, POWER_FLIGHT_COLOR,
                     duration, Ease::OutQuart);
}

}  // namespace Kel
