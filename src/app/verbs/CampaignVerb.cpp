// tavrik campaign --players ai:PRESET: the whole story played without a window, level after level
// in the order the campaign goes on, from the save of the save folder to the end cutscene.
#include <optional>
#include <string>
#include <vector>

#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/JsonLine.h"
#include "app/verbs/LevelChoice.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/MatchOpening.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "campaign/CampaignData.h"
#include "campaign/CutsceneScript.h"
#include "engine/App.h"
#include "engine/OutsideFile.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "i18n/I18n.h"
#include "levels/PuzzleLevel.h"
#include "levels/PuzzleSolver.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/StorageServiceLocal.h"

namespace Kel {

namespace {

constexpr std::string_view VERB = "campaign";
// A level lost is played again at most this many times; then the story cannot go on.
constexpr int RETRIES = 3;
// The most a level's match may last.
constexpr int MAX_LEVEL_SECONDS = 20 * 60;
// Ticks between a puzzle's board coming to rest and the next swap of its solution.
constexpr int PUZZLE_REST = 10;
// The most the end cutscene may last.
constexpr int MAX_CUTSCENE_SECONDS = 5 * 60;

constexpr std::string_view USAGE =
    "usage: tavrik [--save-dir DIR] campaign --players ai:PRESET\n"
    "Plays the story without a window: every level from the first, in the order the campaign\n"
    "goes on, to the end cutscene after the last world of the story. The computer of that\n"
    "preset takes the player's seat; a puzzle is played by its solver's solution (by the\n"
    "computer when there is none). A level not won is played again up to 3 times, with\n"
    "another seed. Prints one JSON line per level: its number, its result (won, lost,\n"
    "undecided when its match ran 20 minutes, or done for a level the save had done already,\n"
    "which is not played) and its tries; then one for the end cutscene. With --save-dir the\n"
    "save of that folder (a new one if there is none) records every level won; without,\n"
    "nothing is kept. Exits 0 when every level of the story was won, 1 when one was not won\n"
    "in any try or the save could not be written (the run stops there).\n";

struct CampaignArgs {
    bool help = false;
    PlayerSetup seat;
};

CampaignArgs Parse(std::span<const std::string> args, const GameData& data) {
    CampaignArgs parsed;
    bool players = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            parsed.help = true;
        } else if (args[i] == "--players") {
            const std::vector<PlayerSetup> seats =
                MatchArgs(data).ParsePlayers(MatchArgs::Value(args, i));
            if (seats.size() != 1 || !seats.front().isAI ||
                seats.front().power != PowerType::None) {
                throw InputError{"--players",
                                 "expected one computer as ai:PRESET (the levels give the powers)"};
            }
            parsed.seat = seats.front();
            players = true;
        } else {
            throw InputError{args[i], "unknown argument"};
        }
    }
    if (!parsed.help && !players) {
        throw InputError{"--players", "missing"};
    }
    return parsed;
}

// A puzzle's solution as swaps, each on the frame after the board has come to rest from the one
// before, and the frames it needs to be over; none when the solver finds none (the computer
// plays it then).
struct PuzzlePlan {
    std::vector<ScenarioAction> swaps;
    int frames = 0;
};

std::optional<PuzzlePlan> SolvePuzzle(const Level& level, const GameData& data) {
    if (level.type != LevelType::Puzzle) {
        return std::nullopt;
    }
    PuzzleLevel puzzle = PuzzleLevel::Of(level, data.Kinds().Definitions());
    if (!puzzle.error.empty()) {
        return std::nullopt;
    }
    PuzzleRules::Outcome outcome = puzzle.rules.Settle(puzzle.layout);
    if (outcome.result != PuzzleRules::Result::Settled) {
        return std::nullopt;
    }
    const int maxMoves = puzzle.maxMoves > 0 ? puzzle.maxMoves : PuzzleLevel::DEFAULT_MAX_MOVES;
    const std::optional<std::vector<PuzzleSwap>> solution =
        PuzzleSolver(puzzle.rules).Solve(outcome.board, maxMoves);
    if (!solution) {
        return std::nullopt;
    }
    PuzzlePlan plan;
    for (const PuzzleSwap swap : *solution) {
        plan.frames += outcome.ticks + PUZZLE_REST;
        ScenarioAction action;
        action.frame = plan.frames;
        action.x = swap.x;
        action.y = swap.y;
        action.direction = swap.direction;
        plan.swaps.push_back(action);
        outcome = puzzle.rules.Simulate(outcome.board, swap);
    }
    plan.frames += outcome.ticks + PUZZLE_REST;
    return plan;
}

struct LevelRun {
    std::string error;
    // The last try's: "won", "lost", or "undecided" when its match ran out of time first.
    std::string result;
    int tries = 0;
};

