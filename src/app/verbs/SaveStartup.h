// The save and the game's outward services in the running game: the services hub with its local
// back ends, the save handler, the user's settings and the match records in the app's services,
// and what start-up asks of them (start the services, load the save, and whenever it loads or
// saves apply its settings, which GameStartup::ApplyUserSettings carries on to the mixer, the
// text tables and the block bank, and the levels' completion to the LevelBank service).
//
// Services added (read them with Engine::App::Service<T>()):
//   GameServices      the user, the best scores and the achievements (in the save folder's
//                     settings store, or in memory without a save folder), the save's storage
//                     (with a save folder) and the analytics (the debug log)
//   GameSaveHandler   with a save folder: the record and its load and save protocol
//   UserSettings      with a save folder: the save's settings (else those already there stay)
//   MatchRecords      results into the save and through the services
//   StartupHooks      start-up's services and save loading
// The match scene gets a Screenshoter (see Options::pictures).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Services.h"
#include "orchestration/GameScene.h"
#include "players/Language.h"

namespace Kel {

class SaveStartup {
public:
    // The settings store's file in the save folder, where the best scores are kept.
    static constexpr std::string_view SETTINGS_FILE = "settings.txt";

    struct Options {
        // Where "tavrik.sav" is kept; empty: no save, so that a run changes no file of the
        // user's (headless runs without --save-dir).
        std::filesystem::path folder;
        // A new record's language.
        Language systemLanguage = Language::English;
        // Whether the save's language is applied; not when one was asked for the whole run.
        bool applyLanguage = true;
        // Where the match's pictures go; empty: the match takes none (runs that draw nothing).
        std::filesystem::path pictures;
    };

    // Adds the services and hands the match scene its records and, with a pictures folder, its
    // Screenshoter.
    static void Install(Engine::Services& services, GameScene::Services& scene,
                        const Options& options);

    // Empty when the run's save (in `folder`) holds what the run recorded, or the run keeps
    // none; else what to tell the player, whose progress of this run is not kept.
    static std::string WriteFailure(const Engine::Services& services,
                                    const std::filesystem::path& folder);
};

}  // namespace Kel
