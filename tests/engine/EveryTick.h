// A behaviour that calls back at every Update with the tick number, for tests that watch a run.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Time.h"

namespace Kel::Engine {

class EveryTick final : public Behaviour {
public:
    explicit EveryTick(std::function<void(std::int64_t)> onTick) : onTick_(std::move(onTick)) {}

protected:
    void Update() override { onTick_(Time::Current().frameCount); }

private:
    std::function<void(std::int64_t)> onTick_;
};

}  // namespace Kel::Engine
