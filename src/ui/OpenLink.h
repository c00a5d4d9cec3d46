// A button that opens a web page in the desktop's browser (the Engine::Desktop service), with
// the sound of leaving the game. The address comes from the shipped data (content/Links), never
// from code; a button without one does nothing.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Kel {

class ThemeButton;

class OpenLink : public Engine::Behaviour {
public:
    // On the button's node, so that both go together: opens `url` when the button is clicked.
    static OpenLink& Attach(ThemeButton& button, std::string url);

    const std::string& Url() const { return url_; }
    void OpenUrl() const;

private:
    std::string url_;
};

}  // namespace Kel
