// The characters' pictures as textures: each frame of a character is painted from its look the
// first time it is asked for, and every texture goes with this object.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "art/PortraitLook.h"
#include "campaign/Character.h"
#include "engine/render/Sprite.h"
#include "engine/render/VideoOutput.h"

namespace Kel {

class CharacterPortraits {
public:
    // Pixels of a side of a portrait.
    static constexpr int SIZE = 384;

    explicit CharacterPortraits(Engine::VideoOutput& video) : video_(video) {}
    CharacterPortraits(const CharacterPortraits&) = delete;
    CharacterPortraits& operator=(const CharacterPortraits&) = delete;
    ~CharacterPortraits();

    // The face each frame shows.
    static PortraitExpression ExpressionOf(PortraitFrame frame);

    Engine::Sprite Get(const Character& character, PortraitFrame frame);
    // The soft light behind a speaker.
    Engine::Sprite Spot();

private:
    Engine::VideoOutput& video_;
    std::map<std::pair<const Character*, PortraitFrame>, Engine::Texture> textures_;
    std::optional<Engine::Texture> spot_;
};

}  // namespace Kel
