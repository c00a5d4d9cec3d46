// The static front of a scene-wide singleton: derive T from StaticInstance<T> and T::Instance() is
// the instance, or null once it is destroyed. Callers test it, so operations on a missing instance
// do nothing:  if (auto* bank = SoundBank::Instance()) { bank->Play("clic"); }
// By default the most recently created T becomes the instance; with keepFirst a later T leaves an
// existing instance in place (it may check IsInstance() and destroy itself).
#pragma once

namespace Kel::Engine {

template <class T, bool keepFirst = false>
class StaticInstance {
public:
    static T* Instance() { return static_cast<T*>(instance_); }
    bool IsInstance() const { return instance_ == this; }

protected:
    // Held as the base: T is not yet constructed here, and not any more in the destructor.
    StaticInstance() {
        if (!keepFirst || instance_ == nullptr) {
            instance_ = this;
        }
    }
    ~StaticInstance() {
        if (instance_ == this) {
            instance_ = nullptr;
        }
    }
    StaticInstance(const StaticInstance&) = delete;
    StaticInstance& operator=(const StaticInstance&) = delete;

private:
    inline static StaticInstance* instance_ = nullptr;
};

}  // namespace Kel::Engine
