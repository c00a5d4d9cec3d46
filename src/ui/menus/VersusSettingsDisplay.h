// The versus lobby's mode page: the match's rules in rows (garbage, chains, a plain duel or
// objectives, and the objectives' targets, at most four at once) and the play button. A pointer
// selects the row it comes over; up and down go through the rows that may change and the play
// button; left and right change the selected row; the action plays from the play button.
#pragma once

#include <array>
#include <memory>

#include "engine/Behaviour.h"
#include "orchestration/GarbagesType.h"
#include "orchestration/MatchLevel.h"
#include "support/Event.h"
#include "support/Random.h"
#include "ui/ThemeButton.h"
#include "ui/menus/VersusSettingsWidget.h"

namespace Kel {

class World;

class VersusSettingsDisplay : public Engine::Behaviour {
public:
    // At most this many targets may be set at once.
    static constexpr int MAX_TARGETS = 4;

    // The page on a new child of `parent`; its objective levels are made in `firstWorld`.
    static VersusSettingsDisplay& Create(Engine::Node& parent, const World* firstWorld);

    // The rows, in their navigation order.
    VersusSettingsWidget* garbages = nullptr;
    VersusSettingsWidget* chainsOn = nullptr;
    VersusSettingsWidget* gameMode = nullptr;
    VersusSettingsWidget* clear = nullptr;
    VersusSettingsWidget* combo3 = nullptr;
    VersusSettingsWidget* combo4 = nullptr;
    VersusSettingsWidget* combo5 = nullptr;
    VersusSettingsWidget* comboL = nullptr;
    VersusSettingsWidget* chains = nullptr;
    VersusSettingsWidget* score = nullptr;
    ThemeButton* playButton = nullptr;
    // Null while the play button is selected.
    VersusSettingsWidget* selectedWidget = nullptr;
    Event<> OnPlay;

    bool enableObjectives = false;
    bool chainsAllowed = true;
    GarbagesType garbagesType = GarbagesType::Normal;
    int clearCount = 0;
    int scoreCount = 0;
    int combo3Count = 0;
    int combo4Count = 0;
    int combo5Count = 0;
    int comboLCount = 0;
    int chainsCount = 0;

    // Shown with nothing but the play button selected.
    void Show();
    void Left();
    void Right();
    void Action();
    void Up();
    void Down();
    void Select(VersusSettingsWidget* widget);
    // None without objectives; else a versus level on the targets set.
    std::shared_ptr<const MatchLevel> GetLevel() const;
    // The rules of the stored line-up (VersusData).
    void RestoreConfig();
    GarbagesType GetGarbagesType() const { return garbagesType; }
    bool ChainsAllowed() const { return chainsAllowed; }

private:
    std::array<VersusSettingsWidget*, 10> Rows() const;
    void UpdateStuff();
    void Changed(VersusSettingsWidget& row);
    void Move(int direction);

    const World* firstWorld_ = nullptr;
    // The menus' own draws: never a match's generator.
    Random random_{0x5EED};
};

}  // namespace Kel
