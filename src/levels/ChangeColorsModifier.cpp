// Recolouring every board.
#include "levels/ChangeColorsModifier.h"

#include <algorithm>

#include "levels/ModifierBoard.h"
#include "match/GridScript.h"
#include "support/Random.h"

namespace Kel {

namespace {

// Counts down and, at the end of each period, recolours every board of the match. Recolor takes
// the kinds in play from ColorsOf, gets their replacements from Shuffle as a second list matched
// by index, and converts the blocks in place. Two routines started on the board finish the work:
// one lets combos go again, the other plays the effect on the converted blocks.
constexpr std::string_view EFFECT = "ColorChangeFX";
constexpr Vec2 EFFECT_SHIFT{0.5f, 0.5f};

Engine::Routine Thaw(GridScript* board) {
    co_await Engine::Wait(ChangeColorsModifier::FREEZE_TIME);
    board->SetFreezeCombos(false);
}

// The list is taken by value because the routine outlives the call to Recolor: a reference to a
// local vector there would dangle across the wait.
Engine::Routine Sparkle(GridScript* board, std::vector<Block*> blocks) {
    co_await Engine::WaitRealtime(ChangeColorsModifier::EFFECT_DELAY);
    for (const Block* block : blocks) {
        board->PlayEffect(EFFECT, block->position, EFFECT_SHIFT);
    }
}

}  // namespace

void ChangeColorsModifier::Initialize(ModifierMatch& game) {
    Modifier::Initialize(game);
    // The first recolouring comes after half a period: a cooldown of 20 starts the countdown at
    // 10.
    currentCooldown = settings.cooldown * 0.5f;
}

void ChangeColorsModifier::Update(ModifierMatch& game) {
    Modifier::Update(game);
    if (!PeriodElapsed(game, currentCooldown, settings.cooldown)) {
        return;
    }
    for (int i = 0; i < game.BoardCount(); ++i) {
        Recolor(game.Board(i), settings.addNewColors);
    }
}

std::vector<const BlockDefinition*> ChangeColorsModifier::ColorsOf(GridScript& board,
                                                                   bool addNewColors) {
    std::vector<const BlockDefinition*> colors;
    ModifierBoard::ForEachVisible(board, [&](Block& block) {
        if (ModifierBoard::IsPlainBlock(block) &&
            std::ranges::find(colors, block.Definition()) == colors.end()) {
            colors.push_back(block.Definition());
        }
    });
    // With no plain block on the board the list stays empty even when new colours are asked for,
    // and Recolor then does nothing.
    if (colors.empty() || !addNewColors) {
        return colors;
    }
    IBlockFactory* factory = ModifierBoard::FactoryOf(board);
    if (factory == nullptr) {
        return colors;
    }
    // Each pass adds at most one kind and compares it with those of earlier passes too, so none
    // enters twice.
    for (int pass = 0; pass < NEW_COLOR_PASSES; ++pass) {
        std::vector<const BlockDefinition*> allowed =
            factory->GetNormalBlocks(board.SpeedLevel(), 0);
        ModifierBoard::ShuffleInPlace(allowed);
        const auto fresh = std::ranges::find_if(allowed, [&](const BlockDefinition* kind) {
            return std::ranges::find(colors, kind) == colors.end();
        });
        if (fresh != allowed.end()) {
            colors.push_back(*fresh);
        }
    }
    return colors;
}

std::vector<const BlockDefinition*> ChangeColorsModifier::Shuffle(
    const std::vector<const BlockDefinition*>& colors) {
    std::vector<const BlockDefinition*> pool = colors;
    std::vector<const BlockDefinition*> mapped;
    std::vector<std::size_t> choices;
    for (const BlockDefinition* kind : colors) {
        choices.clear();
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (pool[i] != kind) {
                choices.push_back(i);
            }
        }
        // The pool holds one entry per colour still to map, so index 0 exists even when only the
        // colour itself is left. With A, B and C, A may draw B and B draw A, which leaves C mapped
        // to C.
        const std::size_t pick = choices.empty()
                                     ? 0
                                     : choices[static_cast<std::size_t>(Random::Global().Range(
                                           0, static_cast<int>(choices.size())))];
        mapped.push_back(pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return mapped;
}

void ChangeColorsModifier::Recolor(GridScript& board, bool addNewColors) {
    const std::vector<const BlockDefinition*> colors = ColorsOf(board, addNewColors);
    if (colors.empty()) {
        return;
    }
    const std::vector<const BlockDefinition*> mapped = Shuffle(colors);
    board.SetFreezeCombos(true);
    std::vector<Block*> changed;
    ModifierBoard::ForEachVisible(board, [&](Block& block) {
        if (!ModifierBoard::IsPlainBlock(block)) {
            return;
        }
        // The lookup succeeds because ColorsOf used the same filter; change both together, or the
        // index runs past `mapped`. With R and G on the board and Y added, R to Y, G to R and Y to
        // G makes G disappear.
        const auto from = std::ranges::find(colors, block.Definition());
        block.ConvertTo(0, 0, mapped[static_cast<std::size_t>(from - colors.begin())], {});
        changed.push_back(&block);
    });
    board.StartRoutine(Sparkle(&board, std::move(changed)));
    board.StartRoutine(Thaw(&board));
}

}  // namespace Kel
