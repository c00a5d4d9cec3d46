// Pictures of what the window shows, for a back end that draws one. The picture is the next frame
// drawn, saved as a PNG file through the durable writer away from the main thread, so that taking
// one never holds a frame up; its result comes back on the main thread at a later tick.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/DurableFile.h"

namespace Kel::Engine {

class FrameCapture {
public:
    using Done = std::function<void(const WriteResult& written)>;

    virtual ~FrameCapture() = default;
    // The folder of `png` is created when missing.
    virtual void SaveNextFrame(std::filesystem::path png, Done done) = 0;
};

}  // namespace Kel::Engine
