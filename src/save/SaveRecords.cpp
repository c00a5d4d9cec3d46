// Match results into the save record.
#include "save/SaveRecords.h"

#include <cmath>

namespace Kel {

void SaveRecords::AddPlayTime(float seconds) {
    if (handler_.IsLoaded() && std::isfinite(seconds) && seconds > 0.0f) {
        handler_.Data()->playTime += seconds;
    }
}

void SaveRecords::SaveMaxSpeedLevel(int level) {
    if (!handler_.IsLoaded() || level <= handler_.Data()->scoreAttack.maxSpeedLevel) {
        return;
    }
    handler_.Data()->scoreAttack.maxSpeedLevel = level;
    handler_.Save();
}

}  // namespace Kel
