// Saves an image as a PNG file (screenshots, test captures).
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace Kel::Engine {

// The PNG file's bytes; empty when the image is empty or cannot be encoded. Safe on any thread.
std::string EncodePng(const Image& image);

// Written through DurableFile, so a failed write never leaves a truncated file where a good one
// was. False, with a logged error, on failure or an empty image.
bool WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace Kel::Engine
