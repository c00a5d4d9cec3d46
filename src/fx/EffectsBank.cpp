// Every effect's bursts, in board cells (one unit is one cell) and seconds.
#include "fx/EffectsBank.h"

#include <algorithm>
#include <array>

namespace Kel {
namespace {

using Burst = Engine::ParticleBurst;
using Shape = Engine::ParticleBurst::Shape;

// Turns an effect name into a list of particle bursts and a tint. Find looks for the whole name in
// one table, then for a family prefix whose remainder is a word of the colour table. The burst
// arrays live as long as the program, and both the tables and the returned Effect only hold spans
// onto them, so a lookup copies no bursts and changes no state. LargestEffect walks the same two
// tables, so a new entry counts towards pool sizes without further work.
constexpr Color WHITE = Color::White();
// Same white with alpha zero, so a burst running from WHITE to FADED changes in opacity and not in
// hue.
constexpr Color FADED = Color::White().WithAlpha(0.0f);

// The end of a removal: a ring of discs blown outwards, and a few spinning flakes.
constexpr std::array EXPLOSION = {
    Burst{.count = 10,
          .shape = Shape::Disc,
          .speedMin = 2.0f,
          .speedMax = 4.0f,
          .lifeMin = 0.3f,
          .lifeMax = 0.55f,
          .sizeStart = 0.3f,
          .sizeEnd = 0.0f,
          .colorStart = WHITE,
          .colorEnd = FADED,
          .drag = 2.5f},
    Burst{.count = 4,
          .speedMin = 1.0f,
          .speedMax = 2.0f,
          .lifeMin = 0.4f,
          .lifeMax = 0.6f,
          .sizeStart = 0.2f,
          .sizeEnd = 0.05f,
          .colorStart = WHITE,
          .colorEnd = Color{1, 1, 1, 0},
          .gravity = 3.0f,
          .spin = 540.0f},
};
// A combo's blocks light up where they stand.
constexpr std::array COMBO = {
    Burst{.count = 6,
          .speedMin = 0.6f,
          .speedMax = 1.4f,
          .lifeMin = 0.3f,
          .lifeMax = 0.5f,
          .sizeStart = 0.24f,
          .sizeEnd = 0.04f,
          .colorStart = WHITE,
          .colorEnd = FADED,
          .drag = 1.5f,
          .spin = 360.0f},
};
// A board lost: every block thrown up and falling away.
constexpr std::array GAME_OVER = {
    Burst{.count = 12,
          .direction = 90.0f,
          .spread = 120.0f,
          .speedMin = 3.0f,
          .speedMax = 6.0f,
          .lifeMin = 0.8f,
          .lifeMax = 1.2f,
          .sizeStart = 0.32f,
          .sizeEnd = 0.1f,
          .colorStart = WHITE,
          .colorEnd = FADED,
          .gravity = 12.0f,
          .spin = 540.0f},
};
// Builds a puff that swells from 0.22 to 0.42 while it fades. The end colour is the start colour
// at zero alpha, so only the opacity changes. Designated initialisers must follow the order in
// which ParticleBurst declares its fields; fields left out keep its defaults.
constexpr Burst Dust(int count, Color color) {
    return {.count = count,
            .shape = Shape::Disc,
            .direction = 90.0f,
            .spread = 160.0f,
            .speedMin = 0.4f,
            .speedMax = 1.1f,
            .lifeMin = 0.3f,
            .lifeMax = 0.5f,
            .sizeStart = 0.22f,
            .sizeEnd = 0.42f,
            .colorStart = color,
            .colorEnd = color.WithAlpha(0.0f),
            .drag = 3.0f,
            .area = {0.4f, 0.0f}};
}
// A one-element array rather than a bare Burst, because the tables below take a span of bursts.
constexpr std::array DUST = {Dust(5, Color::FromRgb(0xC9CED8, 0.5f))};
// The same puff as DUST, with 8 particles for 5 and a darker, slightly more opaque grey.
constexpr std::array THUD = {Dust(8, Color::FromRgb(0x8C93A3, 0.6f))};
// Count and colour are the only things that vary between callers; a change to speed, life or
// gravity here alters both CLANG and SPARKS.
constexpr Burst Sparks(int count, Color color) {
    return {.count = count,
            .direction = 90.0f,
            .spread = 150.0f,
            .speedMin = 2.0f,
            .speedMax = 4.0f,
            .lifeMin = 0.25f,
            .lifeMax = 0.45f,
            .sizeStart = 0.12f,
            .sizeEnd = 0.02f,
            .colorStart = color,
            .colorEnd = color.WithAlpha(0.0f),
            .gravity = 9.0f,
            .drag = 1.0f,
            .spin = 720.0f};
}
constexpr std::array CLANG = {Sparks(7, Color::FromRgb(0xFFF1B0))};
constexpr std::array SPARKS = {Sparks(12, Color::FromRgb(0xFFD257))};
// Each chip ends at half its starting size, so RUBBLE goes from 0.22 to 0.11 and SPLINTERS from
// 0.16 to 0.08. The area scatters the starting points, wider than it is high.
constexpr Burst Chips(int count, Color color, float size) {
    return {.count = count,
            .direction = 90.0f,
            .spread = 140.0f,
            .speedMin = 1.5f,
            .speedMax = 3.0f,
            .lifeMin = 0.5f,
            .lifeMax = 0.8f,
            .sizeStart = size,
            .sizeEnd = size / 2,
            .colorStart = color,
            .colorEnd = color.WithAlpha(0.0f),
            .gravity = 10.0f,
            .spin = 400.0f,
            .area = {0.3f, 0.2f}};
}
constexpr std::array RUBBLE = {Chips(8, Color::FromRgb(0x9AA3B5), 0.22f)};
constexpr std::array SPLINTERS = {Chips(8, Color::FromRgb(0xB07A4A), 0.16f)};
// A garbage piece arrives on the board: a puff around where it lands.
constexpr std::array GARBAGE_DROP = {
    Burst{.count = 6,
          .shape = Shape::Disc,
          .direction = 270.0f,
          .spread = 140.0f,
          .speedMin = 0.5f,
          .speedMax = 1.2f,
          .lifeMin = 0.3f,
          .lifeMax = 0.5f,
          .sizeStart = 0.3f,
          .sizeEnd = 0.5f,
          .colorStart = Color::FromRgb(0xB9BFCC, 0.45f),
          .colorEnd = Color::FromRgb(0xB9BFCC, 0.0f),
          .drag = 3.0f,
          .area = {0.5f, 0.1f}},
};
// A swap's trail beside the moved block.
constexpr std::array SWIPE = {
    Burst{.count = 4,
          .shape = Shape::Disc,
          .direction = 90.0f,
          .spread = 360.0f,
          .speedMin = 0.3f,
          .speedMax = 0.8f,
          .lifeMin = 0.15f,
          .lifeMax = 0.25f,
          .sizeStart = 0.18f,
          .sizeEnd = 0.0f,
          .colorStart = Color::White().WithAlpha(0.7f),
          .colorEnd = FADED,
          .area = {0.05f, 0.3f}},
};
// Incoming garbage reaches the board's strip.
constexpr std::array GARBAGE_ADD = {
    Burst{.count = 12,
          .shape = Shape::Disc,
          .speedMin = 2.0f,
          .speedMax = 3.0f,
          .lifeMin = 0.3f,
          .lifeMax = 0.45f,
          .sizeStart = 0.25f,
          .sizeEnd = 0.0f,
          .colorStart = Color::FromRgb(0xD8B4FF),
          .colorEnd = Color::FromRgb(0x8A4FD8, 0.0f),
          .drag = 2.0f},
};
// The winner's board.
constexpr std::array FIREWORKS = {
    Burst{.count = 26,
          .shape = Shape::Disc,
          .speedMin = 3.0f,
          .speedMax = 5.0f,
          .lifeMin = 0.9f,
          .lifeMax = 1.3f,
          .sizeStart = 0.24f,
          .sizeEnd = 0.0f,
          .colorStart = WHITE,
          .colorEnd = FADED,
          .gravity = 3.0f,
          .drag = 1.5f},
    Burst{.count = 10,
          .speedMin = 1.0f,
          .speedMax = 2.0f,
          .lifeMin = 0.6f,
          .lifeMax = 1.0f,
          .sizeStart = 0.14f,
          .sizeEnd = 0.0f,
          .colorStart = Color::FromRgb(0xFFF4C2),
          .colorEnd = FADED,
          .gravity = 2.0f,
          .spin = 720.0f},
};

// A power's side effect lands on a target's board: a gold ring and a violet glow.
constexpr std::array POWER_LANDING = {
    Burst{.count = 24,
          .shape = Shape::Disc,
          .speedMin = 3.0f,
          .speedMax = 4.5f,
          .lifeMin = 0.4f,
          .lifeMax = 0.6f,
          .sizeStart = 0.3f,
          .sizeEnd = 0.0f,
          .colorStart = Color::FromRgb(0xFFE27A),
          .colorEnd = Color::FromRgb(0xFFB347, 0.0f),
          .drag = 2.0f},
    Burst{.count = 10,
          .shape = Shape::Disc,
          .speedMin = 0.3f,
          .speedMax = 1.0f,
          .lifeMin = 0.6f,
          .lifeMax = 0.9f,
          .sizeStart = 0.9f,
          .sizeEnd = 1.6f,
          .colorStart = Color::FromRgb(0xB66BFF, 0.35f),
          .colorEnd = Color::FromRgb(0xB66BFF, 0.0f),
          .drag = 1.0f,
          .area = {1.0f, 1.0f}},
};
// A power drops a block: a small twinkle where it appears.
constexpr std::array POWER_SPAWN = {
    Burst{.count = 8,
          .speedMin = 0.8f,
          .speedMax = 1.6f,
          .lifeMin = 0.25f,
          .lifeMax = 0.4f,
          .sizeStart = 0.2f,
          .sizeEnd = 0.0f,
          .colorStart = Color::FromRgb(0xFFF4C2),
          .colorEnd = FADED,
          .drag = 2.0f,
          .spin = 540.0f},
};

// An effect known by one complete name. The span doesn't own its bursts, so it must point at an
// array with static storage, as the constants above have.
struct Named {
    std::string_view name;
    std::span<const Burst> bursts;
    // WHITE in every entry below, since these bursts either carry their own colours or, like the
    // fireworks, are drawn white for a caller to tint.
    Color color;
};
// Searched before the families, so an entry here would win over a family name spelt the same. Case
// matters: the mixed-case names match only as written.
const std::array NAMED = {
    Named{"dust", DUST, WHITE},
    Named{"thud", THUD, WHITE},
    Named{"clang", CLANG, WHITE},
    Named{"sparks", SPARKS, WHITE},
    Named{"rubble", RUBBLE, WHITE},
    Named{"splinters", SPLINTERS, WHITE},
    Named{"garbage_drop", GARBAGE_DROP, WHITE},
    Named{"swipe", SWIPE, WHITE},
    Named{"GarbageFX_Add", GARBAGE_ADD, WHITE},
    Named{"fireworks", FIREWORKS, WHITE},
    Named{"PowerFX_OpponentActivation", POWER_LANDING, WHITE},
    Named{"PowerFX_Spawn", POWER_SPAWN, WHITE},
};

// One set of white bursts shared by all the colours; the tint comes from the rest of the name.
struct Family {
    // Includes the underscore, so what follows it is exactly the word to look up in SUFFIXES.
    std::string_view prefix;
    std::span<const Burst> bursts;
};
// No prefix here begins another, so a name can belong to one family at most. With nine suffixes,
// the three families answer to 27 names.
const std::array FAMILIES = {
    Family{"explosion_", EXPLOSION},
    Family{"combo_", COMBO},
    Family{"gameover_", GAME_OVER},
};

struct Suffix {
    std::string_view word;
    Color color;
};
// Shared by all families, so a word added here becomes valid after every prefix at once. "garbage"
// is a kind of block rather than a colour, and takes the same grey as RUBBLE.
constexpr std::array SUFFIXES = {
    Suffix{"blue", Color::FromRgb(0x4FA3FF)},    Suffix{"cyan", Color::FromRgb(0x4FE3E8)},
    Suffix{"green", Color::FromRgb(0x5CD67A)},   Suffix{"orange", Color::FromRgb(0xFF9E3D)},
    Suffix{"pink", Color::FromRgb(0xFF7AB8)},    Suffix{"purple", Color::FromRgb(0xB66BFF)},
    Suffix{"silver", Color::FromRgb(0xC9D1DC)},  Suffix{"yellow", Color::FromRgb(0xFFE14D)},
    Suffix{"garbage", Color::FromRgb(0x9AA3B5)},
};

// The array's size is deduced and reaches callers through the span, so a pick should be bounded by
// the span's size and not by a fixed five.
constexpr std::array FIREWORK_COLORS = {Color::FromRgb(0xFFD166), Color::FromRgb(0xFF6B9A),
                                        Color::FromRgb(0x7BDFF2), Color::FromRgb(0xB9FBC0),
                                        Color::FromRgb(0xCDB4FF)};

// Adds up the bursts because they play together: EXPLOSION needs 10 + 4 = 14 particles at once. An
// empty span gives 0.
int Particles(std::span<const Burst> bursts) {
    int total = 0;
    for (const Burst& b : bursts) {
        total += b.count;
    }
    return total;
}

}  // namespace

// With the present tables the answer is 36, from the fireworks (26 + 10), just ahead of
// POWER_LANDING's 34. Families are counted once each, as a suffix changes the tint and never the
// count.
int EffectsBank::LargestEffect() {
    int largest = 0;
    for (const Named& n : NAMED) {
        largest = std::max(largest, Particles(n.bursts));
    }
    for (const Family& f : FAMILIES) {
        largest = std::max(largest, Particles(f.bursts));
    }
    return largest;
}

// Compares the whole word, so "blue" matches while "Blue" or "blue2" gives none. Find relies on
// that to refuse family names with an unknown ending.
std::optional<Color> EffectsBank::SuffixColor(std::string_view suffix) {
    for (const Suffix& s : SUFFIXES) {
        if (s.word == suffix) {
            return s.color;
        }
    }
    return std::nullopt;
}

// The span views a constant array, so callers may keep it.
std::span<const Color> EffectsBank::FireworkColors() {
    return FIREWORK_COLORS;
}

// For "explosion_blue" no single name matches, the prefix "explosion_" does, and the remaining
// "blue" gives 0x4FA3FF, returned with the EXPLOSION bursts.
std::optional<Effect> EffectsBank::Find(std::string_view name) {
    for (const Named& n : NAMED) {
        if (n.name == name) {
            return Effect{n.bursts, n.color};
        }
    }
    for (const Family& f : FAMILIES) {
        if (name.starts_with(f.prefix)) {
            // The prefix test guarantees the name is at least that long, so substr can't throw. An
            // unknown suffix doesn't return here; the loop just moves on to the next family.
            if (const std::optional<Color> c = SuffixColor(name.substr(f.prefix.size()))) {
                return Effect{f.bursts, *c};
            }
        }
    }
    // Reached by unknown names and by a known family with an unknown colour, such as
    // "explosion_red", so callers must check the result before using it.
    return std::nullopt;
}

}  // namespace Kel
