// The windowed match: the SDL back end wrapped so the run sees every tick's edges, the match
// scene with its presentation and its sounds, the quit and retry keys, and the first match's
// replay.
#include "app/verbs/WindowMatch.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "app/verbs/CustomLevelLaunch.h"
#include "app/verbs/GameStartup.h"
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchOpening.h"
#include "app/verbs/MatchProgress.h"
#include "app/verbs/Replay.h"
#include "app/verbs/SaveStartup.h"
#include "audio/MusicFile.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "audio/SoundEffects.h"
#include "campaign/CharacterPortraits.h"
#include "engine/App.h"
#include "engine/Desktop.h"
#include "engine/DurableFile.h"
#include "engine/KeyValueStore.h"
#include "engine/Paths.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/UserPictures.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlBackend.h"
#include "orchestration/GameScene.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/MatchHud.h"
#include "orchestration/VersusData.h"
#include "players/BoardPointers.h"
#include "players/PlayerActions.h"
#include "players/PlayerScript.h"
#include "players/UserSettings.h"
#include "support/Log.h"
#include "support/Random.h"
#include "ui/MatchPresentation.h"
#include "ui/ScreenSettings.h"
#include "ui/ThemedPanels.h"

namespace Kel {

namespace {

constexpr const char* LOG_CONTEXT = "WindowMatch";
// A loop that fell this far behind real time stops trying to catch up.
constexpr double MAX_LAG_SECONDS = 3 * Engine::TICK_SECONDS;

constexpr std::int64_t Ticks(float seconds) {
    return static_cast<std::int64_t>(seconds * Engine::TICKS_PER_SECOND);
}

// What the run does around the input step of every tick, and what it keeps of the first match.
class WindowRun {
public:
    WindowRun(const MatchSetup& setup, const WindowMatch::Options& options,
              WindowMatch::Outcome& outcome, const Engine::SdlBackend& sdl, ThemedPanels& panels)
        : setup_(setup), options_(options), outcome_(outcome), sdl_(sdl), panels_(panels) {
        if (!options.record.empty()) {
            recorder_.emplace();
        }
    }

    // The scene builder's last word on every match controller. Only a first match opened straight
    // away is kept (and its start pop-up closes by itself, as headless); a later one is a retry
    // or a match from the menu.
    void Configure(KelGameScript& game) {
        const bool first = !configured_ && !options_.menu;
        configured_ = true;
        panels_.autoStart = first;
        if (!first) {
            if (GameSettings* settings = GameSettings::Find()) {
                // A retry of the command line's match plays a fresh seed unless one was asked for.
                if (options_.freshSeedOnRetry && settings->seed > 0) {
                    settings->seed = NextSeed();
                    Log::Info("Match seed " + std::to_string(settings->seed) + " (--seed " +
                                  std::to_string(settings->seed) + " plays it again)",
                              LOG_CONTEXT);
                }
                // Its generator starts as a first match of its seed would.
                Random::Global().SetSeed(HeadlessMatch::GlobalSeedFor(settings->seed));
            }
            return;
        }
        kept_ = &game;
        keptAlive_ = game.node().Watch();
        game.OnMatchEnded.Subscribe(
            [this](const KelGameScript::MatchResult& result) { winner_ = result.winner; });
    }

    // Step 1 begins: the tick before is complete, as a headless run sees it after its tick.
    void BeforeInput() {
        if (outcome_.ended || kept_ == nullptr) {
            return;
        }
        const std::int64_t tick = Engine::Time::Current().frameCount;
        const std::int64_t done = tick - 1;
        const KelGameScript* game = Kept();
        if (game == nullptr) {
            // Left for the menu or restarted before its end: the replay keeps it up to its last
            // tick.
            outcome_.ended = true;
            SaveReplay();
            return;
        }
        if (frame0Tick_) {
            Keep(*game, MatchFigures::Reason::Frames, done);
        }
        if (game->IsOver()) {
            End(*game, MatchFigures::Reason::Over, done);
        } else if (options_.tape && frame0Tick_ && done - *frame0Tick_ >= options_.frames - 1) {
            End(*game, MatchFigures::Reason::Frames, done);
        } else if (!frame0Tick_ && MatchProgress::AllRunning(*game)) {
            frame0Tick_ = tick;
        }
    }

