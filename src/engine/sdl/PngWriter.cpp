// PNG output through stb_image_write.
#include "engine/sdl/PngWriter.h"

#include <stb_image_write.h>

#include <string>
#include <system_error>

#include "engine/DurableFile.h"
#include "support/Log.h"

namespace Kel::Engine {

// Turns an image into PNG bytes in memory, then hands the finished bytes to DurableFile. An empty
// string is how EncodePng signals failure to WritePng, so output from a failed encoding is cleared
// and never written.
std::string EncodePng(const Image& image) {
    std::string bytes;
    if (image.IsEmpty()) {
        return bytes;
    }
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &bytes, image.Width(), image.Height(), 4, image.Data(),
                               image.Stride()) == 0) {
        bytes.clear();
    }
    return bytes;
}

bool WritePng(const Image& image, const std::filesystem::path& path) {
    if (image.IsEmpty()) {
        Log::Error("PNG not written, the image is empty: " + path.string());
        return false;
    }
    // A bare file name has no parent and needs no folder. The error_code overload reports failure
    // without throwing; the code is not examined here, and success is judged by the write below.
    if (std::error_code error; path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    const std::string bytes = EncodePng(image);
    if (bytes.empty()) {
        Log::Error("PNG not written: " + path.string());
        return false;
    }
    if (const WriteResult written = DurableFile::Write(path, bytes); !written.success) {
        Log::Error("PNG not written: " + written.error);
        return false;
    }
    return true;
}

}  // namespace Kel::Engine
