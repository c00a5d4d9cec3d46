// tavrik challenge D [--seed N]: a random challenge of difficulty D, printed as a custom level
// file, so it can be played with `tavrik sim --level-file`, checked or edited. With --seeds A-B,
// the verdicts of the challenge solver on the challenges of those seeds instead.
#include <array>
#include <string>

#include "app/verbs/MatchOpening.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "levels/CommunityLevel.h"
#include "levels/RandomChallenge.h"

namespace Kel {

namespace {

// Arguments are parsed first, then the shipped data is loaded, and only then is anything dealt, so
// a refused argument returns before any file is read. One value, lastSeed, picks the mode: while
// it stays at -1 a single level is dealt and printed as text, otherwise each seed of the range is
// dealt, handed to the solver and tallied. Both modes pass the same difficulty, bank and kinds to
// the dealer and differ only in the seed. Level text and report lines go to out, while refusals go
// to err.
constexpr std::string_view VERB = "challenge";
constexpr std::string_view USAGE =
    "usage: tavrik challenge D [--seed N]\n"
    "       tavrik challenge D --seeds A-B [--budget N]\n"
    "Generates the random challenge of difficulty D (0 to 10) as the challenge mode does, from\n"
    "the seed N (1 by default; when its targets are proven out of reach, from the next seed),\n"
    "and prints it as a custom level file.\n"
    "With --seeds, plays ahead the challenge of every seed from A to B for its targets (as\n"
    "`tavrik solve` does, N swaps on the board at most, 4000 by default) and prints one line\n"
    "per seed, \"seed S: reachable|unreachable|undecided, R swaps run\", then the counts:\n"
    "\"difficulty D: reachable N unreachable N undecided N\".\n";

// The largest accepted seed is 4294967295. The seeds are held in 64 bits, so the loop over a range
// can step one past this value and end instead of wrapping to 0.
constexpr std::int64_t MAX_SEED = 0xFFFFFFFFll;
constexpr std::int64_t MAX_BUDGET = 100'000'000;

// Undecided leaves the switch for the last return, so a value outside the enum would print as
// undecided too. The words are part of the output format that USAGE promises.
const char* VerdictName(ChallengeSolver::Verdict verdict) {
    switch (verdict) {
        case ChallengeSolver::Verdict::Reachable:
            return "reachable";
        case ChallengeSolver::Verdict::Unreachable:
            return "unreachable";
        case ChallengeSolver::Verdict::Undecided:
            break;
    }
    return "undecided";
}

}  // namespace

int RunChallenge(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return EXIT_OK;
    }
    // -1 stands for "not given yet". The same test lets the first plain argument be the difficulty
    // and turns a second one into an unknown argument.
    std::int64_t difficulty = -1;
    std::int64_t seed = 1;
    std::int64_t lastSeed = -1;  // -1: one level
    std::int64_t budget = ChallengeSolver::DEFAULT_BUDGET;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            // Each of these options reads args[++i] below, so one standing last is refused here,
            // before that read could go past the end.
            if ((args[i] == "--seed" || args[i] == "--seeds" || args[i] == "--budget") &&
                i + 1 == args.size()) {
                throw InputError{args[i], "expected a number"};
            }
            if (args[i] == "--seed") {
                seed = VerbSupport::ParseInt(args[++i], "--seed", 0, MAX_SEED);
            } else if (args[i] == "--seeds") {
                const std::string& range = args[++i];
                // For "5-9" the dash is at 1, which gives 5 and 9. A is the lower bound when B is
                // parsed, so "9-5" is refused, while "7-7" is a range of one seed.
                const std::size_t dash = range.find('-');
                if (dash == std::string::npos) {
                    throw InputError{"--seeds", "expected a range A-B"};
                }
                seed = VerbSupport::ParseInt(range.substr(0, dash), "--seeds", 0, MAX_SEED);
                lastSeed = VerbSupport::ParseInt(range.substr(dash + 1), "--seeds", seed, MAX_SEED);
            } else if (args[i] == "--budget") {
                budget = VerbSupport::ParseInt(args[++i], "--budget", 1, MAX_BUDGET);
            } else if (difficulty < 0 && !args[i].starts_with("--")) {
                difficulty =
                    VerbSupport::ParseInt(args[i], "difficulty", RandomChallenge::MIN_DIFFICULTY,
                                          RandomChallenge::MAX_DIFFICULTY);
            } else {
                throw InputError{args[i], "unknown argument"};
            }
        }
        if (difficulty < 0) {
            throw InputError{"difficulty", "expected a difficulty from 0 to 10"};
        }
    } catch (const InputError& error) {
        VerbSupport::Refuse(err, VERB, "", error);
        return EXIT_BAD_INPUT;
    }
    const std::optional<GameData> data = VerbSupport::LoadData(VERB, err);
    if (!data) {
        return EXIT_BAD_INPUT;
    }
    BlockDefinitionBank bank = MatchOpening::MakeBank(*data);
    const std::span<const BlockDefinition* const> kinds = data->Kinds().Definitions();
    if (lastSeed < 0) {
        const Level level = RandomChallenge::Deal(static_cast<int>(difficulty), bank, kinds,
                                                  nullptr, static_cast<std::uint64_t>(seed));
        out << CommunityLevel::FromLevel(level).ToText();
        return EXIT_OK;
    }
    std::array<int, 3> counts{};
    for (std::int64_t s = seed; s <= lastSeed; ++s) {
        const Level level = RandomChallenge::Deal(static_cast<int>(difficulty), bank, kinds,
                                                  nullptr, static_cast<std::uint64_t>(s));
        const ChallengeSolver::Result result = RandomChallenge::Check(level, kinds, budget);
        // The verdict's enum value is the index, and the summary below reads 0, 1 and 2 as
        // reachable, unreachable and undecided. Reordering the enum would mislabel the counts.
        ++counts[static_cast<std::size_t>(result.verdict)];
        out << "seed " << s << ": " << VerdictName(result.verdict) << ", " << result.runs
            << " swaps run\n";
    }
    out << "difficulty " << difficulty << ": reachable " << counts[0] << " unreachable "
        << counts[1] << " undecided " << counts[2] << "\n";
    return EXIT_OK;
}

}  // namespace Kel
