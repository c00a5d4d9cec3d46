// The random challenge screen, its difficulty for the run, and the launch of its levels.
#include "ui/menus/ChallengeDisplay.h"

#include <algorithm>
#include <string>

#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "levels/RandomChallenge.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/PlayedLevel.h"
#include "players/UIControls.h"
#include "support/Random.h"
#include "ui/Theme.h"
#include "ui/menus/MenuScript.h"

namespace Kel {

namespace {
// Canvas units from the middle of the screen's area: the preview on the left, the difficulty and
// the targets on the right.
constexpr Vec2 PREVIEW_AT{-320.0f, -20.0f};
constexpr Vec2 PREVIEW_AREA{360.0f, 560.0f};
constexpr float SQUARE_GAP = 4.0f;
// Added on each side of the board, behind the squares.
constexpr float BOARD_MARGIN = 10.0f;
constexpr float RIGHT_X = 250.0f;
constexpr float TITLE_Y = 245.0f;
constexpr float NUMBER_Y = 180.0f;
constexpr float NUMBER_FONT = 56.0f;
constexpr float ARROW_SPACING = 150.0f;
constexpr Vec2 ARROW_SIZE{90.0f, 72.0f};
constexpr float SLIDER_Y = 120.0f;
constexpr Vec2 SLIDER_SIZE{420.0f, 16.0f};
constexpr float OBJECTIVES_Y = 72.0f;
constexpr float OBJECTIVE_LINE = 38.0f;
constexpr Vec2 LINE_SIZE{520.0f, 38.0f};
constexpr const char* LEFT_ARROW = "\xE2\x97\x80";
constexpr const char* RIGHT_ARROW = "\xE2\x96\xB6";

// The targets a challenge can set: combos, of four, of five, large ones, and chains.
constexpr std::size_t MAX_TARGETS = 5;

ThemeButton& Arrow(Engine::Node& parent, const std::string& name, const char* glyph, float x) {
    // Created with an empty text and filled by SetPlain(), as the glyph is not a text key.
    ThemeButton& button =
        ThemeButton::Create(parent, name, "", ARROW_SIZE, {RIGHT_X + x, NUMBER_Y});
    button.Label().SetPlain(glyph);
    return button;
}
}  // namespace

void ChallengeDisplay::ResetRun() {
    lastDifficulty_ = START_DIFF;
    changeCount_ = 0;
}

ChallengeDisplay& ChallengeDisplay::Create(Engine::Node& parent, Vec2 size,
                                           MenuLogo::Blocks blocks) {
    Engine::Node& node = Theme::Place(parent, "Challenge display", {0.5f, 0.5f}, size);
    auto& display = node.AddBehaviour<ChallengeDisplay>();
    display.blocks_ = std::move(blocks);
    display.preview_ = &Theme::Place(node, "Preview", {0.5f, 0.5f}, PREVIEW_AREA, PREVIEW_AT);

    Theme::Label(node, "Difficulty title", "Hud_Difficulty", Theme::BODY_FONT, Theme::MUTED,
                 LINE_SIZE, {RIGHT_X, TITLE_Y});
    display.difficultyText_ = &Theme::Label(node, "Difficulty", "", NUMBER_FONT, Theme::TEXT,
                                            {200, 80}, {RIGHT_X, NUMBER_Y});
    display.difficultyText_->SetBold(true);
    display.previous_ = &Arrow(node, "Previous difficulty", LEFT_ARROW, -ARROW_SPACING);
    display.next_ = &Arrow(node, "Next difficulty", RIGHT_ARROW, ARROW_SPACING);
    // The handlers hold a reference to the behaviour, which sits on the node that carries these
    // buttons.
    display.previous_->onClick.Subscribe([&display] { display.PreviousDifficulty(); });
    display.next_->onClick.Subscribe([&display] { display.NextDifficulty(); });

    Engine::Node& track =
        Theme::Box(node, "Slider", {0.5f, 0.5f}, SLIDER_SIZE, {RIGHT_X, SLIDER_Y}, Theme::BUTTON);
    Engine::Node& fill = Theme::Box(track, "Fill", {0.5f, 0.5f}, SLIDER_SIZE, {}, Theme::ACCENT);
    // The fill is as large as the track; UpdateDifficulty() sets how much of it shows through
    // fillAmount.
    display.slider_ = fill.GetBehaviour<Engine::UIImage>();
    display.slider_->fillMethod = Engine::UIImage::FillMethod::Horizontal;

    display.objectives_ = &Theme::Place(node, "Objectives", {0.5f, 0.5f},
                                        {LINE_SIZE.x, OBJECTIVE_LINE * MAX_TARGETS}, {RIGHT_X, 0});
    // RegenerateLevel() dereferences this group and the list below, so both must exist before the
    // call at the end of Create().
    display.objectives_->AddBehaviour<Engine::CanvasGroup>();
    display.objectiveList_.emplace(*display.objectives_, MAX_TARGETS, LINE_SIZE, OBJECTIVES_Y,
                                   Theme::SMALL_FONT + 2);
    // Deals a first level at START_DIFF, silently. The number, slider and arrows are not set until
    // Show() runs.
    display.RegenerateLevel(false);
    return display;
}

// Takes up the run's difficulty, which the game-over panel may have raised since the screen was
// last open, and deals a new level for it.
void ChallengeDisplay::Show() {
    difficulty_ = lastDifficulty_;
    UpdateDifficulty();
    RegenerateLevel(false);
}

// Brings the value into range, then carries it to the arrows, the number, the slider and the run's
// statics. Refilling changeCount_ means that the next challenge dealt from the game-over panel
// keeps this difficulty.
void ChallengeDisplay::UpdateDifficulty() {
    difficulty_ = std::clamp(difficulty_, MIN_DIFF, MAX_DIFF);
    // The arrow that would leave the range is hidden: at 0 there is no previous, at 10 no next.
    previous_->node().SetActive(difficulty_ > MIN_DIFF);
    next_->node().SetActive(difficulty_ < MAX_DIFF);
    lastDifficulty_ = difficulty_;
    changeCount_ = COUNT_BEFORE_DIFF_CHANGE;
    difficultyText_->SetPlain(std::to_string(difficulty_));
    // Difficulty 3 fills 0.3 of the track, and 0 leaves it empty.
    slider_->fillAmount = static_cast<float>(difficulty_) / static_cast<float>(MAX_DIFF);
}

// Handles one action a tick: a new level comes before left, and left before right.
void ChallengeDisplay::UpdateInputs() {
    if (UIControls::SpecialWasPressed()) {
        RegenerateLevel(true);
    } else if (UIControls::LeftWasPressed()) {
        // The limit is checked here because PreviousDifficulty() at the lowest value would still
        // play the sound and deal another level.
        if (difficulty_ > MIN_DIFF) {
            PreviousDifficulty();
        }
    } else if (UIControls::RightWasPressed()) {
        if (difficulty_ < MAX_DIFF) {
            NextDifficulty();
        }
    }
}

void ChallengeDisplay::PreviousDifficulty() {
    --difficulty_;
    // Must come before the deal, which uses the clamped difficulty_.
    UpdateDifficulty();
    RegenerateLevel(true);
}

void ChallengeDisplay::NextDifficulty() {
    ++difficulty_;
    UpdateDifficulty();
    RegenerateLevel(true);
}

void ChallengeDisplay::RegenerateLevel(bool sound) {
    if (sound) {
        SoundBank::Play("power_ready");
    }
    const ChallengeDealer* dealer = Engine::App::Service<ChallengeDealer>();
    // A new random number goes into each deal, so asking again at the same difficulty can give
    // another level. Without a dealer level_ is null, and the preview and the targets are shown
    // empty.
    level_ =
        dealer != nullptr
            ? std::make_shared<const Level>(dealer->Deal(difficulty_, Random::Global().NextUInt()))
            : nullptr;
    RebuildPreview();
    objectiveList_->Show(level_ != nullptr ? level_->objective : std::nullopt);
    auto& group = *objectives_->GetBehaviour<Engine::CanvasGroup>();
    // Hidden at once, then faded in after the delay: the targets are fully shown 0.42 + 0.15 =
    // 0.57 s after the deal.
    group.alpha = 0;
    Engine::Tween::To<float>([&group] { return group.alpha; },
                             [&group](float a) { group.alpha = a; }, 1.0f, OBJECTIVES_FADE)
        .SetDelay(OBJECTIVES_DELAY)
        .SetUpdate(true)
        .SetLink(objectives_->Watch());
}

void ChallengeDisplay::RebuildPreview() {
    for (const std::unique_ptr<Engine::Node>& child : preview_->Children()) {
        Engine::App::Destroy(*child);
    }
    // These point to images on the nodes just destroyed, so they must go with them.
    previewSquares_.clear();
    if (level_ == nullptr || level_->grid.blocks == nullptr) {
        return;
    }
    const GridSettings& grid = level_->grid;
    // The largest whole cell that fits both ways: a 6 by 12 grid allows 60 across and 46.67 down,
    // so 46, and the board is 276 by 552.
    const float cell = std::floor(std::min(PREVIEW_AREA.x / static_cast<float>(grid.width),
                                           PREVIEW_AREA.y / static_cast<float>(grid.height)));
    const Vec2 board{cell * static_cast<float>(grid.width), cell * static_cast<float>(grid.height)};
    Theme::Box(*preview_, "Board", {0.5f, 0.5f},
               {board.x + 2 * BOARD_MARGIN, board.y + 2 * BOARD_MARGIN}, {}, Theme::BACKDROP);
    // Without a source of looks the squares keep their kinds' plain colours.
    const std::vector<MenuScene::Block> looks =
        blocks_ ? blocks_() : std::vector<MenuScene::Block>{};
    // Entry 0 of a column is its top row.
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const auto& column = (*grid.blocks)[static_cast<std::size_t>(x)].b;
            // A column may be shorter than the grid is high; the rows past its end count as empty,
            // like null entries.
            const BlockDefinition* kind = static_cast<std::size_t>(y) < column.size()
                                              ? column[static_cast<std::size_t>(y)]
                                              : nullptr;
            if (kind == nullptr) {
                continue;
            }
            // Turns the cell into a centre measured from the board's middle, with y up: in the 6
            // by 12 example, column 0 of the top row is at (23 - 138, 276 - 23) = (-115, 253).
            const Vec2 at{(static_cast<float>(x) + 0.5f) * cell - board.x / 2,
                          board.y / 2 - (static_cast<float>(y) + 0.5f) * cell};
            Engine::Node& square =
                Theme::Place(*preview_, "(" + std::to_string(x) + "," + std::to_string(y) + ")",
                             {0.5f, 0.5f}, {cell - SQUARE_GAP, cell - SQUARE_GAP}, at);
            auto& image = square.AddBehaviour<Engine::UIImage>(kind->color);
            image.pointerTarget = false;
            // Looks are matched by the definition's address. A sprite brings its own colours, so
            // the tint goes to white; without one the kind's colour stays.
            const auto look = std::ranges::find(looks, kind, &MenuScene::Block::definition);
            if (look != looks.end() && look->sprite.IsValid()) {
                image.sprite = look->sprite;
                image.color = Color::White();
            }
            previewSquares_.push_back(&image);
            // Starts at nothing and pops to full size, passing it slightly on the way because of
            // OutBack.
            square.scale = {0, 0};
            Engine::NodeTweens::Scale(square, {1, 1}, SQUARE_POP)
                .SetEase(Ease::OutBack)
                .SetUpdate(true);
        }
    }
}

