#include "levels/ChallengeSolver.h"

#include <algorithm>

#include "levels/PuzzleSolver.h"

namespace Kel {

namespace {

// The fewest distinct blocks a combo of each kind of target takes.
constexpr int BLOCKS_3 = 3;
constexpr int BLOCKS_4 = 4;
constexpr int BLOCKS_5 = 5;
constexpr int BLOCKS_L = 5;

// How a swap's first combos serve what is still needed, before it is played: a size a target
// asks for counts most, any combo while combos are needed a little, and blocks spent beyond three
// on a size nobody asks for count against it.
constexpr int SIZE_WANTED = 40;
// Five in a line, or two runs crossing, take the most building: they come first.
constexpr int RARER_SIZE = 60;
constexpr int COMBO_WANTED = 10;
constexpr int BLOCK_WASTED = 3;
constexpr int SECOND_SWAP = 5;
// Column plans: the longest tried, and how many of the best per size.
constexpr std::size_t MAX_PLAN_SWAPS = 12;
constexpr std::size_t MAX_PLANS = 8;
// The beam: the lines kept from one combo to the next, the best children played from each, and
// how much a combo met outweighs the blocks left.
constexpr std::size_t BEAM_WIDTH = 40;
constexpr int BEAM_CHILDREN = 2;
constexpr int BEAM_MET = 100;

// The runs a board at rest lines up, as the board joins them into combos: runs that share a block
// make one combo, whose size counts that block twice.
std::vector<int> ComboSizes(const PuzzleBoard& board) {
    const int w = board.Width();
    const int h = board.Height();
    std::array<int, PuzzleBoard::MAX_CELLS> owner;
    owner.fill(-1);
    std::vector<int> sizes;
    std::vector<int> parent;
    const auto find = [&parent](int i) {
        while (parent[static_cast<std::size_t>(i)] != i) {
            i = parent[static_cast<std::size_t>(i)];
        }
        return i;
    };
    const auto run = [&](int x, int y, int dx, int dy) {
        const std::int8_t kind = board.KindAt(x, y);
        if (kind == 0 || board.IsGarbage(x, y)) {
            return 1;
        }
        int length = 1;
        while (board.Contains(x + dx * length, y + dy * length) &&
               board.KindAt(x + dx * length, y + dy * length) == kind &&
               !board.IsGarbage(x + dx * length, y + dy * length)) {
            ++length;
        }
        if (length < 3) {
            return 1;
        }
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(length);
        parent.push_back(id);
        for (int i = 0; i < length; ++i) {
            int& cell = owner[static_cast<std::size_t>((y + dy * i) * w + x + dx * i)];
            if (cell >= 0) {
                const int a = find(cell);
                if (a != id) {
                    parent[static_cast<std::size_t>(a)] = id;
                    sizes[static_cast<std::size_t>(id)] += sizes[static_cast<std::size_t>(a)];
                    sizes[static_cast<std::size_t>(a)] = 0;
                }
            }
            cell = id;
        }
        return length;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            x += run(x, y, 1, 0);
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h;) {
            y += run(x, y, 0, 1);
        }
    }
    std::erase(sizes, 0);
    return sizes;
}

// The board with every run's blocks gone, before anything falls.
PuzzleBoard WithoutRuns(const PuzzleBoard& board) {
    PuzzleBoard left = board;
    const auto clear = [&](int x, int y, int dx, int dy) {
        const std::int8_t kind = board.KindAt(x, y);
        int length = 1;
        while (board.Contains(x + dx * length, y + dy * length) &&
               board.KindAt(x + dx * length, y + dy * length) == kind &&
               !board.IsGarbage(x + dx * length, y + dy * length)) {
            ++length;
        }
        if (kind != 0 && !board.IsGarbage(x, y) && length >= 3) {
            for (int i = 0; i < length; ++i) {
                left.Set(x + dx * i, y + dy * i, nullptr);
            }
        }
        return length;
    };
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width();) {
            x += clear(x, y, 1, 0);
        }
    }
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height();) {
            y += clear(x, y, 0, 1);
        }
    }
    return left;
}

// What a board at rest with runs goes on to, roughly (the board's timing left out): its runs go
// as combos, what stood on them falls, and the runs the fall lines up are chains, wave by wave.
struct Wave {
    std::vector<int> sizes;
    bool chain = false;
};
std::vector<Wave> Cascade(PuzzleBoard board) {
    std::vector<Wave> waves;
    for (std::vector<int> sizes = ComboSizes(board); !sizes.empty(); sizes = ComboSizes(board)) {
        waves.push_back({sizes, !waves.empty()});
        board = WithoutRuns(board);
        board.Fall();
    }
    return waves;
}

