#include "levels/PuzzleRules.h"

#include <algorithm>
#include <cstdlib>

#include "board/GridEmptiness.h"
#include "match/BlockTimeline.h"
#include "support/Text.h"

namespace Kel {

namespace {

// The engine's frame time, which a match's driver hands its board every tick.
constexpr float TICK = static_cast<float>(1.0 / 60.0);
// A view's wait ends once the time summed per tick reaches it, within this.
constexpr double WAIT_EPSILON = 1e-6;

// Ticks a view waits for `seconds`: from the tick after the one it began in, to the first one at
// which the summed frame times reach it. A wait of nothing is not waited at all.
int WaitTicks(float seconds) {
    if (seconds <= 0.0f) {
        return 0;
    }
    double elapsed = 0;
    int ticks = 0;
    while (elapsed + WAIT_EPSILON < seconds) {
        elapsed += TICK;
        ++ticks;
    }
    return ticks;
}

// The view's removal timeline for entry n of a combo of count entries, wait by wait.
int RemovalTicks(int n, int count) {
    using T = BlockTimeline;
    return WaitTicks(T::REMOVE_SQUASH_AT) +
           WaitTicks(T::REMOVE_SQUASH_HOLD + T::REMOVE_STAGGER * static_cast<float>(n)) +
           WaitTicks(T::REMOVE_EXPLODE_HOLD) +
           WaitTicks(T::REMOVE_STAGGER * static_cast<float>(count - n));
}

int ConversionTicks(int n) {
    using T = BlockTimeline;
    return WaitTicks(T::CONVERT_BASE + T::CONVERT_STAGGER * static_cast<float>(n));
}

// What a board's views do for its rules: they set the blocks' speeds and answer removal and
// conversion requests when their timelines end, in the order the requests came, after the
// board's update of that tick.
class Views {
public:
    explicit Views(Grid& grid) {
        for (Block& block : grid.Blocks()) {
            block.movingSpeed = BlockTimeline::DefaultMovingSpeed;
            block.OnEmptyWithAnimation.Subscribe([this](int n, int count, Block::Callback done) {
                pending_.push_back({tick_ + RemovalTicks(n, count), std::move(done)});
            });
            block.OnConversionAnimation.Subscribe(
                [this](int n, int, const BlockDefinition*, Block::Callback done) {
                    pending_.push_back({tick_ + ConversionTicks(n), std::move(done)});
                });
        }
    }

    void SetTick(int tick) { tick_ = tick; }
    // The routines' step of the current tick.
    void EndTick() {
        std::vector<Block::Callback> due;
        std::erase_if(pending_, [&](Pending& p) {
            if (p.due > tick_) {
                return false;
            }
            due.push_back(std::move(p.done));
            return true;
        });
        for (Block::Callback& done : due) {
            done();
        }
    }
    bool Idle() const { return pending_.empty(); }
    // The tick of the next answer; pending answers only.
    int NextDue() const {
        return std::min_element(pending_.begin(), pending_.end(),
                                [](const Pending& a, const Pending& b) { return a.due < b.due; })
            ->due;
    }

private:
    struct Pending {
        int due;
        Block::Callback done;
    };
    std::vector<Pending> pending_;
    int tick_ = 0;
};

// Nothing in the field moves or waits for a view. (A block hanging over a hole is at rest here; the
// caller sees the hole.)
bool BlocksStill(const Grid& grid) {
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const Block* b = grid.Get(x, y);
            if (b != nullptr &&
                (b->Movement() != MovementType::None || b->IsBeingRemoved() || b->IsConverting())) {
                return false;
            }
        }
    }
    return true;
}

// No garbage is left, converting or not, and some kind has one or two blocks that are not being
// removed: no run can take them any more.
bool Hopeless(const Grid& grid) {
    std::array<int, 256> byKind{};
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const Block* b = grid.Get(x, y);
            if (b == nullptr || b->IsEmpty() || b->IsBeingRemoved()) {
                continue;
            }
            if (b->IsGarbage()) {
                return false;
            }
            ++byKind[static_cast<std::uint8_t>(b->Definition()->id)];
        }
    }
    return std::ranges::any_of(byKind, [](int count) { return count == 1 || count == 2; });
}

