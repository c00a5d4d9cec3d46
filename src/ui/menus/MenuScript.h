// The menu: the title that waits for the player to engage, the page row (campaign, score attack,
// challenge, versus, custom levels, credits, then settings and exit) and the page each opens,
// the settings panel over any of them, and the one way into a match (LaunchScene), which
// remembers the page to reopen when the player comes back.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/StaticInstance.h"
#include "orchestration/GameMode.h"
#include "orchestration/GameSettings.h"
#include "players/Rumbler.h"
#include "ui/MenuList.h"
#include "ui/SettingsPanel.h"
#include "ui/menus/CheatCode.h"
#include "ui/menus/MenuLogo.h"
#include "ui/menus/MenuScene.h"
#include "ui/menus/SubMenu.h"

namespace Kel {

class MenuScript : public Engine::Behaviour, public Engine::StaticInstance<MenuScript> {
public:
    // The pages, by the numbers PageToResume and the page row use.
    enum class MenuScreen : std::int32_t {
        Campaign = 0,
        ScoreAttack = 1,
        Challenge = 2,
        Versus = 3,
        Credits = 4,
        Mods = 5,
    };
    // The page row's buttons, in order: the pages, then settings and exit.
    static constexpr int PAGE_COUNT = 6;
    static constexpr int SETTINGS_BUTTON = PAGE_COUNT;
    static constexpr int EXIT_BUTTON = PAGE_COUNT + 1;
    // Coming back from a match engages by itself this many frames after the menu opens.
    static constexpr int RESUME_ENGAGE_FRAMES = 20;
    static constexpr float FIRST_FADE = 0.42f;
    static constexpr float TITLE_HIDE = 0.35f;

    enum class View { Title, Pages, Page, Settings };

    explicit MenuScript(MenuScene::Services services) : services_(std::move(services)) {}

    // The page row's button to press when the menu opens again; -1: none (the title waits).
    static int PageToResume() { return pageToResume_; }
    static void ResetOnPlay() { pageToResume_ = -1; }
    // A way into a match other than LaunchScene says which page the way back opens (-1: none).
    static void SetPageToResume(int page) { pageToResume_ = page; }
    // The button index of the page that leads to a mode; -1 for a mode no page leads to.
    static int PageFor(GameMode mode);

    // Every way into a match: fresh settings for `mode`, filled by `configure`, kept across the
    // load of `scene`; the page of the mode is remembered for the way back. False, with nothing
    // changed, while another load runs.
    static bool LaunchScene(std::string_view scene, GameMode mode,
                            const std::function<void(GameSettings&)>& configure);
    static void Exit();

    View CurrentView() const;
    bool IsEngaged() const { return engaged_; }
    bool IsLocked() const { return locked_; }
    const MenuList& PageButtons() const { return pages_; }
    // The page open now; null on the title or the page row.
    SubMenu* OpenPage() const;
    SubMenu* Page(int index) const;
    SettingsPanel& Settings() { return *settings_; }

    // The save says the tutorial was never played: engaging opens it instead of the pages. A
    // run without a save never has it pending.
    static bool IsTutorialPending();
    void Engage();
    // No input reaches the menu any more: something else (a load, a dialogue) has the player.
    void Lock() { locked_ = true; }
    // The logo, the page row and the open page fade away, leaving the backdrop.
    void HideInterface();
    // Opens the page of that button index (0 to PAGE_COUNT - 1).
    void OpenPageAt(int index);
    void OpenSettings();

protected:
    void Start() override;
    void Update() override;

private:
    void Build();
    void ShowPageRow();
    Engine::Routine Resume(int page);
    Engine::Routine FadeIn(float seconds);
    void PlayShip();

    inline static int pageToResume_ = -1;

    MenuScene::Services services_;
    Engine::Node* title_ = nullptr;
    Engine::Node* logo_ = nullptr;
    Engine::Node* pageRow_ = nullptr;
    Engine::Node* rowHints_ = nullptr;
    Engine::Node* curtain_ = nullptr;
    Engine::Node* ship_ = nullptr;
    Rumbler* rumbler_ = nullptr;
    MenuList pages_;
    std::vector<SubMenu*> subMenus_;
    SettingsPanel* settings_ = nullptr;
    CheatCode cheat_;
    bool engaged_ = false;
    bool locked_ = false;
    std::int64_t engagedAt_ = -1;
};

}  // namespace Kel
