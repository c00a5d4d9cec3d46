// One tick of a run without a window.
#include "engine/headless/HeadlessBackend.h"

#include <utility>

#include "engine/input/Input.h"

namespace Kel::Engine {

// Builds the devices from the settings, then takes each tick through tape, script, recording,
// publishing, audio and interface events, in that order.
HeadlessBackend::HeadlessBackend(HeadlessBackendSettings settings)
    : video_(settings.screen),
      audio_(settings.sampleRate),
      input_(settings.tape ? TapeInput(std::move(*settings.tape)) : TapeInput()),
      quitAtTapeEnd_(settings.quitAtTapeEnd) {
    if (settings.record) {
        recorder_.emplace();
    }
    Input::Reset();
}

void HeadlessBackend::PollInput() {
    input_.BeginTick();
    if (script_) {
        script_(input_.State());
    }
    // Recorded after the script has run, so the recording includes its changes.
    if (recorder_) {
        recorder_->Record(input_.State());
    }
    Input::Publish(input_.State());
    audio_.AdvanceTick();
    events_.Process(Input::Current(), video_.OutputSize());
}

}  // namespace Kel::Engine
