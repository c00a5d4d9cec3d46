// The powers' icons as textures of the running game's video output (the Engine::VideoOutput
// service; a game without one, as a headless run, has no icons): each is painted the first time
// it is asked for and kept until the game ends. One of the running game's services, made on
// first use.
#pragma once

#include <array>
#include <cstddef>

#include "engine/render/Sprite.h"
#include "engine/render/VideoOutput.h"
#include "match/PowerType.h"

namespace Kel {

class PowerIcons {
public:
    // Pixels of a side: sharp on a gauge and on a lobby panel at 4K.
    static constexpr int SIZE = 160;

    explicit PowerIcons(Engine::VideoOutput& video) : video_(video) {}
    PowerIcons(const PowerIcons&) = delete;
    PowerIcons& operator=(const PowerIcons&) = delete;
    ~PowerIcons();

    // The running game's icons; null without an app or a video output.
    static PowerIcons* Find();

    // An invalid sprite for None and the kinds that have no icon.
    Engine::Sprite Get(PowerType power);

private:
    static constexpr std::size_t KINDS = static_cast<std::size_t>(PowerType::RareBlockSpawner) + 1;

    Engine::VideoOutput& video_;
    std::array<Engine::Texture, KINDS> textures_{};
    std::array<bool, KINDS> painted_{};
};

}  // namespace Kel