// Until a view answers, nothing can happen on the board: nothing moves or could fall, and every
// block has rested long enough to be in any combo it could be in, so none is left to find. The
// board's updates would change its timers only (its freeze, its still time, how long each block
// has rested, chain marks), which decide nothing a puzzle's outcome depends on.
constexpr int RESTED_UPDATES = 4;
bool Waiting(const Grid& grid) {
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const Block* b = grid.Get(x, y);
            if (b == nullptr || b->IsEmpty()) {
                continue;
            }
            if (b->Movement() != MovementType::None || b->FrameCount < RESTED_UPDATES) {
                return false;
            }
            if (y == 0 || b->Left != nullptr) {
                continue;
            }
            bool held = false;  // a piece is held by any of its cells
            for (const Block* cell = b; cell != nullptr && !held; cell = cell->Right()) {
                const Block* below = grid.Get(cell->x, y - 1);
                held = below == nullptr || !below->IsEmpty();
            }
            if (!held) {
                return false;
            }
        }
    }
    return true;
}

// The driver's count of the combos of a run. Its multiplier lives while the board is frozen, which
// every combo makes it for Grid::COMBO_FREEZE_TIME; a combo whose blocks are all chainable while
// it lives is a chain. The freeze is kept here, tick by tick, because a run skips the ticks in
// which the board only waits for its views.
class ComboCounter {
public:
    void Detected(const Grid::Combo& combo, ComboTally& tally) {
        const int blocks = static_cast<int>(combo.size());
        if (blocks < 3) {
            return;
        }
        ++tally.combos;
        const bool chain = multiplier_ > 0 &&
                           std::ranges::all_of(combo, [](const Block* b) { return b->Chainable; });
        if (chain) {
            ++tally.chains;
        }
        if (blocks == 4) {
            ++tally.combos4;
        } else if (blocks == 5) {
            ++tally.combos5;
        } else if (blocks >= 6) {
            ++tally.combosL;
        }
        multiplier_ += chain ? 2 : 1;
        freeze_ = std::max(freeze_, Grid::COMBO_FREEZE_TIME);
    }
    // After each tick's update, as the board counts its freeze down.
    void EndTick() {
        if (freeze_ > 0) {
            freeze_ -= TICK;
        }
        if (freeze_ <= 0) {
            multiplier_ = 0;
        }
    }

private:
    int multiplier_ = 0;
    float freeze_ = 0;
};

}  // namespace

ComboTally& ComboTally::operator+=(const ComboTally& other) {
    combos += other.combos;
    combos4 += other.combos4;
    combos5 += other.combos5;
    combosL += other.combosL;
    chains += other.chains;
    return *this;
}

std::string ComboTally::ToString() const {
    return "combos=" + ToText(combos) + " 4=" + ToText(combos4) + " 5=" + ToText(combos5) +
           " L=" + ToText(combosL) + " chains=" + ToText(chains);
}

PuzzleRules::PuzzleRules(std::span<const BlockDefinition* const> kinds, int level) : level_(level) {
    for (const BlockDefinition* kind : kinds) {
        if (kind != nullptr) {
            kinds_.all.push_back(kind);
            byId_[static_cast<std::uint8_t>(kind->id)] = kind;
        }
    }
}

PuzzleBoard PuzzleRules::Lay(int width, int height, const Grid::Layout& layout, std::int32_t seed) {
    Grid grid(Vec2{}, width, height, 0, kinds_, layout, seed, kinds_.global);
    return PuzzleBoard::Read(grid);
}

PuzzleRules::Outcome PuzzleRules::Settle(const PuzzleBoard& start) {
    return Run(start, nullptr, false);
}

PuzzleRules::Outcome PuzzleRules::Simulate(const PuzzleBoard& from, PuzzleSwap swap) {
    if (std::abs(swap.direction) != 1 || !from.Contains(swap.x, swap.y) ||
        !from.Contains(swap.x + swap.direction, swap.y)) {
        return {Result::Refused, from, 0, {}};
    }
    return Run(from, &swap, false);
}

