// The big words in the middle of the screen: the start of the match (its title while the boards
// get ready, the 3-2-1 of a countdown, then "GO!" as the boards start), and, until the result
// panels exist, the result of the match with how to play again. It reads the match controller
// and draws over every player's display.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Tween.h"
#include "engine/ui/UIText.h"
#include "orchestration/GameMode.h"

namespace Kel {

class KelGameScript;

class MatchBanner : public Engine::Behaviour {
public:
    static constexpr int SORTING_ORDER = 20;
    static constexpr float TITLE_FONT = 96.0f;
    static constexpr float COUNT_FONT = 260.0f;
    static constexpr float LINE_FONT = 44.0f;
    static constexpr float HINT_FONT = 32.0f;
    // "GO!" stays this long once the boards run, then fades.
    static constexpr float GO_HOLD = 0.6f;
    static constexpr float GO_FADE = 0.3f;
    static constexpr float COUNT_PUNCH = 0.2f;
    static constexpr float COUNT_PUNCH_DURATION = 0.35f;
    static constexpr int MAX_LINES = 3;

    // What the banner shows of the start, from the match's state.
    enum class Stage { Title, Count, Go, Done };

    // The words shown before the boards start: "SCORE ATTACK", "TIME ATTACK 01:30", ...
    static std::string StartTitle(GameMode mode, float timeAttackLimit);

    // The match's title before the boards start; off where a start pop-up shows it.
    bool showTitle = true;

    // Builds the canvas and its texts; call once, right after adding the banner to its node.
    void Build();

    // A result: its title, up to MAX_LINES lines below it, and the hint (empty: none).
    void ShowResult(const std::string& title, const std::vector<std::string>& lines,
                    const std::string& hint);
    bool ShowsResult() const { return showsResult_; }

    Stage GetStage() const { return stage_; }
    // The big text and the line below it, for tests.
    const Engine::UIText& Big() const { return *big_; }
    const Engine::UIText& Line(int i) const { return *lines_[static_cast<std::size_t>(i)]; }
    const Engine::UIText& Hint() const { return *hint_; }
    bool IsShown() const;

protected:
    void Update() override;

private:
    void UpdateStart(const KelGameScript& game);
    // False when it showed that already.
    bool SetBig(const std::string& text, float size);
    void Punch();

    Engine::Node* panel_ = nullptr;
    Engine::UIText* big_ = nullptr;
    std::vector<Engine::UIText*> lines_;
    Engine::UIText* hint_ = nullptr;
    Stage stage_ = Stage::Title;
    bool showsResult_ = false;
    float goSeconds_ = 0;
    Engine::TweenHandle punch_;
};

}  // namespace Kel
