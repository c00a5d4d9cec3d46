// Running one match headless, tick by tick, and turning what happens into output lines.
#include "app/verbs/HeadlessMatch.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/verbs/BoardEvents.h"
#include "app/verbs/GameStartup.h"
#include "app/verbs/JsonLine.h"
#include "app/verbs/MatchOpening.h"
#include "app/verbs/MatchProgress.h"
#include "app/verbs/SaveStartup.h"
#include "app/verbs/ScenarioDrag.h"
#include "engine/App.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "match/BlockDefinitionBank.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/VersusData.h"
#include "players/PlayerActions.h"
#include "players/PlayerScript.h"
#include "support/Random.h"

namespace Kel {

namespace {

// What the callbacks of one run share. It outlives the app, whose objects call into it until
// they are gone.
class RunState {
public:
    // The options are kept by reference, so they must outlive this object. The board-event
    // callback captures this, so the object must also stay at one address for the whole run.
    explicit RunState(const HeadlessMatch::Options& options)
        : options_(options),
          boardEvents_([this](std::string_view event, int player, const JsonLine& fields) {
              Emit(event, player, fields);
          }) {}

    // Null until the scene's configure callback stores it, and cleared again before the app is
    // destroyed. OnInput does nothing while it is null.
    KelGameScript* game = nullptr;
    // Filled by OnMatchEnded, which can come later than IsOver() turning true, so a finished match
    // may still have no result here.
    std::optional<KelGameScript::MatchResult> result;
    // The run's figures are taken: nothing more is written.
    bool finished = false;
    // The engine tick on which frame 0 fell. Until it is set, no line can be given a frame number
    // and Emit queues instead.
    std::optional<std::int64_t> frame0Tick;

    // The frame of the tick under way, once frame 0 is known.
    std::optional<int> Frame() const {
        if (!frame0Tick) {
            return std::nullopt;
        }
        // With frame 0 at tick 200, tick 260 is frame 60.
        return static_cast<int>(Engine::Time::Current().frameCount - *frame0Tick);
    }

    // A negative player leaves the "player" key out, as the "start" event does with -1. The event
    // name and player come first, then the caller's fields in their own order.
    void Emit(std::string_view event, int player, const JsonLine& fields = {}) {
        if (!options_.events || finished) {
            return;
        }
        JsonLine line;
        line.Text("event", event);
        if (player >= 0) {
            line.Int("player", player);
        }
        line.Append(fields);
        const std::int64_t tick = Engine::Time::Current().frameCount;
        // A line queued at tick 180 keeps that tick, and is written as frame -20 once frame 0
        // turns out to be tick 200.
        if (frame0Tick) {
            Write(tick, line);
        } else {
            pending_.emplace_back(tick, std::move(line));
        }
    }

    // Input step of every tick: finds frame 0, then plays the actions due.
    void OnInput(Engine::InputState& state) {
        if (game == nullptr) {
            return;
        }
        // Tested only until it first succeeds, so a pause later in the match doesn't move frame 0.
        // The value must be set before the queue is written, because Write subtracts it, and the
        // queue goes out before "start" to keep the lines in order of time.
        if (!frame0Tick && MatchProgress::AllRunning(*game)) {
            frame0Tick = Engine::Time::Current().frameCount;
            for (const auto& [tick, line] : pending_) {
                Write(tick, line);
            }
            pending_.clear();
            Emit("start", -1);
        }
        const std::optional<int> frame = Frame();
        if (!frame) {
            return;
        }
        // Releases come before this frame's actions, so an action that presses a key due for
        // release now leaves it down.
        std::erase_if(held_, [&](const Held& h) {
            if (h.releaseFrame > *frame) {
                return false;
            }
            state.keyboard.Set(h.key, false);
            return true;
        });
        // A running drag is advanced before new actions are read, so one that ends on this frame
        // is gone before another can take its place.
        if (drag_ && !drag_->Update(*frame, state)) {
            drag_.reset();
        }
        // The cursor stops at the first action still in the future, so the actions must be sorted
        // by frame: a late one placed early would hold back those behind it. Several actions of
        // the same frame are applied in one tick.
        while (nextAction_ < options_.actions.size() &&
               options_.actions[nextAction_].frame <= *frame) {
            Apply(options_.actions[nextAction_++], *frame, state);
        }
    }

    // Once the match is built: its events, and the gauges the setup fills.
    void MatchBuilt(KelGameScript& match, const MatchSetup& setup) {
        boardEvents_.Subscribe(match);
        // Seats are matched to players by index, up to the shorter of the two lists. A seat
        // without a charge leaves its board's gauge as it was built.
        for (std::size_t i = 0; i < setup.players.size() && i < match.Players().size(); ++i) {
            if (const std::optional<float> charge = setup.players[i].powerCharge) {
                match.Board(static_cast<int>(i)).SetPowerCharge(*charge);
            }
        }
    }

