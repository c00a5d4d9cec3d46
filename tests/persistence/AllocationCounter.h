// Counts the bytes this test binary allocates with operator new between two points, so that a
// test can hold a reader to allocating no more than its input's size times a small factor.
#pragma once

#include <cstddef>

namespace Kel::Testing {

class AllocationCounter {
public:
    AllocationCounter();
    // Bytes allocated on this thread since construction (freed ones included).
    std::size_t Bytes() const;

private:
    std::size_t start_;
};

}  // namespace Kel::Testing
