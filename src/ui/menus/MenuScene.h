// The menu scene "MenuMobile": its backdrop, the title logo and the menu itself, with what the
// layers around it lend to it.
#pragma once

#include <functional>
#include <vector>

#include "board/BlockDefinition.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "levels/CommunityLevel.h"
#include "support/Math.h"

namespace Kel {

class MenuScene {
public:
    // A block kind as the menus draw it: its sprite (invalid before the art is drawn, when its
    // colour stands in) and its colour.
    struct Block {
        Engine::Sprite sprite;
        Color color = Color::White();
        const BlockDefinition* definition = nullptr;
    };

    struct Services {
        // The block kinds' looks, asked every frame the menu draws blocks (the player may change
        // the colours meanwhile). Empty: plain coloured tiles.
        std::function<std::vector<Block>()> blocks;
        // Starts a custom level (false when it cannot); none: the custom levels are only listed.
        std::function<bool(const CommunityLevel&)> playCustomLevel;
        // Last: anything else the scene holds (its sound bank).
        std::function<void(Engine::Node& root)> configure;
    };

    static void Register(Engine::SceneManager& scenes, Services services);
};

}  // namespace Kel
