// One player's heads-up display: a canvas drawn by the player's board camera over its zone, with
// the score, moves, time, level, "clear" and difficulty panels, the objective widget slots, the
// incoming-garbage strip, the power gauge and the fast-rise button (lit while the stack rises
// fast), with the glyphs of their keys or buttons in keyboard and gamepad play. The whole display
// is one group, faded and turned as one. Panels start hidden; the match
// display shows those of the mode.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "levels/Objective.h"
#include "match/PowerType.h"
#include "players/ButtonDisplay.h"
#include "players/PlayerActions.h"
#include "ui/DisplayTypes.h"
#include "ui/HudLayout.h"
#include "ui/PlayerZone.h"

namespace Kel {

class GridScript;

class PlayerUI : public Engine::Behaviour {
public:
    static constexpr int OBJECTIVE_SLOTS = 4;
    static constexpr int GARBAGE_SLOTS = 6;
    static constexpr float POWER_FILL_DURATION = 0.75f;
    static constexpr float POWER_FILL_DURATION_BELOW_FULL = 0.25f;
    static constexpr float POWER_READY_SCALE = 1.33f;
    static constexpr float POWER_READY_LOOP = 3.0f;

    // Builds the canvas and every widget, hidden, under this behaviour's node. topClearance: the
    // display's units kept free at the zone's top, for the match's buttons.
    void Build(float topClearance = 0.0f);
    float TopClearance() const { return topClearance_; }

    // The board this display follows, drawn by camera over zone.
    void Bind(GridScript& board, const Engine::Camera* camera, const PlayerZone& zone);
    GridScript* Board() const { return board_; }

    // Shows the panels of the mode's choices, the first objectiveWidgets objective slots, and
    // the incoming strip where garbage can come.
    void ShowInformation(PrimaryInformationType primary, SecondaryInformationType secondary,
                         int objectiveWidgets, bool garbage);

    // Places the shown boxes in the zone for the screen's size (again after a resize), dropping
    // those that find no room.
    void Arrange();
    // The layout's view of a zone on that screen, for a board of those cells.
    static HudLayout::Zone LayoutZone(const PlayerZone& zone, Engine::PixelSize screen,
                                      Vec2 boardCells, float topClearance);
    // Every box of the display, in the layout's order.
    std::vector<Engine::Node*> Boxes() const;
    const Engine::UIText& NameText() const { return *nameText_; }

    void SetScore(std::int64_t score);
    void SetMoves(int moves);
    void SetLevel(int level);
    void SetDifficulty(int difficulty);
    // limit < 0: counting up, never a warning.
    void SetTimer(float seconds, float limit);
    void SetTimer2(float seconds, float limit);
    void SetAngle(float degrees);
    void SetAlpha(float alpha, float duration);
    void SetMultiplier(int multiplier);
    void SetPowerCharge(float charge);
    void SetSpeedActivated(bool activated);
    // The glyphs of the power and speed bindings of `actions` (which outlive them); null hides
    // them.
    void ShowButtonGlyphs(const PlayerActions* actions);
    // The fast-rise button and the power gauge shown or not, whatever the board offers (the
    // tutorial brings them in one at a time).
    void ShowSpeedUpButton(bool shown);
    void ShowPowerBar(bool shown);

    // Slots 1 to 4; null for any other.
    Engine::Node* GetWidget(int slot) const;
    // Shows one target in a slot: its instruction above and, with every snapshot until it is
    // met, what the board still misses of it (a multiplier or speed level: the one to reach),
    // in the colour of a target met once it holds. A depth's instruction counts from the top of
    // `startLines`.
    void SetObjective(int slot, const Objective& target, int startLines);
    void UpdateObjective(int slot, const ObjectiveStats& current);
    // The instruction and the progress a slot shows; empty for a slot without a target.
    std::string ObjectiveText(int slot) const;
    Engine::Canvas& GetCanvas() const { return *canvas_; }
    Engine::Button& GetSpeedUpButton() const { return *speedButton_; }
    Engine::Node& GetPowerBar() const { return *powerBar_; }

