// The record of one participant of a match, human or computer: who it is, what it carries, which
// board it plays on and how it ended. Copied by value; the character, background and difficulty it
// names are shared read-only data owned by the layers above, which also tell it the signed-in
// user and the characters' defaults through Player::Sources in the running game's services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/GridSettings.h"
#include "engine/input/InputDevice.h"
#include "match/PowerType.h"
#include "players/AISettings.h"
#include "players/DifficultySettings.h"
#include "players/KeySet.h"

namespace Kel {

class Character;
class Background;

enum class PlayerType : std::int32_t { Local = 0, AI = 1 };

// Read by the versus lobby when a player reaches for another device.
enum class DeviceChangePermissions : std::int32_t { All = 0, KeyboardMouse = 1, None = 2 };

// None is the computer players' mode.
enum class InputType : std::int32_t { None = 0, GamepadKeyboard = 1, TactileMouse = 2 };

std::string_view PlayerTypeName(PlayerType type);
std::string_view InputTypeName(InputType type);

struct Player {
    // What the record asks of the character catalogue and the platform's user services. Every
    // answer is empty by default, so a record without them (tests, headless runs) still works.
    class Sources {
    public:
        virtual ~Sources() = default;
        virtual const Character* FirstCrewCharacter() const { return nullptr; }
        virtual std::string CharacterName(const Character& /*c*/) const { return {}; }
        virtual const Background* CharacterBackground(const Character& /*c*/) const {
            return nullptr;
        }
        virtual const DifficultySettings* CharacterDifficulty(const Character& /*c*/) const {
            return nullptr;
        }
        virtual std::string UserName() const { return {}; }
        virtual std::string UserId() const { return {}; }
    };
    // The services' sources, else the empty ones.
    static const Sources& GetSources();

    std::int32_t index = 0;
    PlayerType type = PlayerType::Local;
    std::string name;
    const Character* character = nullptr;
    bool allowGridAngle = false;
    // The one device a local player reads; none reads them all (a lone player). A pad device that
    // is not connected waits for a controller (see PlayerScript).
    std::optional<Engine::InputDevice> device;
    // Which keys a keyboard player reads, so that two can share the keyboard.
    KeySet keys = KeySet::Main;
    DeviceChangePermissions deviceChangePermissions = DeviceChangePermissions::All;
    PowerType power = PowerType::None;
    const Background* background = nullptr;
    GridSettings gridSettings;
    const DifficultySettings* difficultySettings = nullptr;
    std::string userId;
    std::int64_t score = 0;
    bool gameOver = false;
    std::int32_t gameOverFrame = 0;

    // The explicit background, else the character's.
    const Background* GetBackground() const;
    void SetBackground(const Background* b) { background = b; }
    // The explicit difficulty's settings, else the character's; the defaults without either.
    AISettings GetAISettings() const;

    // "(0)Ann (Local)".
    std::string ToString() const;
    // What a board shows of its player, in the player's language: the name, else "P" and the
    // seat from 1; a computer is "CPU" with its preset ("CPU Hard").
    std::string Label() const;

    static Player GetLocal(GridSettings s, PowerType power);
    static Player GetAI(GridSettings s, int index, const Character& character);
};

}  // namespace Kel
