// Ticks to and from calendar time.
#include "persistence/UtcDate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Kel::UtcDate {

namespace {
// Ticks between 0001-01-01 and 1970-01-01.
constexpr std::uint64_t UNIX_EPOCH_TICKS = 621355968000000000ull;
constexpr std::uint64_t TICKS_PER_MILLI = 10000;
constexpr std::uint64_t KIND_UTC = 1ull << 62;
// The 62 bits below the kind; Text uses it to drop both kind bits.
constexpr std::uint64_t TICKS_MASK = (1ull << 62) - 1;
}  // namespace

std::uint64_t FromUnixMillis(std::int64_t millis) {
    // Clamped before the cast, as a negative value would wrap to a huge unsigned one. For 1000 ms
    // the ticks are 621355968000000000 + 10000000, and the kind bit lies above them.
    const std::int64_t clamped = std::max<std::int64_t>(0, millis);
    return (UNIX_EPOCH_TICKS + static_cast<std::uint64_t>(clamped) * TICKS_PER_MILLI) | KIND_UTC;
}

std::string Text(std::uint64_t date) {
    const std::uint64_t ticks = date & TICKS_MASK;
    // Without this check the unsigned subtraction below would wrap.
    if (ticks < UNIX_EPOCH_TICKS) {
        return "0001-01-01T00:00:00Z";
    }
    using namespace std::chrono;
    const sys_seconds time{seconds((ticks - UNIX_EPOCH_TICKS) / (TICKS_PER_MILLI * 1000))};
    // Splits off whole days, leaving the time of day: 90061 seconds give day 1 and 01:01:01, shown
    // as 1970-01-02T01:01:01Z.
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()));
    return text;
}

}  // namespace Kel::UtcDate
