// Building a planet and its points.
#include "ui/menus/CampaignPlanet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/PlanetPainter.h"
#include "campaign/CampaignPictures.h"
#include "engine/App.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "ui/Theme.h"

namespace Kel {

namespace {

using Engine::UITweens::Clock;
using Engine::UITweens::Fade;

// The sphere's radius in canvas units.
constexpr float SPHERE = CampaignPictures::PLANET_UNITS * 0.5f * PlanetPainter::RADIUS;
// The points' path: two rows across the sphere, left to right then back, bent like its
// latitudes, within these shares of its radius.
constexpr float PATH_WIDTH = 0.72f;
constexpr float UPPER_ROW = 0.3f;
constexpr float LOWER_ROW = -0.3f;
constexpr float PATH_BEND = 0.12f;
constexpr float PATH_DOT = 10.0f;
// The least spacing between dots: the number of steps in a stretch is rounded down, so the dots
// spread out rather than crowd.
constexpr float PATH_DOT_GAP = 22.0f;
const Color PATH_COLOR = Color::FromRgb(0xFFFFFF, 0.55f);
const Color SHADOW = Color::FromRgb(0x505670);

// Where the i-th of n points stands, from the planet's centre (y up): the first half of the
// points along the upper row, the rest back along the lower one.
Vec2 PointPosition(int i, int n) {
    // With n = 10 each row gets 5 points; an odd n puts the extra one on the upper row.
    const int upper = (n + 1) / 2;
    const bool first = i < upper;
    const int count = first ? upper : n - upper;
    const int k = first ? i : i - upper;
    // Share of the row covered, from 0 to 1. A row of one point would divide by zero here, so that
    // point stands in the middle.
    const float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.5f;
    const float x = (first ? t - 0.5f : 0.5f - t) * 2.0f * PATH_WIDTH;
    // Both rows bend towards the equator at their ends: with n = 10, point 4 is at (0.72, 0.3 -
    // 0.12 * 0.5184 = 0.238) and point 5 straight below it at (0.72, -0.238).
    const float y = (first ? UPPER_ROW : LOWER_ROW) - PATH_BEND * x * x * (first ? 1.0f : -1.0f);
    return Vec2{x, y} * SPHERE;
}

}  // namespace

CampaignPlanet& CampaignPlanet::Create(Engine::Node& parent, const World& world) {
    const float size = CampaignPictures::PLANET_UNITS;
    Engine::Node& node =
        Theme::Place(parent, "Planet " + world.ToString(), {0.5f, 0.5f}, {size, size});
    auto& planet = node.AddBehaviour<CampaignPlanet>();
    // Kept as a pointer: the world must outlive the planet.
    planet.world_ = &world;
    planet.canvasGroup_ = &node.AddBehaviour<Engine::CanvasGroup>();
    Engine::Node& picture = Theme::Place(node, "Image", {0.5f, 0.5f}, {size, size});
    // Stays clear until PaintPicture() gives it a sprite.
    planet.image_ = &picture.AddBehaviour<Engine::UIImage>(Color::Clear());

    Engine::Node& path = Theme::Place(node, "Path", {0.5f, 0.5f}, {size, size});
    planet.path_ = &path.AddBehaviour<Engine::CanvasGroup>();
    planet.path_->blocksPointer = false;
    CampaignPictures* pictures = CampaignPictures::Get();
    for (int i = 0; i + 1 < MAP_POINTS; ++i) {
        const Vec2 from = PointPosition(i, MAP_POINTS), to = PointPosition(i + 1, MAP_POINTS);
        const float length = (to - from).Length();
        // Dots fall strictly between the two points: 100 units make 4 steps, so 3 dots 25 apart,
        // and under 44 units there are none.
        const int dots = std::max(1, static_cast<int>(length / PATH_DOT_GAP));
        for (int d = 1; d < dots; ++d) {
            const Vec2 at = from + (to - from) * (static_cast<float>(d) / static_cast<float>(dots));
            Engine::Node& dot =
                Theme::Box(path, "Dot", {0.5f, 0.5f}, {PATH_DOT, PATH_DOT}, at, PATH_COLOR);
            if (pictures != nullptr) {
                dot.GetBehaviour<Engine::UIImage>()->sprite =
                    pictures->Marker(CampaignMapArt::Marker::Disc);
            }
        }
    }
    // Made in level order, so a point's index in levels_ plus one is its step on the map.
    for (int i = 0; i < MAP_POINTS; ++i) {
        planet.levels_.push_back(&CampaignLevel::Create(node, "Level " + std::to_string(i + 1),
                                                        PointPosition(i, MAP_POINTS)));
    }
    return planet;
}

// Works from the back, so the points that stay keep their indices; a count at or above the current
// size removes nothing.
void CampaignPlanet::KeepPoints(std::size_t count) {
    while (levels_.size() > count) {
        Engine::App::Destroy(levels_.back()->node());
        levels_.pop_back();
    }
}

int CampaignPlanet::IndexOf(const CampaignLevel* point) const {
    const auto found = std::ranges::find(levels_, point);
    return found != levels_.end() ? static_cast<int>(found - levels_.begin()) : -1;
}

// The points switch at once, while the path and the planet's light fade to their new values.
void CampaignPlanet::SetSelected(bool selected) {
    isSelected_ = selected;
    for (CampaignLevel* point : levels_) {
        point->node().SetActive(selected);
    }
    Fade(*path_, selected ? 1.0f : 0.0f, SELECT_SECONDS, Clock::Real);
    Fade(*canvasGroup_, selected ? 1.0f : UNSELECTED_ALPHA, SELECT_SECONDS, Clock::Real);
}

// Before the picture is painted only the flag changes, because a colour would make the empty image
// visible; PaintPicture() applies the flag later.
void CampaignPlanet::SetUnlocked(bool unlocked) {
    isUnlocked_ = unlocked;
    if (image_->sprite.IsValid()) {
        image_->color = unlocked ? Color::White() : SHADOW;
    }
}

// Without the pictures service nothing is marked as done, so a later call tries again.
void CampaignPlanet::PaintPicture() {
    CampaignPictures* pictures = CampaignPictures::Get();
    if (image_->sprite.IsValid() || pictures == nullptr) {
        return;
    }
    image_->sprite = pictures->Planet(world_->theme);
    // Now that there is a sprite, this replaces the clear colour with full light or shadow.
    SetUnlocked(isUnlocked_);
}

}  // namespace Kel