bool ChallengeDisplay::LaunchRandomChallenge(std::shared_ptr<const Level> level) {
    if (level == nullptr) {
        const ChallengeDealer* dealer = Engine::App::Service<ChallengeDealer>();
        // Checked before the difficulty is drawn, so a failed start leaves the run's counters
        // alone.
        if (dealer == nullptr) {
            return false;
        }
        level = std::make_shared<const Level>(
            dealer->Deal(GetNextRandomChallengeDifficulty(), Random::Global().NextUInt()));
    }
    // The lambda holds its own share of the level, so it stays alive even if the screen deals
    // another one meanwhile.
    return MenuScript::LaunchScene(
        LoadingScript::GAME_SCENE, GameMode::RandomChallenge, [level](GameSettings& settings) {
            settings.level = std::make_shared<PlayedLevel>(level);
            settings.players = {Player::GetLocal(level->GetGrid(0), PowerType::None)};
        });
}

// In a new run at difficulty 1 the count is 0, so the first call gives 2, the second 2 again and
// the third 3. After a change on the screen the count is 2: the first call keeps the chosen value
// and the second raises it.
int ChallengeDisplay::GetNextRandomChallengeDifficulty() {
    if (changeCount_ < COUNT_BEFORE_DIFF_CHANGE) {
        // Goes from 10 back to 0; testing with >= also brings back a value set above the range.
        lastDifficulty_ = lastDifficulty_ >= MAX_DIFF ? MIN_DIFF : lastDifficulty_ + 1;
        changeCount_ = COUNT_BEFORE_DIFF_CHANGE;
    } else {
        --changeCount_;
    }
    return lastDifficulty_;
}

// Stores the value unclamped; the next Show() brings it into range. The full count makes the next
// deal use it as it is.
void ChallengeDisplay::SetDifficultyExternal(int diff) {
    lastDifficulty_ = diff;
    changeCount_ = COUNT_BEFORE_DIFF_CHANGE;
}

}  // namespace Kel
