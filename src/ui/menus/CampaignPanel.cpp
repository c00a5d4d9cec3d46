// The campaign map: building it, showing a world, moving between points and worlds, the input.
#include "ui/menus/CampaignPanel.h"

#include <algorithm>
#include <ranges>
#include <string>

#include "audio/SoundBank.h"
#include "campaign/CampaignPictures.h"
#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "players/UIControls.h"
#include "support/Log.h"
#include "ui/InputHints.h"
#include "ui/Theme.h"
#include "ui/menus/MenuCampaignPanel.h"
#include "ui/menus/WorldName.h"

namespace Kel {

namespace {

using Engine::UITweens::Clock;
using Engine::UITweens::Fade;

constexpr std::string_view LOG_CONTEXT = "Campaign";

// The layout, in canvas units from the screen's centre (y up).
constexpr float HEADING_Y = 470.0f;
// The planet holder and both world buttons share this height, so the big arrows stay level with
// the planets.
constexpr float PLANET_Y = 50.0f;
constexpr float PLANET_NAME_Y = -215.0f;
constexpr float DISPLAY_Y = -325.0f;
constexpr float HINTS_Y = -500.0f;
constexpr Vec2 WORLD_BUTTON_SIZE{110.0f, 170.0f};
// Measured inwards from the side a button is anchored to: Build passes it as is for the left edge
// and negated for the right.
constexpr float WORLD_BUTTON_INSET = 95.0f;
constexpr Vec2 TUTORIAL_SIZE{330.0f, 70.0f};
// From the top left corner, clear of the bar and the hints on any width.
constexpr Vec2 TUTORIAL_POSITION{210.0f, -80.0f};

// Timings of the map.
constexpr float DISPLAY_FADE_OUT = 0.25f;
constexpr float MAP_FADE_IN = 0.42f;
constexpr float DISPLAY_FADE_IN = 0.42f;
// Counted from OnWorldShown, so the bar is full 0.5 + 0.42 = 0.92 seconds later.
// LaunchSelectedLevel tests the bar's alpha, so a launch is refused during the delay and the faint
// part of the fade.
constexpr float DISPLAY_FADE_IN_DELAY = 0.5f;
constexpr float PLANET_MOVE = 0.5f;
constexpr float PRESS_PUNCH = 0.12f;
constexpr float PRESS_SECONDS = 0.2f;

// A button pressed by a key or a pad: the same as a click, with a little bump.
void Press(Engine::Button& button) {
    if (!button.IsInteractable()) {
        return;
    }
    Engine::Node& node = button.node();
    // The setter writes to the node through a reference, so the tween is linked to the node's
    // lifetime. It also runs on unscaled time, so the bump plays whatever the game's time scale.
    Engine::Tween::Punch<Vec2>([&node] { return node.scale; }, [&node](Vec2 s) { node.scale = s; },
                               {PRESS_PUNCH, PRESS_PUNCH}, PRESS_SECONDS, 6, 0.5f)
        .SetUpdate(true)
        .SetLink(node.Watch());
    // The click comes last because its handler may hide this very button, as a world change does
    // through ShowWorldButtons.
    button.Click();
}

Engine::Button& WorldButton(Engine::Node& parent, const std::string& name, const char* glyph,
                            Vec2 anchor, float x) {
    Engine::Node& box = Theme::Box(parent, name, anchor, WORLD_BUTTON_SIZE, {x, PLANET_Y},
                                   Theme::BUTTON.WithAlpha(0.85f), true);
    Theme::Text(box, "Glyph", std::string("<b>") + glyph + "</b>", Theme::HEADING_FONT,
                Theme::ACCENT, WORLD_BUTTON_SIZE);
    return box.AddBehaviour<Engine::Button>();
}

}  // namespace

CampaignPanel& CampaignPanel::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Campaign page");
    auto& panel = node.AddBehaviour<CampaignPanel>();
    // Build fills in the pointers the accessors dereference and leaves the page inactive, so the
    // caller gets a complete but hidden panel.
    panel.Build();
    // The summary shows on the page row, beside the page's button.
    MenuCampaignPanel::Create(parent);
    return panel;
}

