// Silent audio, timed by ticks.
#include "engine/headless/HeadlessAudio.h"

namespace Kel::Engine {

HeadlessAudio::HeadlessAudio(int sampleRate)
    : mixer_(sampleRate), tickFrames_(mixer_.SampleRate()) {}

void HeadlessAudio::AdvanceTick() {
    mixer_.Update();
    mixer_.Advance(tickFrames_.Next());
}

}  // namespace Kel::Engine
