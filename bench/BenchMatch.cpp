// Opening the match scene for the benchmarks.
#include "BenchMatch.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchOpening.h"
#include "app/verbs/MatchProgress.h"
#include "engine/Paths.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "orchestration/VersusData.h"
#include "support/Random.h"

namespace Kel::Bench {
namespace {

constexpr std::int32_t SEED = 7;

// These instances outlive an App, so one match's leftovers would carry into the next; the
// constructor and the destructor of BenchMatch both clear them.
void ResetEngineState() {
    Engine::RoutineScheduler::Instance().Reset();
    Engine::TweenManager::Instance().Reset();
    VersusData::Reset();
}

}  // namespace

const GameData* ShippedData(std::string* failure) {
    static GameData data;
    // Being static, this loads on the first call only, and a failure is kept for later calls too.
    // A filled optional is the error text.
    static const std::optional<std::string> loaded = data.Load(Engine::Paths::DataFolder());
    if (loaded) {
        *failure = *loaded;
        return nullptr;
    }
    return &data;
}

std::unique_ptr<BlockDefinitionBank> ShippedBank(const GameData& data) {
    const BlockKinds& kinds = data.Kinds();
    return std::make_unique<BlockDefinitionBank>(
        std::vector<const BlockDefinition*>(kinds.Definitions().begin(), kinds.Definitions().end()),
        kinds.Palettes(), kinds.HiddenBlockSprite());
}

MatchSetup AIVersus(int players) {
    MatchSetup setup;
    setup.mode = GameMode::Versus;
    setup.seed = SEED;
    for (int i = 0; i < players; ++i) {
        PlayerSetup ai = MatchSetup::DefaultPlayer();
        ai.isAI = true;
        ai.difficulty = "Normal";
        setup.players.push_back(ai);
    }
    return setup;
}

MatchSetup IdleLocalBoard() {
    MatchSetup setup;
    setup.mode = GameMode::ScoreAttack;
    setup.seed = SEED;
    setup.players.push_back(MatchSetup::DefaultPlayer());
    return setup;
}

BenchMatch::BenchMatch(Engine::Backend& backend, const MatchSetup& setup, const GameData& data,
                       GameScene::Services services) {
    ResetEngineState();
    // Seeded before the scene opens, so that global draws made during the opening already follow
    // the setup's seed.
    Random::Global().SetSeed(HeadlessMatch::GlobalSeedFor(setup.seed));
    // services holds a plain pointer, so bank_ owns the bank; declared before app_, it is also
    // destroyed after it.
    if (services.blockFactory == nullptr) {
        bank_ = ShippedBank(data);
        services.blockFactory = bank_.get();
    }
    app_ = std::make_unique<Engine::App>(backend);
    // The caller's own hook is moved into the capture before this assignment replaces it, and runs
    // once game_ is set.
    services.configure = [this, earlier = std::move(services.configure)](KelGameScript& game) {
        game_ = &game;
        if (earlier) {
            earlier(game);
        }
    };
    GameScene::Register(app_->Scenes(), std::move(services));
    GameScene::Open(*app_, [&](GameSettings& s) { MatchOpening::Fill(s, setup, data); });
    // The wait is capped, so a constructed match may still not be in play: IsRunning tells.
    app_->RunUntil([this] { return IsRunning(); }, HeadlessMatch::MAX_SETUP_TICKS);
}

BenchMatch::~BenchMatch() {
    // Cleared before the app goes, so that game_ never points at a destroyed game; the engine
    // state is reset only once nothing of the app is left to use it.
    game_ = nullptr;
    app_.reset();
    ResetEngineState();
}

bool BenchMatch::IsDecided() const {
    if (IsOver()) {
        return true;
    }
    // One lost board is enough, even while others play on. Without a game the loop is skipped and
    // the answer is false.
    for (int i = 0; game_ != nullptr && i < static_cast<int>(game_->Players().size()); ++i) {
        if (game_->Board(i).IsGameOver()) {
            return true;
        }
    }
    return false;
}

bool BenchMatch::IsRunning() const {
    return game_ != nullptr && MatchProgress::AllRunning(*game_);
}

}  // namespace Kel::Bench
