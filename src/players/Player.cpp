// The player record's derived values, text form and factories.
#include "players/Player.h"

#include "engine/App.h"
#include "players/TextLookup.h"

namespace Kel {

std::string_view PlayerTypeName(PlayerType type) {
    switch (type) {
        case PlayerType::Local:
            return "Local";
        case PlayerType::AI:
            return "AI";
    }
    // Reached only by a number that matches no enumerator, such as one cast from stored data.
    return "Unknown";
}

std::string_view InputTypeName(InputType type) {
    switch (type) {
        case InputType::None:
            return "None";
        case InputType::GamepadKeyboard:
            return "GamepadKeyboard";
        case InputType::TactileMouse:
            return "TactileMouse";
    }
    return "Unknown";
}

const Player::Sources& Player::GetSources() {
    // Static, so the returned reference stays valid after the call. The service itself is looked
    // up anew each time.
    static const Sources empty;
    const Sources* sources = Engine::App::Service<Sources>();
    return sources != nullptr ? *sources : empty;
}

const Background* Player::GetBackground() const {
    if (background != nullptr) {
        return background;
    }
    return character != nullptr ? GetSources().CharacterBackground(*character) : nullptr;
}

AISettings Player::GetAISettings() const {
    const DifficultySettings* difficulty = difficultySettings;
    if (difficulty == nullptr && character != nullptr) {
        difficulty = GetSources().CharacterDifficulty(*character);
    }
    // Returned by value, so a caller can change its settings without touching the shared preset.
    return difficulty != nullptr ? difficulty->aiSettings : AISettings{};
}

std::string Player::ToString() const {
    return "(" + std::to_string(index) + ")" + name + " (" + std::string(PlayerTypeName(type)) +
           ")";
}

Player Player::GetLocal(GridSettings s, PowerType power) {
    const Sources& sources = GetSources();
    Player p;
    p.index = 0;
    p.type = PlayerType::Local;
    p.name = sources.UserName();
    p.userId = sources.UserId();
    // Null without a Sources service; name and userId are then empty, and Label falls back to the
    // seat number.
    p.character = sources.FirstCrewCharacter();
    p.gridSettings = std::move(s);
    p.power = power;
    p.allowGridAngle = false;
    p.deviceChangePermissions = DeviceChangePermissions::All;
    return p;
}

Player Player::GetAI(GridSettings s, int index, const Character& character) {
    Player p;
    p.index = index;
    p.type = PlayerType::AI;
    // The difficulty is left unset, so GetAISettings uses the character's default until one is
    // assigned.
    p.name = GetSources().CharacterName(character);
    p.character = &character;
    p.gridSettings = std::move(s);
    p.allowGridAngle = true;
    p.power = PowerType::Bomb;
    return p;
}

std::string Player::Label() const {
    if (type == PlayerType::AI) {
        // Only the explicit difficulty is named. A computer playing with its character's default
        // gets the plain text, although GetAISettings does use that default.
        return difficultySettings != nullptr && !difficultySettings->displayName.empty()
                   ? TextLookup::Format("Player_CpuPreset",
                                        {TextLookup::GetOr(difficultySettings->nameKey,
                                                           difficultySettings->displayName)})
                   : TextLookup::Get("Player_Cpu");
    }
    // The index counts from 0, so an unnamed player with index 0 is shown as seat 1.
    return name.empty() ? TextLookup::Format("Player_Seat", {std::to_string(index + 1)}) : name;
}

}  // namespace Kel
