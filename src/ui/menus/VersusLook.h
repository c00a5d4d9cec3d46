// The pieces the versus lobby's pages share: the arrows a pointer steps a choice with, and the
// colour of a lit row.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "support/Math.h"
#include "ui/Theme.h"

namespace Kel::VersusLook {

inline constexpr Color ROW = Color::FromRgb(0x1C2640, 0.9f);
inline constexpr Color ROW_LIT = Color::FromRgb(0x2E4170);
inline constexpr float ARROW_SIZE = 56.0f;

// A pointer-only button showing a left (-1) or right (1) arrow, its centre at x from the middle
// of `parent`.
Engine::Button& Arrow(Engine::Node& parent, int direction, float x);

}  // namespace Kel::VersusLook
