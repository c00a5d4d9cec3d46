// The binary's operator new, counting per thread.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Only ever grows, as the delete operators do not subtract; each thread sees its own total.
thread_local std::size_t allocated = 0;

void* Allocate(std::size_t size) {
    allocated += size;
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte but adds 0 to the count.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Kel::Testing {

AllocationCounter::AllocationCounter() : start_(allocated) {}

// Call this on the constructing thread, because start_ came from that thread's total.
std::size_t AllocationCounter::Bytes() const {
    return allocated - start_;
}

}  // namespace Kel::Testing
