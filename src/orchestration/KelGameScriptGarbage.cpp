// The match controller's garbage routing (combo to width and target) and powers on opponents.
#include <algorithm>
#include <vector>

#include "orchestration/KelGameScript.h"

namespace Kel {

int KelGameScript::BaseGarbageWidth(const ComboData& combo, int fullWidth) {
    if (combo.isChain) {
        return fullWidth;
    }
    if (combo.blockCount >= 6) {
        return 5;
    }
    switch (combo.blockCount) {
        case 5:
            return 3;
        case 4:
            return 1;
        case 3:
            return combo.multiplier % 3 == 0 ? 1 : 0;
        default:
            return 0;
    }
}

KelGameScript::GarbageOrder KelGameScript::GarbageFor(const ComboData& combo, GarbagesType type,
                                                      int fullWidth) {
    const int base = BaseGarbageWidth(combo, fullWidth);
    switch (type) {
        case GarbagesType::None:
            return {};
        // Every combo sends a single block, two for the biggest ones.
        case GarbagesType::Low:
            return {1, base == 5 ? 2 : 1};
        case GarbagesType::Normal:
            break;
    }
    return base > 0 ? GarbageOrder{std::clamp(base, 1, std::max(1, fullWidth)), 1} : GarbageOrder{};
}

int KelGameScript::NextGarbageTarget(int sender, int& lastPlayerTarget,
                                     const std::vector<bool>& isOver) {
    const int count = static_cast<int>(isOver.size());
    if (count == 0) {
        return -1;
    }
    if (lastPlayerTarget < 0) {
        lastPlayerTarget = sender;
    }
    lastPlayerTarget = lastPlayerTarget + 1 >= count ? 0 : lastPlayerTarget + 1;
    // The rotation goes round the seats from lastPlayerTarget: a turn that lands on the sender or
    // on a board that is over passes to the next living opponent, wrapping past the last seat,
    // so no garbage is lost while an opponent is alive. With two boards alive this is always the
    // other one.
    for (int step = 0; step < count; ++step) {
        const int i = (lastPlayerTarget + step) % count;
        if (!isOver[static_cast<std::size_t>(i)] && i != sender) {
            lastPlayerTarget = i;
            return i;
        }
    }
    return -1;
}

void KelGameScript::GenerateGarbage(GridScript& board, const ComboData& combo) {
    if (players_.size() <= 1 || isOver_) {
        return;
    }
    const int fullWidth = settings_->players.front().gridSettings.width;
    const GarbageOrder order = GarbageFor(combo, settings_->garbagesType, fullWidth);
    if (order.count == 0) {
        return;
    }
    const int sender = IndexOf(board);
    if (sender < 0 || sender >= static_cast<int>(players_.size())) {
        return;
    }
    playersOver_.clear();
    for (PlayerScript* p : players_) {
        playersOver_.push_back(p->player.gameOver);
    }
    const int target = NextGarbageTarget(
        sender, players_[static_cast<std::size_t>(sender)]->lastPlayerTarget, playersOver_);
    if (target < 0) {
        return;
    }
    const Color color = combo.definition != nullptr ? combo.definition->color : Color::White();
    GridScript& targetBoard = Board(target);
    for (int i = 0; i < order.count; ++i) {
        targetBoard.AddGarbage(order.width, combo.isChain, &board, combo.comboLocation, color);
        OnGarbageSent.Raise({sender, target, order.width, combo.isChain});
    }
}

void KelGameScript::SubscribePower(Power& power, int index) {
    subscriptions_.emplace_back(
        power.OnPowerUsed,
        [this](Power& used, const PowerUseParams& param) { OnPowerUsed(used, param); });
    subscriptions_.emplace_back(power.OnPowerEnded, [this, index](Power& used, GridScript&) {
        OnPowerEnd.Raise({index, used.Type(), -1});
    });
    subscriptions_.emplace_back(power.OnOpponentEffectEnded,
                                [this, index](Power& used, GridScript& target) {
                                    OnPowerEnd.Raise({index, used.Type(), IndexOf(target)});
                                });
}

void KelGameScript::OnPowerUsed(Power& power, const PowerUseParams& param) {
    PowerUse use{param.player.index, power.Type(), {}};
    for (std::size_t i = 0; i < players_.size(); ++i) {
        PlayerScript& p = *players_[i];
        Grid* grid = p.grid->TheGrid();
        if (static_cast<int>(i) == param.player.index || p.player.gameOver || grid == nullptr ||
            p.grid->IsGameOver()) {
            continue;
        }
        if (power.CanUseOnOpponent(*p.grid, *grid)) {
            use.targets.push_back(static_cast<int>(i));
        }
    }
    // Announced before the side effects start, which may end at once.
    OnPowerUse.Raise(use);
    for (const int i : use.targets) {
        GridScript& target = *players_[static_cast<std::size_t>(i)]->grid;
        power.UsePowerOnOpponent(param, target, *target.TheGrid());
    }
}

}  // namespace Kel