    void TakeSnapshots() {
        const std::optional<int> frame = Frame();
        // The binary search needs the snapshot frames in ascending order.
        if (!frame || !std::ranges::binary_search(options_.snapshots, *frame)) {
            return;
        }
        for (int i = 0; i < static_cast<int>(game->Players().size()); ++i) {
            if (const Grid* grid = game->Board(i).TheGrid()) {
                Emit("snapshot", i, BoardEvents::Snapshot(game->Board(i), *grid));
            }
        }
    }

private:
    struct Held {
        Engine::Key key;
        // The first frame on which the key is up again.
        int releaseFrame;
    };

    void Write(std::int64_t tick, const JsonLine& line) const {
        // Dereferences frame0Tick and calls the events callback unchecked: Emit queues or writes
        // nothing without a callback, and both callers get here only after frame 0 is set.
        options_.events(JsonLine().Int("frame", tick - *frame0Tick).Append(line).Str());
    }

    // Swaps and forced falls call the board directly, while drags and keys go through the input
    // state. The action's player index is used unchecked and must name a player of this match.
    void Apply(const ScenarioAction& a, int frame, Engine::InputState& state) {
        GridScript& board = game->Board(a.player);
        Grid* grid = board.TheGrid();
        switch (a.kind) {
            case ScenarioAction::Kind::Swap:
                // A player locked by its level (a puzzle's moves used up) swaps no more.
                if (grid != nullptr &&
                    !game->Players()[static_cast<std::size_t>(a.player)]->IsLocked()) {
                    board.Move(grid->Get(a.x, a.y), a.direction);
                }
                return;
            case ScenarioAction::Kind::ForceFall:
                if (grid != nullptr) {
                    board.ForceFall(grid->Get(a.x, a.y));
                }
                return;
            case ScenarioAction::Kind::Drag:
                // The file never overlaps two drags: there is one pointer.
                if (grid != nullptr) {
                    drag_.emplace(a, *game->Players()[static_cast<std::size_t>(a.player)]);
                    // The drag step of OnInput has already passed for this tick, so the first
                    // update is made here to start the drag on its own frame.
                    drag_->Update(frame, state);
                }
                return;
            case ScenarioAction::Kind::Hold:
            case ScenarioAction::Kind::Press:
                break;
        }
        // The key of the action's first keyboard binding among the defaults of the player's key
        // set: a second local player without a controller shares the keyboard with its own keys.
        const bool second =
            game->Players()[static_cast<std::size_t>(a.player)]->player.keys == KeySet::Second;
        // Each key set is built when an action first needs it and then kept for the rest of the
        // run.
        std::unique_ptr<PlayerActions>& defaults = second ? secondDefaults_ : defaults_;
        if (!defaults) {
            defaults = second ? PlayerActions::CreateForSecondKeySet()
                              : PlayerActions::CreateForKeyboardAndGamepad(false);
        }
        const Engine::InputAction* action = defaults->FindAction(a.action);
        if (action == nullptr) {
            return;
        }
        for (const Engine::BindingSource& source : action->Bindings()) {
            if (const std::optional<Engine::Key> key = source.AsKey()) {
                state.keyboard.Set(*key, true);
                // A hold of 30 frames starting at frame 10 is released at frame 40, so the key is
                // down for frames 10 to 39. A press at frame 10 is released at frame 11.
                held_.push_back(
                    {*key, frame + (a.kind == ScenarioAction::Kind::Hold ? a.frames : 1)});
                return;
            }
        }
    }

