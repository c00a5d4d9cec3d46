// Heap allocations made by this process so far: the benchmark binary replaces the global operator
// new and delete with counting ones, so a benchmark can report the allocations of the code it runs.
#pragma once

#include <cstdint>

namespace Kel::Bench {

std::uint64_t Allocations();

}  // namespace Kel::Bench
