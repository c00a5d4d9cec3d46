// A four-player versus played by the sim verb: every garbage a combo earns is sent to an opponent
// still in the match, and lands on it after its flight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/VerbFixture.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"

namespace Kel {
namespace {

// Runs the sim verb once for each of three seeds and judges it by its event log alone. A first
// pass walks the events in order: it adds up the garbage the combos should earn, notes who is out
// and holds each send against that state. A second pass pairs each send with a storage event on
// its target, so it needs the full list that the first one gathered.
TEST_F(VerbTest, AFourPlayerVersusSendsEveryGarbageToALivingOpponent) {
    // The flight time becomes whole frames at 60 a second, the unit of the events' frame field;
    // the cast drops any fraction.
    const int flight = static_cast<int>(GridScript::GARBAGE_FLIGHT_TIME * 60);
    int sentInAll = 0;
    for (const char* seed : {"1", "2", "3"}) {
        const VerbRun run =
            Run({"sim", "--mode", "Versus", "--players", "ai:Normal,ai:Normal,ai:Normal,ai:Normal",
                 "--seed", seed, "--events"});
        ASSERT_EQ(run.code, 0) << run.err;
        std::vector<nlohmann::json> events;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            // Lines without an event key are left out, so events.back() below is an event and has
            // a frame.
            if (e.contains("event")) {
                events.push_back(e);
            }
        }
        ASSERT_FALSE(events.empty());
        const int lastFrame = events.back()["frame"].get<int>();
        int due = 0;
        int sent = 0;
        std::vector<bool> over(4, false);
        std::vector<nlohmann::json> stored;
        for (const nlohmann::json& e : events) {
            const std::string kind = e["event"];
            // An event without a player gets -1, which must not reach the over vector: a gameOver
            // has to carry an index from 0 to 3.
            const int player = e.value("player", -1);
            if (kind == "combo") {
                const ComboData combo(e["blockCount"], e["multiplier"], e["isChain"], {}, nullptr);
                due += KelGameScript::GarbageFor(combo, GarbagesType::Normal, 6).count;
            } else if (kind == "gameOver") {
                over[static_cast<std::size_t>(player)] = true;
            } else if (kind == "garbageStored") {
                stored.push_back(e);
            } else if (kind == "garbageSent") {
                ++sent;
                const int target = e["target"];
                EXPECT_NE(target, player) << "seed " << seed << ": " << e.dump();
                // Only the gameOver events earlier in the log count here, so a target that drops
                // out after the send is accepted.
                EXPECT_FALSE(over[static_cast<std::size_t>(target)])
                    << "seed " << seed << ": " << e.dump();
            }
        }
        EXPECT_EQ(sent, due) << "seed " << seed;
        sentInAll += sent;

        // Each piece is stored on its target a flight later, unless the match ended first.
        for (const nlohmann::json& e : events) {
            // With a flight of 60 and a last event at frame 1000, a piece sent at 940 is looked
            // for and one sent at 941 is skipped.
            if (e["event"] != "garbageSent" || e["frame"].get<int>() + flight > lastFrame) {
                continue;
            }
            const auto landed = std::ranges::find_if(stored, [&](const nlohmann::json& s) {
                return s["player"] == e["target"] && s["width"] == e["width"] &&
                       s["frame"].get<int>() == e["frame"].get<int>() + flight;
            });
            ASSERT_NE(landed, stored.end()) << "seed " << seed << ": " << e.dump();
            // Each storage event answers for one send; without the erase, two equal pieces sent in
            // the same frame could both match a single landing.
            stored.erase(landed);
        }
    }
    // With no garbage at all the checks above would hold as 0 == 0, so the three matches together
    // must send more than 30.
    EXPECT_GT(sentInAll, 30);
}

}  // namespace
}  // namespace Kel
