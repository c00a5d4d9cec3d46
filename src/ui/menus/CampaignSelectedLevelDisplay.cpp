// Building and filling the selected level's bar.
#include "ui/menus/CampaignSelectedLevelDisplay.h"

#include <string>

#include "campaign/CampaignPictures.h"
#include "campaign/CharactersData.h"
#include "engine/App.h"
#include "engine/ui/RectTransform.h"
#include "players/TextLookup.h"
#include "ui/Theme.h"

namespace Kel {

namespace {

constexpr Vec2 ARROW_SIZE{90.0f, 100.0f};
constexpr float ICON_SIZE = 112.0f;

// Pads to two digits: 7 gives "07", 10 stays "10".
std::string TwoDigits(int n) {
    const std::string text = std::to_string(n);
    return text.size() < 2 ? "0" + text : text;
}

Engine::Button& Arrow(Engine::Node& parent, const std::string& name, const char* glyph, float x) {
    Engine::Node& box =
        Theme::Box(parent, name, {0.5f, 0.5f}, ARROW_SIZE, {x, 0}, Theme::BUTTON, true);
    Theme::Text(box, "Glyph", std::string("<b>") + glyph + "</b>", Theme::BUTTON_FONT, Theme::TEXT,
                ARROW_SIZE);
    return box.AddBehaviour<Engine::Button>();
}

}  // namespace

CampaignSelectedLevelDisplay& CampaignSelectedLevelDisplay::Create(Engine::Node& parent,
                                                                   Vec2 position) {
    Engine::Node& node = Theme::Place(parent, "Selected level", {0.5f, 0.5f}, SIZE, position);
    auto& display = node.AddBehaviour<CampaignSelectedLevelDisplay>();
    display.canvasGroup_ = &node.AddBehaviour<Engine::CanvasGroup>();
    Engine::Node& body = Theme::Panel(node, "Panel", SIZE);
    // Leaves 16 units between a button and the bar's end: 430 - 45 - 16 = 369, so the right
    // button's outer edge is at 414 of 430.
    const float arrowX = SIZE.x * 0.5f - ARROW_SIZE.x * 0.5f - 16.0f;
    display.prevButton_ = &Arrow(body, "Previous", "\xE2\x97\x80", -arrowX);
    display.nextButton_ = &Arrow(body, "Next", "\xE2\x96\xB6", arrowX);

    // Starts 24 units right of the previous button: the centre is at -369 + 45 + 24 + 56 = -244.
    Engine::Node& icon = Theme::Place(body, "Icon", {0.5f, 0.5f}, {ICON_SIZE, ICON_SIZE},
                                      {-arrowX + ARROW_SIZE.x * 0.5f + 24 + ICON_SIZE * 0.5f, 4});
    display.levelIcon_ = &icon.AddBehaviour<Engine::UIImage>(Color::Clear());
    display.levelIcon_->pointerTarget = false;

    // Centre of the text column. The step is right-aligned and ends at 68, the count is
    // left-aligned and starts at 72, so both close in on the slash at 70 whatever their digits.
    constexpr float TEXT_X = 70.0f;
    display.levelType_ =
        &Theme::Label(body, "Type", "", Theme::BUTTON_FONT, Theme::TEXT, {440, 56}, {TEXT_X, 22});
    display.levelType_->SetBold(true);
    display.step_ = &Theme::Label(body, "Step", "", Theme::BODY_FONT, Theme::ACCENT, {200, 48},
                                  {TEXT_X - 102, -30}, Engine::TextAlignment::Right);
    display.levelCount_ =
        &Theme::Label(body, "Count", "", Theme::BODY_FONT, Theme::MUTED, {200, 48},
                      {TEXT_X + 102, -30}, Engine::TextAlignment::Left);
    Theme::Text(body, "Slash", "/", Theme::BODY_FONT, Theme::MUTED, {40, 48}, {TEXT_X, -30});
    return display;
}

// The switch has no default; a value outside the cases falls through to the empty key, which
// callers test for.
std::string_view CampaignSelectedLevelDisplay::ModeTextKey(LevelType type) {
    switch (type) {
        case LevelType::Objective:
            return "Instruction_Campaign_Objective_Title";
        case LevelType::Challenge:
            return "Menu_Challenge_Title";
        case LevelType::Puzzle:
            return "Instruction_Campaign_Puzzle_Title";
        case LevelType::Versus:
            return "Instruction_Campaign_Versus_Title";
        case LevelType::Survival:
            return "Instruction_Campaign_Survival_Title";
    }
    return {};
}

// Without a key it falls back to the kind's name, and to the number if that is empty too.
std::string CampaignSelectedLevelDisplay::GetModeText(LevelType type) {
    const std::string_view key = ModeTextKey(type);
    if (key.empty()) {
        const std::string_view name = LevelTypeName(type);
        return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
    }
    return TextLookup::Get(key);
}

void CampaignSelectedLevelDisplay::SetUsable(Engine::Button& button, bool usable) {
    button.interactable = usable;
    // An unusable button keeps its place but shows nothing.
    button.node().SetActive(usable);
}

// Refills the whole bar from the point, its planet and the progress, so it has to be called again
// when one of them changes.
void CampaignSelectedLevelDisplay::SetLevel(const CampaignLevel& level,
                                            const CampaignPlanet& planet,
                                            const CampaignProgress& progress) {
    // A point that is not on this planet gives -1, which shows as step "00".
    const int index = planet.IndexOf(&level);
    const auto& points = planet.Levels();
    step_->SetPlain(TwoDigits(index + 1));
    levelCount_->SetPlain(TwoDigits(static_cast<int>(points.size())));
    // A point without a level is shown as the kind with value zero.
    const LevelType type = level.GetLevel() != nullptr ? level.GetLevel()->type : LevelType{};
    // A known kind is handed over as a key for the label to look up; other values have no key and
    // go in as plain text.
    if (const std::string_view key = ModeTextKey(type); !key.empty()) {
        levelType_->Set(std::string(key));
    } else {
        levelType_->SetPlain(GetModeText(type));
    }
    // Cleared first, so that the last level's portrait does not stay when this kind has no host or
    // a service is absent.
    levelIcon_->color = Color::Clear();
    const CharactersData* cast = Engine::App::Service<CharactersData>();
    CampaignPictures* pictures = CampaignPictures::Get();
    if (const CrewCharacter* host = cast != nullptr ? cast->GetAvatarMode(type) : nullptr;
        host != nullptr && pictures != nullptr) {
        levelIcon_->sprite = pictures->Portraits().Get(*host, PortraitFrame::Icon);
        levelIcon_->color = Color::White();
    }

    const World& world = planet.GetWorld();
    // On a world's first point, previous leads to the world before, so it is hidden only at the
    // start of world 1.
    SetUsable(*prevButton_, world.worldNumber > 1 || index > 0);
    // With 10 points, index 9 is the last and next depends on the following world; index 3 asks
    // whether points[4] is unlocked. An empty planet counts as last too, which keeps the subscript
    // below in range.
    const bool last = index + 1 >= static_cast<int>(points.size());
    const bool next = last ? progress.HasNextWorld(world)
                           : points[static_cast<std::size_t>(index + 1)]->IsUnlocked();
    SetUsable(*nextButton_, next);
}

}  // namespace Kel
