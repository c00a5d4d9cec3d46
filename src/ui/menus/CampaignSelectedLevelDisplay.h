// The bar under the campaign map that tells what the selected point is: its step out of the
// planet's points, the kind of level with the crew member who presents it, and the previous and
// next buttons, each usable only where a move would land on an open point or planet.
#pragma once

#include <string_view>

#include "campaign/CampaignProgress.h"
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "i18n/UILocalizedText.h"
#include "levels/LevelType.h"
#include "ui/menus/CampaignLevel.h"
#include "ui/menus/CampaignPlanet.h"

namespace Kel {

class CampaignSelectedLevelDisplay : public Engine::Behaviour {
public:
    static constexpr Vec2 SIZE{860.0f, 130.0f};

    static CampaignSelectedLevelDisplay& Create(Engine::Node& parent, Vec2 position);

    // The kind's title in the player's language; a value outside the kinds shows its number.
    static std::string GetModeText(LevelType type);
    // The text key of the kind's title; empty for a value outside the kinds.
    static std::string_view ModeTextKey(LevelType type);

    void SetLevel(const CampaignLevel& level, const CampaignPlanet& planet,
                  const CampaignProgress& progress);

    Engine::CanvasGroup& Group() const { return *canvasGroup_; }
    Engine::Button& PrevButton() const { return *prevButton_; }
    Engine::Button& NextButton() const { return *nextButton_; }
    const std::string& Step() const { return step_->Shown(); }
    const std::string& LevelCount() const { return levelCount_->Shown(); }

private:
    static void SetUsable(Engine::Button& button, bool usable);

    Engine::CanvasGroup* canvasGroup_ = nullptr;
    UILocalizedText* step_ = nullptr;
    UILocalizedText* levelCount_ = nullptr;
    UILocalizedText* levelType_ = nullptr;
    Engine::UIImage* levelIcon_ = nullptr;
    Engine::Button* prevButton_ = nullptr;
    Engine::Button* nextButton_ = nullptr;
};

}  // namespace Kel
