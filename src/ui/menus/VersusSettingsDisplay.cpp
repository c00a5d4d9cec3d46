// The rules of a versus and the level they make.
#include "ui/menus/VersusSettingsDisplay.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "audio/SoundBank.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level.h"
#include "orchestration/PlayedLevel.h"
#include "orchestration/VersusData.h"
#include "ui/Theme.h"

namespace Kel {

namespace {

// Builds the mode page, a column of rule rows over a play button, and turns the rows' values into
// match rules. Stepping a row raises its event; Changed answers with a sound and UpdateStuff,
// which copies the rows into plain members and decides which target rows stay open. GetLevel reads
// those members, not the rows, so they must be fresh. Pointer, keys and action share one
// selection, where null stands for the play button. RestoreConfig runs the other way, from
// VersusData into the rows.
constexpr float FIRST_ROW_Y = 300.0f;
// Ten rows from 300 down end at 300 - 9 * 62 = -258, clear of the play button at -360.
constexpr float ROW_STEP = 62.0f;
constexpr float PLAY_Y = -360.0f;

// The two lists run in parallel: names[i] is the text shown for raw[i].
struct Values {
    std::vector<VersusSettingsWidget::Name> names;
    std::vector<int> raw;
};

Values Choices(std::initializer_list<std::pair<const char*, int>> keys) {
    Values v;
    for (const auto& [key, value] : keys) {
        // The flag marks the name as a text key; Counts leaves it out for its plain numbers.
        v.names.push_back({key, true});
        v.raw.push_back(value);
    }
    return v;
}

// 0 (shown as off), then from `first` to `last` in steps of `step`.
Values Counts(int first, int last, int step) {
    // Counts(10, 100, 5) gives 0, 10, 15 and so on to 100: 20 values with the off entry.
    Values v{{{"Settings_Off", true}}, {0}};
    for (int n = first; n <= last; n += step) {
        v.names.push_back({std::to_string(n)});
        v.raw.push_back(n);
    }
    return v;
}

}  // namespace

VersusSettingsDisplay& VersusSettingsDisplay::Create(Engine::Node& parent,
                                                     const World* firstWorld) {
    Engine::Node& node = parent.CreateChild("Mode page");
    node.AddBehaviour<Engine::RectTransform>().Stretch();
    auto& page = node.AddBehaviour<VersusSettingsDisplay>();
    page.firstWorld_ = firstWorld;
    float y = FIRST_ROW_Y;
    // Each call places a row and moves y down for the next, so the order of the calls is the order
    // on screen. Rows() must list them alike, or up and down would jump about.
    const auto row = [&node, &y](const std::string& name, const std::string& key, Values values) {
        VersusSettingsWidget& widget = VersusSettingsWidget::Create(
            node, name, key, std::move(values.names), std::move(values.raw), y);
        y -= ROW_STEP;
        return &widget;
    };
    page.garbages =
        row("Garbages", "Versus_Garbages",
            Choices({{"Garbages_Normal", 0}, {"Garbages_Low", 1}, {"Garbages_None", 2}}));
    // On comes first although its value is 1: a new row stands at index 0, so chains start
    // allowed.
    page.chainsOn =
        row("Chains on", "Versus_Chains", Choices({{"Settings_On", 1}, {"Settings_Off", 0}}));
    page.gameMode = row("Mode", "Versus_Mode", Choices({{"Duel", 0}, {"Objectives", 1}}));
    page.clear = row("Clear", "Versus_Target_Clear", Counts(10, 100, 5));
    page.combo3 = row("Combos", "Versus_Target_Combo3", Counts(5, 200, 5));
    page.combo4 = row("Combos of 4", "Versus_Target_Combo4", Counts(1, 50, 1));
    page.combo5 = row("Combos of 5", "Versus_Target_Combo5", Counts(1, 50, 1));
    page.comboL = row("Big combos", "Versus_Target_ComboL", Counts(1, 50, 1));
    page.chains = row("Chains", "Versus_Target_Chains", Counts(1, 50, 1));
    page.score = row("Score", "Versus_Target_Score", Counts(10000, 105000, 5000));
    for (VersusSettingsWidget* widget : page.Rows()) {
        // Select also uses playButton, made just below; the event waits for a pointer, so the
        // button is set by then.
        widget->OnHover.Subscribe([&page](VersusSettingsWidget& w) { page.Select(&w); });
        widget->OnValueChanged.Subscribe([&page](VersusSettingsWidget& w) { page.Changed(w); });
    }
    page.playButton =
        &ThemeButton::Create(node, "Play", "Menu_Play", Theme::BUTTON_SIZE, {0, PLAY_Y});
    page.playButton->onClick.Subscribe([&page] { page.OnPlay.Raise(); });
    // Brings the members in line with the rows' first values; as Duel is the first mode, the seven
    // target rows start inactive.
    page.UpdateStuff();
    return page;
}

std::array<VersusSettingsWidget*, 10> VersusSettingsDisplay::Rows() const {
    return {garbages, chainsOn, gameMode, clear, combo3, combo4, combo5, comboL, chains, score};
}

void VersusSettingsDisplay::Show() {
    Select(nullptr);
}

// Sets every row afresh, so the row left goes dark without being remembered. With null no row
// matches and the play button takes the selection.
void VersusSettingsDisplay::Select(VersusSettingsWidget* widget) {
    selectedWidget = widget;
    for (VersusSettingsWidget* row : Rows()) {
        row->SetLit(row == widget);
    }
    playButton->SetSelected(widget == nullptr);
}

void VersusSettingsDisplay::Left() {
    if (selectedWidget != nullptr) {
        selectedWidget->Step(-1);
    }
}

void VersusSettingsDisplay::Right() {
    if (selectedWidget != nullptr) {
        selectedWidget->Step(1);
    }
}

void VersusSettingsDisplay::Action() {
    if (selectedWidget == nullptr) {
        OnPlay.Raise();
    }
}

void VersusSettingsDisplay::Up() {
    Move(-1);
}

void VersusSettingsDisplay::Down() {
    Move(1);
}

// Through the rows that may change, then the play button; the ends stay.
void VersusSettingsDisplay::Move(int direction) {
    const auto rows = Rows();
    std::vector<VersusSettingsWidget*> stops;
    for (VersusSettingsWidget* row : rows) {
        if (row->Active()) {
            stops.push_back(row);
        }
    }
    // The play button is the last stop, as null, the same value selectedWidget holds for it, so
    // one search finds both.
    stops.push_back(nullptr);
    const auto at = std::ranges::find(stops, selectedWidget);
    const int index = at == stops.end() ? static_cast<int>(stops.size()) - 1
                                        : static_cast<int>(at - stops.begin());
    // In a duel the stops are three rows and the button: down from the mode row goes from 2 to 3,
    // and once more is held at 3, so nothing is selected anew.
    const int next = std::clamp(index + direction, 0, static_cast<int>(stops.size()) - 1);
    if (next != index) {
        Select(stops[static_cast<std::size_t>(next)]);
    }
}

void VersusSettingsDisplay::Changed(VersusSettingsWidget& /*row*/) {
    SoundBank::Play("explosion" + std::to_string(random_.RangeInclusive(1, 4)));
    // Needed whichever row changed: the mode opens or closes all targets, and one target can close
    // or reopen the others.
    UpdateStuff();
}

void VersusSettingsDisplay::UpdateStuff() {
    garbagesType = static_cast<GarbagesType>(garbages->Value());
    chainsAllowed = chainsOn->Value() > 0;
    enableObjectives = gameMode->Value() > 0;
    clearCount = clear->Value();
    scoreCount = score->Value();
    combo3Count = combo3->Value();
    combo4Count = combo4->Value();
    combo5Count = combo5->Value();
    comboLCount = comboL->Value();
    chainsCount = chains->Value();
    const std::array<VersusSettingsWidget*, 7> targets = {clear,  combo3, combo4, combo5,
                                                          comboL, chains, score};
    // Counts the targets above 0. With clear, combo3, chains and score set it is 4, so the other
    // three close until one of these goes back to off.
    const int set = static_cast<int>(std::ranges::count_if(
        targets, [](const VersusSettingsWidget* t) { return t->Value() > 0; }));
    for (VersusSettingsWidget* target : targets) {
        // With the most targets set, only those can change (and be unset).
        target->SetActive(enableObjectives && (set < MAX_TARGETS || target->Value() > 0));
    }
    // A row that has just closed cannot stay selected, so the selection falls back to the play
    // button.
    if (selectedWidget != nullptr && !selectedWidget->Active()) {
        Select(nullptr);
    }
}

std::shared_ptr<const MatchLevel> VersusSettingsDisplay::GetLevel() const {
    if (!enableObjectives) {
        // Null stands for a plain duel; RestoreConfig reads it back as mode 0.
        return nullptr;
    }
    auto level = std::make_shared<Level>(Level::GenerateLambdaLevel(firstWorld_));
    level->type = LevelType::Versus;
    level->aiEnableObjectives = true;
    ObjectiveStats targets;
    targets.score = scoreCount;
    targets.totalCombos = combo3Count;
    targets.total4Combos = combo4Count;
    targets.total5Combos = combo5Count;
    targets.totalLCombos = comboLCount;
    targets.totalChains = chainsCount;
    // These pairs of count and stat must match those in RestoreConfig, or a stored target would
    // return on another row.
    targets.digHeight = clearCount;
    level->objective = Objective(targets, {});
    return std::make_shared<PlayedLevel>(std::move(level));
}

void VersusSettingsDisplay::RestoreConfig() {
    const std::shared_ptr<const MatchLevel>& level = VersusData::LevelSettings();
    const std::optional<Objective> objective =
        level != nullptr ? level->InitialState().objective : std::nullopt;
    gameMode->SetValue(level != nullptr ? 1 : 0);
    garbages->SetValue(static_cast<int>(VersusData::GetGarbagesType()));
    chainsOn->SetValue(VersusData::ChainsAllowed() ? 1 : 0);
    const ObjectiveStats t = objective ? objective->stats : ObjectiveStats{};
    // A stored value the row does not offer, such as a score of 12000, is logged and leaves the
    // row's choice as it was.
    score->SetValue(static_cast<int>(t.score));
    combo3->SetValue(t.totalCombos);
    combo4->SetValue(t.total4Combos);
    combo5->SetValue(t.total5Combos);
    comboL->SetValue(t.totalLCombos);
    chains->SetValue(t.totalChains);
    clear->SetValue(t.digHeight);
    // SetValue raises no event, so the members and the open rows have to be refreshed by hand.
    UpdateStuff();
}

}  // namespace Kel
