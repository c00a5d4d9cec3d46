// The start and result banner: a dark band across the middle of the screen with the words on it.
#include "ui/MatchBanner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "orchestration/KelGameScript.h"
#include "players/TextLookup.h"
#include "ui/HudText.h"

namespace Kel {

namespace {
// Shows the start of a match and later its result on one band. Update polls the match controller
// and moves the start from title or countdown to "GO!" and then to Done, after which it does
// nothing more. ShowResult takes over the same texts and sets showsResult_, which nothing here
// resets, so the start can no longer overwrite a result. Build has to come first, since both paths
// write to the panel and texts it makes.
constexpr Color BAND_COLOR = Color::FromRgb(0x0B0E16, 0.7f);
constexpr Color TITLE_COLOR = Color::FromRgb(0xFFE07A);
constexpr Color LINE_COLOR = Color::White();
constexpr Color HINT_COLOR = Color::FromRgb(0x9FB0D0);
// Canvas units (the screen is 1080 high).
constexpr float START_BAND_HEIGHT = 300.0f;
constexpr float RESULT_BAND_HEIGHT = 440.0f;
constexpr float RESULT_TITLE_Y = 140.0f;
constexpr float FIRST_LINE_Y = 50.0f;
constexpr float LINE_STEP = 62.0f;
constexpr float HINT_Y = -140.0f;

Engine::UIText& Text(Engine::Node& parent, const std::string& name, float size, Color color,
                     float y, float height) {
    Engine::Node& node = parent.CreateChild(name);
    node.AddBehaviour<Engine::RectTransform>().Pin({0.5f, 0.5f}, {1800.0f, height}, {0, y});
    auto& text = node.AddBehaviour<Engine::UIText>("", size);
    // Words in some languages are long: they shrink rather than leave the screen.
    text.shrinkToFit = true;
    text.color = color;
    text.pointerTarget = false;
    return text;
}
}  // namespace

// The switch has no default: a value outside the listed modes ends in the empty string.
std::string MatchBanner::StartTitle(GameMode mode, float timeAttackLimit) {
    switch (mode) {
        case GameMode::ScoreAttack:
            return TextLookup::Get("Banner_ScoreAttack");
        case GameMode::TimeAttack:
            return TextLookup::Format("Banner_TimeAttack", {HudText::Clock(timeAttackLimit)});
        case GameMode::Versus:
            return TextLookup::Get("Banner_Versus");
        case GameMode::Campaign:
            return TextLookup::Get("Banner_Campaign");
        case GameMode::RandomChallenge:
            return TextLookup::Get("Banner_Challenge");
        case GameMode::Tutorial:
            return TextLookup::Get("Banner_Tutorial");
        case GameMode::CustomLevels:
            return TextLookup::Get("Banner_CustomLevel");
    }
    return "";
}

void MatchBanner::Build() {
    Engine::Node& root = node();
    auto& canvas = root.AddBehaviour<Engine::Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    // By height, as the players' displays: one size of text whatever the screen's shape.
    canvas.matchWidthOrHeight = 1.0f;
    root.AddBehaviour<Engine::CanvasGroup>();

    panel_ = &root.CreateChild("Band");
    auto& band = panel_->AddBehaviour<Engine::RectTransform>();
    band.anchorMin = {0, 0.5f};
    band.anchorMax = {1, 0.5f};
    band.sizeDelta = {0, START_BAND_HEIGHT};
    panel_->AddBehaviour<Engine::UIImage>(BAND_COLOR).pointerTarget = false;

    big_ = &Text(*panel_, "Big", COUNT_FONT, TITLE_COLOR, 0, COUNT_FONT * 1.2f);
    for (int i = 0; i < MAX_LINES; ++i) {
        lines_.push_back(&Text(*panel_, "Line " + std::to_string(i + 1), LINE_FONT, LINE_COLOR,
                               FIRST_LINE_Y - LINE_STEP * static_cast<float>(i), LINE_STEP));
    }
    hint_ = &Text(*panel_, "Hint", HINT_FONT, HINT_COLOR, HINT_Y, LINE_STEP);
    // Until the first update has words for it.
    panel_->SetActive(false);
}

bool MatchBanner::IsShown() const {
    return panel_ != nullptr && panel_->IsActiveSelf() &&
           node().GetBehaviour<Engine::CanvasGroup>()->alpha > 0;
}

// Text and size are compared with what is on screen, so callers can run it on each frame and use
// the result to act just on a change.
bool MatchBanner::SetBig(const std::string& text, float size) {
    std::string shown = "<b>" + text + "</b>";
    if (big_->text == shown && big_->fontSize == size) {
        return false;
    }
    big_->text = std::move(shown);
    big_->fontSize = size;
    return true;
}

void MatchBanner::Punch() {
    // A punch still under way is stopped and the scale put back to 1 first; otherwise quick
    // numbers would start from a half-stretched scale.
    punch_.Kill();
    Engine::Node& shown = big_->node();
    shown.scale = {1, 1};
    punch_ = Engine::Tween::Punch<Vec2>([&shown] { return shown.scale; },
                                        [&shown](Vec2 s) { shown.scale = s; },
                                        {COUNT_PUNCH, COUNT_PUNCH}, COUNT_PUNCH_DURATION)
                 .SetUpdate(true)
                 .SetLink(shown.Watch());
}

void MatchBanner::Update() {
    const KelGameScript* game = KelGameScript::Instance();
    if (showsResult_ || stage_ == Stage::Done || game == nullptr) {
        return;
    }
    UpdateStart(*game);
}

void MatchBanner::UpdateStart(const KelGameScript& game) {
    // Switched on first because a title frame may have hidden the band when showTitle is off, and
    // the count and "GO!" still need it.
    panel_->SetActive(true);
    const std::span<PlayerScript* const> players = game.Players();
    // all_of is true for an empty list, so a match without players has to be ruled out separately.
    const bool running =
        !players.empty() && std::ranges::all_of(players, [](const PlayerScript* p) {
            return p->grid != nullptr && p->grid->IsStarted() && !p->grid->IsPaused();
        });
    auto& group = *node().GetBehaviour<Engine::CanvasGroup>();
    // Once begun, "GO!" runs to its end even if a board is paused in the meantime.
    if (running || stage_ == Stage::Go) {
        if (stage_ != Stage::Go) {
            stage_ = Stage::Go;
            goSeconds_ = 0;
            SetBig(TextLookup::Get("Banner_Go"), COUNT_FONT);
            Punch();
        }
        goSeconds_ += Engine::Time::Current().unscaledDeltaTime;
        // Full until 0.6 s, then linear: at 0.75 s it is 1 - 0.15 / 0.3 = 0.5, and at 0.9 s it is
        // 0 and the stage ends.
        group.alpha = std::clamp(1.0f - (goSeconds_ - GO_HOLD) / GO_FADE, 0.0f, 1.0f);
        if (goSeconds_ >= GO_HOLD + GO_FADE) {
            stage_ = Stage::Done;
            panel_->SetActive(false);
        }
        return;
    }
    const float countdown = game.StartCountdown();
    // With a single player the countdown is passed over and the title stays.
    if (countdown > 0 && players.size() > 1) {
        stage_ = Stage::Count;
        // Rounded up, so 2.4 seconds left reads 3 and the number changes to 2 at 2.0; the punch
        // comes once per number.
        if (SetBig(std::to_string(static_cast<int>(std::ceil(countdown))), COUNT_FONT)) {
            Punch();
        }
        return;
    }
    stage_ = Stage::Title;
    panel_->SetActive(showTitle);
    SetBig(StartTitle(game.Settings().gameMode, game.Settings().timeAttackLimit), TITLE_FONT);
}

void MatchBanner::ShowResult(const std::string& title, const std::vector<std::string>& lines,
                             const std::string& hint) {
    showsResult_ = true;
    // A running punch would go on writing the scale that is set to 1 below.
    punch_.Kill();
    node().GetBehaviour<Engine::CanvasGroup>()->alpha = 1;
    panel_->SetActive(true);
    panel_->GetBehaviour<Engine::RectTransform>()->sizeDelta = {0, RESULT_BAND_HEIGHT};
    big_->node().scale = {1, 1};
    big_->fontSize = TITLE_FONT;
    big_->text = "<b>" + title + "</b>";
    big_->node().GetBehaviour<Engine::RectTransform>()->anchoredPosition = {0, RESULT_TITLE_Y};
    // Covers all the lines the band has: unused ones are emptied and surplus input is dropped, so
    // a fourth line never shows.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i]->text = i < lines.size() ? lines[i] : "";
    }
    hint_->text = hint;
}

}  // namespace Kel
