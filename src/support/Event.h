// Multicast event: listeners subscribe with a callable and get a handle back. Raising with no
// listener does nothing; listeners may subscribe or unsubscribe (themselves or others) while the
// event is being raised. Listeners added during a raise are first called by the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Kel {

// Identifies one subscription; 0 is "no subscription".
using EventHandle = std::uint32_t;

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventHandle Subscribe(Listener listener) {
        const EventHandle handle = ++lastHandle_;
        (raising_ > 0 ? pending_ : entries_).push_back({handle, std::move(listener)});
        return handle;
    }

    // Safe for an unknown or already removed handle.
    void Unsubscribe(EventHandle handle) {
        if (handle == 0) {
            return;
        }
        for (auto* list : {&entries_, &pending_}) {
            for (auto& entry : *list) {
                if (entry.handle == handle) {
                    entry.handle = 0;
                    dirty_ = true;
                }
            }
        }
        Compact();
    }

    void Clear() {
        for (auto& entry : entries_) {
            entry.handle = 0;
        }
        pending_.clear();
        dirty_ = true;
        Compact();
    }

    bool HasListeners() const {
        for (const auto& list : {&entries_, &pending_}) {
            for (const auto& entry : *list) {
                if (entry.handle != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    void Raise(Args... args) {
        if (entries_.empty()) {
            return;
        }
        ++raising_;
        // Entries never move while raising (new ones wait in pending_), so the listener being
        // called stays valid even if it unsubscribes itself.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].handle != 0) {
                entries_[i].listener(args...);
            }
        }
        --raising_;
        Compact();
    }

    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        EventHandle handle;
        Listener listener;
    };

    void Compact() {
        if (raising_ > 0) {
            return;
        }
        if (dirty_) {
            std::erase_if(entries_, [](const Entry& e) { return e.handle == 0; });
            std::erase_if(pending_, [](const Entry& e) { return e.handle == 0; });
            dirty_ = false;
        }
        for (auto& entry : pending_) {
            entries_.push_back(std::move(entry));
        }
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    EventHandle lastHandle_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

// Unsubscribes on destruction: for listeners that may die before the event's owner.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    template <typename... Args>
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Listener listener)
        : handle_(event.Subscribe(std::move(listener))),
          unsubscribe_([&event](EventHandle h) { event.Unsubscribe(h); }) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, 0);
            unsubscribe_ = std::move(other.unsubscribe_);
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (handle_ != 0 && unsubscribe_) {
            unsubscribe_(handle_);
        }
        handle_ = 0;
        unsubscribe_ = nullptr;
    }

private:
    EventHandle handle_ = 0;
    std::function<void(EventHandle)> unsubscribe_;
};

}  // namespace Kel
