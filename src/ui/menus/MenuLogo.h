// The game's name as the title shows it: the word in heavy letters on a row of six blocks, as wide
// as a board, each of another kind, bobbing gently out of step; and the backdrop behind every
// page: a dark field with faint blocks rising through it as a stack rises.
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/UIImage.h"
#include "ui/menus/MenuScene.h"

namespace Kel {

class MenuLogo : public Engine::Behaviour {
public:
    static constexpr float TILE = 96.0f;
    static constexpr float GAP = 12.0f;
    static constexpr float WORD_FONT = 210.0f;
    static constexpr float BOB_HEIGHT = 8.0f;
    static constexpr float BOB_SECONDS = 2.4f;

    using Blocks = std::function<std::vector<MenuScene::Block>()>;

    // On a node of the menu's canvas.
    static MenuLogo& Create(Engine::Node& parent, Blocks blocks);

protected:
    void LateUpdate() override;

private:
    Blocks blocks_;
    std::vector<Engine::UIImage*> tiles_;
    float seconds_ = 0;
};

class MenuBackdrop : public Engine::Behaviour {
public:
    static constexpr int TILES = 36;
    static constexpr float RISE_SPEED = 18.0f;
    static constexpr float ALPHA = 0.13f;

    static MenuBackdrop& Create(Engine::Node& parent, MenuLogo::Blocks blocks);

protected:
    void LateUpdate() override;

private:
    MenuLogo::Blocks blocks_;
    struct Tile {
        Engine::UIImage* image;
        Vec2 at;
        float size;
    };
    std::vector<Tile> tiles_;
};

}  // namespace Kel
