// A lobby panel's choice row.
#include "ui/menus/VersusPlayerWidgetStep.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "support/Log.h"
#include "ui/Theme.h"
#include "ui/menus/VersusLook.h"

namespace Kel {

namespace {
// Shows one item of a list at a time and moves through it. The owner fills items and calls
// SetIndex, which shows the item; later Step or SetValue moves the index and Show redraws. Arrow
// clicks do not move the row: they raise OnArrow, and the owner decides whether to call Step. Item
// and Value read the list unchecked, so it must not be empty when they are called.
constexpr float ROW_HEIGHT = 64.0f;
constexpr float IMAGE_SIZE = 46.0f;
constexpr float LABEL_WIDTH = 90.0f;
}  // namespace

// Works inwards from both edges and gives the value text what is left. At a width of 396 the text
// starts at ARROW_SIZE - 56 and is 254 - 2 * ARROW_SIZE wide.
void VersusPlayerWidgetStep::Build(const std::string& labelKey, float width) {
    Engine::Node& row = node();
    row.AddBehaviour<Engine::RectTransform>().Pin({0.5f, 0.5f}, {width, ROW_HEIGHT});
    back_ = &row.AddBehaviour<Engine::UIImage>(VersusLook::ROW);
    back_->pointerTarget = false;
    const float left = -width / 2;
    Theme::Label(row, "Label", labelKey, Theme::SMALL_FONT - 4, Theme::MUTED,
                 {LABEL_WIDTH, ROW_HEIGHT}, {left + 12 + LABEL_WIDTH / 2, 0},
                 Engine::TextAlignment::Left);
    // Left arrow, picture, value, right arrow.
    const float arrowLeft = left + LABEL_WIDTH + VersusLook::ARROW_SIZE / 2;
    const float arrowRight = width / 2 - VersusLook::ARROW_SIZE / 2;
    const float imageX = arrowLeft + VersusLook::ARROW_SIZE / 2 + IMAGE_SIZE / 2;
    Engine::Node& image =
        Theme::Place(row, "Image", {0.5f, 0.5f}, {IMAGE_SIZE, IMAGE_SIZE}, {imageX, 0});
    valueImage_ = &image.AddBehaviour<Engine::UIImage>(Color::White());
    valueImage_->pointerTarget = false;
    const float textLeft = imageX + IMAGE_SIZE / 2 + 6;
    const float textWidth = arrowRight - VersusLook::ARROW_SIZE / 2 - textLeft;
    valueText_ = &Theme::Label(row, "Value", "", Theme::SMALL_FONT, Theme::TEXT,
                               {textWidth, ROW_HEIGHT}, {textLeft + textWidth / 2, 0});
    valueText_->SetBold(true);
    valueText_->Text().shrinkToFit = true;
    arrows_ = &Theme::Place(row, "Arrows", {0.5f, 0.5f}, {width, ROW_HEIGHT});
    for (const int direction : {-1, 1}) {
        VersusLook::Arrow(*arrows_, direction, direction < 0 ? arrowLeft : arrowRight)
            .onClick.Subscribe([this, direction] { OnArrow.Raise(direction); });
    }
    arrows_->SetActive(false);
    Show();
}

// An empty list leaves the index as it was. After items are replaced, this call brings the index
// back into range.
void VersusPlayerWidgetStep::SetIndex(int index) {
    if (items.empty()) {
        return;
    }
    index_ = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    Show();
}

// Variants are equal only when they hold the same type and value; a difficulty is compared by
// address, so an equal copy of a preset is not found.
void VersusPlayerWidgetStep::SetValue(const ItemData::Value& value, const std::string& valueName) {
    const auto found = std::ranges::find(items, value, &ItemData::value);
    if (found == items.end()) {
        Log::Error("Missing value [" + valueName + "] for " + node().Name());
        return;
    }
    SetIndex(static_cast<int>(found - items.begin()));
}

// With five wrapping items, -1 from index 0 gives (-1 + 5) % 5 = 4. A single wrapping item comes
// back to itself and returns false, so true means the choice changed.
bool VersusPlayerWidgetStep::Step(int direction) {
    const int count = static_cast<int>(items.size());
    if (count == 0) {
        return false;
    }
    int next = index_ + direction;
    if (next < 0 || next >= count) {
        if (!loop) {
            return false;
        }
        next = (next + count) % count;
    }
    if (next == index_) {
        return false;
    }
    index_ = next;
    Show();
    return true;
}

void VersusPlayerWidgetStep::SetActive(bool active) {
    arrows_->SetActive(active);
    back_->color = active ? VersusLook::ROW_LIT : VersusLook::ROW;
}

// May run before Build or before there are items, and then leaves the row alone. An item with no
// picture, such as a speed, hides the image node.
void VersusPlayerWidgetStep::Show() {
    if (valueText_ == nullptr || items.empty()) {
        return;
    }
    const ItemData& item = Item();
    if (item.localizeText) {
        valueText_->Set(item.text);
    } else {
        valueText_->SetPlain(item.text);
    }
    valueImage_->sprite = item.image;
    valueImage_->node().SetActive(item.image.IsValid());
}

}  // namespace Kel
