// The first steps: the welcome, moving blocks, and the kinds of steps by their names.
#include <algorithm>
#include <string>
#include <utility>

#include "match/GridScript.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialSteps.h"

namespace Kel {

namespace {
// The welcome keeps every block still a little longer than itself, so that the tap that closes
// it does not also swap.
constexpr float VETO_RELEASE = 0.5f;

template <class Step>
TutorialStep* Add(Engine::Node& node) {
    return &node.AddBehaviour<Step>();
}

using Maker = TutorialStep* (*)(Engine::Node&);
constexpr std::pair<std::string_view, Maker> KINDS[] = {
    {"TutoInitStep", &Add<TutoInitStep>},
    {"TutoWelcomeStep", &Add<TutoWelcomeStep>},
    {"TutoMoveBlock", &Add<TutoMoveBlock>},
    {"TutoCombo", &Add<TutoCombo>},
    {"TutoFirstCombo", &Add<TutoFirstCombo>},
    {"TutoComboGravity", &Add<TutoComboGravity>},
    {"TutoScroll", &Add<TutoScroll>},
    {"TutoScrollSpeed", &Add<TutoScrollSpeed>},
    {"TutoGarbage", &Add<TutoGarbage>},
    {"TutoGarbageDestruction", &Add<TutoGarbageDestruction>},
    {"TutoPower", &Add<TutoPower>},
    {"TutoEnd", &Add<TutoEnd>},
};

const std::pair<std::string_view, Maker>* FindKind(std::string_view kind) {
    const auto* found = std::ranges::find(KINDS, kind, &std::pair<std::string_view, Maker>::first);
    return found != std::end(KINDS) ? found : nullptr;
}
}  // namespace

TutorialStep* AddTutorialStep(Engine::Node& node, std::string_view kind) {
    const auto* found = FindKind(kind);
    return found != nullptr ? found->second(node) : nullptr;
}

bool IsTutorialStepKind(std::string_view kind) {
    return FindKind(kind) != nullptr;
}

// --- TutoWelcomeStep ---

void TutoWelcomeStep::Show() {
    tutorial->SetMovesVetoed(true);
    TutorialStep::Show();
}

void TutoWelcomeStep::Update() {
    TutorialStep::Update();
    EndOnTapOrClick();
}

void TutoWelcomeStep::Hide(std::function<void()> hidden) {
    TutorialStep::Hide(std::move(hidden));
    TutorialScript* director = tutorial;
    director->After(VETO_RELEASE, [director] { director->SetMovesVetoed(false); });
}

// --- TutoMoveBlock ---

void TutoMoveBlock::Show() {
    SpawnBlock(0, 6, "Pink");
    block = SpawnBlock(1, 6, "Green");
    SpawnBlock(2, 6, "Pink");
    if (GridScript* grid = Grid()) {
        moves_ = ScopedSubscription(grid->OnMove, [this](GridScript&, Vec2, int) {
            if (!countMove) {
                return;
            }
            ++movesCount;
            tutorial->SetProgress(std::to_string(std::min(movesCount, EXPECTED_MOVES)),
                                  std::to_string(EXPECTED_MOVES));
            if (movesCount == EXPECTED_MOVES) {
                After(END_DELAY, [this] { SetOver(true); });
            }
        });
    }
    StartRoutine(Present());
}

Engine::Routine TutoMoveBlock::Present() {
    co_await Engine::Wait(SHOW_DELAY);
    TutorialStep::Show();
    BlockView* green = ViewOf(block);
    ShowCursor(green);
    co_await ShowOverlay(Only(green));
    co_await WaitOrSkip(POINT_DURATION);
    co_await HideOverlay();
    HideCursor();
    countMove = true;
    tutorial->SetProgress("0", std::to_string(EXPECTED_MOVES));
}

}  // namespace Kel
