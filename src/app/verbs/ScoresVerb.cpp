// tavrik scores [--mode ScoreAttack|TimeAttack] and tavrik achievements: the best scores and the
// achievements of this machine, from the save folder's settings store.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/verbs/JsonLine.h"
#include "app/verbs/SaveStartup.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "engine/KeyValueStore.h"
#include "engine/OutsideFile.h"
#include "engine/Paths.h"
#include "persistence/AchievementServiceLocal.h"
#include "persistence/LeaderboardServiceLocal.h"

namespace Kel {

namespace {

// Lists what the settings store of the save folder holds, scores for one verb and achievements for
// the other. Both check their arguments first, then read the store through one shared helper that
// reports its own failure, and print a JSON line for each thing found. A store that is absent
// counts as empty, while one that cannot be read or parsed ends the verb with EXIT_FAILED.
constexpr std::string_view VERB = "scores";
constexpr std::string_view USAGE =
    "usage: tavrik scores [--mode ScoreAttack|TimeAttack]\n"
    "Prints the best score of each board (the score attack, the 90 s and the 180 s time\n"
    "attacks, or those of one mode), best first, one JSON line each: leaderboard, points,\n"
    "name and date. They are kept in settings.txt in the save folder (--save-dir or the\n"
    "user's). Nothing is changed. A stored score that does not read is named, and the run\n"
    "exits 1.\n";

// An unknown mode gives an empty list, which RunScores takes as a bad --mode value, so a new mode
// needs a branch here before it is accepted.
std::vector<Leaderboard> Boards(std::string_view mode) {
    if (mode == "ScoreAttack") {
        return {Leaderboard::ScoreAttack};
    }
    if (mode == "TimeAttack") {
        return {Leaderboard::TimeAttackShort, Leaderboard::TimeAttackLong};
    }
    return {};
}

constexpr std::string_view ACHIEVEMENTS_USAGE =
    "usage: tavrik achievements\n"
    "Prints every achievement, one JSON line each: its name, whether it is unlocked and when.\n"
    "They are kept in settings.txt in the save folder (--save-dir or the user's). Nothing is\n"
    "changed.\n";

std::filesystem::path SettingsFile() {
    return Engine::Paths::PersistentFolder() / SaveStartup::SETTINGS_FILE;
}

// The save folder's settings store, read without changing it; none, with the line written,
// when it cannot be read.
std::optional<Engine::KeyValueStore::Entries> ReadStore(std::string_view verb, std::ostream& err) {
    const std::filesystem::path file = SettingsFile();
    std::error_code missing;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and goes on to the read below instead of passing for a new, empty store. The
    // error_code overload keeps the lookup from throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) {
        return Engine::KeyValueStore::Entries{};
    }
    const Engine::FileRead read = Engine::OutsideFile::Read(file, Engine::KeyValueStore::KIND);
    // Starts as the read's problem and is handed to Parse for its own, so the one message below
    // serves both a failed read and bytes that do not parse.
    std::string problem = read.problem;
    std::optional<Engine::KeyValueStore::Entries> entries;
    if (read.success) {
        entries = Engine::KeyValueStore::Parse(read.bytes, problem);
    }
    if (!entries) {
        err << "tavrik " << verb << ": " << Engine::OutsideFile::Problem(file, problem) << "\n";
    }
    return entries;
}

}  // namespace

int RunAchievements(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            out << ACHIEVEMENTS_USAGE;
            return EXIT_OK;
        }
        VerbSupport::Refuse(err, "achievements", "", {args[0], "unknown argument"});
        return EXIT_BAD_INPUT;
    }
    const std::optional<Engine::KeyValueStore::Entries> entries = ReadStore("achievements", err);
    if (!entries) {
        return EXIT_FAILED;
    }
    // The index doubles as the enum's value, so the names must stay in the enum's order. Entry 0
    // is passed over: a table of 10 names prints 9 lines.
    for (std::size_t i = 1; i < ACHIEVEMENT_NAMES.size(); ++i) {
        const auto achievement = static_cast<Achievement>(i);
        const std::optional<AchievementServiceLocal::Unlocked> unlocked =
            AchievementServiceLocal::UnlockedIn(*entries, achievement);
        JsonLine line;
        line.Text("achievement", ToString(achievement)).Bool("unlocked", unlocked.has_value());
        // The date is left out when the store has none, so a reader must go by "unlocked" and not
        // by the presence of "date".
        if (unlocked && !unlocked->date.empty()) {
            line.Text("date", unlocked->date);
        }
        out << line.Str() << "\n";
    }
    return EXIT_OK;
}

int RunScores(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::vector<Leaderboard> boards = {Leaderboard::ScoreAttack, Leaderboard::TimeAttackShort,
                                       Leaderboard::TimeAttackLong};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << USAGE;
            return EXIT_OK;
        }
        if (args[i] != "--mode") {
            VerbSupport::Refuse(err, VERB, "", {args[i], "unknown argument"});
            return EXIT_BAD_INPUT;
        }
        // Taking the value moves i onto it, and the loop then steps past it. A --mode at the very
        // end gives the same empty list as an unknown mode, so one refusal covers both. When the
        // option is repeated, the last one counts.
        boards = i + 1 < args.size() ? Boards(args[++i]) : std::vector<Leaderboard>{};
        if (boards.empty()) {
            VerbSupport::Refuse(err, VERB, "", {"--mode", "expected ScoreAttack or TimeAttack"});
            return EXIT_BAD_INPUT;
        }
    }
    const std::optional<Engine::KeyValueStore::Entries> entries = ReadStore(VERB, err);
    if (!entries) {
        return EXIT_FAILED;
    }
    std::vector<std::pair<Leaderboard, LeaderboardEntry>> best;
    int code = EXIT_OK;
    for (const Leaderboard board : boards) {
        bool damaged = false;
        // A board without a stored score is simply left out of the list; only the damaged flag
        // makes its absence an error.
        if (std::optional<LeaderboardEntry> entry =
                LeaderboardServiceLocal::BestIn(*entries, board, damaged)) {
            best.emplace_back(board, std::move(*entry));
        }
        if (damaged) {
            err << "tavrik scores: "
                << Engine::OutsideFile::Problem(
                       SettingsFile(), LeaderboardEntry::Key(board) + " holds no score that reads")
                << "\n";
            // The loop goes on after a damaged score, so the boards that do read are still printed
            // and only the exit code tells of the damage.
            code = EXIT_FAILED;
        }
    }
    // Highest points first, with ties kept in the order of boards. Scores of 500, 800 and 500 for
    // the score attack and the short and long time attacks print as short, score attack, long.
    std::ranges::stable_sort(best, std::greater<>{}, [](const auto& b) { return b.second.points; });
    for (const auto& [board, entry] : best) {
        out << JsonLine()
                   .Text("leaderboard", ToString(board))
                   .Int("points", entry.points)
                   .Text("name", entry.name)
                   .Text("date", entry.DateText())
                   .Str()
            << "\n";
    }
    return code;
}

}  // namespace Kel
