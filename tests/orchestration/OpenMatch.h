// Opening a match in a headless test app: the settings go in, and ticks run until every board has
// started.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "orchestration/GameScene.h"
#include "orchestration/KelGameScript.h"
#include "players/PlayerScript.h"

namespace Kel {

inline bool AllBoardsStarted(const KelGameScript& game) {
    return !game.Players().empty() && std::ranges::all_of(game.Players(), [](PlayerScript* p) {
        return p->grid->IsStarted();
    });
}

// `more` may change the other settings.
inline KelGameScript& OpenMatch(Engine::App& app, GameMode mode, std::vector<Player> players,
                                int seed, const std::function<void(GameSettings&)>& more = {}) {
    GameScene::Open(app, [&](GameSettings& s) {
        s.gameMode = mode;
        s.players = std::move(players);
        s.seed = seed;
        if (more) {
            more(s);
        }
    });
    app.Tick();
    KelGameScript* game = KelGameScript::Instance();
    EXPECT_NE(game, nullptr);
    EXPECT_TRUE(app.RunUntil([&] { return AllBoardsStarted(*game); }, 600));
    return *game;
}

}  // namespace Kel
