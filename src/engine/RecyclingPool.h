// Memory for the routines' many small, short-lived objects (coroutine frames, scheduler entries,
// their lists of children and waiters): a freed block is kept by its size class and handed out
// again, so a game that has warmed up starts and ends routines without touching the heap. Blocks
// above MAX_BLOCK bytes go to the heap as usual. The kept blocks are never given back; they stay
// reachable through the pool until the process ends.
#pragma once

#include <cstddef>
#include <new>

namespace Kel::Engine {

class RecyclingPool {
public:
    static constexpr std::size_t MAX_BLOCK = 2048;

    // Any thread; a block may be freed on another thread than the one that took it.
    static void* Allocate(std::size_t size);
    // `size` is the one it was allocated with.
    static void Free(void* block, std::size_t size) noexcept;
};

// The pool as a standard allocator, for allocate_shared and containers.
template <class T>
struct RecyclingAllocator {
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(RecyclingPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RecyclingPool::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Kel::Engine
