// The match controller's set-up, start and frame.
#include "orchestration/KelGameScript.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/App.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "orchestration/Achievement.h"
#include "orchestration/LoadingScript.h"
#include "players/AIPlayerScript.h"
#include "support/EngineLog.h"
#include "support/Log.h"

namespace Kel {

// Sets up one match from its settings and drives it frame by frame. Start reads the request, lays
// out the display and builds a node with camera, board and optional power for each accepted
// player, then leaves the start to a routine. What happens on the boards comes back through event
// subscriptions that feed the display, the garbage and the game-over handling. Each frame, Update
// goes through the countdown, the clock, the objectives, the level's rules and the modifiers, in
// that order. The lists players_, powers_ and reachedTargets_ grow together, so one index serves
// all three.
static constexpr const char* LOG_CONTEXT = "KelGameScript";

KelGameScript::KelGameScript() {
    EngineLog::Init();
    IsQuiting = false;
}

KelGameScript::~KelGameScript() = default;

// Falls back to a shared default display, so callers need no null check. The pointer is read on
// each call, so a display assigned later is picked up.
MatchDisplay& KelGameScript::Display() const {
    static MatchDisplay none;
    return display != nullptr ? *display : none;
}

MatchMusic& KelGameScript::Music() const {
    static MatchMusic none;
    return music != nullptr ? *music : none;
}

MatchRecords& KelGameScript::Records() const {
    static MatchRecords none;
    return records != nullptr ? *records : none;
}

void KelGameScript::Start() {
    // The order matters: PrepareDisplay writes viewports and angles into the settings' players,
    // and CreatePlayers then copies those records into the controllers and boards.
    ReadSettings();
    PrepareDisplay();
    CreatePlayers();
    SendStartAnalytics();
    StartRoutine(MusicStressLoop());
    Music().Stop();
    // Raised once the boards exist, so that listeners can reach them, but before any is started.
    OnMatchBuilt.Raise(*this);
    // A restart skips the pop-up, except in versus where the players confirm again.
    if (settings_->IsRetry() && settings_->gameMode != GameMode::Versus) {
        StartRoutine(WaitAndStart());
    } else {
        StartRoutine(WaitAndShowStartPopUp());
    }
}

void KelGameScript::ReadSettings() {
    settings_ = GameSettings::Find();
    if (settings_ == nullptr) {
        Log::Error("Missing game settings. Using default.", LOG_CONTEXT);
        settings_ = GameSettings::Replace("Default settings",
                                          [](GameSettings& settings) { settings.SetDefault(); });
    }
    // The settings live on their own node and can be destroyed while the match scene is still
    // there. The watch lets Update notice this without following a dangling pointer.
    settingsAlive_ = settings_->node().Watch();
    if (settings_->players.empty()) {
        Log::Error("No player defined... Nothing is going to happen!", LOG_CONTEXT);
    }
    modifiers_.clear();
    if (settings_->level) {
        SetLevel(settings_->level);
    } else {
        Log::Info("Game settings: players=" + std::to_string(settings_->players.size()) +
                      " mode=" + std::string(GameModeName(settings_->gameMode)) +
                      " seed=" + std::to_string(settings_->seed),
                  LOG_CONTEXT);
    }
}

void KelGameScript::SetLevel(std::shared_ptr<const MatchLevel> level) {
    Log::Info("Game level " + level->Name(), LOG_CONTEXT);
    level_ = std::move(level);
    levelState_ = level_->InitialState();
    // When ReadSettings calls this, CreatePlayers has not run yet, so a modifier's Initialize
    // finds no boards.
    for (auto& modifier : level_->CreateModifiers()) {
        AddModifier(std::move(modifier));
    }
    if (level_->AllowPowers()) {
        Log::Debug("Power enabled: " + std::to_string(static_cast<int>(level_->PlayersPower())),
                   LOG_CONTEXT);
        // Written into the settings before CreatePlayers copies them, so the level's power
        // replaces the one each player came with.
        for (Player& p : settings_->players) {
            p.power = level_->PlayersPower();
        }
    }
}

// Takes ownership. Initialize runs before the modifier joins modifiers_, so it cannot find itself
// in the list.
void KelGameScript::AddModifier(std::unique_ptr<Modifier> m) {
    Log::Info("Modifier added: " + std::string(m->Name()), LOG_CONTEXT);
    m->Initialize(*this);
    modifiers_.push_back(std::move(m));
}

// A true result also guarantees that levelState_.objective is set; PrepareDisplay and
// AnnounceReachedTargets dereference it on that ground. For a versus level in campaign or custom
// levels, AIEnableObjectives decides; the tutorial shows none.
bool KelGameScript::ShowsObjective() const {
    if (!level_ || !levelState_.objective || level_->GetType() == MatchLevel::Type::Puzzle) {
        return false;
    }
    switch (settings_->gameMode) {
        case GameMode::ScoreAttack:
        case GameMode::TimeAttack:
        case GameMode::RandomChallenge:
            return true;
        case GameMode::Campaign:
        case GameMode::CustomLevels:
            return level_->GetType() != MatchLevel::Type::Versus || level_->AIEnableObjectives();
        case GameMode::Versus:
            return level_->AIEnableObjectives();
        case GameMode::Tutorial:
            break;
    }
    return false;
}

void KelGameScript::PrepareDisplay() {
    MatchDisplay& hud = Display();
    const int count = static_cast<int>(settings_->players.size());
    const int computers = static_cast<int>(std::ranges::count_if(
        settings_->players, [](const Player& p) { return p.type == PlayerType::AI; }));
    hud.Init(*settings_);
    hud.SetPlayersCount(count, computers);
    for (int i = 0; i < count; ++i) {
        Player& p = settings_->players[static_cast<std::size_t>(i)];
        const MatchDisplay::Zone zone = hud.GetPlayerZone(i, count);
        // Stored in the record itself, so that the copy made for the controller hands it to the
        // board with the other grid settings.
        p.gridSettings.gridViewport = zone.viewport;
        // The record can refuse the tilt for its board; the display gets the zone's angle either
        // way.
        if (p.allowGridAngle) {
            p.gridSettings.gridAngle = zone.angle;
        }
        hud.SetAngle(i, zone.angle);
        hud.SetGameMode(i, *settings_);
        hud.SetScore(i, 0);
        hud.SetMoves(i, 0);
        hud.SetSpeed(i, p.gridSettings.startLevel);
        if (level_ && level_->Difficulty() >= 0) {
            hud.SetDifficulty(i, level_->Difficulty());
        }
        if (ShowsObjective()) {
            hud.SetObjective(i, 1, *levelState_.objective);
        }
    }
}

// Stops at the first refused record instead of skipping it, so a board's player index stays equal
// to its place in players_. With the second of three records refused, only player 0 gets a board.
void KelGameScript::CreatePlayers() {
    for (const Player& record : settings_->players) {
        if (!CreatePlayer(record)) {
            break;
        }
    }
    // Counts the players built, not the records, so a player left alone by a refusal starts
    // without a countdown.
    if (players_.size() > 1) {
        startCountdown_ = START_COUNTDOWN;
    }
}

// Takes the record by value, as it is moved into the controller: later changes to
// controller.player do not reach the settings.
bool KelGameScript::CreatePlayer(Player record) {
    // Only logged: a player without a character is still built.
    if (record.character == nullptr) {
        Log::Error("Missing character for " + record.ToString(), LOG_CONTEXT);
    }
    if (record.type != PlayerType::Local && record.type != PlayerType::AI) {
        Log::Error("Unsupported player type " + std::to_string(static_cast<int>(record.type)),
                   LOG_CONTEXT);
        return false;
    }
    // A board is never cut to size: the player is refused, as an unsupported one is.
    if (const std::string error = record.gridSettings.SizeError(); !error.empty()) {
        Log::Error("Player " + record.ToString() + " refused: " + error, LOG_CONTEXT);
        return false;
    }
    Engine::Node& playerNode = node().CreateChild("Player " + record.name);
    PlayerScript& controller = record.type == PlayerType::AI
                                   ? playerNode.AddBehaviour<AIPlayerScript>()
                                   : playerNode.AddBehaviour<PlayerScript>();
    controller.player = std::move(record);
    // Read before push_back, so it is the place this controller will take in players_.
    const int index = static_cast<int>(players_.size());

    std::unique_ptr<Power> power = Power::Create(controller.player.power);
    if (power) {
        SubscribePower(*power, index);
        // A borrowed pointer: powers_ becomes the owner below, and moving the unique_ptr leaves
        // the object where it is. It must be set before CreateBoard, which reads it to choose
        // enablePower.
        controller.power = power.get();
    }

    Engine::Node& cameraNode = playerNode.CreateChild("Camera P" + std::to_string(index));
    cameraNode.position = {playerNode.position.x, 0, CAMERA_Z};
    Engine::Camera& camera = cameraNode.AddBehaviour<Engine::Camera>();
    camera.clearColor = Color::Black();
    camera.cullingMask = Engine::Camera::ALL_LAYERS & ~Engine::Camera::LayerBit(UI_LAYER);
    camera.depth = CAMERA_DEPTH;
    controller.cam = &camera;

    GridScript& board = CreateBoard(controller, playerNode);
    controller.grid = &board;
    // The board's big combos and chains unlock achievements (where the match enables them).
    subscriptions_.emplace_back(controller.OnAchievementUnlocked, [this](std::string_view id) {
        // Boards report names, the records want numbers: "Combo10" becomes 1. Unknown names and
        // "None" are dropped.
        if (const std::optional<Achievement> achievement = ParseAchievement(id)) {
            Records().UnlockAchievement(static_cast<std::int32_t>(*achievement));
        }
    });
    players_.push_back(&controller);
    reachedTargets_.push_back(0);
    playersOver_.reserve(players_.size());
    Display().SetPlayer(board, index, static_cast<int>(settings_->players.size()));
    if (power) {
        Display().SetPowerCharge(index, 0, 0);
        board.SetPowerCharge(board.PowerCharge() + POWER_START_CHARGE);
    }
    // Pushed even when null, so that powers_ keeps one entry per player.
    powers_.push_back(std::move(power));
    return true;
}

GridScript& KelGameScript::CreateBoard(PlayerScript& controller, Engine::Node& playerNode) {
    const Player& p = controller.player;
    Engine::Node& boardNode = playerNode.CreateChild("Grid");
    // Boards stand in a row: player 0 at x = 0, player 2 at twice BOARD_SPACING.
    boardNode.position = {static_cast<float>(p.index) * BOARD_SPACING, 0, 0};
    GridScript& board = boardNode.AddBehaviour<GridScript>();
    board.settings = p.gridSettings;
    board.player = {p.index,
                    p.type == PlayerType::AI ? GridOwnerInfo::Type::AI : GridOwnerInfo::Type::Local,
                    p.ToString(),
                    p.power,
                    p.score,
                    p.Label()};
    board.playerScript = &controller;
    board.blockFactory = blockFactory;
    board.audio = audio;
    board.effects = effects;
    board.viewFactory = viewFactory;
    board.seed = settings_->seed;
    board.disableChains = settings_->disableChains;
    // Only a local player alone in the match can unlock achievements; any second record, a
    // computer player included, turns them off.
    board.enableAchievements = p.type == PlayerType::Local && settings_->players.size() == 1;
    // A kind that cannot be made (UNUSED, unknown numbers) is no power.
    if (controller.power != nullptr && (!level_ || !level_->HasAI())) {
        board.enablePower = true;
    } else {
        // Reached when the player has no power or the level's HasAI holds. The level's AllowPowers
        // then decides, and without a level the answer is false.
        board.enablePower = level_ && level_->AllowPowers();
    }
    if (levelState_.objective && levelState_.objective->stats.digHeight > 0) {
        // A digHeight of 5 on a board 6 wide puts the marker at x = 3, y = -5 and sets
        // targetHeight to -5.
        const int depth = levelState_.objective->stats.digHeight;
        Engine::Node& marker = boardNode.CreateChild("Target height");
        marker.position = {static_cast<float>(p.gridSettings.width) / 2.0f,
                           static_cast<float>(-depth), 0};
        board.targetHeight = -depth;
        board.targetHeightBar = &marker;
    }

    // These callbacks capture this; keeping them in subscriptions_ lets OnDestroy drop them
    // together.
    subscriptions_.emplace_back(board.OnGridStarted, [this](GridScript& b) { OnGridStarted(b); });
    subscriptions_.emplace_back(board.OnGameOver, [this](GridScript& b) { OnGameOver(b); });
    subscriptions_.emplace_back(
        board.OnCombo, [this](GridScript& b, const ComboData& c) { GenerateGarbage(b, c); });
    subscriptions_.emplace_back(board.OnScoreChanged, [this](GridScript& b, std::int64_t s) {
        Display().SetScore(IndexOf(b), s);
    });
    subscriptions_.emplace_back(board.OnPowerChargeChanged,
                                [this](GridScript& b, PowerType, float charge, int direction) {
                                    Display().SetPowerCharge(IndexOf(b), charge, direction);
                                });
    subscriptions_.emplace_back(board.OnLevelChanged, [this](GridScript& b, int level) {
        Display().SetSpeed(IndexOf(b), level);
    });
    subscriptions_.emplace_back(board.OnMultiplierChange, [this](GridScript& b, int multiplier) {
        Display().SetMultiplier(IndexOf(b), multiplier);
    });
    return board;
}

void KelGameScript::SendStartAnalytics() {
    const GameMode mode = settings_->gameMode;
    // Gives 0 for a player that does not exist: a solo match starting at level 3 reports 3, 0 and
    // no computer opponent.
    const auto startLevel = [this](std::size_t i) {
        return i < settings_->players.size() ? settings_->players[i].gridSettings.startLevel : 0;
    };
    const bool secondIsAI =
        settings_->players.size() > 1 && settings_->players[1].type == PlayerType::AI;
    // Campaign is reported only with a level, while the random challenge, the tutorial and custom
    // levels are not reported at all.
    if ((mode == GameMode::Campaign && level_) || mode == GameMode::TimeAttack ||
        mode == GameMode::ScoreAttack || mode == GameMode::Versus) {
        Records().MatchStarted(mode, level_.get(), startLevel(0), startLevel(1), secondIsAI);
    }
}

Engine::Routine KelGameScript::WaitAndShowStartPopUp() {
    co_await Engine::Wait(START_POPUP_DELAY);
    // A scene opened without the loader (tests, the command line) has nothing to wait for.
    co_await Engine::WaitUntil(
        [] { return LoadingScript::IsGameSceneLoaded() || !LoadingScript::IsActive(); });
    // Hidden as soon as the scene is loaded, while the loader may still be active; the pop-up
    // waits for the loader to finish. SetGridsReady brings the display back.
    Display().SetAlpha(0, false);
    co_await Engine::WaitUntil([] { return !LoadingScript::IsActive(); });
    switch (settings_->gameMode) {
        case GameMode::Tutorial:
            StartRoutine(WaitAndStart());
            break;
        case GameMode::ScoreAttack:
        case GameMode::TimeAttack:
        case GameMode::Versus:
        case GameMode::Campaign:
        case GameMode::RandomChallenge:
        case GameMode::CustomLevels: {
            // Captured by value, since the display may call back after this controller is gone; it
            // is checked before this is used.
            const Engine::LifetimeWatch alive = node().Watch();
            // A pop-up closed while the boards still play their spawn animation starts them once
            // they are ready: a board refuses to start before.
            Display().ShowStartPopUp(settings_->gameMode, *settings_, [this, alive] {
                if (!alive.Expired()) {
                    StartRoutine(WaitAndStart());
                }
            });
            break;
        }
        default:
            Log::Error("Unknow start popup for mode " +
                           std::to_string(static_cast<int>(settings_->gameMode)),
                       LOG_CONTEXT);
    }
}

// Polls until no board is still getting ready. With no players the condition holds at once, as
// all_of is true for an empty list.
Engine::Routine KelGameScript::WaitAndStart() {
    co_await Engine::WaitUntil([this] {
        return std::ranges::all_of(players_,
                                   [](PlayerScript* p) { return p->grid->IsGridReady(); });
    });
    SetGridsReady();
}

void KelGameScript::SetGridsReady() {
    // A pop-up that reports its closing twice starts the boards once.
    if (gridsReady_) {
        return;
    }
    // Set before the boards start, so that a call coming back in from StartGrid returns at once.
    gridsReady_ = true;
    for (PlayerScript* p : players_) {
        p->grid->StartGrid();
    }
    Display().SetAlpha(1, true);
}

// Raised by each board, but only the first one starts the music and the display. The flag also
// lets UpdateModifiers begin its work.
void KelGameScript::OnGridStarted(GridScript& /*board*/) {
    if (firstGridStarted_) {
        return;
    }
    firstGridStarted_ = true;
    Music().PlayGame(settings_->gameMode, level_ ? static_cast<int>(level_->GetType()) : 0);
    Display().StartGame();
}

void KelGameScript::Update() {
    if (settingsAlive_.Expired()) {
        // Over, and its scene about to go: nothing of the match runs any more.
        SetEnabled(false);
        return;
    }
    // The clock, objectives, rules and modifiers all stand still during the countdown, including
    // the frame in which it runs out.
    if (UpdateCountdown()) {
        return;
    }
    UpdateTime();
    UpdateObjectives();
    // The rules stop once the match is over, whereas the modifiers below are still updated.
    if (level_ && !isOver_) {
        level_->UpdateRules(*this, levelState_);
    }
    UpdateModifiers();
}

// Returns true while the countdown uses up the frame. With 0.03 s left and frames of 0.02 s, the
// first leaves 0.01 and the boards stay paused; the second reaches -0.01, releases them and still
// returns true; the third returns false.
bool KelGameScript::UpdateCountdown() {
    if (startCountdown_ <= 0) {
        return false;
    }
    Display().SetButtonsInteractable(false);
    startCountdown_ -= Engine::Time::Current().deltaTime;
    const bool running = startCountdown_ > 0;
    if (!running) {
        Display().SetButtonsInteractable(true);
    }
    // countdownPaused_ holds the state last sent, so the boards hear of a change once and not
    // every frame.
    if (running != countdownPaused_) {
        countdownPaused_ = running;
        for (PlayerScript* p : players_) {
            p->grid->SetPause(running);
        }
    }
    return true;
}

void KelGameScript::UpdateTime() {
    // The test for an empty list is needed because all_of is true for one, which would let the
    // clock run without a board.
    const bool allStarted = !players_.empty() && std::ranges::all_of(players_, [](PlayerScript* p) {
        return p->grid->IsStarted();
    });
    // The clock stops when the match is decided, not when its result shows a moment later: a
    // 90 s time attack lasts 90 s.
    if (allStarted && !isPaused_ && !isOver_ && !endScheduled_) {
        // Adds the time scale rather than 1, so a tick at half speed counts as 0.5.
        runningTicks_ += Engine::Time::Current().timeScale;
    }
    const bool timeAttack = settings_->gameMode == GameMode::TimeAttack;
    // A time attack's clock shows only the time left: showing the elapsed time on it first, in
    // the same tick, would restart its warning punch every tick.
    if (!timeAttack && levelState_.timeLimit <= 0) {
        Display().SetTime(TimeElapsed(), -1);
    }
    if (timeAttack && !players_.empty()) {
        // With a limit of 90 s, 88.5 s elapsed shows 1.5; the max keeps a tick that lands past the
        // limit from showing a negative time.
        Display().SetTime(std::max(0.0f, settings_->timeAttackLimit - TimeElapsed()),
                          settings_->timeAttackLimit);
        PlayerScript& first = *players_.front();
        // The elapsed time stays past the limit on later ticks, so the gameOver test keeps a
        // player who is already out from being ended again.
        if (TimeElapsed() >= settings_->timeAttackLimit && !first.player.gameOver) {
            first.grid->SetPause(true);
            OnGameOver(*first.grid);
        }
    }
}

void KelGameScript::UpdateObjectives() {
    // Only a match that shows its objective has widgets to feed.
    if (!ShowsObjective()) {
        return;
    }
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const GridScript& board = *players_[i]->grid;
        // A paused board keeps its last widget values and cannot reach a target meanwhile.
        if (board.IsPaused()) {
            continue;
        }
        // Taken once per board, so that the widgets and the target check work from the same
        // numbers.
        const ObjectiveStats current = ObjectiveStats::Of(board, TimeElapsed());
        for (int slot = 1; slot <= MAX_OBJECTIVES; ++slot) {
            Display().UpdateObjective(static_cast<int>(i), slot, current);
        }
        AnnounceReachedTargets(static_cast<int>(i), current);
    }
}

