// The pool's free lists, one per 16-byte size class, kept behind one lock.
#include "engine/RecyclingPool.h"

#include <array>
#include <mutex>

namespace Kel::Engine {
namespace {

constexpr std::size_t GRANULE = 16;
constexpr std::size_t CLASSES = RecyclingPool::MAX_BLOCK / GRANULE;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, CLASSES> heads{};
};

// Never destroyed: routines may end during the program's exit, after any static object of this
// file would have gone.
Lists& TheLists() {
    static Lists* lists = new Lists;
    return *lists;
}

// Sizes 1..MAX_BLOCK map to classes 0..CLASSES-1; 0 is taken as 1.
std::size_t ClassOf(std::size_t size) {
    return (size == 0 ? 0 : size - 1) / GRANULE;
}

}  // namespace

void* RecyclingPool::Allocate(std::size_t size) {
    if (size > MAX_BLOCK) {
        return ::operator new(size);
    }
    const std::size_t c = ClassOf(size);
    Lists& lists = TheLists();
    {
        std::lock_guard lock(lists.mutex);
        if (FreeBlock* block = lists.heads[c]) {
            lists.heads[c] = block->next;
            return block;
        }
    }
    // A block of the class's full size, so it serves any size of the class when it comes back.
    return ::operator new((c + 1) * GRANULE);
}

void RecyclingPool::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > MAX_BLOCK) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    lists.heads[c] = new (block) FreeBlock{lists.heads[c]};
}

}  // namespace Kel::Engine
