// GridScript: scoring combos into points, the multiplier and chains, level progress, the power
// charge and its use.
#include <algorithm>
#include <string>
#include <vector>

#include "match/GridScript.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {
// Where the combo's feedback appears, from its reference block.
constexpr Vec3 FEEDBACK_OFFSET{0.6f, 0.5f, 0.0f};
constexpr float CHAIN_WIDGET_RISE = 1.175f;
constexpr float COMBO_SHAKE_STRENGTH = 0.15f;
constexpr float COMBO_SHAKE_DURATION = 0.05f;
}  // namespace

// Handles one combo of a batch. The order matters: the chain test needs the multiplier of the
// earlier combos, the score needs the raised one, and listeners and effects come after all
// counters are up to date.
void GridScript::ComboDetected(const Grid::Combo& comboBlocks, int currentComboIndex,
                               int totalCombosCount) {
    const int blocksCount = static_cast<int>(comboBlocks.size());
    // Also guarantees that the front block and the reference block used further down exist.
    if (blocksCount < 3) {
        return;
    }
    bypassFrozen_ = false;

    for (const Block* block : comboBlocks) {
        Effects().FlashColumn(block->x);
    }
    Effects().ShakeBoard(COMBO_SHAKE_STRENGTH, COMBO_SHAKE_DURATION);

    // Any combo gives back the whole grace time, however little was left.
    timeBeforeGameOverCurrent_ = timeBeforeGameOverMax_;
    ++totalCombos_;

    // Tested before IncreaseMultiplier, which would make the multiplier positive for every combo.
    // A single block that is not chainable makes it an ordinary combo.
    const bool isChain =
        !disableChains && comboMultiplier_ > 0 &&
        std::ranges::all_of(comboBlocks, [](const Block* block) { return block->Chainable; });
    if (isChain) {
        ++totalChains_;
        ++chainCount_;
        Log::Debug([this] { return "CHAIN! chainCount=" + ToText(chainCount_); }, node().Name());
    }

    // The last move stays readable during the earlier combos of a batch: of two combos, index 0
    // keeps it and index 1 clears it.
    if (currentComboIndex >= totalCombosCount - 1) {
        lastMove_ = MoveResult{};
    }

    if (blocksCount == 4) {
        ++total4Combos_;
    } else if (blocksCount == 5) {
        ++total5Combos_;
    } else if (blocksCount >= 6) {
        ++total6Combos_;
    }

    CheckForNextLevel();
    IncreaseMultiplier(isChain ? 2 : 1);
    // Must follow IncreaseMultiplier, since GetScore reads the member. A chain that lifts the
    // multiplier from 1 to 3 scores 3 * 500 = 1500.
    const int points = GetScore(blocksCount, isChain);
    AddPoints(points);
    AddPower(blocksCount);

    // Picks a block near the middle of the list: index 2 of 3 or 4 blocks, index 3 of 5 or 6.
    const Block& reference = *comboBlocks[static_cast<std::size_t>((blocksCount + 1) / 2)];
    const Vec3 location = BlockToWorld(reference.position, {});
    const BlockDefinition* kind = comboBlocks.front()->Definition();
    ComboData data(blocksCount, isChain ? chainCount_ : comboMultiplier_, isChain, location, kind);
    data.batchIndex = currentComboIndex;
    data.batchSize = totalCombosCount;
    comboCells_.clear();
    for (const Block* block : comboBlocks) {
        comboCells_.push_back({block->x, block->y});
    }
    // The swap lends the buffer to the data without copying and the second one takes it back with
    // its capacity, so a listener that wants to keep the cells has to copy them.
    data.cells.swap(comboCells_);
    OnCombo.Raise(*this, data);
    data.cells.swap(comboCells_);

    const Vec3 feedback = location + FEEDBACK_OFFSET;
    if (isChain) {
        // Longer chains reuse the last sound: a count of 7 plays "chains4".
        Audio().PlaySound("chains" + std::to_string(std::clamp(chainCount_, 1, 4)));
        // The number shown is one above the count, so the first chain appears as 2.
        Effects().ShowChain(feedback + Vec3{0.0f, CHAIN_WIDGET_RISE, 0.0f}, chainCount_ + 1,
                            kind != nullptr ? kind->color : Color::White());
    }
    comboPositions_.clear();
    for (const Block* block : comboBlocks) {
        comboPositions_.push_back(BlockToWorld(block->position, {}));
    }
    Effects().ShowCombo(feedback, comboMultiplier_, blocksCount, points, kind, comboPositions_);
    Audio().PlaySound("combo" + std::to_string(std::min(comboMultiplier_, 10)));

    if (enableAchievements && playerScript != nullptr) {
        // The thresholds are compared with >= because a chain adds 2 and can jump over a value, as
        // from 29 to 31. Later combos above a threshold ask for the same unlock again.
        if (comboMultiplier_ >= 10) {
            playerScript->UnlockAchievement("Combo10");
            if (comboMultiplier_ >= 20) {
                playerScript->UnlockAchievement("Combo20");
                if (comboMultiplier_ >= 30) {
                    playerScript->UnlockAchievement("Combo30");
                }
            }
        }
        if (chainCount_ > 10) {
            playerScript->UnlockAchievement("Chains10");
        }
    }
}

