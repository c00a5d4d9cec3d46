// The settings panel, reached from the menus and from the pause panel: a general page with the
// nine settings (sound and music volumes, resolution, full screen, vertical sync, language,
// colours, screen shake, rumble) and the bindings page where the match controls are rebound.
// A change applies at once; closing the panel writes the user's settings (the save) and the
// window's (the settings store).
#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "players/BindingPanel.h"
#include "ui/InputHints.h"
#include "ui/MenuList.h"
#include "ui/SettingsWidget.h"

namespace Kel {

class SettingsPanel : public Engine::Behaviour {
public:
    // Leaving the general page is refused this long after it was shown, so the press that came
    // back from the bindings page does not also close the panel.
    static constexpr float CLOSE_GUARD = 0.1f;
    static constexpr float FADE_IN = 0.15f;
    static constexpr float FADE_OUT = 0.2f;

    // A closed panel on a new child of `parent`, with its own canvas above the menus and panels.
    static SettingsPanel& Create(Engine::Node& parent);

    void Open();
    // Back from the bindings page, else the save written and the panel closed.
    void Back();
    bool IsOpen() const { return open_; }
    bool ShowsBindings() const { return bindingsShown_; }

    // Null for a setting the panel does not offer here (the window's, without a window).
    SettingsWidget* Widget(SettingsWidget::SettingType type) const;
    const MenuList& GeneralList() const { return general_; }
    BindingPanel* Bindings() const { return bindings_.get(); }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void Build();
    void AddWidget(Engine::Node& page, SettingsWidget::SettingType type, float y);
    void ConfigureWidgets();
    void BuildBindings(Engine::Node& page);
    void ShowGeneral();
    void ShowBindings();
    void Close();
    void UpdateGeneral();
    void UpdateBindings();

    Engine::Node* root_ = nullptr;
    Engine::Node* generalPage_ = nullptr;
    Engine::Node* bindingsPage_ = nullptr;
    std::vector<SettingsWidget*> widgets_;
    MenuList general_;
    ThemeButton* controlsButton_ = nullptr;
    ThemeButton* closeButton_ = nullptr;
    ThemeButton* resetButton_ = nullptr;
    InputHints* hints_ = nullptr;
    std::unique_ptr<BindingPanel> bindings_;
    struct BindingRow {
        ThemeButton* button = nullptr;
        UILocalizedText* name = nullptr;
        UILocalizedText* keys = nullptr;
        UILocalizedText* pad = nullptr;
        bool wasHovered = false;
    };
    std::vector<BindingRow> bindingRows_;
    bool open_ = false;
    bool bindingsShown_ = false;
    // Unscaled seconds since the general page was shown.
    float generalShownFor_ = 0;
    // The tick the panel opened: the press that opened it is not one of its own.
    std::int64_t openedAt_ = -1;
};

}  // namespace Kel