// Made afresh on each call so that unlocks saved since the build are seen. It dereferences bank_,
// so Build must have set that first.
CampaignProgress CampaignPanel::Progress() const {
    return CampaignProgress(*bank_, CampaignProgress::ServedSave());
}

void CampaignPanel::Build() {
    // Static because bank_ keeps a pointer to it after Build returns. With this empty bank no
    // planets are made, and DisplayNewWorld logs an error and stops instead of meeting a null
    // bank.
    static const LevelBank noCampaign;
    bank_ = CampaignProgress::ServedBank();
    if (bank_ == nullptr) {
        Log::Error("No campaign to show: the map is empty", LOG_CONTEXT);
        bank_ = &noCampaign;
    }
    node().AddBehaviour<Engine::RectTransform>().Stretch();
    node().AddBehaviour<Engine::CanvasGroup>();

    // The world's space covers the menu's backdrop.
    Engine::Node& space = node().CreateChild("Space");
    space.AddBehaviour<Engine::RectTransform>().Stretch();
    space_ = &space.AddBehaviour<Engine::UIImage>(Theme::BACKDROP);

    // Planets are children of this holder, so ShowPlanet can place them around (0, 0) and the
    // shown one lands at PLANET_Y.
    planetHolder_ = &Theme::Place(node(), "Planets", {0.5f, 0.5f}, {0, 0}, {0, PLANET_Y});
    ship_ = &Theme::Place(node(), "Ship", {0.5f, 0.5f},
                          {CampaignPictures::SHIP_UNITS, CampaignPictures::SHIP_UNITS});
    // Clear until a sprite is set: without the pictures the ship is invisible rather than a plain
    // square.
    auto& ship = ship_->AddBehaviour<Engine::UIImage>(Color::Clear());
    ship.pointerTarget = false;
    if (CampaignPictures* pictures = CampaignPictures::Get()) {
        ship.sprite = pictures->Ship();
        ship.color = Color::White();
    }

    // The map's frame: what fades in once a world is shown.
    Engine::Node& frame = node().CreateChild("Map");
    frame.AddBehaviour<Engine::RectTransform>().Stretch();
    // Despite its name, this group fades the heading, planet name, arrows, tutorial button and
    // hints, not the planets. Departure has to fade the planets and the selected level's bar
    // separately.
    planetGroup_ = &frame.AddBehaviour<Engine::CanvasGroup>();
    Theme::Label(frame, "Heading", "Menu_Campaign", Theme::HEADING_FONT, Theme::ACCENT, {1200, 90},
                 {0, HEADING_Y})
        .SetBold(true);
    planetName_ = &Theme::Label(frame, "Planet name", "", Theme::BUTTON_FONT, Theme::TEXT,
                                {1200, 60}, {0, PLANET_NAME_Y});
    prevWorldButton_ =
        &WorldButton(frame, "Previous world", "\xE2\x97\x80", {0.0f, 0.5f}, WORLD_BUTTON_INSET);
    nextWorldButton_ =
        &WorldButton(frame, "Next world", "\xE2\x96\xB6", {1.0f, 0.5f}, -WORLD_BUTTON_INSET);
    prevWorldButton_->onClick.Subscribe([this] { PreviousWorld(); });
    nextWorldButton_->onClick.Subscribe([this] { NextWorld(); });
    tutorial_ = &ThemeButton::Create(frame, "Tutorial", "Menu_Tutorial_Title", TUTORIAL_SIZE,
                                     TUTORIAL_POSITION, {0.0f, 1.0f});
    tutorial_->onClick.Subscribe([this] { LaunchTutorial(); });
    Engine::UIText& hints =
        Theme::Text(frame, "Hints", "", Theme::SMALL_FONT, Theme::MUTED, {1600, 50}, {0, HINTS_Y});
    // This list is only the starting one: OnWorldShown replaces it for each world, adding the
    // tutorial hint in the first.
    hints_ = &hints.node().AddBehaviour<InputHints>(
        hints, std::vector<InputHints::Hint>{{InputHints::Control::Change, "Hint_Level"},
                                             {InputHints::Control::Shoulders, "Hint_World"},
                                             {InputHints::Control::Confirm, "Menu_Play"},
                                             {InputHints::Control::Back, "back"}});

    // Attached to the page rather than the map's frame, so displayFade_ can hide and show it on
    // its own while the frame stays visible between worlds.
    selectedDisplay_ = &CampaignSelectedLevelDisplay::Create(node(), {0, DISPLAY_Y});
    selectedDisplay_->PrevButton().onClick.Subscribe([this] { SelectedLevel(-1); });
    selectedDisplay_->NextButton().onClick.Subscribe([this] { SelectedLevel(1); });
    Engine::Node& play = selectedDisplay_->node();
    ThemeButton& launch = ThemeButton::Create(play, "Play", "Menu_Play", {300, 64}, {0, -105});
    // Lit: it is what the action input does.
    launch.SetSelected(true);
    launch.onClick.Subscribe([this] { LaunchSelectedLevel(); });

    // Needs bank_ and planetHolder_ from above. It appends to planets_ without clearing it, so it
    // must run once per panel.
    BuildMap();
    node().SetActive(false);
}

