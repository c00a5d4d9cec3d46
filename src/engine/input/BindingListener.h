// Finds the inputs that began this tick, as binding sources: a key or button pressed, or an axis
// pushed past LISTEN_AXIS_THRESHOLD. Held inputs do not count, so the press that started the
// listening is never bound. It watches every tick, listening or not, to know the axes' last values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/BindingListenOptions.h"
#include "engine/input/BindingSource.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputState.h"

namespace Kel::Engine {

class BindingListener {
public:
    static constexpr float LISTEN_AXIS_THRESHOLD = 0.5f;

    // The new inputs of this tick that the options and filter allow, in the order keys, mouse
    // buttons, controller buttons, controller axes.
    std::vector<BindingSource> NewInputs(const InputState& input,
                                         const BindingListenOptions& options,
                                         const std::optional<InputDevice>& filter) const;
    // Remembers the tick's axes; called after NewInputs, once per tick.
    void Observe(const InputState& input);

private:
    struct PadAxes {
        std::int32_t id = -1;
        std::array<float, PAD_AXIS_COUNT> axes{};
    };
    std::array<PadAxes, MAX_GAMEPADS> previous_{};
};

}  // namespace Kel::Engine
