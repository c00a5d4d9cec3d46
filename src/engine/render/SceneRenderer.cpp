// The scene walk behind every frame.
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/render/AlphaGroup.h"

namespace Kel::Engine {
namespace {

// Turns node trees into a draw list and a list of cameras, both rebuilt on each Render, then lets
// the cameras draw the list in depth order. Collect hands world transform, z and alpha down from
// parent to child; WorldZ supplies the starting z for a root that itself has a parent. The overlay
// runs after the cameras, within the same video frame.
float WorldZ(const Node* node) {
    float z = 0.0f;
    for (; node != nullptr; node = node->Parent()) {
        z += node->position.z;
    }
    return z;
}

}  // namespace

void SceneRenderer::Render(const App& app) {
    std::vector<const Node*> roots;
    for (const auto& scene : app.Scenes().LoadedScenes()) {
        roots.push_back(&scene->Root());
    }
    roots.push_back(&app.Scenes().PersistentScene().Root());
    Render(roots);
}

void SceneRenderer::Render(std::span<const Node* const> roots) {
    list_.Clear();
    cameras_.clear();
    for (const Node* root : roots) {
        const Node* parent = root->Parent();
        Collect(*root, parent != nullptr ? parent->WorldTransform() : Transform2D::Identity(),
                WorldZ(parent), 1.0f);
    }
    list_.Sort();
    // Stable, so cameras of equal depth draw in the order they were collected.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* p, const Camera* q) { return p->depth < q->depth; });

    video_.BeginFrame();
    for (const Camera* camera : cameras_) {
        list_.Draw(*camera, video_, batch_, text_);
    }
    if (overlay_) {
        overlay_(video_, batch_, text_);
    }
    // Comes last because the overlay still draws with the text cache in this frame.
    text_.NextFrame();
}

void SceneRenderer::Collect(const Node& node, const Transform2D& parentWorld, float parentZ,
                            float parentAlpha) {
    // Returning here skips the whole subtree, cameras included.
    if (!node.IsActiveInHierarchy() || node.IsDestroying()) {
        return;
    }
    const Transform2D world = parentWorld * node.LocalTransform();
    const float z = parentZ + node.position.z;
    float alpha = parentAlpha;
    for (const auto& behaviour : node.Behaviours()) {
        if (!behaviour->IsEnabled() || behaviour->IsDestroying()) {
            continue;
        }
        if (const auto* group = dynamic_cast<const AlphaGroup*>(behaviour.get())) {
            // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. The behaviours are read before
            // the drawable is added, so a group also fades its own node.
            alpha *= Clamp01(group->alpha);
        } else if (const auto* camera = dynamic_cast<const Camera*>(behaviour.get())) {
            cameras_.push_back(camera);
        }
    }
    if (const auto* renderable = dynamic_cast<const Renderable*>(node.GetDrawable())) {
        list_.Add(
            {world, z, renderable, node.layer, node.sortingOrder, Color::White().WithAlpha(alpha)});
    }
    for (const auto& child : node.Children()) {
        Collect(*child, world, z, alpha);
    }
}

}  // namespace Kel::Engine