void CampaignPanel::BuildMap() {
    // 1.
    launched_ = false;
    // 2. The planets in world order.
    for (const std::unique_ptr<World>& world : bank_->GetAllWorlds()) {
        planets_.push_back(&CampaignPlanet::Create(*planetHolder_, *world));
    }
    // The bank's order need not follow the world numbers. Worlds with equal numbers keep the
    // bank's order.
    std::ranges::stable_sort(planets_, {},
                             [](const CampaignPlanet* p) { return p->GetWorld().worldNumber; });
    const CampaignProgress progress = Progress();
    for (CampaignPlanet* planet : planets_) {
        // 3.
        planet->onClick.Subscribe([this, planet] { OnPlanetClick(*planet); });
        const World& world = planet->GetWorld();
        const auto levels = bank_->GetLevels(world.worldNumber);
        const auto& points = planet->Levels();
        // Logs once for each level left without a point: 10 points and 12 levels give two errors.
        for (std::size_t i = points.size(); i < levels.size(); ++i) {
            Log::Error(
                "Planet " + world.ToString() + ": Not enough points on the map for all the levels!",
                LOG_CONTEXT);
        }
        // Points and levels are paired by index, so the loop below needs no more points than
        // levels. With 10 points and 7 levels 7 are kept; with 12 levels all 10 are, and the last
        // two levels are not shown.
        planet->KeepPoints(std::min(points.size(), levels.size()));
        // 4.
        for (std::size_t i = 0; i < planet->Levels().size(); ++i) {
            CampaignLevel* point = planet->Levels()[i];
            const std::shared_ptr<const Level>& level = levels[i];
            point->SetLevel(level, progress.IsLevelUnlocked(*level),
                            progress.IsLevelCompleted(*level));
            point->onClick.Subscribe([this, point] { OnCampaignLevelClick(*point); });
        }
    }
    // 5. Planets appear through the planet step.
    for (CampaignPlanet* planet : planets_) {
        planet->SetSelected(false);
        // Being inactive also tells ShowPlanet to put the planet straight in its place the first
        // time, instead of sliding it there.
        planet->node().SetActive(false);
    }
}

void CampaignPanel::OnOpen() {
    openedAt_ = Engine::Time::Current().frameCount;
    Show();
}

void CampaignPanel::OnDestroy() {
    // Both sequences can hold callbacks that capture this panel, so they must not outlive it.
    sequence_.Kill();
    planetSequence_.Kill();
}

// Runs on opening and again when a launch fails, so it has to undo everything Departure may have
// moved, scaled or faded.
void CampaignPanel::Show() {
    // Must be cleared before DisplayNewWorld: ShowPlanet returns without calling its callback
    // while this is set, which would leave isAnimating_ true and the input blocked.
    launched_ = false;
    ShowWorldButtons(false);
    planetGroup_->alpha = 0;
    selectedDisplay_->Group().alpha = 0;
    ship_->position = {0, SHIP_HIDDEN_Y, 0};
    ship_->scale = {1, 1};
    // What a departure left behind.
    for (CampaignPlanet* planet : planets_) {
        planet->node().scale = {1, 1};
        planet->Group().alpha = planet->IsSelected() ? 1.0f : CampaignPlanet::UNSELECTED_ALPHA;
        for (CampaignLevel* point : planet->Levels()) {
            point->Group().alpha = 1;
        }
    }
    UpdateLastUnlockedWorld(Progress());
    // As a first display, this selects the last unlocked point whichever way the world number
    // changes.
    DisplayNewWorld(lastWorld_, true);
}

