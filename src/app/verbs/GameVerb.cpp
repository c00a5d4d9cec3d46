// tavrik without a verb: the game in its window, starting a match at once.
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/UiShot.h"
#include "app/verbs/VerbArgs.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "app/verbs/WindowMatch.h"
#include "app/verbs/WindowOptions.h"
#include "engine/Time.h"
#include "support/Log.h"

namespace Kel {

namespace {

// The command line becomes a GameArgs, checked as a whole, and RunGame turns that into one window
// run and an exit code. Parsing offers each argument to the match options, then to the window
// options, then to the ones handled here, and combinations are judged only after the loop, so
// options may come in any order. The seed is settled next, because the global seed and the retry
// rule derive from it. A menu screenshot takes the same path, with hooks that drive the page until
// it is ready.
constexpr std::string_view VERB = "game";
constexpr std::string_view DEFAULT_VERSUS_PLAYERS = "local,ai:Normal";

constexpr std::string_view USAGE_OPTIONS =
    "usage: tavrik [--mode ScoreAttack|TimeAttack|Versus] [--time-limit S]\n"
    "              [--level W-L | --level-file FILE]\n"
    "              [--players SPEC,SPEC,...] [--seed N] [--garbage Normal|Low|None] [--no-chains]\n"
    "              [--record FILE] [--ticks N [--screenshot FILE]] [--fullscreen | --windowed]\n"
    "              [--size WxH] [--fps] [--lang LANGUAGE]\n";
// Then the pages of --screenshot-ui, from their table, in lines of at most USAGE_WIDTH
// characters, then the rest.
constexpr std::string_view USAGE_PAGES = "       tavrik --screenshot-ui ";
constexpr std::string_view USAGE_PAGES_INDENT = "                        ";
// This limit counts the indent and the trailing bar, but not the line break.
constexpr std::size_t USAGE_WIDTH = 92;
constexpr std::string_view USAGE_TEXT =
    "              FILE [--size WxH] [--lang LANGUAGE]\n"
    "Opens the game's window on its title. With any match option (or --record) it starts that\n"
    "match at once instead: by default a versus of the local player (local) against\n"
    "ai:Normal, with a fresh seed written to the log; --level plays campaign level W-L and\n"
    "--level-file a custom level file, in its own mode with its own players. Arrows move the\n"
    "cursor, Space swaps, Control raises the board, Alt uses the power, Escape or P pauses; a\n"
    "pad or the mouse play too. With --players local,local the second player takes the first\n"
    "pad, or W A S D and Left Shift without one. The menus take the arrows, Return and Escape,\n"
    "a pad or the mouse. --record saves a replay of the first match (see tavrik replay). --ticks "
    "stops after N ticks, --screenshot saves the last one\n"
    "as PNG; without a display these run off screen. --size sets the window's size (1280x720).\n"
    "--screenshot-ui draws one page of the menus or one match panel off screen and exits (the\n"
    "campaign pages from a save of their own, made for the picture and removed after it).\n"
    "F3 (or --fps from the start) shows the frame time, its 99th percentile over five seconds\n"
    "and the ticks the loop fell behind. --lang shows the texts in that language (English,\n"
    "French, Brezhoneg, Japanese, German, Spanish, Italian, Chinese, Korean, Brazilian) instead\n"
    "of the system's.\n";

}  // namespace

GameArgs GameArgs::Parse(std::span<const std::string> args, const GameData& data) {
    GameArgs game;
    MatchArgs match(data);
    WindowOptions window;
    match.setup.mode = GameMode::Versus;
    // Any match option, or a replay to record, opens that match instead of the title.
    bool matchAsked = false;
    bool windowAsked = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A reader that returns true has taken the argument, so the loop moves on. The match
        // options are asked first, and the chain below sees only what both readers left.
        if (match.Read(args, i)) {
            matchAsked = true;
            continue;
        }
        if (window.Read(args, i, game.window)) {
            // --fps alone leaves the stored window settings in force. Any other window option
            // makes the run ignore them.
            windowAsked = windowAsked || arg != "--fps";
            continue;
        }
        // Help does not end the parsing, so a wrong argument beside it is still refused.
        if (arg == "--help" || arg == "-h") {
            game.help = true;
        } else if (arg == "--record") {
            game.window.record = MatchArgs::FileValue(args, i);
            matchAsked = true;
        } else if (arg == "--ticks") {
            game.window.ticks = static_cast<int>(
                VerbSupport::ParseInt(MatchArgs::Value(args, i), arg, 1, GameArgs::MAX_TICKS));
        } else if (arg == "--lang") {
            game.window.language = VerbSupport::ParseLanguage(MatchArgs::Value(args, i), arg);
        } else if (arg == "--screenshot") {
            game.window.screenshot = MatchArgs::FileValue(args, i);
        } else if (arg == "--screenshot-ui") {
            // This option takes two values, the page and then the file, so the two reads must stay
            // in this order. The page is checked in between, and the refusal lists the valid ones.
            game.uiPage = MatchArgs::Value(args, i);
            if (!UiShot::IsPage(game.uiPage)) {
                std::string pages;
                for (std::string_view page : UiShot::PAGES) {
                    pages += (pages.empty() ? "" : ", ") + std::string(page);
                }
                throw InputError{arg, "expects one of " + pages + ", not " + game.uiPage};
            }
            game.window.screenshot = MatchArgs::FileValue(args, i);
        } else {
            throw InputError{arg, "unknown argument (tavrik --help lists the verbs)"};
        }
    }
    if (!game.uiPage.empty()) {
        // Zero ticks means that --ticks was not given, since its smallest accepted value is 1.
        if (matchAsked || game.window.ticks != 0) {
            throw InputError{"--screenshot-ui", "takes no match options and no --ticks"};
        }
        // Setting the ticks here also satisfies the check below, which would otherwise refuse the
        // page's screenshot for want of --ticks.
        game.window.ticks = UiShot::MAX_TICKS;
        // The same picture on any machine: the window's stored size is not read.
        windowAsked = true;
    }
    if (!game.window.screenshot.empty() && game.window.ticks == 0) {
        throw InputError{"--screenshot", "needs --ticks N: the tick to save"};
    }
    game.window.menu = !matchAsked;
    game.window.windowFromSettings = !windowAsked;
    // Completed after the loop, when every option is known, and also when the menu opens. The
    // default players are handed over here.
    match.Complete(DEFAULT_VERSUS_PLAYERS);
    if (!game.window.record.empty() && match.setup.level) {
        throw InputError{"--record", "the match of a level cannot be recorded yet"};
    }
    game.setup = match.setup;
    game.hasSeed = match.hasSeed;
    return game;
}

