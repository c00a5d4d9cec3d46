// A named object in a scene's tree: a local transform, an active flag, a layer and a sorting order,
// an optional drawable and any number of behaviours. A node owns its children and its behaviours.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Drawable.h"
#include "engine/Lifetime.h"
#include "engine/Transform2D.h"
#include "support/Math.h"

namespace Kel::Engine {

class App;
class Scene;

class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    // Local transform, relative to the parent: scale first, then rotation (degrees,
    // counter-clockwise), then position. position.z is for the renderer's ordering only.
    Vec3 position;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    // Cameras draw the layers in their culling mask, by sorting order.
    int layer = 0;
    int sortingOrder = 0;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Null for a scene's root.
    Node* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    // The app that runs this node's scene; null in a scene of no app.
    App* GetApp() const;

    Transform2D LocalTransform() const;
    Transform2D WorldTransform() const;

    // OnEnable/OnDisable reach the behaviours of every node whose active-in-hierarchy state
    // changes. A node going inactive stops its behaviours' routines.
    void SetActive(bool active);
    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    // Marked by App::Destroy (itself or an ancestor): gone for the game, freed at the end of the
    // tick. Such nodes are found by no search and their behaviours get no more calls.
    bool IsDestroying() const { return destroying_; }

    Node& CreateChild(std::string name);
    // Moves this node under newParent, keeping its local transform. Refused, with an error, for a
    // scene's root, for a move under itself or its own descendant, into another app's scenes, or
    // for a node on its way out.
    bool SetParent(Node& newParent);
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // The first child of that name, or null.
    Node* FindChild(std::string_view name) const;
    // A descendant by a path of child names separated by '/' ("Panel/Buttons/Ok"), or null.
    Node* Find(std::string_view path) const;

    // The behaviour gets OnEnable at once when its node is active, and Start on the next tick
    // of its app.
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "AddBehaviour takes a Behaviour");
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *behaviour;
        AttachBehaviour(std::move(behaviour));
        return added;
    }
    // The first behaviour of type T on this node, or null.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* found = dynamic_cast<T*>(behaviour.get()); found && !found->IsDestroying()) {
                return found;
            }
        }
        return nullptr;
    }
    // The first behaviour of type T on this node or a descendant (depth first), active or not.
    template <class T>
    T* GetBehaviourInChildren() const {
        if (T* found = GetBehaviour<T>()) {
            return found;
        }
        for (const auto& child : children_) {
            if (T* found = child->destroying_ ? nullptr : child->GetBehaviourInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    void SetDrawable(std::unique_ptr<Drawable> drawable) { drawable_ = std::move(drawable); }
    Drawable* GetDrawable() const { return drawable_.get(); }

    // Expires when the node is destroyed: tweens and handles that animate it watch this.
    LifetimeWatch Watch() const { return lifetime_.Watch(); }

private:
    friend class App;
    friend class Scene;
    friend class SceneManager;

    Node(std::string name, Node* parent, Scene* scene);

    void AttachBehaviour(std::unique_ptr<Behaviour> behaviour);
    void RefreshActiveInHierarchy();
    void SetScene(Scene* scene);
    bool IsDescendantOf(const Node& node) const;
    // Marks this subtree for destruction at the end of the tick; its routines stop now.
    void MarkDestroying();
    // The end of a node's life, before its memory goes: OnDisable and OnDestroy of its behaviours,
    // then the same for its children (parent first; nothing is freed until the whole subtree has
    // been told, so each callback may still reach its parent and its children). Idempotent.
    void Retire();
    void RemoveChild(const Node& child);
    void RemoveBehaviour(const Behaviour& behaviour);

    std::string name_;
    Node* parent_;
    Scene* scene_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::unique_ptr<Drawable> drawable_;
    Lifetime lifetime_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool retired_ = false;
};

}  // namespace Kel::Engine
