// One level's point on a planet of the campaign map: a disc the player selects and clicks, locked
// (dim, no marker) until the save opens its level, then marked as done (a star) or not yet (a
// dot); the selected one wears a ring. A click on a locked point does nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "levels/Level.h"

namespace Kel {

class CampaignLevel : public Engine::Button {
public:
    static constexpr float SIZE = 64.0f;
    static constexpr float SELECTED_SCALE = 1.25f;

    static CampaignLevel& Create(Engine::Node& parent, const std::string& name, Vec2 position);

    // The level shown and what the save says of it.
    void SetLevel(std::shared_ptr<const Level> level, bool unlocked, bool done);
    const std::shared_ptr<const Level>& GetLevel() const { return level_; }
    bool IsUnlocked() const { return isUnlocked_; }
    bool IsLocked() const { return !isUnlocked_; }
    bool ShowsCompleted() const;
    bool ShowsNotCompleted() const;

    void SetSelected(bool selected);
    Engine::CanvasGroup& Group() const { return *canvasGroup_; }

private:
    Engine::CanvasGroup* canvasGroup_ = nullptr;
    Engine::UIImage* disc_ = nullptr;
    Engine::Node* completed_ = nullptr;
    Engine::Node* notCompleted_ = nullptr;
    Engine::Node* ring_ = nullptr;
    std::shared_ptr<const Level> level_;
    bool isUnlocked_ = false;
    bool selected_ = false;
};

}  // namespace Kel