int Priority(const std::vector<Wave>& waves, const ComboTally& needed) {
    int priority = 0;
    ComboTally left = needed;
    for (const Wave& wave : waves) {
        for (const int size : wave.sizes) {
            int& wanted = size == 4 ? left.combos4 : size == 5 ? left.combos5 : left.combosL;
            if (size >= 4 && wanted > 0) {
                --wanted;
                priority += SIZE_WANTED + (size >= 5 ? RARER_SIZE : 0);
            } else {
                priority -= BLOCK_WASTED * (size - 3);
            }
            if (wave.chain && left.chains > 0) {
                --left.chains;
                priority += SIZE_WANTED;
            }
            if (left.combos > 0) {
                --left.combos;
                priority += COMBO_WANTED;
            }
        }
    }
    return priority;
}

// The board after the swap, before anything is removed: where the swapped blocks land.
PuzzleBoard Swapped(const PuzzleBoard& board, const PuzzleRules& rules, PuzzleSwap swap) {
    PuzzleBoard swapped = board;
    const int other = swap.x + swap.direction;
    swapped.Set(swap.x, swap.y, rules.Kind(board.KindAt(other, swap.y)));
    swapped.Set(other, swap.y, rules.Kind(board.KindAt(swap.x, swap.y)));
    if (!swapped.HasRun()) {
        swapped.Fall();
    }
    return swapped;
}

// How much of the targets the counts meet, every combo asked for counted once.
int Met(const ComboTally& made, const ComboTally& targets) {
    return std::min(made.combos, targets.combos) + std::min(made.combos4, targets.combos4) +
           std::min(made.combos5, targets.combos5) + std::min(made.combosL, targets.combosL) +
           std::min(made.chains, targets.chains);
}

int Blocks(const PuzzleBoard& board) {
    int blocks = 0;
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            blocks += board.IsEmpty(x, y) ? 0 : 1;
        }
    }
    return blocks;
}

bool SameCells(PuzzleSwap a, PuzzleSwap b) {
    return a.y == b.y && std::min(a.x, a.x + a.direction) == std::min(b.x, b.x + b.direction);
}

std::uint64_t Key(const PuzzleBoard& board, const ComboTally& made) {
    std::uint64_t key = board.Hash();
    for (const int count : {made.combos, made.combos4, made.combos5, made.combosL, made.chains}) {
        key = (key ^ static_cast<std::uint64_t>(count)) * 1099511628211ull;
    }
    return key;
}

}  // namespace

ComboTally ChallengeSolver::Targets(const ObjectiveStats& stats) {
    return {std::max(0, stats.totalCombos), std::max(0, stats.total4Combos),
            std::max(0, stats.total5Combos), std::max(0, stats.totalLCombos),
            std::max(0, stats.totalChains)};
}

bool ChallengeSolver::Meets(const ComboTally& made, const ComboTally& targets) {
    return made.combos >= targets.combos && made.combos4 >= targets.combos4 &&
           made.combos5 >= targets.combos5 && made.combosL >= targets.combosL &&
           made.chains >= targets.chains;
}

ComboTally ChallengeSolver::Needed(const ComboTally& made, const ComboTally& targets) {
    return {std::max(0, targets.combos - made.combos), std::max(0, targets.combos4 - made.combos4),
            std::max(0, targets.combos5 - made.combos5),
            std::max(0, targets.combosL - made.combosL), std::max(0, targets.chains - made.chains)};
}

