// A world's planet on the campaign map, with a point for each of its levels along a path across
// its face. The shown planet is selected: its points and path show and it stands at full light;
// the others are dimmed. A locked planet is drawn in shadow. A click on it raises the button's
// onClick (the map decides what it does).
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "levels/World.h"
#include "ui/menus/CampaignLevel.h"

namespace Kel {

class CampaignPlanet : public Engine::Button {
public:
    // Points on every planet of the map: a world with more levels leaves the rest off it.
    static constexpr int MAP_POINTS = 10;
    static constexpr float UNSELECTED_ALPHA = 0.75f;
    static constexpr float SELECT_SECONDS = 0.25f;

    static CampaignPlanet& Create(Engine::Node& parent, const World& world);

    const World& GetWorld() const { return *world_; }
    // The map's points in level order.
    const std::vector<CampaignLevel*>& Levels() const { return levels_; }
    // Removes the points past the first `count` (a world with fewer levels than the map has
    // points).
    void KeepPoints(std::size_t count);
    // The point's place in Levels(); -1 when it is not one of them.
    int IndexOf(const CampaignLevel* point) const;

    void SetSelected(bool selected);
    bool IsSelected() const { return isSelected_; }
    void SetUnlocked(bool unlocked);
    bool IsUnlocked() const { return isUnlocked_; }
    // Paints the planet's picture unless it has it: only planets near the one shown are drawn,
    // so that opening the map paints two or three, not all.
    void PaintPicture();

    Engine::CanvasGroup& Group() const { return *canvasGroup_; }

private:
    const World* world_ = nullptr;
    Engine::CanvasGroup* canvasGroup_ = nullptr;
    Engine::UIImage* image_ = nullptr;
    Engine::CanvasGroup* path_ = nullptr;
    std::vector<CampaignLevel*> levels_;
    bool isSelected_ = true;
    bool isUnlocked_ = true;
};

}  // namespace Kel