LevelRun PlayLevel(const std::shared_ptr<const Level>& level, const CampaignArgs& args,
                   const GameData& data, const std::filesystem::path& saveFolder) {
    const std::optional<PuzzlePlan> plan = SolvePuzzle(*level, data);
    LevelRun run;
    while (run.result != "won" && run.tries <= RETRIES) {
        ++run.tries;
        MatchSetup setup;
        // Another seed for every try, unless the level fixes its own.
        setup.seed = run.tries;
        LevelChoice::Apply(setup, level, level->ToString(), GameMode::Campaign,
                           plan ? std::nullopt : std::optional(args.seat), data, "--players");
        HeadlessMatch::Options options;
        options.frames = plan ? plan->frames : MAX_LEVEL_SECONDS * Engine::TICKS_PER_SECOND;
        if (plan) {
            options.actions = plan->swaps;
        }
        // The computer's own draws differ from try to try even on a level of a fixed seed.
        options.globalSeed = HeadlessMatch::GlobalSeedFor(setup.seed) + run.tries - 1;
        options.saveFolder = saveFolder;
        const HeadlessMatch::Outcome outcome = HeadlessMatch::Run(setup, data, options);
        if (const std::string& error = outcome.error.empty() ? outcome.saveError : outcome.error;
            !error.empty()) {
            run.error = level->ToString() + ": " + error;
            return run;
        }
        run.result = outcome.figures.level ? outcome.figures.level->result : "undecided";
    }
    return run;
}

// Plays the end cutscene to its end as the game shows it on a wide screen; its seconds, or none
// when it did not end.
std::optional<double> PlayEndCutscene(const CampaignData& story, const GameData& data) {
    Engine::RoutineScheduler::Instance().Reset();
    Engine::TweenManager::Instance().Reset();
    std::optional<double> seconds;
    {
        Engine::HeadlessBackend backend;
        Engine::App app(backend);
        I18n& texts = app.GetServices().Emplace<I18n>(data.TextTables(), I18n::DEFAULT_LANGUAGE,
                                                      Engine::Platform::SystemLanguage());
        app.GetServices().Provide<TextLookup>(texts);
        const BlockDefinitionBank bank = MatchOpening::MakeBank(data);
        CutscenePictures pictures(backend.Video(), CutscenePictures::CastOf(story.cast, bank));
        auto& player = app.Scenes()
                           .PersistentScene()
                           .Root()
                           .CreateChild("Cutscene")
                           .AddBehaviour<CutsceneScript>(story.cutscenes, pictures, false);
        player.Build();
        bool ended = false;
        player.PlayEndCutscene([&ended] { ended = true; });
        const std::int64_t start = Engine::Time::Current().frameCount;
        if (app.RunUntil([&ended] { return ended; },
                         MAX_CUTSCENE_SECONDS * Engine::TICKS_PER_SECOND)) {
            seconds = static_cast<double>(Engine::Time::Current().frameCount - start) *
                      Engine::TICK_SECONDS;
        }
    }
    Engine::RoutineScheduler::Instance().Reset();
    Engine::TweenManager::Instance().Reset();
    return seconds;
}

}  // namespace

int RunCampaign(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const std::optional<GameData> data = VerbSupport::LoadData(VERB, err);
    if (!data) {
        return EXIT_BAD_INPUT;
    }
    CampaignArgs parsed;
    try {
        parsed = Parse(args, *data);
    } catch (const InputError& e) {
        VerbSupport::Refuse(err, VERB, "", e);
        return EXIT_BAD_INPUT;
    }
    if (parsed.help) {
        out << USAGE;
        return EXIT_OK;
    }
    CampaignData story;
    const std::vector<std::string> errors =
        story.Load(Engine::Paths::DataFolder(), data->Presets(), LevelChoice::ContentOf(*data));
    if (!errors.empty()) {
        err << "tavrik campaign: " << errors.front() << "\n";
        return EXIT_BAD_INPUT;
    }
    // The save of a folder named on the command line only: a run leaves the user's own alone.
    std::filesystem::path saveFolder;
    std::optional<GameSave> save;
    if (Engine::Paths::PersistentFolderGiven()) {
        saveFolder = Engine::Paths::PersistentFolder();
        const std::filesystem::path path = saveFolder / GameSaveHandler::FILENAME;
        SaveFile file = StorageServiceLocal::ReadFile(path);
        if (file.state == SaveFile::State::Damaged) {
            err << "tavrik campaign: " << Engine::OutsideFile::Problem(path, file.error) << "\n";
            return EXIT_FAILED;
        }
        save = std::move(file.save);
    }

    const LevelBank& bank = story.levels;
    std::shared_ptr<const Level> level = bank.GetLevel(1, 1, true);
    std::shared_ptr<const Level> last;
    for (; level != nullptr; level = bank.GetNextLevel(level.get(), true)) {
        last = level;
        JsonLine line;
        line.Text("level", level->ToString());
        if (save && save->IsLevelCompleted(*level)) {
            out << line.Text("result", "done").Int("tries", 0).Str() << std::endl;
            continue;
        }
        const LevelRun run = PlayLevel(level, parsed, *data, saveFolder);
        if (!run.error.empty()) {
            err << "tavrik campaign: " << run.error << "\n";
            return EXIT_FAILED;
        }
        out << line.Text("result", run.result).Int("tries", run.tries).Str() << std::endl;
        if (run.result != "won") {
            return EXIT_FAILED;
        }
    }
    if (last == nullptr || last->world == nullptr || !last->world->isLastStoryWorld) {
        err << "tavrik campaign: the campaign has no last world of its story\n";
        return EXIT_BAD_INPUT;
    }
    const std::optional<double> seconds = PlayEndCutscene(story, *data);
    if (!seconds) {
        err << "tavrik campaign: the end cutscene did not end\n";
        return EXIT_FAILED;
    }
    out << JsonLine()
               .Text("cutscene", "end")
               .Int("steps", static_cast<std::int64_t>(story.cutscenes.end.size()))
               .Number("seconds", *seconds)
               .Str()
        << std::endl;
    return EXIT_OK;
}

}  // namespace Kel
