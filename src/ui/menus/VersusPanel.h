// The versus lobby, the menu's versus page. Its character page seats the participants: the
// player who opened it, then anyone who joins on a device of their own (the keyboard, its second
// key set, each connected controller), each walking a panel through character, power and speed;
// a lone player who is ready gets a computer opponent at once, and a ready player may ask for
// more, each set up with that player's device. Its mode page sets the rules. Playing writes the
// line-up into VersusData, so that the next visit starts from it, and opens the match through
// MenuScript::LaunchScene.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "orchestration/GarbagesType.h"
#include "ui/menus/SubMenu.h"
#include "ui/menus/VersusInput.h"
#include "ui/menus/VersusPlayerWidget.h"
#include "ui/menus/VersusPortrait.h"
#include "ui/menus/VersusSettingsDisplay.h"

namespace Kel {

class CharactersData;

class VersusPanel : public SubMenu {
public:
    // Panels on a desktop (the match runs four boards); a phone seats two.
    static constexpr int MAX_PLAYERS_DESKTOP = 4;
    static constexpr int MAX_PLAYERS_PHONE = 2;
    static constexpr float PAGE_FADE = 0.25f;

    // The lobby on a new child of `parent`, its characters from the running game's cast.
    static VersusPanel& Create(Engine::Node& parent, bool phone = false);

    int MaxPlayers() const { return phone_ ? MAX_PLAYERS_PHONE : MAX_PLAYERS_DESKTOP; }

    void Hide();
    // From the mode page back to the character page; from the character page, Hide.
    void Exit();
    // On to the mode page, the menus limited to the first player's device.
    void Ready();
    void LaunchVersus();
    // A computer panel in the first empty one, set up with `owner`'s device (the first
    // participant's by default) and chained behind it.
    void AddCPUPlayer(VersusPlayerWidget* owner = nullptr);
    bool CanAddCPU() const;
    void SetHumanPlayer(VersusPlayerWidget& panel, const VersusDevice& device);
    void SetAIPlayer(VersusPlayerWidget& panel, VersusPlayerWidget& owner);

    // Everyone ready or empty, nobody just pressed, two or more, a human among them.
    bool CanStart() const;
    int PlayersCount() const;
    bool ShouldAddAI() const { return PlayersCount() == 1; }
    bool OnModePage() const { return onModePage_; }

    const std::vector<VersusPlayerWidget*>& Widgets() const { return widgets_; }
    const std::vector<VersusPortrait*>& Portraits() const { return portraits_; }
    VersusSettingsDisplay& Rules() const { return *versusWidget_; }
    ThemeButton& NextButton() const { return *nextButton_; }

    // The tiles a panel may take, in the page's order.
    VersusPortrait* FirstAvailablePortrait() const;
    // The next one on (1) or back (-1) from `from` that is available, wrapping; `from` when
    // there is none.
    VersusPortrait* NextAvailablePortrait(VersusPortrait* from, int direction) const;
    VersusPortrait* PortraitOf(const Character* character) const;
    // The character's picture on a panel, painted once for the whole run (the game's
    // CampaignPictures keep it); invalid without a video output.
    static Engine::Sprite Face(const Character& character);
    // What an empty panel says: which keys or buttons join now.
    std::string JoinHint() const;
    static Color SeatColor(int seat);

    void HandleInput() override;

protected:
    void OnOpen() override;

private:
    void Build();
    void HandleCharacterPage(const Engine::InputState& input);
    void HandleModePage();
    void Join(const Engine::InputState& input);
    void AddRequestedCPUs();
    void DropMissingDevices(const Engine::InputState& input);
    void EmptyWithChain(VersusPlayerWidget& panel);
    void RestoreLineUp();
    bool IsSeated(const VersusDevice& device) const;
    bool AnyUsedInputs() const;
    VersusPlayerWidget* FirstEmpty() const;
    VersusPlayerWidget* FirstHuman() const;
    VersusPlayerWidget* ChainEnd(VersusPlayerWidget& panel) const;
    VersusPlayerWidget* PointerPanel() const;
    void ShowPage(bool modePage, bool fade);
    Engine::Routine Launch(std::vector<Player> players, std::shared_ptr<const MatchLevel> level,
                           GarbagesType garbages, bool chains);

    bool phone_ = false;
    const CharactersData* cast_ = nullptr;
    Engine::Node* characterSelectionRoot_ = nullptr;
    Engine::Node* modeSelectionRoot_ = nullptr;
    ThemeButton* nextButton_ = nullptr;
    std::vector<VersusPortrait*> portraits_;
    std::vector<VersusPlayerWidget*> widgets_;
    VersusSettingsDisplay* versusWidget_ = nullptr;
    bool autoAddUsed_ = false;
    bool isLaunching_ = false;
    bool onModePage_ = false;
    float pageFadeLeft_ = 0;
};

}  // namespace Kel
