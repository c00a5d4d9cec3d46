// The first steps: the welcome, moving blocks, and the kinds of steps by their names.
#include <algorithm>
#include <utility>

#include "match/GridScript.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialSteps.h"

namespace Kel {

namespace {
// The welcome keeps every block still a little longer than itself, so that the tap that closes
// it does not also swap.
constexpr float VETO_RELEASE = 0.5f;

// Gives the step types one common function signature, so that a plain table can hold their makers.
template <class Step>
TutorialStep* Add(Engine::Node& node) {
    return &node.AddBehaviour<Step>();
}

using Maker = TutorialStep* (*)(Engine::Node&);
// Both the check of a kind and the making of its step read this table, so a kind that passes the
// check can also be made. A new step type needs a row here; names match exactly, case included.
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
    // Set before the step shows, so no block can move while the welcome is up.
    tutorial->SetMovesVetoed(true);
    TutorialStep::Show();
}

void TutoWelcomeStep::Hide(std::function<void()> hidden) {
    TutorialStep::Hide(std::move(hidden));
    TutorialScript* director = tutorial;
    // The callback is started on the director and captures it instead of the step, so the release
    // does not depend on the step still being there half a second later.
    director->After(VETO_RELEASE, [director] { director->SetMovesVetoed(false); });
}

// --- TutoMoveBlock ---

void TutoMoveBlock::Show() {
    SpawnBlock(0, 6, "Pink");
    block = SpawnBlock(1, 6, "Green");
    SpawnBlock(2, 6, "Pink");
    if (GridScript* grid = Grid()) {
        // Subscribed at once, but moves made before Present() has finished pointing are not
        // counted, since countMove is still unset.
        moves_ = ScopedSubscription(grid->OnMove, [this](GridScript&, Vec2, int) {
            if (!countMove) {
                return;
            }
            CountOne(movesCount, EXPECTED_MOVES, END_DELAY);
        });
    }
    StartRoutine(Present());
}

Engine::Routine TutoMoveBlock::Present() {
    co_await Engine::Wait(SHOW_DELAY);
    TutorialStep::Show();
    co_await PointAt(ViewOf(block), POINT_DURATION);
    // Counting opens only after the pointer is done, and the count on display then starts at 0.
    countMove = true;
    ShowCount(0, EXPECTED_MOVES);
}

}  // namespace Kel
