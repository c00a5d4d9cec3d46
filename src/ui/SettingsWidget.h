// One line of the settings panel: a setting, the names of its values, the one selected, and what
// choosing a value does. Left and right step through the values (wrapping around unless `loop`
// is off); every step applies the new value at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "i18n/UILocalizedText.h"
#include "ui/ThemeButton.h"

namespace Kel {

class SettingsWidget : public Engine::Behaviour {
public:
    enum class SettingType : std::int32_t {
        Sound = 0,
        Music = 1,
        Resolution = 2,
        Fullscreen = 3,
        VSync = 4,
        Language = 5,
        Colors = 6,
        Screenshake = 7,
        Rumbler = 8,
    };
    static constexpr int SETTING_COUNT = 9;
    // The effects played on a change: "explosion1" to "explosion4".
    static constexpr int APPLY_SOUNDS = 4;

    using Apply = std::function<void(int index)>;

    SettingsWidget(SettingType type, ThemeButton& row, UILocalizedText& value)
        : type(type), row_(row), value_(value) {}

    const SettingType type;
    // Value names; text keys when `localizeValue`.
    std::vector<std::string> names;
    int selected = 0;
    bool loop = true;
    bool localizeValue = false;

    // The values and the current one, shown without applying anything.
    void SetValues(std::vector<std::string> valueNames, int current, bool localize, Apply apply);
    // One value on (1) or back (-1), applied, with its sound.
    void Step(int direction);
    // The selected value's name as shown.
    std::string ValueName() const;
    ThemeButton& Row() { return row_; }

    // The text key of the setting's name.
    static std::string_view LabelKey(SettingType type);

private:
    void Show();

    ThemeButton& row_;
    UILocalizedText& value_;
    Apply apply_;
};

}  // namespace Kel
