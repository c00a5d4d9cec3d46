// Painting the powers' icons once and keeping their textures.
#include "ui/PowerIcons.h"

#include "art/PowerIconPainter.h"
#include "engine/App.h"

namespace Kel {

// Paints each power's icon on first request and keeps its texture until this service is destroyed.
// Find makes the service from the video output, and Get fills the slot indexed by the power. The
// destructor gives the textures back through the same video output, which must therefore outlive
// this object.
PowerIcons::~PowerIcons() {
    for (const Engine::Texture& texture : textures_) {
        if (texture.IsValid()) {
            video_.DestroyTexture(texture);
        }
    }
}

PowerIcons* PowerIcons::Find() {
    Engine::App* app = Engine::App::Current();
    if (app == nullptr) {
        return nullptr;
    }
    Engine::Services& services = app->GetServices();
    if (PowerIcons* icons = services.Find<PowerIcons>()) {
        return icons;
    }
    // Without a video output nothing is stored, so a later call looks again.
    Engine::VideoOutput* video = services.Find<Engine::VideoOutput>();
    return video != nullptr ? &services.Emplace<PowerIcons>(*video) : nullptr;
}

Engine::Sprite PowerIcons::Get(PowerType power) {
    const auto index = static_cast<std::size_t>(power);
    if (index >= KINDS) {
        return {};
    }
    if (!painted_[index]) {
        // Marked before the result is known, so a kind whose image is empty is not painted again
        // on every request.
        painted_[index] = true;
        const Engine::Image image = PowerIconPainter::Paint(power, SIZE);
        if (!image.IsEmpty()) {
            textures_[index] = video_.CreateTexture(image);
        }
    }
    return textures_[index].IsValid() ? Engine::Sprite::FromTexture(textures_[index])
                                      : Engine::Sprite{};
}

}  // namespace Kel
