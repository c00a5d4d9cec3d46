// Dates as the stored records keep them: .NET ticks (100 ns since 0001-01-01) with the kind UTC
// in the top two bits, shown as "2026-12-25T17:00:00Z".
#pragma once

#include <cstdint>
#include <string>

namespace Kel::UtcDate {

// A time given in milliseconds since 1970 (UTC); before 1970 counts as 1970.
std::uint64_t FromUnixMillis(std::int64_t millis);
// Of any ticks (the kind bits are ignored); before 1970 shows as 0001-01-01.
std::string Text(std::uint64_t date);

}  // namespace Kel::UtcDate