void CampaignPanel::UpdateLastUnlockedWorld(const CampaignProgress& progress) {
    lastWorld_ = progress.LastUnlockedWorld();
}

void CampaignPanel::ShowWorldButtons(bool shown) {
    // The two flags describe the world last shown, so OnWorldShown updates them and worldIndex_
    // before asking for the buttons. Passing false hides all three whatever the flags say.
    prevWorldButton_->node().SetActive(shown && hasPreviousWorlds_);
    nextWorldButton_->node().SetActive(shown && hasNextWorlds_);
    tutorial_->node().SetActive(shown && worldIndex_ == 1);
}

void CampaignPanel::DisplayNewWorld(int newWorldIndex, bool firstDisplay) {
    // 1.
    newWorldIndex = std::max(1, newWorldIndex);
    // Has to come before currentPlanet_ changes, since it clears the points of the planet being
    // left.
    ClearSelection();
    // Blocks key input and further world changes until OnWorldShown, or the failure below,
    // releases it.
    isAnimating_ = true;
    ShowWorldButtons(false);
    // worldIndex_ still holds the world being left: 1 to 2 gives 1, 2 to 1 gives -1. On the first
    // opening it is 0, so the result is 1 even though nobody moved forward; firstDisplay covers
    // that case.
    const int direction = worldIndex_ < newWorldIndex ? 1 : -1;
    // 2.
    const auto worlds = bank_->GetAllWorlds();
    const auto world = std::ranges::find_if(
        worlds, [newWorldIndex](const auto& w) { return w->worldNumber == newWorldIndex; });
    // Planets are matched by the address of their World. A world number that isn't in the bank
    // matches no planet, so the one check below covers both failures.
    const auto planet = std::ranges::find_if(planets_, [&](const CampaignPlanet* p) {
        return world != worlds.end() && &p->GetWorld() == world->get();
    });
    if (planet == planets_.end()) {
        Log::Error("No planet for world " + std::to_string(newWorldIndex), LOG_CONTEXT);
        // OnWorldShown will not run on this path, so the input is released here.
        isAnimating_ = false;
        return;
    }
    currentWorld_ = world->get();
    currentPlanet_ = *planet;
    // 3. (A fade-in still waiting for its delay would show the bar again mid-move.)
    displayFade_.Kill();
    displayFade_ = Fade(selectedDisplay_->Group(), 0, DISPLAY_FADE_OUT, Clock::Real);
    ShowWorldName(*planetName_, *currentWorld_);
    if (CampaignPictures* pictures = CampaignPictures::Get()) {
        space_->sprite = pictures->Space(currentWorld_->theme);
        space_->color = Color::White();
    }
    // 4.
    ShowPlanet(newWorldIndex, [this, newWorldIndex, direction, firstDisplay] {
        OnWorldShown(newWorldIndex, direction, firstDisplay);
    });
}

void CampaignPanel::OnWorldShown(int newWorldIndex, int direction, bool firstDisplay) {
    const CampaignProgress progress = Progress();
    // 4a.
    worldIndex_ = newWorldIndex;
    hasPreviousWorlds_ = newWorldIndex > 1;
    hasNextWorlds_ = progress.HasNextWorld(*currentWorld_);
    ShowWorldButtons(true);
    std::vector<InputHints::Hint> hints{{InputHints::Control::Change, "Hint_Level"},
                                        {InputHints::Control::Shoulders, "Hint_World"},
                                        {InputHints::Control::Confirm, "Menu_Play"},
                                        {InputHints::Control::Back, "back"}};
    if (worldIndex_ == 1) {
        // Inserted before the last entry so that Back stays at the end of the row.
        hints.insert(hints.end() - 1, {InputHints::Control::Special, "Menu_Tutorial_Title"});
    }
    hints_->SetHints(std::move(hints));
    Fade(*planetGroup_, 1, MAP_FADE_IN, Clock::Real);
    // 4b.
    const auto& points = currentPlanet_->Levels();
    CampaignLevel* chosen = nullptr;
    const auto unlocked = [](const CampaignLevel* p) { return p->IsUnlocked(); };
    // Moving forward enters a world at its first unlocked point; moving back, or opening the map,
    // picks the last unlocked one. Going from world 3 to 2 therefore lands near the end of world
    // 2.
    if (direction > 0 && !firstDisplay) {
        const auto first = std::ranges::find_if(points, unlocked);
        chosen = first != points.end() ? *first : nullptr;
    } else {
        const auto last = std::find_if(points.rbegin(), points.rend(), unlocked);
        chosen = last != points.rend() ? *last : nullptr;
    }
    // With nothing unlocked the last point is shown, although LaunchSelectedLevel will refuse it.
    // A planet without points leaves chosen null.
    if (chosen == nullptr && !points.empty()) {
        chosen = points.back();
    }
    // Cleared again because a point of the new planet can be clicked while the planets are still
    // moving: OnCampaignLevelClick doesn't check isAnimating_.
    ClearSelection();
    Select(chosen);
    displayFade_.Kill();
    displayFade_ = Fade(selectedDisplay_->Group(), 1, DISPLAY_FADE_IN, Clock::Real)
                       .SetDelay(DISPLAY_FADE_IN_DELAY);
    isAnimating_ = false;
}

