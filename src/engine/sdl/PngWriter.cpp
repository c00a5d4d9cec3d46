// PNG output through stb_image_write.
#include "engine/sdl/PngWriter.h"

#include <stb_image_write.h>

#include <system_error>

#include "support/Log.h"

namespace Kel::Engine {

bool WritePng(const Image& image, const std::filesystem::path& path) {
    if (image.IsEmpty()) {
        Log::Error("PNG not written, the image is empty: " + path.string());
        return false;
    }
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    std::filesystem::path partial = path;
    partial += ".partial";
    if (stbi_write_png(partial.string().c_str(), image.Width(), image.Height(), 4, image.Data(),
                       image.Stride()) == 0) {
        std::filesystem::remove(partial, error);
        Log::Error("PNG not written: " + path.string());
        return false;
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(partial, error);
        Log::Error("PNG not written: " + path.string() + ": " + reason);
        return false;
    }
    return true;
}

}  // namespace Kel::Engine
