// Window, renderer, textures and triangles through SDL2.
#include "engine/sdl/SdlVideo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/Screen.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

// 0 to 1 on 0 to 255, rounded half up (std::lround's result without its library call, since a
// frame converts tens of thousands of these); not a number is 0.
Uint8 ToByte(float v) {
    // For example 0.5 gives 127.5, whose fraction reaches one half, so the result is 128.
    const float x = Clamp01(v) * 255.0f;
    // Written as a negated "greater than" so that not a number, for which every comparison is
    // false, also ends here and never reaches the cast to int.
    if (!(x > 0.0f)) {
        return 0;
    }
    const int whole = static_cast<int>(x);
    return static_cast<Uint8>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

SDL_Rect ToSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// SDL gives no name while video is not started, hence the null test.
bool IsDummyDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

// Failures are logged, not thrown: the object then exists without a window or renderer, and the
// methods below check for that before drawing.
SdlVideo::SdlVideo(const SdlVideoSettings& settings)
    : mode_(settings.mode), text_(settings.regularFontPath, settings.boldFontPath) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("VIDEO - SDL video did not start: ") + SDL_GetError());
        return;
    }
    // Remembered so that the destructor undoes only a start that succeeded.
    subsystemStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode_.fullScreen) {
        // Covers the desktop at its current resolution instead of switching the display's mode.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // The size is raised to at least 1 by 1 in case the settings hold zero or a negative number.
    window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(mode_.width, 1), std::max(mode_.height, 1), flags);
    if (window_ == nullptr) {
        Log::Error(std::string("VIDEO - no window: ") + SDL_GetError());
        return;
    }
    OpenRenderer();
    // The size comes from the renderer, in pixels: on a high-density display it can be larger than
    // the window size asked for.
    Screen::SetSize(OutputSize());
}