void CampaignPanel::ShowPlanet(int newWorldIndex, std::function<void()> done) {
    // The callback isn't called on this path, so callers must not count on it once a launch has
    // begun.
    if (launched_) {
        return;
    }
    // 1.
    Log::Debug("Campaign - World " + std::to_string(newWorldIndex), LOG_CONTEXT);
    // Stops an earlier move so that two sequences never drive the same planets.
    planetSequence_.Kill();
    const CampaignProgress progress = Progress();
    // 2 and 3.
    planetSequence_ = Engine::Sequence::Create().SetUpdate(true).SetLink(node().Watch());
    bool moving = false;
    for (CampaignPlanet* planet : planets_) {
        // Read before SetActive below, since it decides between sliding from the old place and
        // appearing in the new one.
        const bool wasActive = planet->node().IsActiveSelf();
        const World& world = planet->GetWorld();
        planet->SetSelected(planet == currentPlanet_);
        const bool unlocked = progress.IsPlanetUnlocked(world);
        if (world.hiddenIfLocked && !unlocked) {
            planet->node().SetActive(false);
            continue;
        }
        planet->node().SetActive(true);
        planet->SetUnlocked(unlocked);
        // Worlds to the left are negative. With world 2 shown, world 1 stands at -760, world 2 at
        // 0 and world 4 at 1520.
        const int away = world.worldNumber - newWorldIndex;
        // Only the shown world and its direct neighbours are painted here; the others wait until
        // they come within one step.
        if (std::abs(away) <= 1) {
            planet->PaintPicture();
        }
        const float x = PLANET_SPACING * static_cast<float>(away);
        if (wasActive) {
            planetSequence_.Join(Engine::NodeTweens::MoveXY(planet->node(), {x, 0}, PLANET_MOVE)
                                     .SetEase(Ease::OutCubic));
            moving = true;
        } else {
            planet->node().position = {x, 0, 0};
        }
    }
    // 4. Inputs wait for every planet to stand still.
    if (moving) {
        planetSequence_.OnComplete(std::move(done));
    } else {
        // No planet was already active, as on the first opening, so there is no tween to wait for.
        // The empty sequence is dropped and the callback runs at once, before ShowPlanet returns.
        planetSequence_.Kill();
        done();
    }
}

void CampaignPanel::ClearSelection() {
    if (currentPlanet_ != nullptr) {
        for (CampaignLevel* point : currentPlanet_->Levels()) {
            point->SetSelected(false);
        }
    }
    if (selectedLevel_ != nullptr) {
        selectedLevel_->SetSelected(false);
    }
    selectedLevel_ = nullptr;
}

// Doesn't unmark the previous point, so callers run ClearSelection first. A point that isn't null
// also requires currentPlanet_ to be set.
void CampaignPanel::Select(CampaignLevel* point) {
    selectedLevel_ = point;
    if (point == nullptr) {
        return;
    }
    point->SetSelected(true);
    selectedDisplay_->SetLevel(*point, *currentPlanet_, Progress());
}

