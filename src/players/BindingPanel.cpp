// Navigating the bindings page and walking a chained rebinding through its rows.
#include "players/BindingPanel.h"

#include <algorithm>
#include <utility>

#include "players/UIControls.h"

namespace Kel {

BindingPanel::BindingPanel(std::vector<std::unique_ptr<BindingWidget>> rows)
    : widgets_(std::move(rows)) {
    for (const auto& widget : widgets_) {
        // The handlers capture this. subscriptions_ is declared after widgets_, so it is destroyed
        // first, while the rows' events still exist.
        subscriptions_.emplace_back(widget->OnHover, [this](BindingWidget& w) { SelectWidget(w); });
        subscriptions_.emplace_back(widget->OnClick, [this](BindingWidget& w) { ClickWidget(w); });
        subscriptions_.emplace_back(widget->OnCancel,
                                    [this](BindingWidget& w) { CancelBinding(w); });
        widget->SetSelected(false);
    }
    SelectWidget(*widgets_.front());
    Init(true);
}

// Puts the new action set in place before the loop, because each row's Init reads Actions() to
// find its action there.
void BindingPanel::Init(bool loadMappings) {
    // The old set lives until every row has let go of its events.
    const std::unique_ptr<PlayerActions> old =
        std::exchange(actions_, PlayerActions::CreateForKeyboardAndGamepad(loadMappings));
    for (const auto& widget : widgets_) {
        widget->Init(*this);
    }
}

// Selection stops at the first and the last row; it does not wrap.
void BindingPanel::Up() {
    if (selectedIndex_ > 0) {
        SelectWidget(*widgets_[selectedIndex_ - 1]);
    }
}

void BindingPanel::Down() {
    if (selectedIndex_ + 1 < widgets_.size()) {
        SelectWidget(*widgets_[selectedIndex_ + 1]);
    }
}

// Starts a chain at the selected row: UpdateInputs sees remapNext_ and calls this again for the
// row below once the listening ends.
void BindingPanel::A() {
    remapNext_ = true;
    SelectedWidget().Listen();
}

void BindingPanel::SelectWidget(BindingWidget& widget) {
    // Clearing the old highlight first matters when the same row is selected again: it ends up
    // selected, not cleared.
    SelectedWidget().SetSelected(false);
    selectedIndex_ = IndexOf(widget);
    widget.SetSelected(true);
}

// Leaves remapNext_ alone, so unlike A() a click starts no chain.
void BindingPanel::ClickWidget(BindingWidget& widget) {
    RemapWidget(widget);
}

void BindingPanel::RemapWidget(BindingWidget& widget) {
    SelectWidget(widget);
    widget.Listen();
}

// Raised by Escape in a row's CheckBinding; without it UpdateInputs would go on to the next row.
void BindingPanel::CancelBinding(BindingWidget&) {
    remapNext_ = false;
}

void BindingPanel::ResetBindings() {
    Init(false);
    PlayerActions::SaveBindings(*actions_);
    UIControls::Reload();
}

void BindingPanel::Save() {
    PlayerActions::SaveBindings(*actions_);
    UIControls::Reload();
}

bool BindingPanel::IsRemapping() const {
    return std::any_of(widgets_.begin(), widgets_.end(),
                       [](const auto& w) { return w->IsRemapping; });
}

bool BindingPanel::CanExit() const {
    return std::none_of(widgets_.begin(), widgets_.end(),
                        [](const auto& w) { return w->IsRemapping || w->HasJustChanged; });
}

void BindingPanel::Update(const Engine::InputState& input) {
    // The set goes first so that the rows notice a listening that ended in this tick, and
    // navigation then sees their flags.
    actions_->Update(input);
    for (const auto& widget : widgets_) {
        widget->Update();
    }
    UpdateInputs();
}

void BindingPanel::LateUpdate() {
    for (const auto& widget : widgets_) {
        widget->LateUpdate();
    }
}

void BindingPanel::UpdateInputs() {
    if (!remapNext_) {
        // In the tick a row stops listening, the key that ended it must not start it again.
        if (CanExit()) {
            if (UIControls::UpWasPressed()) {
                Up();
            } else if (UIControls::DownWasPressed()) {
                Down();
            }
            if (UIControls::ActionWasPressed()) {
                A();
            }
        }
        return;
    }
    // With seven rows, A() at index 4 listens on 4, then 5, then 6; there 6 + 1 < 7 fails and
    // remapNext_ stays false, which ends the chain.
    if (!IsRemapping()) {
        remapNext_ = false;
        if (selectedIndex_ + 1 < widgets_.size()) {
            Down();
            A();
        }
    }
}

std::size_t BindingPanel::IndexOf(const BindingWidget& widget) const {
    const auto found = std::find_if(widgets_.begin(), widgets_.end(),
                                    [&](const auto& w) { return w.get() == &widget; });
    // An unknown row keeps the current index, so widgets_[selectedIndex_] stays in range.
    return found == widgets_.end() ? selectedIndex_
                                   : static_cast<std::size_t>(found - widgets_.begin());
}

}  // namespace Kel
