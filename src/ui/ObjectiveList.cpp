// The targets' lines.
#include "ui/ObjectiveList.h"

#include <string>
#include <utility>

#include "orchestration/MatchLevel.h"
#include "ui/Theme.h"

namespace Kel {

// Builds its labels once and reuses them: each Show refills them from the first down and hides
// those left over, so showing another objective creates no lines. Showing a level goes through the
// objective overload with its initial state's objective.
ObjectiveList::ObjectiveList(Engine::Node& parent, std::size_t lines, Vec2 size, float top,
                             float fontSize) {
    for (std::size_t i = 0; i < lines; ++i) {
        const float y = top - size.y * static_cast<float>(i);
        lines_.push_back(&Theme::Label(parent, "Objective " + std::to_string(i + 1), "", fontSize,
                                       Theme::ACCENT, size, {0, y}));
    }
}

std::size_t ObjectiveList::Show(const std::optional<Objective>& objective) {
    std::size_t shown = 0;
    if (objective) {
        for (const ObjectiveStats& target : objective->GetSubObjectives()) {
            // Targets past the last line are left out: six targets on four lines show the first
            // four, and 4 is returned.
            if (shown == lines_.size()) {
                break;
            }
            Objective::Instruction line = objective->Sub(target).GetInstruction();
            lines_[shown++]->Set(std::move(line.key), {{std::move(line.argument)}});
        }
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i]->node().SetActive(i < shown);
    }
    return shown;
}

std::size_t ObjectiveList::Show(const MatchLevel* level) {
    return Show(level != nullptr ? level->InitialState().objective : std::nullopt);
}

}  // namespace Kel
