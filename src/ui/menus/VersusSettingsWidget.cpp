// A rule row.
#include "ui/menus/VersusSettingsWidget.h"

#include <algorithm>

#include "support/Log.h"
#include "ui/Theme.h"
#include "ui/menus/VersusLook.h"

namespace Kel {

namespace {
// Builds one rule row and keeps its chosen index, its shown text and its look in step. The arrows,
// a click on the row and the page's left and right keys all end in Step, which raises
// OnValueChanged; SetValue moves the index silently. The index is shared by names and rawValues,
// so the two lists must be equally long.
constexpr float VALUE_WIDTH = 300.0f;
}  // namespace

VersusSettingsWidget& VersusSettingsWidget::Create(Engine::Node& parent, const std::string& name,
                                                   const std::string& labelKey,
                                                   std::vector<Name> names,
                                                   std::vector<int> rawValues, float y) {
    Engine::Node& node = Theme::Place(parent, name, {0.5f, 0.5f}, SIZE, {0, y});
    auto& back = node.AddBehaviour<Engine::UIImage>(VersusLook::ROW);
    auto& row = node.AddBehaviour<VersusSettingsWidget>();
    row.back_ = &back;
    row.group_ = &node.AddBehaviour<Engine::CanvasGroup>();
    row.pointerOnly = true;
    // One white for all five, so they tell no states apart; SetLit shows the selection on the
    // image behind.
    row.colors = {Color::White(), Color::White(), Color::White(), Color::White(), Color::White()};
    row.names = std::move(names);
    row.rawValues = std::move(rawValues);
    const float labelWidth = SIZE.x - VALUE_WIDTH - 3 * VersusLook::ARROW_SIZE;
    Theme::Label(node, "Label", labelKey, Theme::BODY_FONT - 4, Theme::TEXT, {labelWidth, SIZE.y},
                 {-SIZE.x / 2 + 24 + labelWidth / 2, 0}, Engine::TextAlignment::Left);
    // Leaves room for the right arrow, which then ends on the row's right edge, 470 from the
    // middle.
    const float valueX = SIZE.x / 2 - VersusLook::ARROW_SIZE - VALUE_WIDTH / 2;
    row.value_ = &Theme::Label(node, "Value", "", Theme::BODY_FONT - 4, Theme::ACCENT,
                               {VALUE_WIDTH, SIZE.y}, {valueX, 0});
    row.value_->SetBold(true);
    for (const int direction : {-1, 1}) {
        const float x = valueX + direction * (VALUE_WIDTH / 2 + VersusLook::ARROW_SIZE / 2);
        VersusLook::Arrow(node, direction, x).onClick.Subscribe([&row, direction] {
            row.Step(direction);
        });
    }
    row.Show();
    return row;
}

int VersusSettingsWidget::IndexOf(int value) const {
    const auto found = std::ranges::find(rawValues, value);
    return found == rawValues.end() ? -1 : static_cast<int>(found - rawValues.begin());
}

void VersusSettingsWidget::SetValue(int value) {
    const int index = IndexOf(value);
    if (index < 0) {
        Log::Error("Missing value [" + std::to_string(value) + "] for " + node().Name());
        return;
    }
    selected = index;
    Show();
}

void VersusSettingsWidget::Step(int direction) {
    const int count = static_cast<int>(rawValues.size());
    if (!active_ || count == 0) {
        return;
    }
    int next = selected + direction;
    if (next < 0 || next >= count) {
        if (!loop) {
            return;
        }
        // The remainder of a negative number is negative in C++, hence the added count: with 3
        // values, -1 becomes 2 and 3 becomes 0.
        next = (next % count + count) % count;
    }
    selected = next;
    Show();
    // Raised last, so that subscribers already read the new Value().
    OnValueChanged.Raise(*this);
}

void VersusSettingsWidget::SetActive(bool active) {
    active_ = active;
    group_->alpha = active ? 1.0f : INACTIVE_ALPHA;
    interactable = active;
}

void VersusSettingsWidget::SetLit(bool lit) {
    back_->color = lit ? VersusLook::ROW_LIT : VersusLook::ROW;
}

void VersusSettingsWidget::Show() {
    // Nothing to write on before Create has made the label, or for a row without names.
    if (value_ == nullptr || names.empty()) {
        return;
    }
    value_->SetFormat("{0}", {names[static_cast<std::size_t>(selected)]});
}

void VersusSettingsWidget::LateUpdate() {
    const bool hovered = IsHovered();
    // Raised only as the pointer arrives: a resting pointer does not take the selection back from
    // the keys.
    if (hovered && !wasHovered_ && active_) {
        OnHover.Raise(*this);
    }
    // Kept up while inactive too, so a row that opens under a resting pointer raises nothing until
    // the pointer leaves and returns.
    wasHovered_ = hovered;
}

}  // namespace Kel
