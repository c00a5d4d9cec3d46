// A handle to a texture the video back end made from an Image. Whoever creates it destroys it
// through the same back end; id 0 is no texture (untextured geometry uses the vertex colour).
#pragma once

#include <cstdint>

namespace Kel::Engine {

struct Texture {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;

    constexpr bool IsValid() const { return id != 0; }
    constexpr bool operator==(const Texture&) const = default;
};

}  // namespace Kel::Engine
