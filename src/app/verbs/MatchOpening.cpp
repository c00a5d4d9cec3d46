// The bank and the settings of a match from its setup.
#include "app/verbs/MatchOpening.h"

#include <memory>
#include <utility>

#include "board/BlockDefinitionArray.h"
#include "engine/input/Devices.h"
#include "orchestration/PlayedLevel.h"
#include "support/Log.h"

namespace Kel {

namespace {

// The board layout of a player from its kind ids: entry r of column c is the file's row r of
// the field, and the preview rows follow the field's bottom row, since a column lists its cells
// from the top down.
std::shared_ptr<std::vector<BlockDefinitionArray>> Layout(const PlayerSetup& p,
                                                          const GameData& data) {
    const int height = p.board.height;
    auto columns = std::make_shared<std::vector<BlockDefinitionArray>>(
        static_cast<std::size_t>(p.board.width),
        BlockDefinitionArray(height + (p.preview.empty() ? 0 : p.board.previewLines)));
    const auto place = [&](const std::vector<std::vector<int>>& rows, std::size_t first) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] > 0) {
                    (*columns)[c].b[first + r] = data.FindKind(rows[r][c]);
                }
            }
        }
    };
    place(p.blocks, 0);
    place(p.preview, static_cast<std::size_t>(height));
    return columns;
}

}  // namespace

BlockDefinitionBank MatchOpening::MakeBank(const GameData& data) {
    const BlockKinds& kinds = data.Kinds();
    return BlockDefinitionBank({kinds.Definitions().begin(), kinds.Definitions().end()},
                               kinds.Palettes(), kinds.HiddenBlockSprite());
}

namespace {

// A score or time attack posts to its board, as one started from the menus does; a time limit of
// no board's length, and a level, post nowhere.
Leaderboard BoardOf(const MatchSetup& setup) {
    if (setup.level) {
        return Leaderboard::None;
    }
    if (setup.mode == GameMode::ScoreAttack) {
        return Leaderboard::ScoreAttack;
    }
    if (setup.mode != GameMode::TimeAttack) {
        return Leaderboard::None;
    }
    if (setup.timeAttackLimit == GameSettings::TIME_ATTACK_SHORT_DURATION) {
        return Leaderboard::TimeAttackShort;
    }
    return setup.timeAttackLimit == GameSettings::TIME_ATTACK_LONG_DURATION
               ? Leaderboard::TimeAttackLong
               : Leaderboard::None;
}

}  // namespace

void MatchOpening::Fill(GameSettings& s, const MatchSetup& setup, const GameData& data) {
    s.gameMode = setup.mode;
    s.seed = setup.seed;
    s.timeAttackLimit = setup.timeAttackLimit;
    s.garbagesType = setup.garbagesType;
    s.disableChains = setup.disableChains;
    s.level = setup.level ? std::make_shared<PlayedLevel>(setup.level) : nullptr;
    s.leaderboard = BoardOf(setup);
    s.players.clear();
    for (const PlayerSetup& p : setup.players) {
        s.players.push_back(MakePlayer(p, data));
    }
    AssignDevices(s.players, Engine::Devices::CurrentState());
}

void MatchOpening::AssignDevices(std::vector<Player>& players, const Engine::InputState& devices) {
    const auto locals = std::ranges::count(players, PlayerType::Local, &Player::type);
    if (locals < 2) {
        return;
    }
    std::vector<Engine::InputDevice> pads;
    for (const Engine::Gamepad& pad : devices.gamepads) {
        if (pad.connected) {
            pads.push_back(Engine::InputDevice::Pad(pad.id));
        }
    }
    std::size_t nextPad = 0;
    int seat = 0;
    for (Player& p : players) {
        if (p.type != PlayerType::Local) {
            continue;
        }
        if (seat == 0) {
            p.device = Engine::InputDevice::KeyboardMouse();
        } else if (nextPad < pads.size()) {
            p.device = pads[nextPad++];
        } else if (seat == 1) {
            p.device = Engine::InputDevice::KeyboardMouse();
            p.keys = KeySet::Second;
        } else {
            // No controller of its own yet: it waits for one.
            p.device = Engine::InputDevice::Pad(NO_CONTROLLER);
            Log::Warning("INPUT - no controller for " + p.ToString() +
                             ": a button on a free controller gives it one",
                         "MatchOpening");
        }
        ++seat;
    }
}

Player MatchOpening::MakePlayer(const PlayerSetup& p, const GameData& data) {
    GridSettings board = p.board;
    if (!p.blocks.empty() || !p.preview.empty()) {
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
