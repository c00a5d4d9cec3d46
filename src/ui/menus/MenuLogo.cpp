// The title logo and the menu's backdrop.
#include "ui/menus/MenuLogo.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "support/Random.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
// Animates the title's row of tiles and the field of faint tiles behind the pages. Both ask their
// Blocks callback for the current blocks each frame and deal them out by tile index, repeating
// when there are fewer blocks than tiles. Both run on unscaled time: the logo's tiles follow a
// sine wave, while the backdrop's climb and wrap round.
constexpr std::size_t LOGO_TILES = 6;
constexpr const char* WORD = "<b>TAVRIK</b>";
constexpr Color SHADOW = Color::FromRgb(0x000000, 0.6f);
constexpr Color WORD_COLOR = Color::FromRgb(0xFFF3C4);
constexpr float SHADOW_OFFSET = 9.0f;
constexpr float WORD_Y = 70.0f;
constexpr float TILES_Y = -110.0f;
// The backdrop's field, in canvas units (wider than any screen shape the canvas meets).
constexpr Vec2 FIELD{3000.0f, 1300.0f};
constexpr std::uint64_t BACKDROP_SEED = 0x7A5B;

// A tile's picture: the block's sprite, or its colour before the art exists.
void Dress(Engine::UIImage& image, const MenuScene::Block& block, float alpha) {
    image.sprite = block.sprite;
    // White leaves the sprite's own colours untinted.
    image.color = (block.sprite.IsValid() ? Color::White() : block.color).WithAlpha(alpha);
}
}  // namespace

MenuLogo& MenuLogo::Create(Engine::Node& parent, Blocks blocks) {
    // 6 * 96 + 5 * 12 = 636 units. The tile centres then run from -318 + 48 = -270 to 270 in steps
    // of 108, centred on the logo.
    const float width = LOGO_TILES * TILE + (LOGO_TILES - 1) * GAP;
    Engine::Node& node = Theme::Place(parent, "Logo", {0.5f, 0.5f}, {width * 2, 400});
    auto& logo = node.AddBehaviour<MenuLogo>();
    logo.blocks_ = std::move(blocks);
    for (std::size_t i = 0; i < LOGO_TILES; ++i) {
        const float x = -width / 2 + TILE / 2 + static_cast<float>(i) * (TILE + GAP);
        Engine::Node& tile = Theme::Place(node, "Tile " + std::to_string(i + 1), {0.5f, 0.5f},
                                          {TILE, TILE}, {x, TILES_Y});
        auto& image = tile.AddBehaviour<Engine::UIImage>(Theme::BUTTON);
        image.pointerTarget = false;
        logo.tiles_.push_back(&image);
    }
    Theme::Text(node, "Shadow", WORD, WORD_FONT, SHADOW, {width * 2, 260},
                {SHADOW_OFFSET, WORD_Y - SHADOW_OFFSET});
    Theme::Text(node, "Word", WORD, WORD_FONT, WORD_COLOR, {width * 2, 260}, {0, WORD_Y});
    return logo;
}

void MenuLogo::LateUpdate() {
    seconds_ += Engine::Time::Current().unscaledDeltaTime;
    // With no callback, or no blocks from it, the tiles keep their last look and still bob.
    const std::vector<MenuScene::Block> blocks =
        blocks_ ? blocks_() : std::vector<MenuScene::Block>{};
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (!blocks.empty()) {
            Dress(*tiles_[i], blocks[i % blocks.size()], 1.0f);
        }
        // Spreads one full turn over the row: tile 3 of 6 is half a turn from tile 0, so one is up
        // while the other is down.
        const float phase = static_cast<float>(i) / static_cast<float>(tiles_.size());
        const float t = 2 * std::numbers::pi_v<float> * (seconds_ / BOB_SECONDS + phase);
        tiles_[i]->node().position = {0, BOB_HEIGHT * std::sin(t), 0};
    }
}

MenuBackdrop& MenuBackdrop::Create(Engine::Node& parent, MenuLogo::Blocks blocks) {
    Engine::Node& node = parent.CreateChild("Backdrop");
    node.AddBehaviour<Engine::RectTransform>().Stretch();
    node.AddBehaviour<Engine::UIImage>(Theme::BACKDROP).pointerTarget = false;
    auto& backdrop = node.AddBehaviour<MenuBackdrop>();
    backdrop.blocks_ = std::move(blocks);
    // The same field at every start: the menus never draw from a match's generator.
    Random random(BACKDROP_SEED);
    // Each tile draws its size, then x, then y; braces fix that order. Changing the order or
    // adding a draw gives another field from the same seed.
    for (int i = 0; i < TILES; ++i) {
        const float size = random.Range(60.0f, 130.0f);
        const Vec2 at{random.Range(-FIELD.x / 2, FIELD.x / 2),
                      random.Range(-FIELD.y / 2, FIELD.y / 2)};
        Engine::Node& tile =
            Theme::Place(node, "Tile " + std::to_string(i + 1), {0.5f, 0.5f}, {size, size}, at);
        auto& image = tile.AddBehaviour<Engine::UIImage>(Theme::BUTTON.WithAlpha(ALPHA));
        image.pointerTarget = false;
        // The tile keeps its own position: LateUpdate moves this copy and writes it to the
        // RectTransform.
        backdrop.tiles_.push_back({&image, at, size});
    }
    return backdrop;
}

void MenuBackdrop::LateUpdate() {
    const float dt = Engine::Time::Current().unscaledDeltaTime;
    const std::vector<MenuScene::Block> blocks =
        blocks_ ? blocks_() : std::vector<MenuScene::Block>{};
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        // A tile of size 60 rises 18 * 0.6 = 10.8 units a second, one of 130 rises 23.4.
        Tile& tile = tiles_[i];
        // Bigger tiles are nearer and rise faster.
        tile.at.y += RISE_SPEED * dt * tile.size / 100.0f;
        // Subtracts the field's height instead of jumping to the bottom edge, so the overshoot is
        // kept: 653 becomes -647, and the spacing between tiles of equal speed holds.
        if (tile.at.y > FIELD.y / 2) {
            tile.at.y -= FIELD.y;
        }
        tile.image->node().GetBehaviour<Engine::RectTransform>()->anchoredPosition = tile.at;
        if (!blocks.empty()) {
            Dress(*tile.image, blocks[i % blocks.size()], ALPHA);
        }
    }
}

}  // namespace Kel
