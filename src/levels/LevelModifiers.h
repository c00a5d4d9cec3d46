// What a level sets for each kind of modifier: plain values, copied with the level. The match
// makes its own modifiers from them, with their own timers, so one level may be played by any
// number of matches. A level holds at most one of each kind; a present one is played when
// `enabled` is set.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BlockDefinition.h"

namespace Kel {

struct ModifierSettings {
    bool enabled = false;
    // Seconds before it starts acting.
    float delay = 0;
    // Seconds of life after the delay; 0 or less: it never ends by time.
    float duration = 60;

    bool operator==(const ModifierSettings&) const = default;
};

// Garbage thrown at every player's own board, at random intervals.
struct ThrowGarbageSettings : ModifierSettings {
    // Seconds between throws, drawn between the two.
    float minFrequency = 5;
    float maxFrequency = 10;
    // The first board's garbage countdown speed while it runs (at least 0.5 is used).
    float playerCooldownSpeed = 1;
    std::int32_t garbageSize = 3;

    bool operator==(const ThrowGarbageSettings&) const = default;
};

// Every board's colours swapped for one another at intervals.
struct ChangeColorsSettings : ModifierSettings {
    float cooldown = 15;
    // Up to three kinds the board does not show yet join the swap.
    bool addNewColors = false;

    bool operator==(const ChangeColorsSettings&) const = default;
};

// Blocks dropped onto every board at intervals.
struct AddBlocksSettings : ModifierSettings {
    float cooldown = 15;
    std::int32_t blockCount = 3;
    // The kinds to drop (null entries are skipped); none: random normal kinds.
    std::vector<const BlockDefinition*> forceColors;

    bool operator==(const AddBlocksSettings&) const = default;
};

// One wave of a speed modifier: normal speed for `wait` seconds, then the rise at `speedPercent`
// times its speed (1 is normal) for `duration` seconds.
struct SpeedWave {
    float wait = 0;
    float duration = 0;
    float speedPercent = 1;

    bool operator==(const SpeedWave&) const = default;
};

// Waves of faster rise on every board. It ends after its last wave (never with `loop`); its
// duration plays no part.
struct SpeedSettings : ModifierSettings {
    SpeedSettings() { duration = -1; }

    std::vector<SpeedWave> waves;
    bool loop = false;

    bool operator==(const SpeedSettings&) const = default;
};

// A share of every board's blocks hidden for a while, at intervals.
struct HideBlocksSettings : ModifierSettings {
    // Of the board's non-empty blocks, 0 to 1.
    float gridHidePercent = 0.15f;
    float hideDuration = 5;
    float wait = 5;

    bool operator==(const HideBlocksSettings&) const = default;
};

}  // namespace Kel
