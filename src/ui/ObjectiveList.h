// A level's targets as lines of text, one per sub-objective in the objective's order: the list
// the start pop-up, the pause panel and the challenge page show.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Node.h"
#include "i18n/UILocalizedText.h"
#include "levels/Objective.h"

namespace Kel {

class MatchLevel;

class ObjectiveList {
public:
    // The lines of a match's panels.
    static constexpr std::size_t LINES = 4;

    // `lines` lines of `size` from `top` down (canvas units), children of `parent`.
    ObjectiveList(Engine::Node& parent, std::size_t lines, Vec2 size, float top, float fontSize);

    // The targets of `objective` (none without one); the unused lines are hidden. How many are
    // shown.
    std::size_t Show(const std::optional<Objective>& objective);
    // Those of `level`'s objective, none without a level.
    std::size_t Show(const MatchLevel* level);
    const std::vector<UILocalizedText*>& Lines() const { return lines_; }

private:
    std::vector<UILocalizedText*> lines_;
};

}  // namespace Kel