// Ordinary combos have a base of 100 for 3 blocks, 150 for 4 and 200 for 5; a chain has a flat 500
// whatever its size. At multiplier 2, five blocks give 400.
int GridScript::GetScore(int blocksCount, bool isChain) const {
    const int base =
        isChain ? BONUS_SCORE_CHAINS : BASE_SCORE_PER_COMBO + BONUS_SCORE * (blocksCount - 3);
    return comboMultiplier_ * base;
}

// The multiplier belongs to the board's current multiplier frame. When that has changed, counting
// starts again from 0 before the modifier is added, so the result is the modifier itself.
void GridScript::IncreaseMultiplier(int multiplierModifier) {
    const int boardFrame = grid_ ? grid_->MultiplierFrame() : 0;
    if (multiplierFrame_ != boardFrame) {
        // A freeze has run out since the multiplier was last raised.
        comboMultiplier_ = 0;
        multiplierFrame_ = boardFrame;
    }
    comboMultiplier_ += multiplierModifier;
    highestMultiplier_ = std::max(highestMultiplier_, comboMultiplier_);
    OnMultiplierChange.Raise(*this, comboMultiplier_);
}

void GridScript::AddPoints(std::int64_t points) {
    score_ = score_ + points;
    // The owner's record mirrors the score and is updated before the event, so listeners find the
    // same value in both places.
    player.score = score_.Value();
    OnScoreChanged.Raise(*this, player.score);
}

void GridScript::AddPower(int blocksCount) {
    if (!enablePower || FreezePowerGain) {
        return;
    }
    float gain = POWER_ADD_LOW;
    if (blocksCount == 4) {
        gain = POWER_ADD_MED;
    } else if (blocksCount >= 5) {
        // Five blocks give 0.125, six 0.25 and seven 0.375, so at a factor of 1 eight combos of
        // five fill an empty charge.
        gain = POWER_ADD_HIGH + POWER_ADD_HIGH_BONUS * static_cast<float>(blocksCount - 5);
    }
    const BoardPower* power = CarriedPower();
    SetPowerCharge(powerCharge_ + gain * (power != nullptr ? power->ChargeMultiplicator() : 1.0f));
}

// The value is stored unclamped and may pass 1. An unchanged value is reported with direction 1.
void GridScript::SetPowerCharge(float value) {
    const float old = powerCharge_;
    powerCharge_ = value;
    OnPowerChargeChanged.Raise(*this, player.power, value, value < old ? -1 : 1);
    // Only the step across 1 plays the sound; further gains on a full charge stay silent.
    if (old < 1.0f && value >= 1.0f) {
        Audio().PlaySound("power_ready");
    }
}

// Needs a full charge, a carried power, a board and the power's own consent, checked in that order
// so that the power is never asked without a board.
bool GridScript::UsePower() {
    BoardPower* power = CarriedPower();
    if (powerCharge_ < 1.0f || power == nullptr || !grid_ || !power->CanUsePower(*this, *grid_)) {
        return false;
    }
    power->UsePower(*this, *grid_);
    // The freeze follows the power's work, and a refused use leaves the board's freeze untouched.
    grid_->Freeze(POWER_FREEZE_TIME);
    return true;
}

void GridScript::SetFreezeCombos(bool freeze) {
    freezeCombos_ = freeze;
    if (!grid_) {
        return;
    }
    // Clears the mark whether the freeze is turned on or off, so blocks marked before the switch
    // cannot form a chain after it.
    for (Block* block : grid_->Map()) {
        if (block != nullptr) {
            block->Chainable = false;
        }
    }
}

// With the multiplier at 0 the next combo cannot count as a chain. Totals, the score and the
// highest multiplier are kept.
void GridScript::ResetCounters() {
    comboMultiplier_ = 0;
    chainCount_ = 0;
}

}  // namespace Kel
