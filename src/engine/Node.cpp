// The scene tree: children, behaviours, activation and the two-phase end of a subtree.
#include "engine/Node.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Scene.h"
#include "support/Log.h"

namespace Kel::Engine {

// Keeps a tree in which each node owns its children and behaviours, while parent and scene are
// plain pointers back. Changes of activation run from a node down through its subtree, each node
// taking its state from its parent's finished one, and SetParent moves a subtree and then brings
// its scene and activation up to date. The end of a subtree is split: MarkDestroying flags it and
// stops its routines, Retire retires the behaviours and ends the lifetimes, and the Remove methods
// free the memory.
Node::Node(std::string name, Node* parent, Scene* scene)
    : name_(std::move(name)), parent_(parent), scene_(scene) {
    if (parent_ != nullptr) {
        // A child made under an inactive or dying parent starts in that state, with no refresh
        // needed.
        activeInHierarchy_ = parent_->activeInHierarchy_;
        destroying_ = parent_->destroying_;
    }
}

Node::~Node() = default;

App* Node::GetApp() const {
    return scene_ != nullptr ? scene_->GetApp() : nullptr;
}

Transform2D Node::LocalTransform() const {
    // Most nodes never turn. Without a rotation the product is bit for bit the same (the rotation
    // of 0 degrees is exactly the identity), and costs no sine, cosine or extra product.
    if (rotation == 0.0f) {
        return Transform2D::Translation(position.XY()) * Transform2D::Scale(scale);
    }
    return Transform2D::TRS(position.XY(), rotation, scale);
}

// Nothing is cached: each call walks up to the root, so the cost grows with depth. The parent's
// transform stands on the left, so the local one applies first.
Transform2D Node::WorldTransform() const {
    const Transform2D local = LocalTransform();
    return parent_ != nullptr ? parent_->WorldTransform() * local : local;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Needs the parent's state to be up to date already, hence the order from the top down. A node
// that is itself active under an inactive parent counts as inactive.
void Node::RefreshActiveInHierarchy() {
    const bool active = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return;  // the subtree below sees no change either
    }
    activeInHierarchy_ = active;
    // By index: callbacks may add behaviours or children, which then see the new state already.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        behaviours_[i]->RefreshEnabled();
        // Read again on each turn, as a callback may have switched the node meanwhile.
        if (!activeInHierarchy_) {
            behaviours_[i]->StopAllRoutines();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActiveInHierarchy();
    }
}

Node& Node::CreateChild(std::string name) {
    children_.push_back(std::unique_ptr<Node>(new Node(std::move(name), this, scene_)));
    // The reference survives later growth of the list, which moves the owning pointers and not the
    // nodes.
    return *children_.back();
}

bool Node::IsDescendantOf(const Node& node) const {
    // Starts at the parent, so a node is not its own descendant; SetParent tests that case
    // separately.
    for (const Node* n = parent_; n != nullptr; n = n->parent_) {
        if (n == &node) {
            return true;
        }
    }
    return false;
}

bool Node::SetParent(Node& newParent) {
    if (parent_ == &newParent) {
        return true;
    }
    // All the checks come before the first change, so a refused move leaves the tree as it was.
    const char* refusal = nullptr;
    if (parent_ == nullptr) {
        refusal = "SetParent: a scene's root cannot move";
    } else if (&newParent == this || newParent.IsDescendantOf(*this)) {
        refusal = "SetParent: a node cannot move under itself";
    } else if (newParent.GetApp() != GetApp()) {
        refusal = "SetParent: the new parent belongs to another app";
    } else if (destroying_ || newParent.destroying_) {
        refusal = "SetParent: the node or its new parent is being destroyed";
    }
    if (refusal != nullptr) {
        Log::Error(refusal, name_);
        return false;
    }
    auto& siblings = parent_->children_;
    const auto it =
        std::ranges::find_if(siblings, [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this very node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // The node becomes the last child. Its local position, rotation and scale stay, so its place
    // in the world may change.
    newParent.children_.push_back(std::move(self));
    parent_ = &newParent;
    // Before the refresh, so that callbacks it triggers already find the new scene.
    SetScene(newParent.scene_);
    RefreshActiveInHierarchy();
    return true;
}

void Node::SetScene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) {
        child->SetScene(scene);
    }
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        // A child being destroyed is passed over, so a new one of the same name is found at once.
        if (child->name_ == name && !child->destroying_) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* from = this;
    while (true) {
        const std::size_t slash = path.find('/');
        // For "a/b" the first turn looks up "a", the next "b" below it. Without a slash the length
        // is npos and substr gives all that is left.
        Node* found = from->FindChild(path.substr(0, slash));
        if (found == nullptr || slash == std::string_view::npos) {
            return found;
        }
        path.remove_prefix(slash + 1);
        from = found;
    }
}

void Node::AttachBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& attached = *behaviour;
    // Set first, so that registration and the enabling below can already reach the node.
    attached.node_ = this;
    behaviours_.push_back(std::move(behaviour));
    if (App* app = GetApp()) {
        app->Register(attached);
    }
    attached.RefreshEnabled();
}

// Frees nothing and ends no lifetime; from here on FindChild skips these nodes and SetParent
// refuses them.
void Node::MarkDestroying() {
    destroying_ = true;
    for (const auto& behaviour : behaviours_) {
        behaviour->StopAllRoutines();
    }
    for (const auto& child : children_) {
        child->MarkDestroying();
    }
}

void Node::Retire() {
    if (retired_) {
        return;
    }
    // Set before the behaviours are called, so a call that comes back here returns at once.
    retired_ = true;
    destroying_ = true;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        behaviours_[i]->Retire();
    }
    // After this node's behaviours have retired, so watches on it are still unexpired while they
    // do, and before its children retire.
    lifetime_.End();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->Retire();
    }
}

// The owner leaves the list before it is freed, so destructors never see a half-erased list.
template <class T>
static void Free(std::vector<std::unique_ptr<T>>& owners, const T& item) {
    const auto it =
        std::ranges::find_if(owners, [&item](const auto& o) { return o.get() == &item; });
    if (it != owners.end()) {
        const std::unique_ptr<T> freed = std::move(*it);
        // The emptied slot goes first; the item is destroyed when `freed` leaves the block. An
        // item not in the list is ignored.
        owners.erase(it);
    }
}

// Destroys the child and the subtree it owns at once, without calling Retire.
void Node::RemoveChild(const Node& child) {
    Free(children_, child);
}

void Node::RemoveBehaviour(const Behaviour& behaviour) {
    Free(behaviours_, behaviour);
}

}  // namespace Kel::Engine
