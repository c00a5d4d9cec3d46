// A board's configuration as a level or the menus set it up: size, start rows, speed limits, a
// preset layout and the kinds that broken garbage turns into.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BlockDefinition.h"
#include "board/BlockDefinitionArray.h"
#include "board/GridSnapshot.h"
#include "support/Math.h"

namespace Kel {

class GridSettings {
public:
    static constexpr int DEFAULT_WIDTH = 6;
    static constexpr int DEFAULT_HEIGHT = 10;
    // The largest board: the computer reads boards through snapshots of at most this size.
    static constexpr int MAX_WIDTH = GridSnapshot::MAX_WIDTH;
    static constexpr int MAX_HEIGHT = GridSnapshot::MAX_HEIGHT;
    static constexpr int MAX_PREVIEW_LINES = 8;

    explicit GridSettings(int level = 1) : startLevel(std::max(1, level)) {}

    std::int32_t width = DEFAULT_WIDTH;
    std::int32_t height = DEFAULT_HEIGHT;
    std::int32_t previewLines = 2;
    std::int32_t startLines = 3;
    std::int32_t startLevel = 1;
    // Negative: no limit.
    std::int32_t limitLevel = -1;
    // Preset layout, one column per entry from the left; none for no layout.
    std::shared_ptr<std::vector<BlockDefinitionArray>> blocks;
    // Kinds that broken garbage turns into, in order; none for random kinds.
    std::shared_ptr<std::vector<const BlockDefinition*>> garbagesDefinitions;
    float speedUpDuration = 0.2f;
    bool noScrolling = false;
    bool noLevelUp = false;
    bool seedGarbageDestruction = false;
    bool piano = true;
    Rect gridViewport{0, 0, 1, 1};
    float gridAngle = 0;
    bool animateBlockSpawn = true;
    bool hideOnPause = false;

    // A shallow copy: the layout and the garbage kind list stay shared with this one.
    GridSettings Clone() const { return *this; }

    // Why no board can be built with this size, or empty when one can. Whoever sets a size
    // refuses one that is out of range rather than cut it.
    std::string SizeError() const;
};

}  // namespace Kel