// Announces each statistic at most once per player. The player's entry in reachedTargets_ holds
// one bit per type: types 0 and 2 reached give 1 + 4 = 5. Every active statistic is cut out of the
// objective and tested alone, so one can be announced while the others are still open.
void KelGameScript::AnnounceReachedTargets(int player, const ObjectiveStats& current) {
    const Objective& objective = *levelState_.objective;
    std::uint32_t& reached = reachedTargets_[static_cast<std::size_t>(player)];
    for (const ObjectiveStatType type : OBJECTIVE_PRIORITY) {
        const std::uint32_t bit = 1u << static_cast<unsigned>(type);
        // A time limit is a bound to stay under, not a target to reach.
        if ((reached & bit) != 0 || !objective.stats.IsActive(type) ||
            type == ObjectiveStatType::TimeLimit) {
            continue;
        }
        const ObjectiveStats target = objective.stats.Only(type);
        if (objective.Sub(target).Succeed(Board(player), current)) {
            // Marked before the event is raised, so a listener that leads back here does not get
            // the same target twice.
            reached |= bit;
            OnObjectiveReached.Raise(player, type, target);
        }
    }
}

void KelGameScript::UpdateModifiers() {
    // Their delays and lives are match time: a player reading the start pop-up uses none of it.
    if (!firstGridStarted_) {
        return;
    }
    // Goes backwards, so an erase moves only entries already handled: if entry 1 of three ends,
    // the former entry 2, already updated, slides into its place and the loop goes on with 0. An
    // empty list ends the loop at once.
    for (std::size_t i = modifiers_.size(); i-- > 0;) {
        Modifier& m = *modifiers_[i];
        m.Update(*this);
        if (m.IsEnded()) {
            Log::Info("Modifier ended " + std::string(m.Name()), LOG_CONTEXT);
            // Must come before the erase, which frees the object m refers to.
            m.Destroy(*this);
            modifiers_.erase(modifiers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Once the match is over it can still be paused but not resumed: SetPause(false) then returns
// before it touches the boards or the volume.
void KelGameScript::SetPause(bool paused) {
    if (!paused && isOver_) {
        return;
    }
    isPaused_ = paused;
    for (PlayerScript* p : players_) {
        p->grid->SetPause(paused);
    }
    // A ramp still under way is dropped first, or two of them would write the volume at the same
    // time.
    volumeRamp_.Kill();
    const float full = Music().MusicVolume();
    // If the divisor were 4, a music volume of 0.8 would fall to 0.2 on pause and climb back to
    // 0.8 on resume.
    const float low = full / PAUSE_VOLUME_DIVISOR;
    MatchMusic* target = &Music();
    volumeRamp_ =
        Engine::Tween::FromTo<float>([target](float v) { target->SetVolume(v); },
                                     paused ? full : low, paused ? low : full, PAUSE_VOLUME_RAMP)
            .SetUpdate(true)
            .SetLink(node().Watch());
}

// Also true for a versus level played in campaign or custom levels. IsInDanger uses it to warn one
// row earlier.
bool KelGameScript::IsVersusPlay() const {
    if (settings_->gameMode == GameMode::Versus) {
        return true;
    }
    return level_ && level_->GetType() == MatchLevel::Type::Versus &&
           (settings_->gameMode == GameMode::Campaign ||
            settings_->gameMode == GameMode::CustomLevels);
}

bool KelGameScript::IsInDanger(const PlayerScript& p) const {
    // No highest line means no blocks, hence no danger. The first block's y stands for the row of
    // the whole line.
    const std::span<Block* const> line = p.grid->GetHighestLine();
    if (line.empty()) {
        return false;
    }
    const int r = line.front()->y;
    const int h = p.grid->Settings().height;
    const int v = IsVersusPlay() ? 1 : 0;
    const int half = p.grid->Settings().width / 2;
    // On a board 12 high and 6 wide, a highest row of 10 is always danger, and row 9 only with
    // more than 3 blocks in it. In versus play both limits drop by one, to rows 9 and 8.
    return r + 2 > h - 1 - v || (r + 2 > h - 2 - v && static_cast<int>(line.size()) > half);
}

Engine::Routine KelGameScript::MusicStressLoop() {
    co_await Engine::Wait(STRESS_FIRST_CHECK);
    // Disabling the controller, as Update does once the settings are gone, ends the loop at its
    // next turn.
    while (IsEnabled()) {
        // Worked out afresh each period, so the stress falls back to 0 when the danger passes. A
        // modifier can force it even in the calm modes below, which only leave out the check of
        // the boards.
        maxStressLevel_ =
            std::ranges::any_of(modifiers_, [](const auto& m) { return m->ForceStressLevel(); })
                ? 1
                : 0;
        const GameMode mode = settings_->gameMode;
        const bool calm =
            mode == GameMode::RandomChallenge || mode == GameMode::Tutorial ||
            (level_ && (level_->GetType() == MatchLevel::Type::Puzzle || level_->NoScrolling()));
        if (!calm) {
            for (PlayerScript* p : players_) {
                // Computer players and players already out do not affect the music, however high
                // their boards are.
                if (!p->player.gameOver && p->player.type != PlayerType::AI && IsInDanger(*p)) {
                    maxStressLevel_ = 1;
                }
            }
        }
        Music().SetStress(maxStressLevel_);
        co_await Engine::Wait(STRESS_PERIOD);
    }
}

// The index comes from the player's record, so it matches the place in players_ as long as the
// records are numbered by position, as GameSettings::Replace does.
int KelGameScript::IndexOf(const GridScript& board) const {
    return board.player.index;
}

// Ends the callbacks that point at this controller and the ramp that writes to the music, before
// the members they use go away.
void KelGameScript::OnDestroy() {
    subscriptions_.clear();
    volumeRamp_.Kill();
}

void KelGameScript::SaveElapsedTime() {
    KelGameScript* game = Instance();
    // The pointer stays non-null after the settings are destroyed, so the watch has to be asked
    // before gameMode is read. Outside the campaign nothing is saved.
    if (game != nullptr && game->settings_ != nullptr && !game->settingsAlive_.Expired() &&
        game->settings_->gameMode == GameMode::Campaign) {
        game->Records().AddPlayTime(game->TimeElapsed());
        game->Records().Save();
    }
}

}  // namespace Kel
