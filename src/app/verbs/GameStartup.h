// The one start-up of the game, the same in the window and headless: the running game's services
// put into the app, the scenes registered, and the first scene "Start", which holds the start-up
// object and then opens the menu (or, when asked, a match straight away).
//
// The services every run gets (read them with Engine::App::Service<T>()):
//   Engine::KeyValueStore  the settings store ("Controls", later the best scores)
//   Engine::Devices        the input devices, switched off while a scene loads
//   LoadingHooks           the loads' music fade, input switch and match deactivation
//   I18n, TextLookup       the text tables of data/lang, in the system's language or the asked one
//   UserSettings           the user's settings, in memory until the save provides its own
//   Links                  the web pages the menus link to (data/links.json)
//   LevelBank, CharactersData, DialogBank, Cutscenes, CutsceneCast, Player::Sources
//                          the campaign, the cast, the dialogues, the cutscenes and what their
//                          pictures show (when the shipped data is given), and the cast as the
//                          player records' source
//   the save's services    see SaveStartup.h
// and, lent by a run that draws (the window), Engine::VideoOutput, which the scenes paint their
// own pictures with (the story's portraits and the campaign map in the menu);
// and, made on first use, the menus' input (UIControls). Later services (records, analytics)
// are added in Boot beside these.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/verbs/GameData.h"
#include "app/verbs/SaveStartup.h"
#include "engine/App.h"
#include "match/BlockDefinitionBank.h"
#include "orchestration/GameScene.h"
#include "orchestration/GameSettings.h"
#include "players/Language.h"
#include "support/Event.h"
#include "tutorial/TutorialScene.h"
#include "ui/menus/MenuScene.h"

namespace Kel {

class GameStartup {
public:
    static constexpr std::string_view START_SCENE = "Start";
    static constexpr std::string_view SETTINGS_FILE = SaveStartup::SETTINGS_FILE;
    // Ticks after Boot by whose end the first match's load has begun.
    static constexpr int MATCH_SCENE_TICKS = 2;

    struct Options {
        // The settings store's file; empty: a store in memory only, so that nothing the user has
        // bound changes what a run does (headless runs, whose replays must hold anywhere).
        std::filesystem::path settingsFile;
        // Fills the settings of the match the first scene opens; none: the first scene opens the
        // menu.
        std::function<void(GameSettings&)> match;
        // The language of the texts; none: the system's.
        std::optional<Language> language;
        // What the menu scene is lent.
        MenuScene::Services menu;
        // What the tutorial's scene is lent.
        TutorialScene::Services tutorial;
        // The save and the user's settings (see SaveStartup).
        SaveStartup::Options save;
        // The shipped data the campaign's levels and the cast are checked against; it outlives
        // the app. None: no campaign services (tests that need them add their own).
        const GameData* data = nullptr;
    };

    // The settings store of the window: SETTINGS_FILE in the persistent data folder.
    static std::filesystem::path SettingsFile();

    // Fills the app's services, registers "Start", "Loading", "MenuMobile", "Game" and "Tutorial"
    // (both built with `scene`) and asks for "Start": the first tick builds it, the second runs
    // start-up and opens the match or the menu, which the third tick builds.
    static void Boot(Engine::App& app, GameScene::Services scene, Options options);

    // From Boot's end on: the user's colour set on the bank now, and every later change of the
    // user's settings reaches what shows it (the mixer's volumes, the text tables and every
    // label, the blocks' colours). The bank outlives the subscriptions.
    static std::vector<ScopedSubscription> ApplyUserSettings(BlockDefinitionBank& bank);
};

}  // namespace Kel
