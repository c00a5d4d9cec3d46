// A line of the settings panel.
#include "ui/SettingsWidget.h"

#include <array>
#include <utility>

#include "audio/SoundBank.h"
#include "engine/Time.h"

namespace Kel {

namespace {
// Indexed by the SettingType's value, so the order here must follow the enum's.
constexpr std::array<std::string_view, SettingsWidget::SETTING_COUNT> LABEL_KEYS = {
    "Settings_Sound",      "Settings_Music",       "Settings_Resolution",
    "Settings_Fullscreen", "Settings_VSync",       "Settings_Language",
    "Settings_Colors",     "Settings_Screenshake", "Settings_Rumble"};
constexpr const char* LEFT_ARROW = "\xE2\x97\x80   ";
constexpr const char* RIGHT_ARROW = "   \xE2\x96\xB6";
}  // namespace

std::string_view SettingsWidget::LabelKey(SettingType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < LABEL_KEYS.size() ? LABEL_KEYS[index] : "";
}

// Does not call `apply`, so filling a line leaves the setting itself alone. An index outside the
// names is brought to the nearest end, and an empty list gives 0.
void SettingsWidget::SetValues(std::vector<std::string> valueNames, int current, bool localize,
                               Apply apply) {
    names = std::move(valueNames);
    localizeValue = localize;
    apply_ = std::move(apply);
    selected = names.empty() ? 0 : std::clamp(current, 0, static_cast<int>(names.size()) - 1);
    Show();
}

std::string SettingsWidget::ValueName() const {
    if (names.empty()) {
        return {};
    }
    const std::string& name = names[static_cast<std::size_t>(selected)];
    return localizeValue ? UILocalizedText::Lookup(name) : name;
}

void SettingsWidget::Step(int direction) {
    const int count = static_cast<int>(names.size());
    if (count < 2) {
        return;
    }
    int next = selected + direction;
    if (loop) {
        // Adding count before the second % handles a step back from the first value, as C++ keeps
        // the sign: with 11 values, -1 % 11 is -1, and (-1 + 11) % 11 is 10, the last.
        next = (next % count + count) % count;
    } else {
        next = std::clamp(next, 0, count - 1);
    }
    // With `loop` off, a step past either end changes nothing, so it neither applies a value nor
    // plays a sound.
    if (next == selected) {
        return;
    }
    // The new value is selected and shown before it is applied, so the callback runs with the line
    // already up to date.
    selected = next;
    Show();
    if (apply_) {
        apply_(selected);
    }
    // Which of the four: a frame-counted pick, so the menus never draw from a match's generator.
    const auto pick = static_cast<int>(Engine::Time::Current().frameCount % APPLY_SOUNDS) + 1;
    SoundBank::Play("explosion" + std::to_string(pick));
}

void SettingsWidget::Show() {
    if (names.empty()) {
        value_.SetPlain("");
        return;
    }
    // The arrows stay outside the looked-up name.
    value_.SetFormat(std::string(LEFT_ARROW) + "{0}" + RIGHT_ARROW,
                     {{names[static_cast<std::size_t>(selected)], localizeValue}});
}

}  // namespace Kel
