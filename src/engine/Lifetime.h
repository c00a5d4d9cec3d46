// Lets a tween, a routine or a handle tell when the object it belongs to is gone. The owner holds a
// Lifetime; others keep a LifetimeWatch, which expires when the Lifetime is destroyed or ended.
#pragma once

#include <memory>

namespace Kel::Engine {

class LifetimeWatch {
public:
    LifetimeWatch() = default;
    // A default watch watches nothing and never expires.
    bool IsWatching() const { return watching_; }
    bool Expired() const { return watching_ && token_.expired(); }

private:
    friend class Lifetime;
    explicit LifetimeWatch(const std::shared_ptr<char>& token) : token_(token), watching_(true) {}
    std::weak_ptr<char> token_;
    bool watching_ = false;
};

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifetimeWatch Watch() const { return LifetimeWatch(token_); }
    // Expires every watch now, before the owner itself is destroyed.
    void End() { token_.reset(); }
    bool IsAlive() const { return token_ != nullptr; }

private:
    std::shared_ptr<char> token_;
};

}  // namespace Kel::Engine
