// The campaign: the map page of the menu, one planet per world with a point per level, and the
// ways into a campaign level or the tutorial from anywhere in the game (the map, the game-over
// panel's next, the tutorial's buttons).
//
// The map shows one planet at a time among its neighbours. Left and right (or the bar's arrows)
// move between the points of the planet and on to the next or previous world; the shoulders (or
// the big arrows) move between worlds; the action input launches the selected level behind the
// ship's departure; the special input starts the tutorial from the first world. What is open is
// read from the save whenever the map shows a world; the points' marks when the page is built
// (the menu is built again after every match).
#pragma once

#include <memory>
#include <vector>

#include "campaign/CampaignProgress.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "i18n/UILocalizedText.h"
#include "levels/Level.h"
#include "orchestration/GameSettings.h"
#include "ui/menus/CampaignLevel.h"
#include "ui/menus/CampaignPlanet.h"
#include "ui/menus/CampaignSelectedLevelDisplay.h"
#include "ui/menus/SubMenu.h"

namespace Kel {

class CampaignPanel : public SubMenu {
public:
    // Canvas units between the centres of two neighbouring planets.
    static constexpr float PLANET_SPACING = 760.0f;
    static constexpr float SHIP_HIDDEN_Y = -1500.0f;

    // The page, on a new child of `parent`, built from the running game's level bank.
    static CampaignPanel& Create(Engine::Node& parent);

    // Fresh settings for a campaign match of the level ("Game settings", kept across the load):
    // the level, its players and seed, no leaderboard. Earlier settings objects go. Null, with
    // the error logged, without a level or an app.
    static GameSettings* PreparePlayLevel(const std::shared_ptr<const Level>& level);
    // Starts the level: its settings, the menu told to reopen the campaign afterwards, its
    // opening dialogue (unless ignoreDialog, or it has none) and then its load (quick when
    // ignoreAnimation). Without a level, back to the menu's title. False, with nothing
    // changed, while another load runs; false too when the load is refused.
    static bool PlayLevel(const std::shared_ptr<const Level>& level, bool ignoreAnimation,
                          bool ignoreDialog);
    // "clic", the start cutscene, then the tutorial scene. False, with nothing changed, when no
    // load can start now or the game has no tutorial.
    static bool PlayTutorial();

    // Moves the selection by x points, on to the next or previous world past the planet's ends.
    void SelectedLevel(int x);
    void PreviousWorld();
    void NextWorld();
    void LaunchSelectedLevel();
    void LaunchTutorial();

    void HandleInput() override;

    int WorldIndex() const { return worldIndex_; }
    bool IsAnimating() const { return isAnimating_; }
    bool IsLaunched() const { return launched_; }
    bool HasNextWorlds() const { return hasNextWorlds_; }
    const CampaignPlanet* CurrentPlanet() const { return currentPlanet_; }
    const CampaignLevel* SelectedPoint() const { return selectedLevel_; }
    const std::vector<CampaignPlanet*>& Planets() const { return planets_; }
    const CampaignSelectedLevelDisplay& Display() const { return *selectedDisplay_; }
    Engine::Button& PrevWorldButton() const { return *prevWorldButton_; }
    Engine::Button& NextWorldButton() const { return *nextWorldButton_; }
    Engine::Button& TutorialButton() const { return *tutorial_; }

protected:
    void OnOpen() override;
    void OnDestroy() override;

private:
    void Build();
    void BuildMap();
    void Show();
    void UpdateInputs();
    void UpdateLastUnlockedWorld(const CampaignProgress& progress);
    void DisplayNewWorld(int newWorldIndex, bool firstDisplay);
    void ShowPlanet(int newWorldIndex, std::function<void()> done);
    void OnWorldShown(int newWorldIndex, int direction, bool firstDisplay);
    void OnCampaignLevelClick(CampaignLevel& point);
    void OnPlanetClick(CampaignPlanet& planet);
    void Select(CampaignLevel* point);
    void ClearSelection();
    void ShowWorldButtons(bool shown);
    void Departure();
    // The save as it stands now.
    CampaignProgress Progress() const;

    const LevelBank* bank_ = nullptr;
    std::vector<CampaignPlanet*> planets_;
    Engine::Node* planetHolder_ = nullptr;
    Engine::Node* ship_ = nullptr;
    Engine::Button* tutorial_ = nullptr;
    Engine::CanvasGroup* planetGroup_ = nullptr;
    Engine::UIImage* space_ = nullptr;
    UILocalizedText* planetName_ = nullptr;
    Engine::Button* prevWorldButton_ = nullptr;
    Engine::Button* nextWorldButton_ = nullptr;
    CampaignSelectedLevelDisplay* selectedDisplay_ = nullptr;

    bool launched_ = false;
    int worldIndex_ = 0;
    int lastWorld_ = 1;
    bool isAnimating_ = false;
    bool hasPreviousWorlds_ = false;
    bool hasNextWorlds_ = false;
    const World* currentWorld_ = nullptr;
    CampaignPlanet* currentPlanet_ = nullptr;
    CampaignLevel* selectedLevel_ = nullptr;
    std::int64_t openedAt_ = -1;
    Engine::Sequence sequence_;
    Engine::Sequence planetSequence_;
    Engine::Tween displayFade_;
};

}  // namespace Kel
