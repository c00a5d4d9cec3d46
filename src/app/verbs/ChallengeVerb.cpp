// tavrik challenge D [--seed N]: a random challenge of difficulty D, printed as a custom level
// file, so it can be played with `tavrik sim --level-file`, checked or edited.
#include <string>

#include "app/verbs/MatchOpening.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "levels/CommunityLevel.h"
#include "levels/RandomChallenge.h"

namespace Kel {

namespace {

constexpr std::string_view VERB = "challenge";
constexpr std::string_view USAGE =
    "usage: tavrik challenge D [--seed N]\n"
    "Generates the random challenge of difficulty D (0 to 10) as the challenge mode does, from\n"
    "the seed N (1 by default), and prints it as a custom level file.\n";

}  // namespace

int RunChallenge(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return EXIT_OK;
    }
    std::int64_t difficulty = -1;
    std::int64_t seed = 1;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--seed") {
                if (i + 1 == args.size()) {
                    throw InputError{"--seed", "expected a number"};
                }
                seed = VerbSupport::ParseInt(args[++i], "--seed", 0, 0xFFFFFFFFll);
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
    Random random(static_cast<std::uint64_t>(seed));
    const Level level =
        RandomChallenge::Generate(static_cast<int>(difficulty), bank, nullptr, random);
    out << CommunityLevel::FromLevel(level).ToText();
    return EXIT_OK;
}

}  // namespace Kel
