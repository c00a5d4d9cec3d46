// The services of the running game, one object per type: the settings store, the devices, the
// start-up and loading hooks, and whatever the game adds (save, text tables, records, analytics).
// The app owns one registry; the game fills it at start-up and every scene reaches it through the
// app (App::Service<T>()). A test builds its own app and fills its own registry, so nothing one
// test provides is seen by another.
//
// A service is found by the type it was added under, which may be an interface: add an object
// under the interface a lower layer reads, and under its own type too if it is also asked for by
// name. A missing service is null; callers then do nothing or keep a default.
//
// Adding a service: declare its type where its readers can see it, add it at start-up (Emplace
// to let the registry own it, Provide to lend one), and read it with App::Service<T>().
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Kel::Engine {

class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    // Owned services go in the reverse order of their adding, so a later one may use an earlier.
    ~Services() { Clear(); }

    // Creates a service the registry owns, an Impl found as T, replacing (and freeing) any earlier
    // one of that type.
    template <class T, class Impl = T, class... Args>
    T& Emplace(Args&&... args) {
        static_assert(std::is_base_of_v<T, Impl>, "a service is found by its own type or a base");
        auto owned = std::make_shared<Impl>(std::forward<Args>(args)...);
        T& service = *owned;
        Put(typeid(T), &service, std::move(owned));
        return service;
    }
    // Lends a service that the caller owns and keeps alive as long as the registry may hand it
    // out; replaces any earlier one of that type.
    template <class T>
    T& Provide(T& service) {
        Put(typeid(T), &service, nullptr);
        return service;
    }
    // The service added under T, or null.
    template <class T>
    T* Find() const {
        for (const Entry& entry : entries_) {
            if (entry.type == typeid(T)) {
                return static_cast<T*>(entry.service);
            }
        }
        return nullptr;
    }
    template <class T>
    void Remove() {
        const std::type_index type = typeid(T);
        std::erase_if(entries_, [type](const Entry& e) { return e.type == type; });
    }
    void Clear() {
        while (!entries_.empty()) {
            entries_.pop_back();
        }
    }

private:
    struct Entry {
        std::type_index type;
        void* service;
        // Null for a lent service.
        std::shared_ptr<void> owned;
    };

    // A replacement counts as added last: it may use any service added before it.
    void Put(std::type_index type, void* service, std::shared_ptr<void> owned) {
        std::erase_if(entries_, [type](const Entry& e) { return e.type == type; });
        entries_.push_back({type, service, std::move(owned)});
    }

    // In the order they were added; a handful, so a search is a short scan.
    std::vector<Entry> entries_;
};

}  // namespace Kel::Engine
