// The computer opponent: a player controller whose input is a think-and-act loop. It waits after
// the board starts, asks the move search for a plan every few tenths of a second, plays the plan's
// swaps one by one with its cursor (following their blocks as the stack rises), speeds its stack up
// when it has nothing better to do but never past the danger line, and fires its power at random
// once the gauge is full and the stack is high enough. Every timer runs on board time, so pauses
// of the board's time scale and slow-motion endings hold it too.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "players/AIMove.h"
#include "players/AISettings.h"
#include "players/AISolver.h"
#include "players/PlayerScript.h"
#include "support/Random.h"

namespace Kel {

class AIPlayerScript : public PlayerScript {
public:
    // A swap lands this long after its cursor appears.
    static constexpr float CURSOR_DELAY = 0.25f;
    // Length of one burst of speed-up.
    static constexpr float SPEED_UP_DURATION = 0.55f;
    // Think pauses after a speed-up are this part of the usual ones.
    static constexpr float SPEED_UP_THINK_FACTOR = 0.5f;
    // The power fires only while the highest block is above this row, on a draw above
    // POWER_DRAW (about one frame in seven).
    static constexpr int POWER_MIN_HIGHEST_ROW = 3;
    static constexpr float POWER_DRAW = 0.85f;

    // What the level's objective asks for, as far as the opponent's weights care. The match
    // controller fills it before the first frame when the level has aiEnableObjectives: each flag
    // is set when any sub-target asks for it.
    struct ObjectiveTargets {
        bool combos = false;   // totalCombos > 0
        bool combos4 = false;  // 4-combos
        bool combos5 = false;  // 5-combos
        bool combosL = false;  // L-combos
        bool timeReached = false;
    };

    // random: every draw of the opponent and of its search (the engine's generator, seeded per
    // match, unless a test gives its own).
    explicit AIPlayerScript(Random& random = Random::Global());

    ObjectiveTargets objectiveTargets;

    // This match's copy of the settings, with the objective bonus; valid from the first frame.
    const AISettings& Settings() const { return aiSettings_; }
    bool IsPlayingMove() const { return playMove_; }
    bool IsCursorShown() const { return showCursor_; }
    double InitialCooldown() const { return initialCooldown_; }
    const std::vector<AIMove>& MovesToPlay() const { return movesToPlay_; }

    // Aims the cursor at the move's block and swaps it cursorDelay seconds of board time later.
    virtual void PlayMove(const AIMove& m, float cursorDelay);
    // Every cursor shown once the first swap is under way, else hidden and holding nothing.
    void UpdateCursors() override;

protected:
    void Start() override;
    void Update() override;

    virtual Engine::Routine PlayMoveRoutine(AIMove m, float cursorDelay);

private:
    void AddObjectiveWeights();
    // True when the power was used: nothing else happens in that frame.
    bool TryPower();
    void PlayNextMove();
    void Think();
    float ThinkPause(float factor);
    // Rows the board has risen since it started.
    std::int64_t RowsRisen() const;
    // Resumes once `seconds` of board time have passed, counted from the next frame.
    Engine::Routine WaitBoardTime(float seconds);

    Random& random_;
    AISettings aiSettings_;
    std::unique_ptr<AISolver> solver_;
    std::vector<AIMove> movesToPlay_;
    std::int64_t planRowsRisen_ = 0;  // RowsRisen() when the plan was made
    bool showCursor_ = false;
    bool playMove_ = false;
    // Seconds of board time, counted down in double so that 60 frames of 1/60 s make 1 s.
    double speedUp_ = 0.0;
    double moveCooldown_ = 0.0;
    double initialCooldown_ = 2.0;
};

}  // namespace Kel