std::string GameUsage() {
    std::string usage = std::string(USAGE_OPTIONS) + std::string(USAGE_PAGES);
    // The start of the unfinished line, so that its prefix of 30 characters counts towards the
    // width.
    std::size_t lineStart = usage.size() - USAGE_PAGES.size();
    for (std::size_t i = 0; i < UiShot::PAGES.size(); ++i) {
        const std::string page =
            std::string(UiShot::PAGES[i]) + (i + 1 < UiShot::PAGES.size() ? "|" : "");
        // With 81 characters on the line, a name of 10 and its bar make 92 and still fit; at 82
        // the page opens a new line. The bar belongs to the name before it, so a broken line ends
        // in "|" and the next begins with a name.
        if (usage.size() - lineStart + page.size() > USAGE_WIDTH) {
            usage += "\n";
            lineStart = usage.size();
            usage += USAGE_PAGES_INDENT;
        }
        usage += page;
    }
    return usage + "\n" + std::string(USAGE_TEXT);
}

// The data is loaded before the arguments are parsed because parsing checks them against it. Even
// --help therefore needs readable data.
int RunGame(std::span<const std::string> args, std::int32_t freshSeed, std::ostream& out,
            std::ostream& err) {
    const std::optional<GameData> data = VerbSupport::LoadData(VERB, err);
    if (!data) {
        return EXIT_BAD_INPUT;
    }
    GameArgs game;
    try {
        game = GameArgs::Parse(args, *data);
    } catch (const InputError& e) {
        err << "tavrik: " << e.Line() << "\n";
        return EXIT_BAD_INPUT;
    }
    if (game.help) {
        out << GameUsage();
        return EXIT_OK;
    }
    MatchSetup& setup = game.setup;
    // A level with a seed of its own always plays it.
    const bool levelSeed = setup.level && !setup.level->randomSeed;
    // The seed given on the command line or owned by the level stands; the fresh one is used only
    // when there is neither.
    if (!game.hasSeed && !levelSeed) {
        setup.seed = freshSeed;
    }
    if (!game.window.menu) {
        Log::Info("Match seed " + std::to_string(setup.seed) + " (--seed " +
                      std::to_string(setup.seed) + " plays it again)",
                  "Game");
    }
    // Derived only now that the seed is final. Taken any earlier, it could belong to a seed that
    // was then replaced.
    game.window.globalSeed = HeadlessMatch::GlobalSeedFor(setup.seed);
    // The same condition as for the fresh seed above: a retry draws a new one only if the first
    // match did, so a chosen seed stays through retries.
    game.window.freshSeedOnRetry = !game.hasSeed && !levelSeed;

    // Declared out here because both hooks hold a reference to it and are called during the window
    // run, after the block below has ended.
    std::optional<UiShot> shot;
    if (!game.uiPage.empty()) {
        shot.emplace(game.uiPage);
        // The save is prepared before the window opens, and an empty message means success.
        if (const std::string error = shot->PrepareSave(*data); !error.empty()) {
            err << "tavrik: --screenshot-ui: " << error << "\n";
            return EXIT_FAILED;
        }
        game.window.beforeEvents = [&shot](std::int64_t) { shot->Drive(); };
        game.window.screenshotWhen = [&shot] { return shot->Ready(); };
    }
    const WindowMatch::Outcome outcome = WindowMatch::Run(setup, *data, game.window);
    if (!outcome.error.empty()) {
        err << "tavrik: " << outcome.error << "\n";
        return EXIT_FAILED;
    }
    // From here on the run itself has worked. Each failed save sets the code without returning, so
    // a run that lost both its replay and its picture reports both.
    int code = EXIT_OK;
    if (!outcome.recordError.empty()) {
        err << "tavrik: --record: " << outcome.recordError << "\n";
        code = EXIT_FAILED;
    }
    if (!outcome.saveError.empty()) {
        err << "tavrik: " << outcome.saveError << "\n";
        code = EXIT_FAILED;
    }
    if (!game.window.screenshot.empty() && !outcome.screenshotSaved) {
        err << "tavrik: --screenshot: " << game.window.screenshot.string() << " was not saved\n";
        code = EXIT_FAILED;
    }
    return code;
}

}  // namespace Kel
