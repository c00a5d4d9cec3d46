// Feeds arbitrary command lines to the verbs' argument readers: the input is the arguments
// separated by NUL bytes, the first naming the verb as on the real command line (none of sim and
// replay: the window's options). A refused command line must name what is wrong; an accepted one
// must describe a match the game can start.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ShippedData.h"
#include "app/verbs/InputError.h"
#include "app/verbs/VerbArgs.h"
#include "engine/Time.h"
#include "orchestration/GameMode.h"

namespace {

using namespace Kel;
using Fuzz::Check;

void CheckMatch(const MatchSetup& setup) {
    const std::size_t least = setup.mode == GameMode::Versus ? 2 : 1;
    Check(setup.players.size() >= least && setup.players.size() <= MatchSetup::MAX_PLAYERS);
    for (const PlayerSetup& player : setup.players) {
        Check(!player.isAI || Fuzz::ShippedData().FindPreset(player.difficulty) != nullptr);
    }
    Check(setup.timeAttackLimit >= Engine::TICK_SECONDS);
}

void Read(std::span<const std::string> args) {
    const GameData& data = Fuzz::ShippedData();
    if (!args.empty() && args[0] == "sim") {
        const SimArgs sim = SimArgs::Parse(args.subspan(1), data);
        Check(sim.maxSeconds >= Engine::TICK_SECONDS && sim.maxSeconds <= SimArgs::MAX_SECONDS);
        if (!sim.help && !sim.listPresets) {
            CheckMatch(sim.setup);
        }
    } else if (!args.empty() && args[0] == "replay") {
        const ReplayArgs replay = ReplayArgs::Parse(args.subspan(1));
        Check(replay.help || (!replay.file.empty() && !replay.file.starts_with("--")));
    } else {
        const GameArgs game = GameArgs::Parse(args, data);
        Check(game.window.ticks >= 0 && game.window.ticks <= GameArgs::MAX_TICKS);
        Check(game.window.screenshot.empty() || game.window.ticks > 0);
        CheckMatch(game.setup);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size > 0) {
        args.emplace_back();
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == '\0') {
                args.emplace_back();
            } else {
                args.back() += static_cast<char>(data[i]);
            }
        }
    }
    try {
        Read(args);
    } catch (const InputError& error) {
        Check(!error.Line().empty());
    }
    return 0;
}
