// The real game in its window: the menu and the match scene with their presentation on the SDL back
// end, played with the keyboard, pads and mouse (or from a replay's tape). It opens on the title,
// or straight on a match (the command line's, or a replay's), whose start pop-up then closes by
// itself as it does headless. Escape pauses; the pause and game-over panels lead back to the menu,
// whose exit quits.
//
// A first match opened straight away is the one a replay keeps: its input is recorded tick by tick
// up to its end, and its figures are read at the same points a headless run reads them, so the
// replay verifies headless. Retries and later matches are played but not recorded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/verbs/GameData.h"
#include "app/verbs/MatchFigures.h"
#include "app/verbs/MatchSetup.h"
#include "audio/MusicPlayerMatchMusic.h"
#include "audio/MusicTracks.h"
#include "audio/SoundBankEntry.h"
#include "audio/SoundBankMatchAudio.h"
#include "engine/App.h"
#include "engine/audio/Mixer.h"
#include "engine/render/VideoOutput.h"
#include "orchestration/GameScene.h"
#include "players/Language.h"
#include "ui/menus/MenuScene.h"

namespace Kel {

class WindowMatch {
public:
    // A replay that ends with its match over keeps the result on screen this long.
    static constexpr float REPLAY_RESULT_HOLD = 3.0f;

    struct Options {
        // Opens on the title; the setup then only serves the versus page's quick match.
        bool menu = false;
        std::uint64_t globalSeed = 0;
        // Each retry draws a fresh seed (from a generator of its own, seeded by globalSeed) and
        // logs it; off, a retry plays the same seed again (a seed the player asked for).
        bool freshSeedOnRetry = false;
        Engine::WindowMode window;
        // The window's size and mode kept in the settings store replace `window`'s (the command
        // line gave none).
        bool windowFromSettings = false;
        // A replay's input of every tick from the first, played instead of the devices; the run
        // ends where a headless run of it would (the match over, or `frames` after frame 0), and
        // there are no retries. None: the devices, until the player quits.
        std::optional<std::vector<std::uint8_t>> tape;
        int frames = 0;
        // Saves a replay of the first match there, as soon as it ends or the player quits.
        std::filesystem::path record;
        // Above 0: stop after this many ticks, the last one saved as `screenshot` when set. Without
        // a display these draw off screen and run as fast as they can.
        int ticks = 0;
        std::filesystem::path screenshot;
        // Asked before every tick: true makes that tick the last, saved as `screenshot`.
        std::function<bool()> screenshotWhen;
        // The texts' language; none: the system's.
        std::optional<Language> language;
        // The frame-time overlay is shown from the start (F3 shows and hides it anyway).
        bool showFrameTimes = false;
        // Called at the start of every tick, before the window's events are read, with the tick's
        // number: a test pushes there the events a player would make.
        std::function<void(std::int64_t tick)> beforeEvents;
    };

    struct Outcome {
        // Empty when the window opened and the match ran.
        std::string error;
        // The first match reached frame 0; its figures and its last frame are known.
        bool started = false;
        // It came to its end (over, or a replay's last frame) before the window closed.
        bool ended = false;
        MatchFigures figures;
        int lastFrame = 0;
        // A message when the replay could not be saved.
        std::string recordError;
        // A message when the player's save could not be written.
        std::string saveError;
        bool screenshotSaved = false;
    };

    static Outcome Run(const MatchSetup& setup, const GameData& data, const Options& options);

    // The match's sounds and music on a mixer: the effects and the music made from the data
    // folder's descriptions (a missing file logs a warning and plays nothing), the music player
    // kept beside every scene, and a sound bank in each match scene. Outlives the app's scenes;
    // the mixer outlives it.
    class Sounds {
    public:
        static constexpr std::string_view EFFECTS_FILE = "sounds/effects.json";
        static constexpr std::string_view MUSIC_FILE = "sounds/music.json";

        Sounds(Engine::Mixer& mixer, const std::filesystem::path& dataFolder);
        // Puts the music player in the app's persistent scene, sets the services' audio and
        // music, and adds a sound bank to the match scene's and the menu scene's set-up.
        void Install(Engine::App& app, GameScene::Services& services, MenuScene::Services& menu);

    private:
        Engine::Mixer& mixer_;
        std::vector<SoundBankEntry> effects_;
        MusicTracks tracks_;
        SoundBankMatchAudio audio_;
        MusicPlayerMatchMusic music_;
    };
};

}  // namespace Kel