    // Step 1 is over: this tick's input is published.
    void AfterInput() {
        // While the devices play, their pointers are placed on the boards as the player sees
        // them now, and the on-screen buttons the player used last tick come in as input; a tape
        // brings its own.
        if (!sdl_.IsPlayingTape()) {
            const KelGameScript* game = KelGameScript::Instance();
            Engine::InputState& input = Engine::Input::Requests();
            BoardPointers::Place(
                input, game != nullptr ? game->Players() : std::span<PlayerScript* const>{});
            // The back end knows nothing of them: their state carries over here.
            screenButtons_.NextTick();
            if (MatchHud* hud = MatchHud::Instance()) {
                hud->OnScreen().Place(screenButtons_);
            } else {
                screenButtons_.ReleaseAll();
            }
            input.screenButtons = screenButtons_;
        }
        if (recorder_ && !outcome_.ended) {
            recorder_->Record(Engine::Input::Current());
        }
        if (quitAfter_ && Engine::Time::Current().frameCount > *quitAfter_) {
            Engine::App::Quit();
        }
    }

    // After the last tick, while the scene is still there.
    void Finish() {
        const KelGameScript* game = Kept();
        if (outcome_.ended || game == nullptr) {
            return;
        }
        const std::int64_t ticks = Engine::Time::Current().frameCount;
        const MatchFigures::Reason reason =
            game->IsOver() ? MatchFigures::Reason::Over : MatchFigures::Reason::Frames;
        Keep(*game, reason, ticks);
        SaveReplay();
    }

private:
    // The first match while its scene is there.
    const KelGameScript* Kept() const { return keptAlive_.Expired() ? nullptr : kept_; }

    void End(const KelGameScript& game, MatchFigures::Reason reason, std::int64_t done) {
        outcome_.ended = true;
        Keep(game, reason, done);
        SaveReplay();
        if (options_.tape) {
            quitAfter_ = reason == MatchFigures::Reason::Over
                             ? done + Ticks(WindowMatch::REPLAY_RESULT_HOLD)
                             : done;
        }
    }

    void Keep(const KelGameScript& game, MatchFigures::Reason reason, std::int64_t ticks) {
        outcome_.started = frame0Tick_.has_value();
        outcome_.figures = MatchProgress::Figures(game, reason, ticks, winner_.value_or(-1));
        outcome_.lastFrame = frame0Tick_ ? static_cast<int>(ticks - *frame0Tick_) : 0;
    }

    void SaveReplay() {
        if (!recorder_) {
            return;
        }
        if (!outcome_.started) {
            outcome_.recordError = "the match had not started; no replay was saved";
            return;
        }
        const Replay replay{setup_, options_.globalSeed, outcome_.lastFrame + 1, recorder_->Bytes(),
                            outcome_.figures};
        outcome_.recordError = replay.Save(options_.record);
        if (outcome_.recordError.empty()) {
            Log::Info("Replay saved at " + options_.record.string(), LOG_CONTEXT);
        }
        recorder_.reset();
    }

    // A positive seed: 0 or less would have the boards seed themselves.
    std::int32_t NextSeed() {
        return static_cast<std::int32_t>(retrySeeds_.NextUInt() % 2147483646u) + 1;
    }

    const MatchSetup& setup_;
    const WindowMatch::Options& options_;
    WindowMatch::Outcome& outcome_;
    const Engine::SdlBackend& sdl_;
    ThemedPanels& panels_;
    std::optional<Engine::InputTapeWriter> recorder_;
    bool configured_ = false;
    // The first match's controller, read only while its node lives.
    const KelGameScript* kept_ = nullptr;
    Engine::LifetimeWatch keptAlive_;
    std::optional<int> winner_;
    std::optional<std::int64_t> frame0Tick_;
    std::optional<std::int64_t> quitAfter_;
    // The on-screen buttons as the last tick's input held them.
    Engine::ScreenButtons screenButtons_;
    // Apart from the global generator, which starts from globalSeed itself.
    Random retrySeeds_{~options_.globalSeed};
};

// The window's resolution, full screen and vertical sync, for the settings panel.
class WindowScreen final : public ScreenSettings {
public:
    explicit WindowScreen(Engine::VideoOutput& video) : video_(video) {}
    Engine::WindowMode Mode() const override { return video_.GetWindowMode(); }
    void SetMode(const Engine::WindowMode& mode) override { video_.SetWindowMode(mode); }
    std::vector<Engine::PixelSize> Resolutions() const override { return video_.Resolutions(); }

private:
    Engine::VideoOutput& video_;
};

// The SDL back end with the run's work on both sides of its input step.
class WatchedBackend final : public Engine::Backend {
public:
    WatchedBackend(Engine::SdlBackend& sdl, WindowRun& run,
                   std::function<void(std::int64_t)> beforeEvents)
        : sdl_(sdl), run_(run), beforeEvents_(std::move(beforeEvents)) {}

