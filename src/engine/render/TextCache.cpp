// Cached text textures.
#include "engine/render/TextCache.h"

namespace Kel::Engine {

// Keeps one texture for each distinct combination of style, size and text. Get rasterises on a
// miss and stamps the entry with the current frame; NextFrame advances that count and destroys
// textures left unstamped too long, and the destructor destroys the rest.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        video_.DestroyTexture(entry.texture);
    }
}

Texture TextCache::Get(std::string_view text, bool bold, int pixelSize) {
    // Style and size first, so the text may hold any byte.
    key_.assign(bold ? "b" : "r");
    key_ += std::to_string(pixelSize);
    key_ += ':';
    key_ += text;
    auto found = entries_.find(key_);
    if (found == entries_.end()) {
        const Image image = video_.GetFont().Render(text, bold, pixelSize);
        ++rasterized_;
        const Texture texture = image.IsEmpty() ? Texture{} : video_.CreateTexture(image);
        found = entries_.emplace(key_, Entry{texture, frame_}).first;
    }
    found->second.lastUsed = frame_;
    return found->second.texture;
}

void TextCache::NextFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) {
        // A run last fetched in frame 10 survives when frame_ reaches 130 and goes at 131.
        if (frame_ - item.second.lastUsed <= EVICT_AFTER_FRAMES) {
            return false;
        }
        video_.DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace Kel::Engine