bool ChallengeSolver::CanHold(const PuzzleBoard& board, const ComboTally& needed) {
    if (board.GarbageCells() > 0) {
        return true;  // broken garbage brings blocks nobody can count ahead
    }
    std::array<int, 256> byKind{};
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            if (!board.IsEmpty(x, y) && !board.IsGarbage(x, y)) {
                ++byKind[static_cast<std::uint8_t>(board.KindAt(x, y))];
            }
        }
    }
    const int n4 = needed.combos4;
    const int n5 = needed.combos5;
    const int nL = needed.combosL;
    // Every combo of the sizes asked for counts as a combo; past them, the combos still needed
    // are of three blocks at least, and a chain needs one combo before it.
    const int combos = std::max(needed.combos, needed.chains > 0 ? needed.chains + 1 : 0);
    const int threes = std::max(0, combos - n4 - n5 - nL);
    // The most combos of three that the kinds seen so far leave room for, by how many of each
    // size they hold; -1: not possible.
    const auto index = [&](int a, int b, int c) { return (a * (n5 + 1) + b) * (nL + 1) + c; };
    std::vector<int> best(static_cast<std::size_t>((n4 + 1) * (n5 + 1) * (nL + 1)), -1);
    best[0] = 0;
    for (const int blocks : byKind) {
        if (blocks < BLOCKS_3) {
            continue;
        }
        std::vector<int> next = best;
        for (int a = 0; a <= n4; ++a) {
            for (int b = 0; b <= n5; ++b) {
                for (int c = 0; c <= nL; ++c) {
                    const int before = best[static_cast<std::size_t>(index(a, b, c))];
                    if (before < 0) {
                        continue;
                    }
                    for (int da = 0; a + da <= n4 && BLOCKS_4 * da <= blocks; ++da) {
                        for (int db = 0; b + db <= n5 && BLOCKS_4 * da + BLOCKS_5 * db <= blocks;
                             ++db) {
                            for (int dc = 0; c + dc <= nL; ++dc) {
                                const int left =
                                    blocks - BLOCKS_4 * da - BLOCKS_5 * db - BLOCKS_L * dc;
                                if (left < 0) {
                                    break;
                                }
                                int& after =
                                    next[static_cast<std::size_t>(index(a + da, b + db, c + dc))];
                                after = std::max(after, before + left / BLOCKS_3);
                            }
                        }
                    }
                }
            }
        }
        best = std::move(next);
    }
    return best[static_cast<std::size_t>(index(n4, n5, nL))] >= threes;
}

ChallengeSolver::Result ChallengeSolver::Solve(const PuzzleBoard& start, const ComboTally& targets,
                                               std::int64_t budget) {
    targets_ = targets;
    budget_ = budget;
    runs_ = 0;
    seen_.clear();
    path_.clear();
    Result result;
    if (Meets({}, targets)) {
        result.verdict = Verdict::Reachable;
        return result;
    }
    if (!CanHold(start, targets)) {
        result.verdict = Verdict::Unreachable;
        result.reason = "the blocks of each kind cannot hold the combos the targets ask for";
        return result;
    }
    nearest_ = {};
    // A beam first, which keeps lines of play that differ early; then depth first, for what the
    // beam dropped.
    if (budget > 0 && (Beam(start, budget / 2) || Search(start, {}))) {
        result.verdict = Verdict::Reachable;
        result.swaps = path_;
    }
    result.runs = runs_;
    result.nearest = nearest_;
    return result;
}

std::vector<ChallengeSolver::Child> ChallengeSolver::Children(const PuzzleBoard& board,
                                                              const ComboTally& needed) const {
    std::vector<Child> children;
    std::vector<PuzzleSwap> quiet;
    for (const PuzzleSwap swap : PuzzleSolver::Candidates(board)) {
        const std::vector<Wave> waves = Cascade(Swapped(board, rules_, swap));
        if (waves.empty()) {
            quiet.push_back(swap);
        } else {
            children.push_back({{swap}, Priority(waves, needed)});
        }
    }
    // One swap that makes no combo, then one whose combos serve a size or a chain still needed
    // (or any, when no swap makes a combo at once).
    const bool anyCombo = !children.empty();
    const bool specials = needed.combos4 + needed.combos5 + needed.combosL + needed.chains > 0;
    if (specials || !anyCombo) {
        for (const PuzzleSwap first : quiet) {
            const PuzzleBoard moved = Swapped(board, rules_, first);
            for (const PuzzleSwap second : PuzzleSolver::Candidates(moved)) {
                if (SameCells(first, second)) {
                    continue;  // the two blocks back
                }
                const std::vector<Wave> waves = Cascade(Swapped(moved, rules_, second));
                if (waves.empty()) {
                    continue;
                }
                const int priority = Priority(waves, needed);
                if (!anyCombo || priority >= SIZE_WANTED) {
                    children.push_back({{first, second}, priority - SECOND_SWAP});
                }
            }
        }
    }
    if (needed.combos4 + needed.combos5 + needed.combosL > 0) {
        Stacks(board, needed, children);
    }
    // Nothing within two swaps: any swap, to look further from where it leads.
    if (children.empty()) {
        for (const PuzzleSwap swap : quiet) {
            children.push_back({{swap}, 0});
        }
    }
    std::ranges::stable_sort(children, std::greater<>{}, &Child::priority);
    return children;
}

