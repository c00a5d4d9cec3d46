// The people of the story: the crew who travel with the player and present the modes, and the
// bosses met on each world, who play against the player with their own settings and power. Every
// picture of a character is one face in an expression, drawn in code from its look; its voice clips
// are synthesized from its voice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/PortraitLook.h"
#include "audio/VoiceClips.h"
#include "levels/LevelType.h"
#include "match/PowerType.h"
#include "orchestration/GameMode.h"

namespace Kel {

struct DifficultySettings;

enum class CharacterSide : std::int32_t { Left = 0, Right = 1 };

// The pictures a character may have. Dialogue lines name the frame they show.
enum class PortraitFrame : std::int32_t {
    Icon,
    GameStart,
    GameOver,
    VersusFullPortrait,
    MiscDialA,
    MiscDialB,
    MiscDialC,
    BossImage,
    RevealImage,
};

// By the member's name, as the data files write it ("MiscDialA"); none for another name.
std::optional<PortraitFrame> ParsePortraitFrame(std::string_view name);

class Character {
public:
    virtual ~Character() = default;

    // The key the levels, dialogues and saves name it by ("mira").
    std::string id;
    // Shown in the bubble's name plate.
    std::string characterName;
    PortraitLook look;
    VoiceDescription voice;
    // The frames drawn for it; a frame it lacks is absent from Frames().
    std::vector<PortraitFrame> drawnFrames;
    // Clip names of its voice (VoiceClips' "voice.tavi.bye", ...); empty when it has no such clip.
    std::string soundBye;
    std::string soundJump;
    std::string soundNegative;
    std::string soundPositive;
    std::string soundWelcome;
    // Its dialogue blips, in order.
    std::vector<std::string> sounds;
    bool playableInVersus = true;
    // The number of the world whose planet it comes from; 0: none.
    int planet = 0;
    // Its own background's id; empty: none.
    std::string background;
    // The computer opponent it plays as; null: the presets' defaults.
    const DifficultySettings* difficultySettings = nullptr;

    bool HasFrame(PortraitFrame frame) const;
    // The frames a dialogue may show, in the order of the character's kind.
    virtual std::vector<PortraitFrame> Frames() const = 0;

protected:
    // The listed frames it has, in the listed order.
    std::vector<PortraitFrame> Present(std::initializer_list<PortraitFrame> order) const;
};

class CrewCharacter final : public Character {
public:
    // The mode and the kind of level it presents on the start and game-over panels.
    GameMode assignedMode = GameMode::ScoreAttack;
    LevelType assignedLevelType = LevelType::Objective;

    std::vector<PortraitFrame> Frames() const override;
};

class BossCharacter final : public Character {
public:
    PowerType power = PowerType::None;

    std::vector<PortraitFrame> Frames() const override;
};

}  // namespace Kel
