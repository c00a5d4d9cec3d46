// A world's display string on a label.
#include "ui/menus/WorldName.h"

namespace Kel {

void ShowWorldName(UILocalizedText& label, const World& world) {
    UILocalizedText::Argument name{world.displayName};
    if (!world.nameKey.empty()) {
        name = {world.nameKey, true};
    }
    label.SetFormat(world.ToDisplayableString("{0}", "{1}"),
                    {{"Menu_Campaign_Planet", true}, std::move(name)});
}

}  // namespace Kel
