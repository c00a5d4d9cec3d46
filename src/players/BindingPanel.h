// The bindings page of the settings: its own action set, the rows in display order, menu
// navigation between them, and chained rebinding (one press of Action walks the following rows).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/input/InputState.h"
#include "players/BindingWidget.h"
#include "players/PlayerActions.h"

namespace Kel {

class BindingPanel {
public:
    // Takes the rows in display order (at least one), selects the first and loads the set.
    explicit BindingPanel(std::vector<std::unique_ptr<BindingWidget>> rows);
    BindingPanel(const BindingPanel&) = delete;
    BindingPanel& operator=(const BindingPanel&) = delete;

    void Init(bool loadMappings);
    void Up();
    void Down();
    void A();
    void SelectWidget(BindingWidget& widget);
    void ClickWidget(BindingWidget& widget);
    void RemapWidget(BindingWidget& widget);
    void CancelBinding(BindingWidget& widget);
    void ResetBindings();
    void Save();

    PlayerActions& Actions() { return *actions_; }
    const std::vector<std::unique_ptr<BindingWidget>>& Widgets() const { return widgets_; }
    BindingWidget& SelectedWidget() const { return *widgets_[selectedIndex_]; }
    std::size_t SelectedIndex() const { return selectedIndex_; }
    bool IsRemapping() const;
    // Nothing is listening or has just changed: the page may close.
    bool CanExit() const;

    // Per tick after UIControls::Update: the set, the rows, then navigation.
    void Update(const Engine::InputState& input);
    void LateUpdate();

private:
    void UpdateInputs();
    std::size_t IndexOf(const BindingWidget& widget) const;

    std::unique_ptr<PlayerActions> actions_;
    std::vector<std::unique_ptr<BindingWidget>> widgets_;
    std::vector<ScopedSubscription> subscriptions_;
    std::size_t selectedIndex_ = 0;
    bool remapNext_ = false;
};

}  // namespace Kel