    // What is shown, for the layouts and tests.
    const Engine::UIText& ScoreText() const { return *scoreText_; }
    const Engine::UIText& LevelText() const { return *levelText_; }
    const Engine::UIText& TimeText() const { return *timeText_; }
    const Engine::UIText& Time2Text() const { return *time2Text_; }
    const Engine::UIText& MultiplierText() const { return *multiplierText_; }
    const Engine::UIText& PowerGlyph() const { return *powerGlyph_; }
    // The icon of the power the board's player carries, at the gauge's left end; hidden when
    // there is no icon to show.
    const Engine::UIImage& PowerIcon() const { return *powerIcon_; }
    const Engine::UIText& SpeedGlyph() const { return *speedGlyph_; }
    bool IsSpeedLit() const { return speedLit_; }
    Engine::Node& ScorePanel() const { return *scorePanel_; }
    Engine::Node& TimePanel() const { return *timePanel_; }
    Engine::Node& Time2Panel() const { return *time2Panel_; }
    Engine::Node& LevelPanel() const { return *levelPanel_; }
    Engine::Node& GarbageStrip() const { return *garbageStrip_; }
    // The shown fill of the power gauge (it eases towards the charge).
    float PowerFill() const { return powerFill_->fillAmount; }
    int ShownGarbage() const;

protected:
    void Update() override;

private:
    struct ObjectiveSlot {
        Engine::Node* box = nullptr;
        Engine::UIText* label = nullptr;
        Engine::UIText* value = nullptr;
        std::optional<Objective> target;
        // The figure shown last (none before the first), and whether the target was met: a met
        // target stays met.
        std::optional<double> shownFigure;
        bool completed = false;
    };
    ObjectiveSlot* Slot(int slot);
    struct Clock {
        Engine::Node* panel = nullptr;
        Engine::UIText* text = nullptr;
        long long lastWholeSecond = -1;
    };
    static void ShowClock(Clock& clock, float seconds, float limit);
    void UpdateGarbageStrip();
    void UpdateSpeedButton();
    void UpdateGlyphs();
    void ShowPowerIcon(PowerType power);

    // Shows or hides a box for the mode; the layout may still leave it out.
    void Want(Engine::Node& box, bool wanted);

    GridScript* board_ = nullptr;
    PlayerZone zone_;
    float topClearance_ = 0;
    Engine::PixelSize arrangedFor_;
    // Boxes the mode shows that the last arrangement found no room for.
    std::vector<Engine::Node*> dropped_;
    // Each box's own size, in the order of Boxes(); an arrangement may narrow it.
    std::vector<Vec2> boxSizes_;
    bool isComputer_ = false;
    bool speedHeld_ = false;

    Engine::Canvas* canvas_ = nullptr;
    Engine::Node* hud_ = nullptr;
    Engine::Node* nameTag_ = nullptr;
    Engine::UIText* nameText_ = nullptr;
    Engine::CanvasGroup* group_ = nullptr;
    Engine::Node* scorePanel_ = nullptr;
    Engine::UIText* scoreText_ = nullptr;
    Engine::Node* movesPanel_ = nullptr;
    Engine::UIText* movesText_ = nullptr;
    Engine::Node* levelPanel_ = nullptr;
    Engine::UIText* levelText_ = nullptr;
    // The level shown; 0 before the first.
    int shownLevel_ = 0;
    Engine::Node* difficultyPanel_ = nullptr;
    Engine::UIText* difficultyText_ = nullptr;
    Engine::Node* clearPanel_ = nullptr;
    Engine::Node* timePanel_ = nullptr;
    Engine::UIText* timeText_ = nullptr;
    Engine::Node* time2Panel_ = nullptr;
    Engine::UIText* time2Text_ = nullptr;
    Clock clock_;
    Clock clock2_;
    std::array<ObjectiveSlot, OBJECTIVE_SLOTS> objectives_{};
    Engine::Node* garbageStrip_ = nullptr;
    std::array<Engine::Node*, GARBAGE_SLOTS> garbagePieces_{};
    Engine::Node* powerBar_ = nullptr;
    Engine::UIImage* powerFill_ = nullptr;
    Engine::Node* powerReady_ = nullptr;
    Engine::UIImage* powerIcon_ = nullptr;
    Engine::Node* speedButtonNode_ = nullptr;
    Engine::Button* speedButton_ = nullptr;
    Engine::UIImage* speedImage_ = nullptr;
    bool speedLit_ = false;
    Engine::UIText* multiplierText_ = nullptr;
    Engine::UIText* powerGlyph_ = nullptr;
    Engine::UIText* speedGlyph_ = nullptr;
    const PlayerActions* glyphActions_ = nullptr;
    std::optional<ButtonDisplay> powerDisplay_;
    std::optional<ButtonDisplay> speedDisplay_;

    float powerCharge_ = 0;
    Engine::TweenHandle alphaTween_;
    Engine::TweenHandle powerTween_;
    Engine::TweenHandle readyTween_;
};

}  // namespace Kel
