// The real match scene opened from a MatchSetup on any back end, the way the game's runs open it
// (engine state reset, the global generator seeded, the shipped kinds), ticked until every board
// plays. A benchmark then ticks it on and builds a fresh one when the match is over.
#pragma once

#include <memory>
#include <string>

#include "app/verbs/GameData.h"
#include "app/verbs/MatchSetup.h"
#include "engine/App.h"
#include "engine/Backend.h"
#include "match/BlockDefinitionBank.h"
#include "orchestration/GameScene.h"
#include "orchestration/KelGameScript.h"

namespace Kel::Bench {

// The shipped data, read once; null (with the reason) when the data folder is not found.
const GameData* ShippedData(std::string* failure);

// The bank of the shipped kinds, as MatchOpening::MakeBank makes it (the bank cannot move).
std::unique_ptr<BlockDefinitionBank> ShippedBank(const GameData& data);

// A versus of `players` computer players of the "Normal" preset.
MatchSetup AIVersus(int players);
// Score attack on one local board nobody plays.
MatchSetup IdleLocalBoard();

class BenchMatch {
public:
    // `services` is completed with the shipped block bank when it names no block factory.
    BenchMatch(Engine::Backend& backend, const MatchSetup& setup, const GameData& data,
               GameScene::Services services = {});
    ~BenchMatch();
    BenchMatch(const BenchMatch&) = delete;
    BenchMatch& operator=(const BenchMatch&) = delete;

    // Every board has started and none is paused.
    bool IsRunning() const;
    bool IsOver() const { return game_ != nullptr && game_->IsOver(); }
    // Over, or a board's game is.
    bool IsDecided() const;
    Engine::App& App() { return *app_; }
    KelGameScript& Game() { return *game_; }

private:
    std::unique_ptr<BlockDefinitionBank> bank_;
    std::unique_ptr<Engine::App> app_;
    KelGameScript* game_ = nullptr;
};

}  // namespace Kel::Bench
