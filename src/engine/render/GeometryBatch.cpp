// Batching of textured triangles.
#include "engine/render/GeometryBatch.h"

namespace Kel::Engine {

// Gathers triangles into one pending batch and sends it when the texture changes, the vertex limit
// would be passed or Flush is called. The old batch must go out before texture_ is replaced, since
// Flush draws with that field. A single addition above the limit is not split.
void GeometryBatch::Add(Texture texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) {
    if (texture != texture_ || vertices_.size() + vertices.size() > MAX_BATCH_VERTICES) {
        Flush();
        texture_ = texture;
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        // Shifts the caller's indices past the vertices already gathered: with 4 pending, index 2
        // becomes 6.
        indices_.push_back(base + index);
    }
}

void GeometryBatch::AddQuad(Texture texture, const std::array<Vertex, 4>& corners) {
    static constexpr int QUAD[] = {0, 1, 2, 0, 2, 3};
    Add(texture, corners, QUAD);
}

void GeometryBatch::Flush() {
    if (!indices_.empty()) {
        video_.DrawTriangles(texture_, vertices_, indices_);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace Kel::Engine
