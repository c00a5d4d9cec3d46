// Textures of text runs, made through the font on first use and kept while they are drawn.
// A run not drawn for EVICT_AFTER_FRAMES frames gives its texture back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoOutput.h"

namespace Kel::Engine {

class TextCache {
public:
    static constexpr std::int64_t EVICT_AFTER_FRAMES = 120;

    explicit TextCache(VideoOutput& video) : video_(video) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    Font& GetFont() { return video_.GetFont(); }
    // The run in white; invalid when the font draws nothing for it (remembered too, so a missing
    // font is not asked again every frame).
    Texture Get(std::string_view text, bool bold, int pixelSize);
    // Ends a frame: forgets the runs that went unused too long.
    void NextFrame();
    std::size_t Size() const { return entries_.size(); }
    // Runs made through the font so far: what a frame of unchanged text adds none to.
    std::uint64_t Rasterized() const { return rasterized_; }

private:
    struct Entry {
        Texture texture;
        std::int64_t lastUsed = 0;
    };

    VideoOutput& video_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    std::int64_t frame_ = 0;
    std::uint64_t rasterized_ = 0;
};

}  // namespace Kel::Engine