PuzzleRules::Outcome PuzzleRules::Run(const PuzzleBoard& from, const PuzzleSwap* swap,
                                      bool stopWhenHopeless) {
    Outcome outcome{Result::Refused, from, 0, {}};
    ++simulations_;
    Grid::Layout layout;
    for (int x = 0; x < from.Width(); ++x) {
        for (int y = 0; y < from.Height(); ++y) {
            if (const BlockDefinition* kind = Kind(from.KindAt(x, y)); kind != nullptr) {
                layout.push_back({{x, y}, kind});
            }
        }
    }
    Grid grid(Vec2{}, from.Width(), from.Height(), 0, kinds_, layout, from.Generator().Seed(),
              kinds_.global);
    // The layout joins every two garbage cells side by side; pieces that fell next to each other
    // stay apart.
    for (int y = 0; y < from.Height(); ++y) {
        for (int x = 1; x < from.Width(); ++x) {
            Block* block = grid.Get(x, y);
            if (block->Left != nullptr && !from.JoinsLeft(x, y)) {
                block->Left->SetRight(nullptr);
                block->Left = nullptr;
            }
        }
    }
    grid.seedGarbageDestruction = true;
    Views views(grid);
    ComboCounter counter;
    grid.OnComboDetected.Subscribe(
        [&](const Grid::Combo& combo, int, int) { counter.Detected(combo, outcome.tally); });
    grid.Start(level_, 0);
    grid.GridRandom() = from.Generator();
    if (swap != nullptr) {
        // A match's blocks have rested for a while before the next swap.
        for (int i = 0; i < 2; ++i) {
            grid.Update(0, TICK, true, true, TICK);
        }
        if (!grid.Move(GridCell{swap->x, swap->y}, swap->direction).success) {
            return outcome;
        }
    }
    for (int tick = 1; tick <= MAX_SETTLE_TICKS; ++tick) {
        views.SetTick(tick);
        grid.Update(0, TICK, true, true, TICK);
        counter.EndTick();
        views.EndTick();
        outcome.ticks = tick;
        const int emptiness = GridEmptiness(grid);
        if (emptiness <= 0) {
            outcome.result = emptiness == 0 ? Result::Cleared : Result::Lost;
            outcome.board = PuzzleBoard::Read(grid);
            return outcome;
        }
        if (stopWhenHopeless && Hopeless(grid)) {
            outcome.result = Result::Hopeless;
            return outcome;
        }
        if (!views.Idle()) {
            if (Waiting(grid)) {
                for (const int due = views.NextDue() - 1; tick < due; ++tick) {
                    counter.EndTick();
                }
            }
            continue;
        }
        if (BlocksStill(grid)) {
            PuzzleBoard board = PuzzleBoard::Read(grid);
            if (board.IsAtRest() && !board.HasRun()) {
                outcome.result = Result::Settled;
                outcome.board = board;
                return outcome;
            }
        }
    }
    return outcome;
}

PuzzleRules::Outcome PuzzleRules::Play(const PuzzleBoard& from, PuzzleSwap swap,
                                       bool stopWhenHopeless) {
    const int other = swap.x + swap.direction;
    if (std::abs(swap.direction) != 1 || !from.Contains(swap.x, swap.y) ||
        !from.Contains(other, swap.y) || from.IsGarbage(swap.x, swap.y) ||
        from.IsGarbage(other, swap.y)) {
        return {Result::Refused, from, 0, {}};
    }
    PuzzleBoard swapped = from;
    swapped.Set(swap.x, swap.y, Kind(from.KindAt(other, swap.y)));
    swapped.Set(other, swap.y, Kind(from.KindAt(swap.x, swap.y)));
    // Blocks rest for a while where the swap left them, and land where the fall takes them: when
    // neither place lines up a run, no combo comes, and nothing but the fall happens.
    if (swapped.HasRun()) {
        return Run(from, &swap, stopWhenHopeless);
    }
    swapped.Fall();
    if (swapped.HasRun()) {
        return Run(from, &swap, stopWhenHopeless);
    }
    return {swapped.IsStuck() ? Result::Lost : Result::Settled, swapped, 0, {}};
}

// --- The kinds, as the block bank deals them ---

std::vector<const BlockDefinition*> PuzzleRules::Kinds::GetNormalBlocks(int level, int width) {
    std::vector<const BlockDefinition*> result;
    for (const BlockDefinition* def : all) {
        if (def->IsNotGarbage() && def->minLevel <= level &&
            (width <= 0 || def->minWidth <= width)) {
            result.push_back(def);
        }
    }
    return result;
}

std::vector<const GarbageBlockDefinition*> PuzzleRules::Kinds::GetGarbages(int level) {
    std::vector<const GarbageBlockDefinition*> result;
    for (const BlockDefinition* def : all) {
        if (def->isGarbage() && def->minLevel <= level) {
            result.push_back(static_cast<const GarbageBlockDefinition*>(def));
        }
    }
    return result;
}

const BlockDefinition* PuzzleRules::Kinds::GetRandomNormal(
    int level, int width, GameRandom* gameRandom,
    std::span<const BlockDefinition* const> excluded) {
    allowed = GetNormalBlocks(level, width);
    return PickNormal(allowed, excluded, gameRandom, global);
}

const GarbageBlockDefinition* PuzzleRules::Kinds::GetRandomGarbage(int level) {
    const auto garbages = GetGarbages(level);
    if (garbages.empty()) {
        return nullptr;
    }
    return garbages[static_cast<std::size_t>(global.Range(0, static_cast<int>(garbages.size())))];
}

}  // namespace Kel
