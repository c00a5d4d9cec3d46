// A page whose screen comes later (the campaign map, the challenge screen, the versus lobby): it
// says so, and may offer a way to play meanwhile (a versus against the computer).
#pragma once

#include <functional>
#include <string>

#include "ui/menus/SubMenu.h"

namespace Kel {

class PlaceholderPage : public SubMenu {
public:
    // `play`, when set, is offered as the page's first button under the label key `playKey`.
    static PlaceholderPage& Create(Engine::Node& parent, const std::string& name,
                                   const std::string& headingKey, std::function<void()> play = {},
                                   const std::string& playKey = {});
};

}  // namespace Kel