    void PollInput() override {
        run_.BeforeInput();
        if (beforeEvents_) {
            beforeEvents_(Engine::Time::Current().frameCount);
        }
        sdl_.PollInput();
        run_.AfterInput();
    }
    void Render(const Engine::App& app) override { sdl_.Render(app); }
    void Present() override { sdl_.Present(); }
    bool QuitRequested() const override { return sdl_.QuitRequested(); }
    double NowSeconds() override { return sdl_.NowSeconds(); }
    void Sleep(double seconds) override { sdl_.Sleep(seconds); }

private:
    Engine::SdlBackend& sdl_;
    WindowRun& run_;
    std::function<void(std::int64_t)> beforeEvents_;
};

// The back end plays tapes from files: the replay's goes to a temporary one in a folder of its
// own that only this user can enter, removed with it once read.
class TapeFile {
public:
    explicit TapeFile(const std::vector<std::uint8_t>& bytes) {
        std::error_code error;
        std::string folder =
            (std::filesystem::temp_directory_path(error) / "tavrik-XXXXXX").string();
        if (error || ::mkdtemp(folder.data()) == nullptr) {
            error_ = "cannot make a temporary folder for the tape: " +
                     (error ? error.message() : std::string(std::strerror(errno)));
            return;
        }
        folder_ = folder;
        error_ = Engine::DurableFile::Write(Path(), bytes).error;
    }
    ~TapeFile() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    TapeFile(const TapeFile&) = delete;
    TapeFile& operator=(const TapeFile&) = delete;

