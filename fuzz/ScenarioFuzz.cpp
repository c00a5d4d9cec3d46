// Feeds arbitrary text to the scenario reader. A refused file must say why in one line; an
// accepted one must hold only what the runner can play exactly: actions in frame order on the
// players and cells the match has, snapshots sorted and inside the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ShippedData.h"
#include "app/verbs/InputError.h"
#include "app/verbs/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kel;
    using Fuzz::Check;
    Scenario scenario;
    try {
        scenario = Scenario::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                   Fuzz::ShippedData());
    } catch (const InputError& error) {
        const std::string line = error.Line();
        Check(!line.empty() && line.find('\n') == std::string::npos);
        return 0;
    }
    const auto& players = scenario.setup.players;
    Check(scenario.frames >= 1 && scenario.frames <= Scenario::MAX_FRAMES);
    Check(!players.empty() && players.size() <= MatchSetup::MAX_PLAYERS);
    Check(std::ranges::is_sorted(scenario.actions, {}, &ScenarioAction::frame));
    for (const ScenarioAction& action : scenario.actions) {
        Check(action.frame >= 0 && action.frame < scenario.frames);
        Check(action.player >= 0 && static_cast<std::size_t>(action.player) < players.size());
        const PlayerSetup& player = players[static_cast<std::size_t>(action.player)];
        if (action.kind == ScenarioAction::Kind::Swap) {
            const int other = action.x + action.direction;
            Check(action.direction == -1 || action.direction == 1);
            Check(action.y >= 0 && action.y < player.board.height);
            Check(std::min(action.x, other) >= 0 && std::max(action.x, other) < player.board.width);
        } else {
            Check(!player.isAI && !action.action.empty() && action.frames >= 1);
        }
    }
    Check(std::ranges::adjacent_find(scenario.snapshots, std::ranges::greater_equal{}) ==
          scenario.snapshots.end());
    Check(scenario.snapshots.empty() ||
          (scenario.snapshots.front() >= 0 && scenario.snapshots.back() < scenario.frames));
    return 0;
}
