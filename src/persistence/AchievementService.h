// Where unlocked achievements go: an exchangeable back end behind this interface. Unlocking one
// that is unlocked already is harmless.
#pragma once

#include "orchestration/Achievement.h"

namespace Kel {

class AchievementService {
public:
    virtual ~AchievementService() = default;

    virtual void Initialize() {}
    virtual void Unlock(Achievement achievement) = 0;
    virtual void Shutdown() {}
};

}  // namespace Kel
