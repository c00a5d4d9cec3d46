// The recycling pool: a freed block comes back for any size of its class, large blocks go to the
// heap, and shared objects made through it outlive their last owner only as long as a watcher.
#include "engine/RecyclingPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Kel::Engine {
namespace {

TEST(RecyclingPool, AFreedBlockServesTheNextRequestOfItsSizeClass) {
    void* first = RecyclingPool::Allocate(40);
    std::memset(first, 0xab, 40);
    RecyclingPool::Free(first, 40);
    // 33 to 48 bytes share a class.
    void* again = RecyclingPool::Allocate(33);
    EXPECT_EQ(again, first);
    std::memset(again, 0xcd, 48);  // the whole class size is there
    void* other = RecyclingPool::Allocate(64);
    EXPECT_NE(other, first);
    RecyclingPool::Free(again, 33);
    RecyclingPool::Free(other, 64);

    void* large = RecyclingPool::Allocate(RecyclingPool::MAX_BLOCK + 1);
    std::memset(large, 0, RecyclingPool::MAX_BLOCK + 1);
    RecyclingPool::Free(large, RecyclingPool::MAX_BLOCK + 1);
    RecyclingPool::Free(nullptr, 16);
}

TEST(RecyclingPool, SharedObjectsAndContainersUseItAsTheirAllocator) {
    struct Counted {
        explicit Counted(int& alive) : alive_(alive) { ++alive_; }
        ~Counted() { --alive_; }
        int& alive_;
    };
    int alive = 0;
    std::weak_ptr<Counted> watcher;
    {
        auto shared = std::allocate_shared<Counted>(RecyclingAllocator<Counted>{}, alive);
        watcher = shared;
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(watcher.expired());
    watcher.reset();

    std::vector<int, RecyclingAllocator<int>> numbers;
    for (int i = 0; i < 1000; ++i) {  // grows past the pool's largest class
        numbers.push_back(i);
    }
    EXPECT_EQ(numbers[999], 999);
}

}  // namespace
}  // namespace Kel::Engine
