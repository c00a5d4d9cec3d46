// The targets' lines.
#include "ui/ObjectiveList.h"

#include <optional>
#include <string>
#include <utility>

#include "levels/Objective.h"
#include "orchestration/MatchLevel.h"
#include "ui/Theme.h"

namespace Kel {

ObjectiveList::ObjectiveList(Engine::Node& parent, Vec2 size, float top) {
    for (std::size_t i = 0; i < LINES; ++i) {
        const float y = top - size.y * static_cast<float>(i);
        lines_.push_back(&Theme::Label(parent, "Objective " + std::to_string(i + 1), "",
                                       Theme::BODY_FONT, Theme::ACCENT, size, {0, y}));
    }
}

std::size_t ObjectiveList::Show(const MatchLevel* level) {
    std::size_t shown = 0;
    const std::optional<Objective> objective =
        level != nullptr ? level->InitialState().objective : std::nullopt;
    if (objective) {
        for (const ObjectiveStats& target : objective->GetSubObjectives()) {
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

}  // namespace Kel
