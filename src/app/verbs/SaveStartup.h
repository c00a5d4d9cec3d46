// The save in the running game: the storage back end, the save handler, the user's settings and
// the match records in the app's services, and what start-up asks of them (load the save, apply
// its settings whenever it loads or saves: GameStartup::ApplyUserSettings carries them on to the
// mixer, the text tables and the block bank).
//
// Services added with a save folder (read them with Engine::App::Service<T>()):
//   StorageService    the local files in the save folder
//   GameSaveHandler   the record and its load and save protocol
//   UserSettings      the save's settings (without a save, those already there stay)
//   LeaderboardServiceLocal  the best scores, in the save folder's settings store
//   MatchRecords      results into the save and the best scores (without a save, analytics only)
// and in any case StartupHooks, start-up's services and save loading.
#pragma once

#include <filesystem>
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
    };

    // Adds the services and hands the match scene its records.
    static void Install(Engine::Services& services, GameScene::Services& scene,
                        const Options& options);
};

}  // namespace Kel
