// A contact sheet of the block art for people to look at: every look's animations, one row per
// animation with its frames left to right (a held frame shown once), and each garbage kind's
// cells joined into a piece.
#pragma once

#include "art/BlockArt.h"
#include "engine/render/Image.h"

namespace Kel {

Engine::Image MakeBlockSheet(const BlockArt& art);

}  // namespace Kel
