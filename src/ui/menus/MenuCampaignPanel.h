// The campaign's summary on the menu's page row, beside the buttons while the campaign's is the
// selected one: the planet the player is on (bobbing gently), its name, the level reached out of
// its levels, the campaign's play time and how much of it is done.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/UIImage.h"
#include "i18n/UILocalizedText.h"
#include "levels/Level.h"
#include "levels/World.h"

namespace Kel {

class MenuCampaignPanel : public Engine::Behaviour {
public:
    static constexpr float BOB = 15.0f;
    static constexpr float BOB_SECONDS = 3.0f;

    static MenuCampaignPanel& Create(Engine::Node& parent);

    // Reads the save again.
    void UpdateData();
    void SetWorld(const World& world, const Level* level);

    bool IsShown() const { return shown_; }
    const std::string& PlayTime() const { return playtime_->Shown(); }
    const std::string& Percent() const { return percent_->Shown(); }
    const std::string& PlanetName() const { return planetName_->Shown(); }
    const std::string& StepText() const { return step_->Shown(); }

protected:
    void LateUpdate() override;

private:
    void SetShown(bool shown);

    Engine::Node* card_ = nullptr;
    Engine::UIImage* planet_ = nullptr;
    UILocalizedText* playtime_ = nullptr;
    UILocalizedText* percent_ = nullptr;
    UILocalizedText* planetName_ = nullptr;
    UILocalizedText* step_ = nullptr;
    Engine::Tween planetTween_;
    bool shown_ = false;
};

}  // namespace Kel