bool ChallengeSolver::Carry(const PuzzleBoard& board, std::int8_t kind, Placement to,
                            std::vector<PuzzleSwap>& swaps) {
    int from = -1;
    for (int d = 0; d < board.Width() && from < 0; ++d) {
        for (const int c : {to.x - d, to.x + d}) {
            const bool side = (c - to.x) * to.from >= 0;
            if (from < 0 && side && board.Contains(c, to.y) && board.KindAt(c, to.y) == kind &&
                !board.IsGarbage(c, to.y)) {
                from = c;
            }
        }
    }
    if (from < 0) {
        return false;
    }
    for (int c = from; c != to.x; c += from < to.x ? 1 : -1) {
        swaps.push_back({c, to.y, from < to.x ? 1 : -1});
    }
    return true;
}

void ChallengeSolver::Stacks(const PuzzleBoard& board, const ComboTally& needed,
                             std::vector<Child>& children) const {
    // Combos of a size built on purpose: blocks of one kind carried sideways, each within its
    // row, to the cells of the combo, the one that completes it last, so that no three stand
    // together before it comes. A column of four or five takes a block from each of its rows,
    // its third row last; a large one joins a pair already lying in a row with a pair carried
    // into the column at its end, the corner last, from the other side. Blocks carried over a
    // hole fall, which each plan's check sees.
    const int w = board.Width();
    const int h = board.Height();
    std::array<bool, 256> present{};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!board.IsEmpty(x, y) && !board.IsGarbage(x, y)) {
                present[static_cast<std::uint8_t>(board.KindAt(x, y))] = true;
            }
        }
    }
    std::vector<std::vector<Placement>> shapes;
    for (const int size : {4, 5}) {
        if ((size == 4 ? needed.combos4 : needed.combos5) <= 0) {
            continue;
        }
        for (int x = 0; x < w; ++x) {
            for (int bottom = 0; bottom + size <= h; ++bottom) {
                std::vector<Placement>& shape = shapes.emplace_back();
                for (int y = bottom; y < bottom + size; ++y) {
                    if (y != bottom + 2) {
                        shape.push_back({x, y, 0});
                    }
                }
                shape.push_back({x, bottom + 2, 0});
            }
        }
    }
    if (needed.combosL > 0) {
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                for (const int side : {-1, 1}) {
                    // The pair lies on the `side` of the corner; the corner's block comes from
                    // the other side.
                    if (!board.Contains(x + 2 * side, y)) {
                        continue;
                    }
                    for (const int dy : {-2, 1, -1}) {
                        const int other = dy == -1 ? 1 : dy + 1;
                        if (!board.Contains(x, y + dy) || !board.Contains(x, y + other)) {
                            continue;
                        }
                        shapes.push_back({{x, y + dy, 0},
                                          {x, y + other, 0},
                                          {x + side, y, side},
                                          {x + 2 * side, y, side},
                                          {x, y, -side}});
                    }
                }
            }
        }
    }
    std::vector<Child> plans;
    for (const std::vector<Placement>& shape : shapes) {
        for (int kind = 1; kind < static_cast<int>(present.size()); ++kind) {
            if (!present[static_cast<std::size_t>(kind)]) {
                continue;
            }
            std::vector<PuzzleSwap> swaps;
            const bool possible = std::ranges::all_of(shape, [&](Placement to) {
                return Carry(board, static_cast<std::int8_t>(kind), to, swaps);
            });
            if (!possible || swaps.empty() || swaps.size() > MAX_PLAN_SWAPS) {
                continue;
            }
            // Every swap but the last lines up nothing, and the last one a size still needed.
            PuzzleBoard planned = board;
            bool quietUntilLast = true;
            for (std::size_t i = 0; i + 1 < swaps.size() && quietUntilLast; ++i) {
                planned = Swapped(planned, rules_, swaps[i]);
                quietUntilLast = !planned.HasRun();
            }
            if (!quietUntilLast) {
                continue;
            }
            const int priority = Priority(Cascade(Swapped(planned, rules_, swaps.back())), needed);
            if (priority >= SIZE_WANTED) {
                plans.push_back({swaps, priority - static_cast<int>(swaps.size())});
            }
        }
    }
    std::ranges::stable_sort(plans, std::greater<>{}, &Child::priority);
    plans.resize(std::min(plans.size(), MAX_PLANS));
    children.insert(children.end(), plans.begin(), plans.end());
}