void CampaignPanel::OnCampaignLevelClick(CampaignLevel& point) {
    // Points on neighbouring planets are visible too, but only those of the current planet
    // respond.
    if (launched_ || point.IsLocked() || currentPlanet_ == nullptr ||
        currentPlanet_->IndexOf(&point) < 0) {
        return;
    }
    if (&point != selectedLevel_) {
        SoundBank::Play("move");
    }
    ClearSelection();
    Select(&point);
}

void CampaignPanel::SelectedLevel(int x) {
    if (launched_ || currentPlanet_ == nullptr || currentPlanet_->Levels().empty()) {
        return;
    }
    const auto& points = currentPlanet_->Levels();
    CampaignLevel* next = nullptr;
    if (selectedLevel_ == nullptr) {
        next = points.front();
    } else {
        // With 5 points, stepping right from index 4 gives 5 and asks for the next world; stepping
        // left from 0 gives -1 and asks for the previous one. In the first world -1 leaves next
        // null, which keeps the selection.
        const int index = currentPlanet_->IndexOf(selectedLevel_) + x;
        if (index < 0 && worldIndex_ > 1) {
            PreviousWorld();
            return;
        }
        if (index >= static_cast<int>(points.size())) {
            NextWorld();
            return;
        }
        if (index >= 0) {
            next = points[static_cast<std::size_t>(index)];
        }
    }
    // A locked neighbour stops the move rather than being skipped. If nothing was selected either,
    // the selection stays empty.
    if (next == nullptr || next->IsLocked()) {
        next = selectedLevel_;
    }
    if (next != selectedLevel_) {
        SoundBank::Play("move");
    }
    ClearSelection();
    Select(next);
}

void CampaignPanel::OnPlanetClick(CampaignPlanet& planet) {
    if (launched_ || isAnimating_ || &planet == currentPlanet_) {
        return;
    }
    const auto& points = planet.Levels();
    // A planet whose points are all locked ignores the click. This uses the marks set by BuildMap,
    // not a new reading of the save.
    if (std::ranges::any_of(points, [](const CampaignLevel* p) { return p->IsUnlocked(); })) {
        DisplayNewWorld(planet.GetWorld().worldNumber, false);
    }
}

void CampaignPanel::PreviousWorld() {
    if (!hasPreviousWorlds_ || launched_ || isAnimating_) {
        return;
    }
    // Named after the world being left, because worldIndex_ changes only once the move ends:
    // leaving world 2 plays "combo2" in either direction.
    SoundBank::Play("combo" + std::to_string(worldIndex_));
    DisplayNewWorld(worldIndex_ - 1, false);
}

void CampaignPanel::NextWorld() {
    if (!hasNextWorlds_ || launched_ || isAnimating_) {
        return;
    }
    SoundBank::Play("combo" + std::to_string(worldIndex_));
    DisplayNewWorld(worldIndex_ + 1, false);
}

void CampaignPanel::HandleInput() {
    // The key that opened the page is not one for the page.
    if (launched_ || Engine::Time::Current().frameCount == openedAt_) {
        return;
    }
    // Checked ahead of UpdateInputs so that the player can leave even while the planets are
    // moving. Only a launch blocks it.
    if (UIControls::BackWasPressed()) {
        Close();
        return;
    }
    UpdateInputs();
}

void CampaignPanel::UpdateInputs() {
    if (isAnimating_ || launched_) {
        return;
    }
    // One chain, so a frame carries out at most one action, world changes taking priority over
    // moves between points.
    if (UIControls::LeftTriggerWasPressed()) {
        Press(*prevWorldButton_);
    } else if (UIControls::RightTriggerWasPressed()) {
        Press(*nextWorldButton_);
    } else if (UIControls::LeftWasPressed()) {
        // Goes through the bar's arrow so that a key gets the same bump and handler as a click,
        // ending in SelectedLevel(-1).
        Press(selectedDisplay_->PrevButton());
    } else if (UIControls::RightWasPressed()) {
        Press(selectedDisplay_->NextButton());
    } else if (UIControls::ActionWasPressed()) {
        if (selectedLevel_ != nullptr) {
            LaunchSelectedLevel();
        }
    } else if (UIControls::SpecialWasPressed() && worldIndex_ == 1) {
        LaunchTutorial();
    }
}

}  // namespace Kel