    // Empty when the tape was written.
    const std::string& Error() const { return error_; }
    std::filesystem::path Path() const { return folder_ / "replay.tape"; }

private:
    std::filesystem::path folder_;
    std::string error_;
};

// The menus draw the kinds a board starts with.
std::vector<MenuScene::Block> MenuBlocks(MatchPresentation& presentation,
                                         const BlockDefinitionBank& bank) {
    presentation.PrepareArt();
    std::vector<MenuScene::Block> blocks;
    for (const BlockDefinition* def : bank.Definitions()) {
        if (def->IsNotGarbage()) {
            const BlockLook* look = presentation.Looks().Get(def);
            blocks.push_back({look != nullptr ? look->sprite : Engine::Sprite{}, def->color, def});
        }
    }
    return blocks;
}

// The game's folder in the user's pictures folder, else in the save folder.
std::filesystem::path PicturesFolder() {
    const std::optional<std::filesystem::path> pictures = Engine::UserPictures::Folder();
    return pictures ? *pictures / "Tavrik" : Engine::Paths::PersistentFolder() / "Pictures";
}

void ResetEngineState() {
    Engine::RoutineScheduler::Instance().Reset();
    Engine::TweenManager::Instance().Reset();
    VersusData::Reset();
}

// Exactly `ticks` ticks, each drawn (the last one is the screenshot), at real-time pace when
// someone can see them.
void RunTicks(Engine::App& app, Engine::SdlBackend& sdl, const WindowMatch::Options& options,
              WindowMatch::Outcome& outcome) {
    const bool paced = !sdl.DrawsOffScreen();
    double next = sdl.NowSeconds();
    for (int i = 0; i < options.ticks && !Engine::App::IsQuitting() && !sdl.QuitRequested(); ++i) {
        const bool last =
            i == options.ticks - 1 || (options.screenshotWhen && options.screenshotWhen());
        if (last && !options.screenshot.empty()) {
            sdl.RequestScreenshot(options.screenshot,
                                  [&outcome](bool saved) { outcome.screenshotSaved = saved; });
        }
        app.Tick();
        if (last) {
            break;
        }
        if (paced) {
            next += Engine::TICK_SECONDS;
            const double now = sdl.NowSeconds();
            next = std::max(next, now - MAX_LAG_SECONDS);
            sdl.Sleep(next - now);
        }
    }
}

}  // namespace

WindowMatch::Sounds::Sounds(Engine::Mixer& mixer, const std::filesystem::path& dataFolder)
    : mixer_(mixer),
      effects_(SoundEffects::Load(dataFolder / EFFECTS_FILE, mixer.SampleRate())),
      tracks_(MusicFile::Load(dataFolder / MUSIC_FILE, mixer.SampleRate())) {}

void WindowMatch::Sounds::Install(Engine::App& app, GameScene::Services& services,
                                  MenuScene::Services& menu) {
    app.Scenes().PersistentScene().Root().CreateChild("Music").AddBehaviour<MusicPlayer>(mixer_,
                                                                                         tracks_);
    services.audio = &audio_;
    services.music = &music_;
    services.configure = [this, earlier = std::move(services.configure)](KelGameScript& game) {
        // Beside the match controller, so it goes with the scene.
        Engine::Node* root = game.node().Parent();
        (root != nullptr ? *root : game.node())
            .CreateChild("Sounds")
            .AddBehaviour<SoundBank>(mixer_, effects_);
        if (earlier) {
            earlier(game);
        }
    };
    menu.configure = [this, earlier = std::move(menu.configure)](Engine::Node& root) {
        root.CreateChild("Sounds").AddBehaviour<SoundBank>(mixer_, effects_);
        if (earlier) {
            earlier(root);
        }
    };
}

WindowMatch::Outcome WindowMatch::Run(const MatchSetup& setup, const GameData& data,
                                      const Options& options) {
    Outcome outcome;
    Engine::SdlBackendSettings sdlSettings;
    sdlSettings.window = options.window;
    if (options.windowFromSettings) {
        const Engine::KeyValueStore stored(GameStartup::SettingsFile());
        sdlSettings.window =
            ScreenSettings::Stored(stored, options.window).value_or(options.window);
    }
    sdlSettings.showFrameTimes = options.showFrameTimes;
    // A run that ends by itself may draw where nobody sees it; the game itself may not.
    sdlSettings.allowDummyDrivers = options.ticks > 0 || options.tape.has_value();
    std::optional<TapeFile> tapeFile;
    if (options.tape) {
        tapeFile.emplace(*options.tape);
        if (!tapeFile->Error().empty()) {
            outcome.error = tapeFile->Error();
            return outcome;
        }
        sdlSettings.playTape = tapeFile->Path();
    }

    ResetEngineState();
    Random::Global().SetSeed(options.globalSeed);
    Engine::SdlBackend sdl(sdlSettings);
    tapeFile.reset();
    if (!sdl.Error().empty()) {
        outcome.error = sdl.Error();
        return outcome;
    }
    ThemedPanels panels;
    WindowRun run(setup, options, outcome, sdl, panels);
    WatchedBackend backend(sdl, run, options.beforeEvents);
    BlockDefinitionBank bank = MatchOpening::MakeBank(data);
    MatchPresentation presentation(sdl.Video(), bank);
    presentation.SetPanels(&panels);
    Sounds sounds(sdl.Audio().GetMixer(), Engine::Paths::DataFolder());
    CharacterPortraits portraits(sdl.Video());
    {
        Engine::App app(backend);
        GameScene::Services services;
        services.blockFactory = &bank;
        services.configure = [&run](KelGameScript& game) { run.Configure(game); };
        presentation.Install(services);
        GameStartup::Options startup;
        startup.menu.blocks = [&presentation, &bank] { return MenuBlocks(presentation, bank); };
        startup.tutorial.pictures.portrait = [&portraits](const Character& c, PortraitFrame f) {
            return portraits.Get(c, f);
        };
        startup.tutorial.pictures.block = [&presentation](const BlockDefinition& kind) {
            presentation.PrepareArt();
            const BlockLook* look = presentation.Looks().Get(&kind);
            return look != nullptr ? look->sprite : Engine::Sprite{};
        };
        startup.menu.playCustomLevel = [&data](const CommunityLevel& level) {
            return CustomLevelLaunch::Play(level, data);
        };
        sounds.Install(app, services, startup.menu);
        startup.settingsFile = GameStartup::SettingsFile();
        if (!options.menu) {
            startup.match = [&](GameSettings& s) { MatchOpening::Fill(s, setup, data); };
        }
        startup.language = options.language;
        startup.data = &data;
        // A replay plays a match again; it is not one the player played now.
        if (!options.tape) {
            startup.save.folder = Engine::Paths::PersistentFolder();
        }
        startup.save.pictures = PicturesFolder();
        app.GetServices().Provide<Engine::FrameCapture>(sdl);
        app.GetServices().Emplace<Engine::Desktop, Engine::PlatformDesktop>();
        GameStartup::Boot(app, std::move(services), std::move(startup));
        app.GetServices().Emplace<ScreenSettings, WindowScreen>(sdl.Video());
        app.GetServices().Provide<Engine::VideoOutput>(sdl.Video());
        const std::vector<ScopedSubscription> applied = GameStartup::ApplyUserSettings(bank);
        if (options.ticks > 0) {
            RunTicks(app, sdl, options, outcome);
        } else {
            app.RunWindowed();
        }
        run.Finish();
        if (!options.tape) {
            outcome.saveError =
                SaveStartup::WriteFailure(app.GetServices(), Engine::Paths::PersistentFolder());
        }
    }
    ResetEngineState();
    return outcome;
}

}  // namespace Kel
