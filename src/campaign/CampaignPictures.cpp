// Painting the story's pictures once.
#include "campaign/CampaignPictures.h"

#include <algorithm>
#include <cmath>

#include "art/PlanetPainter.h"
#include "campaign/DialogScript.h"
#include "engine/App.h"
#include "support/Log.h"

namespace Kel {

namespace {
constexpr std::string_view LOG_CONTEXT = "CampaignPictures";
// The canvas's height in units, which the screen's height in pixels covers.
constexpr float CANVAS_HEIGHT = 1080.0f;
// Bounds of a painted side in pixels. The lower one keeps a picture paintable when the output
// reports a height of 0, the upper one caps texture size on very large screens.
constexpr int MIN_PIXELS = 16;
constexpr int MAX_PIXELS = 2048;
}  // namespace

// The textures in the map belong to this object, so the video output has to outlive it. The
// portraits are a member and are destroyed after this body has run.
CampaignPictures::~CampaignPictures() {
    for (const auto& [key, texture] : textures_) {
        video_.DestroyTexture(texture);
    }
}

// The services own the instance: the first call that finds a video output creates it there, and
// later calls return the same one. A null result is not remembered, so a later call tries again.
CampaignPictures* CampaignPictures::Get() {
    Engine::App* app = Engine::App::Current();
    if (app == nullptr) {
        return nullptr;
    }
    Engine::Services& services = app->GetServices();
    if (CampaignPictures* pictures = services.Find<CampaignPictures>()) {
        return pictures;
    }
    Engine::VideoOutput* video = services.Find<Engine::VideoOutput>();
    return video != nullptr ? &services.Emplace<CampaignPictures>(*video) : nullptr;
}

void CampaignPictures::AddDialogPlayer(Engine::Node& root) {
    CampaignPictures* pictures = Get();
    if (pictures == nullptr) {
        return;
    }
    // The menu is a wide screen's: the landscape arrangement.
    root.CreateChild("Dialogs").AddBehaviour<DialogScript>(pictures->Portraits(), false).Build();
}

// Scales by the output's height alone and rounds up: the ship's 220 units give 147 pixels at 720
// (146.7 before rounding), and a planet's 600 give 1200 at 2160. At 4320 the planet would need
// 2400 and is held to 2048.
int CampaignPictures::Pixels(float units) const {
    const float height = static_cast<float>(video_.OutputSize().height);
    return std::clamp(static_cast<int>(std::ceil(units * height / CANVAS_HEIGHT)), MIN_PIXELS,
                      MAX_PIXELS);
}

// The painter is called only on a miss and before this returns, which is why callers may capture
// by reference. The key carries no size, so a picture keeps the resolution it was first painted
// at, even if the output's height changes later.
Engine::Sprite CampaignPictures::Cached(const std::string& key,
                                        const std::function<Engine::Image()>& paint) {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        found = textures_.emplace(key, video_.CreateTexture(paint())).first;
    }
    return Engine::Sprite::FromTexture(found->second);
}

Engine::Sprite CampaignPictures::Planet(const std::string& theme) {
    // The prefix keeps a theme's planet apart from its space in the shared map. The warning sits
    // inside the painter so that it is logged once per theme and not on each request.
    return Cached("planet." + theme, [&] {
        if (!PlanetPainter::IsKnownTheme(theme)) {
            Log::Warning("No planet look for the theme \"" + theme + "\": drawn plain",
                         LOG_CONTEXT);
        }
        return PlanetPainter(PlanetPainter::LookOf(theme)).Paint(Pixels(PLANET_UNITS));
    });
}

Engine::Sprite CampaignPictures::Space(const std::string& theme) {
    return Cached("space." + theme, [&] {
        const Engine::PixelSize screen = video_.OutputSize();
        // Each side is scaled and clamped separately: 1920x1080 gives 960x540, while 5120x1440
        // gives 2048x720 because 2560 is over the limit.
        const auto scaled = [](int pixels) {
            return std::clamp(static_cast<int>(static_cast<float>(pixels) * SPACE_SCALE),
                              MIN_PIXELS, MAX_PIXELS);
        };
        return PlanetPainter(PlanetPainter::LookOf(theme))
            .PaintSpace(scaled(screen.width), scaled(screen.height));
    });
}

Engine::Sprite CampaignPictures::Ship() {
    return Cached("ship", [this] { return CampaignMapArt::PaintShip(Pixels(SHIP_UNITS)); });
}

Engine::Sprite CampaignPictures::Marker(CampaignMapArt::Marker marker) {
    // The enum's number completes the key, so each kind of marker has its own texture.
    return Cached("marker." + std::to_string(static_cast<int>(marker)),
                  [&] { return CampaignMapArt::PaintMarker(marker, Pixels(MARKER_UNITS)); });
}

}  // namespace Kel
