// Gathers triangles into as few back-end draw calls as possible: consecutive geometry with the
// same texture goes out in one call, so draw order is kept exactly.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/render/VideoOutput.h"

namespace Kel::Engine {

class GeometryBatch {
public:
    // A batch this large goes out even if the texture stays the same.
    static constexpr std::size_t MAX_BATCH_VERTICES = 1u << 16;

    explicit GeometryBatch(VideoOutput& video) : video_(video) {}
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    // Indices are into the given vertices.
    void Add(Texture texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Corners in order around the quad (top-left, top-right, bottom-right, bottom-left).
    void AddQuad(Texture texture, const std::array<Vertex, 4>& corners);
    // Sends what is gathered; call before anything else touches the back end (clip, clear).
    void Flush();

private:
    VideoOutput& video_;
    Texture texture_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Kel::Engine
