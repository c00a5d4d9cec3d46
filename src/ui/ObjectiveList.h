// A level's targets as lines of text, one per sub-objective in the objective's order: the list
// the start pop-up and the pause panel show.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Node.h"
#include "i18n/UILocalizedText.h"

namespace Kel {

class MatchLevel;

class ObjectiveList {
public:
    static constexpr std::size_t LINES = 4;

    // Lines of `size` from `top` down (canvas units), children of `parent`.
    ObjectiveList(Engine::Node& parent, Vec2 size, float top);

    // The targets of `level`'s objective (none without a level or an objective); the unused
    // lines are hidden. How many are shown.
    std::size_t Show(const MatchLevel* level);
    const std::vector<UILocalizedText*>& Lines() const { return lines_; }

private:
    std::vector<UILocalizedText*> lines_;
};

}  // namespace Kel
