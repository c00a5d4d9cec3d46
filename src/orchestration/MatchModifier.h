// A rule a level adds to its match for a while (faster rise, hidden rows, ...): the controller
// starts it, updates it every frame from the last to the first, and ends it when it says so.
#pragma once

#include <string>

namespace Kel {

class KelGameScript;

class MatchModifier {
public:
    virtual ~MatchModifier() = default;

    virtual std::string Name() const = 0;
    virtual void Initialize(KelGameScript& /*game*/) {}
    virtual void Update(KelGameScript& /*game*/) {}
    virtual bool IsEnded() const { return false; }
    virtual void Destroy(KelGameScript& /*game*/) {}
    // Keeps the music's stress layer on while the modifier runs.
    virtual bool ForceStressLevel() const { return false; }
};

}  // namespace Kel