std::optional<PuzzleRules::Outcome> ChallengeSolver::PlayChild(const PuzzleBoard& board,
                                                               const Child& child) {
    // The swaps before the last make no combo: they are worked out without the board.
    PuzzleBoard from = board;
    for (std::size_t i = 0; i + 1 < child.swaps.size(); ++i) {
        const PuzzleRules::Outcome outcome = rules_.Play(from, child.swaps[i], false);
        if (outcome.result != PuzzleRules::Result::Settled || outcome.tally.combos > 0) {
            return std::nullopt;
        }
        from = outcome.board;
    }
    ++runs_;
    return rules_.Play(from, child.swaps.back(), false);
}

// Whether a line of play ends here: the targets met (true), or a board that cannot go on
// towards them (false, with `next` false); otherwise `next` says to go on from the outcome.
bool ChallengeSolver::Judge(const PuzzleRules::Outcome& outcome, const ComboTally& after,
                            bool& next) {
    next = false;
    if (Met(after, targets_) > Met(nearest_, targets_)) {
        nearest_ = after;
    }
    if (Meets(after, targets_)) {
        return true;
    }
    next = outcome.result == PuzzleRules::Result::Settled &&
           CanHold(outcome.board, Needed(after, targets_));
    return false;
}

bool ChallengeSolver::Beam(const PuzzleBoard& start, std::int64_t budget) {
    struct Line {
        PuzzleBoard board;
        ComboTally made;
        std::vector<PuzzleSwap> swaps;
        int score = 0;
    };
    std::vector<Line> beam{{start, {}, {}, 0}};
    std::unordered_set<std::uint64_t> kept;
    while (!beam.empty() && runs_ < budget) {
        std::vector<Line> next;
        for (const Line& line : beam) {
            int tried = 0;
            for (const Child& child : Children(line.board, Needed(line.made, targets_))) {
                if (tried == BEAM_CHILDREN || runs_ >= budget) {
                    break;
                }
                const std::optional<PuzzleRules::Outcome> outcome = PlayChild(line.board, child);
                if (!outcome) {
                    continue;
                }
                ++tried;
                ComboTally after = line.made;
                after += outcome->tally;
                bool goOn = false;
                std::vector<PuzzleSwap> swaps = line.swaps;
                swaps.insert(swaps.end(), child.swaps.begin(), child.swaps.end());
                if (Judge(*outcome, after, goOn)) {
                    path_ = std::move(swaps);
                    return true;
                }
                if (goOn && kept.insert(Key(outcome->board, after)).second) {
                    // Nearer the targets first, then more blocks left to make the rest from.
                    const int score = BEAM_MET * Met(after, targets_) + Blocks(outcome->board);
                    next.push_back({outcome->board, after, std::move(swaps), score});
                }
            }
        }
        std::ranges::stable_sort(next, std::greater<>{}, &Line::score);
        next.resize(std::min(next.size(), BEAM_WIDTH));
        beam = std::move(next);
    }
    return false;
}

bool ChallengeSolver::Search(const PuzzleBoard& board, const ComboTally& made) {
    if (!seen_.insert(Key(board, made)).second) {
        return false;
    }
    for (const Child& child : Children(board, Needed(made, targets_))) {
        if (runs_ >= budget_) {
            return false;
        }
        const std::optional<PuzzleRules::Outcome> outcome = PlayChild(board, child);
        if (!outcome) {
            continue;
        }
        ComboTally after = made;
        after += outcome->tally;
        bool goOn = false;
        if (Judge(*outcome, after, goOn)) {
            path_.insert(path_.end(), child.swaps.begin(), child.swaps.end());
            return true;
        }
        if (!goOn) {
            continue;
        }
        path_.insert(path_.end(), child.swaps.begin(), child.swaps.end());
        if (Search(outcome->board, after)) {
            return true;
        }
        path_.resize(path_.size() - child.swaps.size());
    }
    return false;
}

ChallengeSolver::Replay ChallengeSolver::Play(const PuzzleBoard& start,
                                              const std::vector<PuzzleSwap>& swaps) {
    Replay replay{false, {}, start};
    for (std::size_t i = 0; i < swaps.size(); ++i) {
        const PuzzleRules::Outcome outcome = rules_.Simulate(replay.board, swaps[i]);
        if (outcome.result == PuzzleRules::Result::Refused) {
            return replay;
        }
        replay.made += outcome.tally;
        replay.board = outcome.board;
        if (outcome.result != PuzzleRules::Result::Settled && i + 1 < swaps.size()) {
            return replay;
        }
    }
    replay.played = true;
    return replay;
}

}  // namespace Kel
