// Building and filling the campaign's summary.
#include "ui/menus/MenuCampaignPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/CampaignPictures.h"
#include "campaign/CampaignProgress.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/Theme.h"
#include "ui/menus/MenuScript.h"
#include "ui/menus/WorldName.h"

namespace Kel {

namespace {

// Shows a card with the campaign's planet, level, play time and completion beside the menu's
// buttons. LateUpdate polls MenuScript each frame, and SetShown acts only on a change: it toggles
// the card, restarts the bobbing and calls UpdateData. UpdateData reads the served bank and save,
// picks the world and level to show, and leaves the planet, name and step to SetWorld.
constexpr Vec2 CARD_SIZE{380.0f, 500.0f};
// From the right edge of the screen, so that it clears the buttons on any width.
constexpr Vec2 CARD_POSITION{-215.0f, 40.0f};
constexpr float PLANET_SIZE = 290.0f;
constexpr float PLANET_Y = 105.0f;
constexpr float PERCENT_NOISE = 0.001f;

// Pads to at least two digits and never cuts: 7 gives "07", 123 stays "123". Meant for numbers
// from 0 up, which UpdateData ensures by clamping the play time.
std::string TwoDigits(long long n) {
    const std::string text = std::to_string(n);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

MenuCampaignPanel& MenuCampaignPanel::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Campaign summary");
    node.AddBehaviour<Engine::RectTransform>().Stretch();
    auto& panel = node.AddBehaviour<MenuCampaignPanel>();
    panel.card_ = &Theme::Place(node, "Card", {1.0f, 0.5f}, CARD_SIZE, CARD_POSITION);
    Engine::Node& body = Theme::Panel(*panel.card_, "Panel", CARD_SIZE);
    Engine::Node& planet =
        Theme::Place(body, "Planet", {0.5f, 0.5f}, {PLANET_SIZE, PLANET_SIZE}, {0, PLANET_Y});
    // Clear until SetWorld has a sprite for it and turns it white, so no blank square shows before
    // then.
    panel.planet_ = &planet.AddBehaviour<Engine::UIImage>(Color::Clear());
    panel.planet_->pointerTarget = false;
    panel.planetName_ = &Theme::Label(body, "Planet name", "", Theme::SMALL_FONT, Theme::TEXT,
                                      {CARD_SIZE.x - 20, 44}, {0, -60});
    // A world's long name in some languages shrinks to stay on the card.
    panel.planetName_->Text().shrinkToFit = true;
    panel.step_ = &Theme::Label(body, "Step", "", Theme::SMALL_FONT, Theme::ACCENT,
                                {CARD_SIZE.x - 20, 44}, {0, -100});
    // 380 * 0.25 = 95, so two columns 190 wide, centred at -95 and 95, fill the card's width
    // exactly.
    const float column = CARD_SIZE.x * 0.25f;
    // Some languages say these in more words than the column holds.
    Theme::Label(body, "Play time label", "Menu_Campaign_PlayTime", 24, Theme::MUTED, {190, 36},
                 {-column, -150})
        .Text()
        .shrinkToFit = true;
    Theme::Label(body, "Percent label", "Menu_Campaign_Completion", 24, Theme::MUTED, {190, 36},
                 {column, -150})
        .Text()
        .shrinkToFit = true;
    panel.playtime_ = &Theme::Label(body, "Play time", "", Theme::BODY_FONT, Theme::TEXT, {190, 50},
                                    {-column, -192});
    panel.percent_ = &Theme::Label(body, "Percent", "", Theme::BODY_FONT, Theme::TEXT, {190, 50},
                                   {column, -192});
    // Must match shown_, which starts false: SetShown returns early when nothing changes and would
    // not hide the card itself. Only the card is switched off, not the node that carries this
    // behaviour.
    panel.card_->SetActive(false);
    return panel;
}

void MenuCampaignPanel::LateUpdate() {
    // The selected index is compared with the enum's value, so the page buttons must stay in the
    // order of MenuScreen.
    const MenuScript* menu = MenuScript::Instance();
    SetShown(menu != nullptr && menu->CurrentView() == MenuScript::View::Pages &&
             menu->PageButtons().SelectedIndex() ==
                 static_cast<int>(MenuScript::MenuScreen::Campaign));
}

void MenuCampaignPanel::SetShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    card_->SetActive(shown);
    // The endless tween is stopped before the planet goes back to rest; otherwise it could move it
    // again, and the next bob would start from an offset.
    planetTween_.Kill();
    Engine::Node& planet = planet_->node();
    planet.position = {0, 0, 0};
    if (!shown) {
        return;
    }
    // The save is read only when the card appears; progress made while it is showing needs a call
    // to UpdateData.
    UpdateData();
    // Capturing the local reference by reference binds the lambdas to the node itself, so they
    // outlive this call but not the node. That is why the tween is linked to planet.Watch(). The
    // setter keeps z and changes only x and y.
    planetTween_ = Engine::Tween::Punch<Vec2>(
                       [&planet] {
                           return Vec2{planet.position.x, planet.position.y};
                       },
                       [&planet](Vec2 p) {
                           planet.position = {p.x, p.y, planet.position.z};
                       },
                       {0, BOB}, BOB_SECONDS, 1, 1.0f)
                       .SetLoops(Engine::INFINITE_LOOPS)
                       .SetUpdate(true)
                       .SetLink(planet.Watch());
}

void MenuCampaignPanel::UpdateData() {
    // Placeholders come first, so each way out below leaves a complete card. Time and percentage
    // are replaced only once a level has been completed.
    playtime_->SetPlain("00:00:00");
    percent_->SetPlain("0%");
    planetName_->SetPlain("???");
    step_->SetPlain("???");
    const LevelBank* bank = CampaignProgress::ServedBank();
    const GameSave* save = CampaignProgress::ServedSave();
    if (bank == nullptr || save == nullptr) {
        return;
    }
    const auto [world, number] = save->GetLastCompletedLevel(bank);
    std::shared_ptr<const Level> level = world > 0 ? bank->GetLevel(world, number, false) : nullptr;
    if (level != nullptr) {
        // The level to play next is shown, not the one just finished. After the last one there is
        // no next, and the finished level stays.
        if (std::shared_ptr<const Level> next = bank->GetNextLevel(level.get(), false)) {
            level = std::move(next);
        }
        // Every hour counts, past a day too.
        const auto seconds = static_cast<long long>(std::max(0.0f, save->playTime));
        // Hours are not wrapped at 24: 90061 seconds read 25:01:01.
        playtime_->SetPlain(TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
                            TwoDigits(seconds % 60));
        // Rounded up, past the float's noise (13 of 50 is 26 %, not 27).
        const float percent = std::ceil(save->GetCompletionPercent(*bank) * 100.0f - PERCENT_NOISE);
        // With no progress the rounding gives ceil(-0.001), a negative zero; the cast to int makes
        // it a plain 0.
        percent_->SetPlain(std::to_string(static_cast<int>(percent)) + "%");
    }
    const World* shown = level != nullptr             ? level->world
                         : bank->GetWorldsCount() > 0 ? bank->GetAllWorlds().front().get()
                                                      : nullptr;
    if (shown != nullptr) {
        SetWorld(*shown, level.get());
    }
}

void MenuCampaignPanel::SetWorld(const World& world, const Level* level) {
    // Without the pictures the planet keeps the sprite and colour it had.
    if (CampaignPictures* pictures = CampaignPictures::Get()) {
        planet_->sprite = pictures->Planet(world.theme);
        planet_->color = Color::White();
    }
    ShowWorldName(*planetName_, world);
    // No level means none is completed yet, so the step is 1. The total skips null entries: 10
    // slots with 2 empty count as 8.
    step_->SetFormat("{0} <b>{1}</b> / {2}",
                     {{"Menu_Campaign_Step", true},
                      {std::to_string(level != nullptr ? level->levelNumber : 1)},
                      {std::to_string(std::ranges::count_if(
                          world.levels, [](const auto& l) { return l != nullptr; }))}});
}

}  // namespace Kel
