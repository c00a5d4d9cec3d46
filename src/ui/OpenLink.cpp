// Opening a link.
#include "ui/OpenLink.h"

#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/Desktop.h"
#include "support/Log.h"
#include "ui/ThemeButton.h"

namespace Kel {

// Ties an address to a button: Attach puts the behaviour on the button's node and subscribes to
// its click, and OpenUrl plays the sound, then hands the address to the desktop service or logs a
// warning without one.
OpenLink& OpenLink::Attach(ThemeButton& button, std::string url) {
    OpenLink& link = button.node().AddBehaviour<OpenLink>();
    link.url_ = std::move(url);
    button.onClick.Subscribe([&link] { link.OpenUrl(); });
    return link;
}

void OpenLink::OpenUrl() const {
    if (url_.empty()) {
        return;
    }
    SoundBank::Play("engage");
    if (Engine::Desktop* desktop = Engine::App::Service<Engine::Desktop>()) {
        desktop->OpenUrl(url_);
    } else {
        Log::Warning("LINK - no browser in this run for " + url_);
    }
}

}  // namespace Kel