void SdlVideo::OpenRenderer() {
    // The dummy driver has no GPU: draw in software into the window's surface.
    if (!IsDummyDriver()) {
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | (mode_.verticalSync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (renderer_ == nullptr) {
            Log::Warning(std::string("VIDEO - no accelerated renderer, drawing in software: ") +
                         SDL_GetError());
        }
    }
    if (renderer_ == nullptr) {
        // Reached both under the dummy driver and after a failed accelerated attempt.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        Log::Error(std::string("VIDEO - no renderer: ") + SDL_GetError());
        return;
    }
    // Blending is the resting state of the draw mode; ClearRect departs from it briefly and puts
    // it back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Asks the renderer what it is rather than which branch made it. The answer decides whether
    // CreateTexture keeps pixels and which path DrawTriangles takes, so it must be settled before
    // the first texture.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The order matters: textures belong to the renderer and the renderer to the window, so each goes
// before its owner, and the subsystem goes last.
SdlVideo::~SdlVideo() {
    for (auto& [id, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// On failure the error is logged and a default Texture is returned, with nothing left behind in
// textures_.
Texture SdlVideo::CreateTexture(const Image& image) {
    if (!IsOpen() || image.IsEmpty()) {
        Log::Error("VIDEO - texture not made from an empty image or without a renderer");
        return {};
    }
    // Kept in the order of the window surfaces' pixels: SDL's software renderer blends that order
    // into them with its fast loops (any other takes its slow general one), and GPU renderers
    // take it as it is.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          image.Width(), image.Height());
    // One 32-bit value per pixel with no padding between rows. The image's stride also serves as
    // this buffer's pitch, so it has to equal width times 4.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.Width()) * image.Height());
    SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Data(),
                      image.Stride(), SDL_PIXELFORMAT_ARGB8888, pixels.data(), image.Stride());
    if (texture == nullptr ||
        SDL_UpdateTexture(texture, nullptr, pixels.data(), image.Stride()) != 0) {
        Log::Error(std::string("VIDEO - texture not made: ") + SDL_GetError());
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Ids count up instead of being reused, so a handle kept after DestroyTexture does not
    // suddenly name a newer texture.
    const std::uint32_t id = nextTextureId_++;
    // The pixel copy stays in the entry only when drawing in software; with a GPU renderer the
    // texture alone is enough.
    if (!software_) {
        pixels = {};
    }
    textures_.emplace(id, TextureEntry{texture, std::move(pixels), image.Width(), image.Height()});
    return {id, image.Width(), image.Height()};
}

// An id that is not in the table is ignored, so destroying the same texture twice does nothing the
// second time.
void SdlVideo::DestroyTexture(Texture texture) {
    if (auto found = textures_.find(texture.id); found != textures_.end()) {
        SDL_DestroyTexture(found->second.texture);
        textures_.erase(found);
    }
}

PixelSize SdlVideo::OutputSize() const {
    PixelSize size;
    if (IsOpen()) {
        SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    }
    return size;
}

// Lifts a clip left from the last frame, clears to opaque black and reads the output size again,
// so that a resized window is known before anything is drawn.
void SdlVideo::BeginFrame() {
    if (!IsOpen()) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Screen::SetSize(OutputSize());
}

// Replaces the pixels, alpha included, instead of blending over them, and ignores the current
// clip. Clip and blend mode are put back afterwards.
void SdlVideo::ClearRect(const PixelRect& rect, Color color) {
    if (!IsOpen()) {
        return;
    }
    SDL_Rect clip;
    // Whether a clip is on is asked separately, because SDL reports an empty rectangle when there
    // is none. Setting that rectangle again would clip everything away.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Rect area = ToSdl(rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

// Replaces the clip before it; rectangles are not intersected. No value lifts the clip.
void SdlVideo::SetClip(const std::optional<PixelRect>& rect) {
    if (!IsOpen()) {
        return;
    }
    if (rect) {
        const SDL_Rect area = ToSdl(*rect);
        SDL_RenderSetClipRect(renderer_, &area);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlVideo::DrawTriangles(Texture texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    if (!IsOpen() || indices.empty()) {
        return;
    }
    // Stays null for an invalid handle, which means plain coloured triangles.
    const TextureEntry* entry = nullptr;
    if (texture.IsValid()) {
        auto found = textures_.find(texture.id);
        if (found == textures_.end()) {
            return;  // destroyed: drawing it untextured would show a wrong block of colour
        }
        entry = &found->second;
    }
    // The buffer is a member, so its memory is reused from call to call.
    sdlVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        sdlVertices_[i] = {
            {v.position.x, v.position.y},
            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
            {v.uv.x, v.uv.y}};
    }
    // The software path receives only the texture entry and the indices, so sdlVertices_ must be
    // filled before this point.
    if (software_) {
        DrawTrianglesInSoftware(entry, indices);
        return;
    }
    SDL_RenderGeometry(renderer_, entry != nullptr ? entry->texture : nullptr, sdlVertices_.data(),
                       static_cast<int>(sdlVertices_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Call it before Present: SDL does not promise that the frame's contents survive being shown. The
// clip is lifted and not put back, so later drawing that needs one must set it again.
Image SdlVideo::ReadPixels() {
    const PixelSize size = OutputSize();
    if (!IsOpen() || size.width <= 0 || size.height <= 0) {
        return {};
    }
    Image image(size.width, size.height);
    // The clip would limit the read to its rectangle.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(),
                             image.Stride()) != 0) {
        Log::Error(std::string("VIDEO - the frame could not be read back: ") + SDL_GetError());
        return {};
    }
    return image;
}

void SdlVideo::Present() {
    if (IsOpen()) {
        SDL_RenderPresent(renderer_);
    }
}

// Each step that SDL refuses is logged and the rest still go ahead.
void SdlVideo::SetWindowMode(const WindowMode& mode) {
    if (window_ == nullptr) {
        return;
    }
    // Full screen is left first, so that the size below applies to an ordinary window.
    if (SDL_SetWindowFullscreen(window_, mode.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        Log::Warning(std::string("VIDEO - full-screen mode not changed: ") + SDL_GetError());
    }
    // A width or height of 0 or less keeps the window's present size.
    if (!mode.fullScreen && mode.width > 0 && mode.height > 0) {
        SDL_SetWindowSize(window_, mode.width, mode.height);
    }
    if (IsOpen() && SDL_RenderSetVSync(renderer_, mode.verticalSync ? 1 : 0) != 0) {
        Log::Warning(std::string("VIDEO - vertical sync not changed: ") + SDL_GetError());
    }
    // Records the mode asked for, even where SDL refused a part of it.
    mode_ = mode;
}

std::vector<PixelSize> SdlVideo::Resolutions() const {
    std::vector<PixelSize> sizes;
    // SDL returns a negative index on error; the first display is used then, as it is without a
    // window.
    const int display = window_ != nullptr ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
    // A negative count on error skips the loop and gives an empty list.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        // SDL lists a size once per refresh rate and pixel format: 1920 by 1080 at 60 and at 144
        // Hz appears here once.
        if (SDL_GetDisplayMode(display, i, &mode) == 0 &&
            std::find(sizes.begin(), sizes.end(), PixelSize{mode.w, mode.h}) == sizes.end()) {
            sizes.push_back({mode.w, mode.h});
        }
    }
    // Widest first, and among equal widths the tallest first: 1920x1080, 1280x1024, 1280x720.
    std::sort(sizes.begin(), sizes.end(), [](PixelSize p, PixelSize q) {
        return p.width != q.width ? p.width > q.width : p.height > q.height;
    });
    return sizes;
}

}  // namespace Kel::Engine