    const HeadlessMatch::Options& options_;
    std::vector<std::pair<std::int64_t, JsonLine>> pending_;
    std::vector<Held> held_;
    // Index of the first action not yet applied; it only moves forward.
    std::size_t nextAction_ = 0;
    std::unique_ptr<PlayerActions> defaults_;
    std::unique_ptr<PlayerActions> secondDefaults_;
    std::optional<ScenarioDrag> drag_;
    BoardEvents boardEvents_;
};

// These are process-wide, so they are cleared before a run and again after its app is gone;
// otherwise one match could leave routines, tweens or versus data to the next.
void ResetEngineState() {
    Engine::RoutineScheduler::Instance().Reset();
    Engine::TweenManager::Instance().Reset();
    VersusData::Reset();
}

}  // namespace

HeadlessMatch::Outcome HeadlessMatch::Run(const MatchSetup& setup, const GameData& data,
                                          const Options& options) {
    ResetEngineState();
    // The seed is set before the app exists, so whatever the startup draws from the global
    // generator already follows from it.
    Random::Global().SetSeed(options.globalSeed);
    RunState run(options);
    Outcome outcome;

    Engine::HeadlessBackendSettings backendSettings;
    backendSettings.record = options.record;
    // A tape that cannot be opened ends the run here, before any back end or app is created.
    if (options.tape) {
        Engine::InputTapeReader reader;
        const Engine::InputTapeResult opened = reader.Open(*options.tape);
        if (!opened.success) {
            outcome.error = "the input tape: " + opened.error;
            return outcome;
        }
        backendSettings.tape = std::move(reader);
    }
    Engine::HeadlessBackend backend(std::move(backendSettings));
    backend.SetInputScript([&run](Engine::InputState& state) { run.OnInput(state); });

    // Declared outside the app's block because the services hold a pointer to it and the app must
    // be destroyed first.
    BlockDefinitionBank bank = MatchOpening::MakeBank(data);
    {
        // The inner block destroys the app before the final engine reset, and while the back end,
        // the bank and the run state its callbacks use still exist.
        Engine::App app(backend);
        GameScene::Services services;
        services.blockFactory = &bank;
        services.configure = [&run, &setup](KelGameScript& game) {
            run.game = &game;
            game.OnMatchBuilt.Subscribe(
                [&run, &setup](KelGameScript& g) { run.MatchBuilt(g, setup); });
            game.OnMatchEnded.Subscribe(
                [&run](const KelGameScript::MatchResult& r) { run.result = r; });
        };
        GameStartup::Options startup;
        startup.match = [&](GameSettings& s) { MatchOpening::Fill(s, setup, data); };
        startup.language = options.language;
        startup.save.folder = options.saveFolder;
        startup.data = &data;
        GameStartup::Boot(app, std::move(services), std::move(startup));

        MatchFigures::Reason reason = MatchFigures::Reason::Frames;
        for (;;) {
            app.Tick();
            // No match yet is normal while the startup ticks pass or the loading screen is up. It
            // counts as a failure only when both are over.
            if (run.game == nullptr) {
                if (Engine::Time::Current().frameCount < GameStartup::MATCH_SCENE_TICKS ||
                    LoadingScript::IsActive()) {
                    continue;
                }
                outcome.error = "the match scene did not open";
                break;
            }
            // Taken before the end checks, so a snapshot asked for on the last frame is still
            // written.
            run.TakeSnapshots();
            const std::optional<int> frame = run.Frame();
            // Tested before the frame limit, so a match that ends on its last allowed frame is
            // reported as over and not as out of frames.
            if (run.game->IsOver()) {
                reason = MatchFigures::Reason::Over;
                break;
            }
            // Frames count from 0: a limit of 600 stops after frame 599, which makes 600 ticks.
            if (frame && *frame >= options.frames - 1) {
                break;
            }
            if (!frame && Engine::Time::Current().frameCount > MAX_SETUP_TICKS) {
                outcome.error =
                    "the match did not start within " + std::to_string(MAX_SETUP_TICKS) + " ticks";
                break;
            }
        }
        // Without a game the figures keep their defaults. A match that never reached frame 0
        // reports last frame 0, and the winner is -1 when no result has arrived by now.
        if (run.game != nullptr) {
            outcome.lastFrame = run.Frame().value_or(0);
            outcome.figures =
                MatchProgress::Figures(*run.game, reason, Engine::Time::Current().frameCount,
                                       run.result ? run.result->winner : -1);
        }
        // Copied before the extra ticks below, so they are not part of the returned tape.
        if (const Engine::InputTapeWriter* tape = backend.Recording()) {
            outcome.tape = tape->Bytes();
        }
        // A level's end reaches the save after its closing slow-down: a run that keeps a save
        // plays on, silently, until the match has ended, its figures already taken.
        run.finished = true;
        if (!options.saveFolder.empty() && run.game != nullptr &&
            reason == MatchFigures::Reason::Over) {
            // Stops as soon as OnMatchEnded delivers a result, or after 3600 ticks without one.
            // The winner in the figures was read earlier and doesn't change here.
            for (int tick = 0; tick < MAX_RECORDING_TICKS && !run.result; ++tick) {
                app.Tick();
            }
        }
        // Needs the app's services, so it has to run before the block closes.
        outcome.saveError = SaveStartup::WriteFailure(app.GetServices(), options.saveFolder);
        run.game = nullptr;
    }
    ResetEngineState();
    return outcome;
}

}  // namespace Kel
