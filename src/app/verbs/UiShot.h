// tavrik --screenshot-ui PAGE FILE: the game drives itself to one page of its menus or one match
// panel, as a player would get there, and saves the first frame where it stands still.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/verbs/GameData.h"

namespace Kel {

class UiShot {
public:
    static constexpr std::array<std::string_view, 15> PAGES = {
        "title",  "modes",       "scoreattack", "customlevels",    "settings",
        "pause",  "gameover",    "campaign",    "campaign-world5", "challenge",
        "versus", "versusrules", "dialogue",    "cutscene",        "tutorial"};
    // Ticks the page is left to settle (its fades and slides) before it is saved.
    static constexpr int SETTLE_TICKS = 45;
    // The most ticks a page may take to reach (a score attack topped out at full speed).
    static constexpr int MAX_TICKS = 60 * 240;

    static bool IsPage(std::string_view page);

    explicit UiShot(std::string page) : page_(std::move(page)) {}
    UiShot(const UiShot&) = delete;
    UiShot& operator=(const UiShot&) = delete;
    // Removes the save folder made for the page.
    ~UiShot();

    // Before the game starts: every page plays from a save of its own, made in a temporary folder
    // that becomes the persistent one (the tutorial played; the campaign's pages with world 1's
    // first levels done, or the first four worlds done), so that its picture is the same on any
    // machine and the player's own save is never touched. Empty, or what went wrong.
    std::string PrepareSave(const GameData& data);

    // At the start of every tick: one step on the way to the page.
    void Drive();
    // Whether the page has settled: the tick to save.
    bool Ready() const { return settled_ >= SETTLE_TICKS; }

private:
    // The step reached; each holds until the game shows what it waits for.
    enum class Stage { Title, Engaged, Opening, Story, Launched, Playing, Shown };

    // The first level's opening dialogue over the campaign map, or the start cutscene.
    void StartStory();
    void DriveStory();
    void DriveMatch();
    // The versus lobby with four participants, on its character page or its mode page.
    void DriveVersus();
    // The tutorial's first lesson: a block pointed at under the overlay.
    void DriveTutorial();

    std::string page_;
    std::filesystem::path saveFolder_;
    Stage stage_ = Stage::Title;
    int settled_ = 0;
    int waited_ = 0;
    bool pendingRules_ = false;
};

}  // namespace Kel
