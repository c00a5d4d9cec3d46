// The bank and the settings of a match from its setup.
#include "app/verbs/MatchOpening.h"

#include <memory>
#include <utility>

#include "board/BlockDefinitionArray.h"

namespace Kel {

namespace {

// The board layout of a player from its kind ids: entry r of column c is the file's row r.
std::shared_ptr<std::vector<BlockDefinitionArray>> Layout(const PlayerSetup& p,
                                                          const GameData& data) {
    auto columns = std::make_shared<std::vector<BlockDefinitionArray>>(
        static_cast<std::size_t>(p.board.width), BlockDefinitionArray(p.board.height));
    for (std::size_t r = 0; r < p.blocks.size(); ++r) {
        for (std::size_t c = 0; c < p.blocks[r].size(); ++c) {
            if (p.blocks[r][c] > 0) {
                (*columns)[c].b[r] = data.FindKind(p.blocks[r][c]);
            }
        }
    }
    return columns;
}

}  // namespace

BlockDefinitionBank MatchOpening::MakeBank(const GameData& data) {
    const BlockKinds& kinds = data.Kinds();
    return BlockDefinitionBank({kinds.Definitions().begin(), kinds.Definitions().end()},
                               kinds.Palettes(), kinds.HiddenBlockSprite());
}

void MatchOpening::Fill(GameSettings& s, const MatchSetup& setup, const GameData& data) {
    s.gameMode = setup.mode;
    s.seed = setup.seed;
    s.timeAttackLimit = setup.timeAttackLimit;
    s.garbagesType = setup.garbagesType;
    s.disableChains = setup.disableChains;
    s.players.clear();
    for (const PlayerSetup& p : setup.players) {
        s.players.push_back(MakePlayer(p, data));
    }
}

Player MatchOpening::MakePlayer(const PlayerSetup& p, const GameData& data) {
    GridSettings board = p.board;
    if (!p.blocks.empty()) {
        board.blocks = Layout(p, data);
    }
    if (!p.isAI) {
        return Player::GetLocal(std::move(board), p.power);
    }
    // As Player::GetAI, without a character to take the name and difficulty from.
    Player ai;
    ai.type = PlayerType::AI;
    ai.name = p.difficulty.empty() ? "Computer" : p.difficulty;
    ai.allowGridAngle = true;
    ai.gridSettings = std::move(board);
    ai.power = p.power;
    ai.difficultySettings = p.difficulty.empty() ? nullptr : data.FindPreset(p.difficulty);
    return ai;
}

}  // namespace Kel
