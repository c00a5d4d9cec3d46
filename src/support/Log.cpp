/*
 * Creates the shared log state on first use and raises exceptions under its lock.
 */
#include "support/Log.h"

namespace Kel {

Log::State& Log::Instance() {
    static State state;
    return state;
}

void Log::Exception(const std::exception& e) {
    std::lock_guard lock(Mutex());
    LogException().Raise(e);
}

}  // namespace Kel
