// The settings panel's pages, their lines and what each setting does.
#include "ui/SettingsPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/KeyValueStore.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/input/Devices.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "i18n/I18n.h"
#include "match/ColorSet.h"
#include "players/Language.h"
#include "players/UIControls.h"
#include "players/UserSettings.h"
#include "support/Log.h"
#include "ui/ScreenSettings.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
constexpr const char* LOG_CONTEXT = "Settings";
constexpr Vec2 PANEL_SIZE{1240.0f, 1010.0f};
constexpr Vec2 ROW_SIZE{1080.0f, 62.0f};
// On the general page the nine rows run from 340 down to 340 - 8 * 70 = -220. The buttons under
// the rows are placed from the same numbers, but the hints line at -465 is not, so a larger step
// can run into it.
constexpr float ROW_STEP = 70.0f;
constexpr float FIRST_ROW_Y = 340.0f;
constexpr float TITLE_Y = 440.0f;
constexpr float HINTS_Y = -465.0f;
constexpr float LABEL_X = -250.0f;
constexpr float VALUE_X = 260.0f;
constexpr float ROW_FONT = 34.0f;
constexpr int VOLUME_STEPS = 10;

// Paired by index with BINDING_KEYS below, and in the order of the rows on the page: an entry
// added or moved here needs the same change there.
constexpr std::array<BindingWidget::BindingType, 7> BINDING_ROWS = {
    BindingWidget::BindingType::Left, BindingWidget::BindingType::Right,
    BindingWidget::BindingType::Up,   BindingWidget::BindingType::Down,
    BindingWidget::BindingType::Swap, BindingWidget::BindingType::Power,
    BindingWidget::BindingType::Speed};
constexpr std::array<const char*, 7> BINDING_KEYS = {
    "Binding_Left",   "Binding_Right", "Binding_Up",   "Binding_Down",
    "Binding_Action", "Binding_Power", "Binding_Speed"};

// The cast drops the fraction, so a volume between two steps shows the lower one: 0.75 gives 7.5,
// then 7, shown as 70%. Values outside 0 to 1 end on the first or the last step.
int VolumeIndex(float volume) {
    return std::clamp(static_cast<int>(volume * VOLUME_STEPS), 0, VOLUME_STEPS);
}

std::vector<std::string> VolumeNames() {
    std::vector<std::string> names;
    for (int i = 0; i <= VOLUME_STEPS; ++i) {
        names.push_back(std::to_string(i * 100 / VOLUME_STEPS) + "%");
    }
    return names;
}

UILocalizedText& RowText(Engine::Node& row, const std::string& name, float x, float width,
                         Engine::TextAlignment alignment) {
    Engine::UIText& text =
        Theme::Text(row, name, "", ROW_FONT, Theme::TEXT, {width, ROW_SIZE.y}, {x, 0}, alignment);
    return text.node().AddBehaviour<UILocalizedText>(text);
}

// The window's settings through the services, kept in the settings store.
void ChangeWindow(const std::function<void(Engine::WindowMode&)>& change) {
    ScreenSettings* screen = Engine::App::Service<ScreenSettings>();
    if (screen == nullptr) {
        return;
    }
    // Starts from the window's present mode, so that each setting alters its own fields and leaves
    // the others as they are. The stored mode is the one asked for, not one read back after
    // SetMode. Without a store the window is still changed.
    Engine::WindowMode mode = screen->Mode();
    change(mode);
    screen->SetMode(mode);
    if (auto* store = Engine::App::Service<Engine::KeyValueStore>()) {
        ScreenSettings::Store(*store, mode);
    }
}
}  // namespace

SettingsPanel& SettingsPanel::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Settings");
    auto& panel = node.AddBehaviour<SettingsPanel>();
    panel.Build();
    return panel;
}

void SettingsPanel::Build() {
    root_ = &node();
    Theme::MakeCanvas(*root_, Theme::SETTINGS_ORDER);
    root_->AddBehaviour<Engine::CanvasGroup>();
    Theme::Dimmer(*root_);
    Engine::Node& body = Theme::Panel(*root_, "Panel", PANEL_SIZE);
    Theme::Label(body, "Title", "Menu_Settings", Theme::HEADING_FONT, Theme::ACCENT,
                 {PANEL_SIZE.x, 90}, {0, TITLE_Y})
        .SetBold(true);

    generalPage_ = &body.CreateChild("General");
    generalPage_->AddBehaviour<Engine::RectTransform>().Stretch();
    // The index is cast to the setting's type, so the types must stay numbered from 0 without a
    // gap. AddWidget appends to widgets_ and general_ together, which gives a setting the same
    // index in both.
    for (int i = 0; i < SettingsWidget::SETTING_COUNT; ++i) {
        AddWidget(*generalPage_, static_cast<SettingsWidget::SettingType>(i),
                  FIRST_ROW_Y - ROW_STEP * static_cast<float>(i));
    }
    const float buttonsY = FIRST_ROW_Y - ROW_STEP * SettingsWidget::SETTING_COUNT - 14;
    controlsButton_ = &ThemeButton::Create(*generalPage_, "Controls", "Settings_Controls",
                                           {530, ROW_SIZE.y}, {-275, buttonsY});
    closeButton_ = &ThemeButton::Create(*generalPage_, "Close", "Menu_Close", {530, ROW_SIZE.y},
                                        {275, buttonsY});
    // Added after the nine settings, the buttons take indices 9 and 10 of general_, past the end
    // of widgets_. UpdateGeneral relies on this to leave them out of the left and right steps.
    general_.Add(*controlsButton_);
    general_.Add(*closeButton_);
    controlsButton_->onClick.Subscribe([this] { ShowBindings(); });
    closeButton_->onClick.Subscribe([this] { Back(); });

    bindingsPage_ = &body.CreateChild("Bindings");
    bindingsPage_->AddBehaviour<Engine::RectTransform>().Stretch();
    BuildBindings(*bindingsPage_);

    Engine::UIText& hints = Theme::Text(body, "Hints", "", Theme::SMALL_FONT, Theme::MUTED,
                                        {PANEL_SIZE.x - 40, 50}, {0, HINTS_Y});
    hints_ = &hints.node().AddBehaviour<InputHints>(hints, std::vector<InputHints::Hint>{});
    root_->SetActive(false);
}

// The widget is put on the row's own node, so hiding the widget's node in ConfigureWidgets hides
// the whole line. The value starts empty; ConfigureWidgets fills it each time the panel opens.
void SettingsPanel::AddWidget(Engine::Node& page, SettingsWidget::SettingType type, float y) {
    const std::string key(SettingsWidget::LabelKey(type));
    ThemeButton& row = ThemeButton::Create(page, key, "", ROW_SIZE, {0, y});
    // The row's own label is the setting's name, on its left; its value sits on the right.
    row.Label().Text().node().SetActive(false);
    UILocalizedText& name = RowText(row.node(), "Name", LABEL_X, 520, Engine::TextAlignment::Left);
    name.Set(key);
    UILocalizedText& value =
        RowText(row.node(), "Value", VALUE_X, 500, Engine::TextAlignment::Center);
    auto& widget = row.node().AddBehaviour<SettingsWidget>(type, row, value);
    row.onClick.Subscribe([&widget] { widget.Step(1); });
    widgets_.push_back(&widget);
    general_.Add(row);
}

// Builds the binding widgets first, since the click handlers keep references to them, then one row
// per widget at the same index. UpdateBindings and LateUpdate pair the two by that index.
void SettingsPanel::BuildBindings(Engine::Node& page) {
    std::vector<std::unique_ptr<BindingWidget>> rows;
    for (std::size_t i = 0; i < BINDING_ROWS.size(); ++i) {
        rows.push_back(std::make_unique<BindingWidget>(BINDING_ROWS[i], BINDING_KEYS[i]));
    }
    bindings_ = std::make_unique<BindingPanel>(std::move(rows));
    Theme::Label(page, "Keys", "Controls_Keyboard", ROW_FONT, Theme::MUTED, {300, 50},
                 {60, FIRST_ROW_Y});
    Theme::Label(page, "Pads", "Controls_Controller", ROW_FONT, Theme::MUTED, {300, 50},
                 {380, FIRST_ROW_Y});
    for (std::size_t i = 0; i < BINDING_ROWS.size(); ++i) {
        const float y = FIRST_ROW_Y - ROW_STEP * static_cast<float>(i + 1);
        ThemeButton& row = ThemeButton::Create(page, BINDING_KEYS[i], "", ROW_SIZE, {0, y});
        row.Label().Text().node().SetActive(false);
        BindingRow shown;
        shown.button = &row;
        shown.name = &RowText(row.node(), "Name", -330, 400, Engine::TextAlignment::Left);
        shown.keys = &RowText(row.node(), "Keys", 60, 300, Engine::TextAlignment::Center);
        shown.pad = &RowText(row.node(), "Pad", 380, 300, Engine::TextAlignment::Center);
        BindingWidget& widget = *bindings_->Widgets()[i];
        row.onClick.Subscribe([&widget] { widget.PointerClick(); });
        bindingRows_.push_back(shown);
    }
    // One line for the column heads and one for each of the seven bindings, then a small gap: 340
    // - 70 * 8 - 14 = -234.
    const float resetY = FIRST_ROW_Y - ROW_STEP * (BINDING_ROWS.size() + 1) - 14;
    resetButton_ =
        &ThemeButton::Create(page, "Reset", "Controls_Reset", {530, ROW_SIZE.y}, {-275, resetY});
    resetButton_->onClick.Subscribe([this] { bindings_->ResetBindings(); });
    ThemeButton& done =
        ThemeButton::Create(page, "Done", "Menu_Back", {530, ROW_SIZE.y}, {275, resetY});
    done.onClick.Subscribe([this] { Back(); });
}

// Looks at the row's own active flag, so a setting is still found while the general page is hidden
// behind the bindings, and a line hidden by ConfigureWidgets gives null.
SettingsWidget* SettingsPanel::Widget(SettingsWidget::SettingType type) const {
    for (SettingsWidget* w : widgets_) {
        if (w->type == type && w->node().IsActiveSelf()) {
            return w;
        }
    }
    return nullptr;
}

// Every line shows what the settings hold now; nothing is applied by opening the panel.
void SettingsPanel::ConfigureWidgets() {
    using Type = SettingsWidget::SettingType;
    // These settings supply the values to show. The callbacks look them up again with Find() when
    // they run, which can be long after this method has returned, and skip the write when it gives
    // none.
    const UserSettings& user = UserSettings::Current();
    ScreenSettings* screen = Engine::App::Service<ScreenSettings>();
    for (SettingsWidget* w : widgets_) {
        switch (w->type) {
            case Type::Sound:
                // The callback records the user's setting and also sets the sound bank's volume,
                // so the change does not wait for the save. Index 7 becomes 7 / 10 = 0.7, which
                // VolumeIndex turns back into 7.
                w->SetValues(VolumeNames(), VolumeIndex(user.SoundVolume()), false, [](int i) {
                    const float v = static_cast<float>(i) / VOLUME_STEPS;
                    if (UserSettings* s = UserSettings::Find()) {
                        s->SetSoundVolume(v);
                    }
                    SoundBank::SetVolume(v);
                });
                break;
            case Type::Music:
                w->SetValues(VolumeNames(), VolumeIndex(user.MusicVolume()), false, [](int i) {
                    const float v = static_cast<float>(i) / VOLUME_STEPS;
                    if (UserSettings* s = UserSettings::Find()) {
                        s->SetMusicVolume(v);
                    }
                    MusicPlayer::SetVolume(v);
                });
                break;
            case Type::Resolution: {
                std::vector<Engine::PixelSize> sizes;
                if (screen != nullptr) {
                    sizes = screen->Resolutions();
                }
                w->node().SetActive(!sizes.empty());
                if (sizes.empty()) {
                    break;
                }
                const Engine::WindowMode mode = screen->Mode();
                std::vector<std::string> names;
                // Stays 0 when the window's size is not in the list: the line then shows the first
                // size, and nothing is resized until a step is made.
                int current = 0;
                for (std::size_t i = 0; i < sizes.size(); ++i) {
                    names.push_back(std::to_string(sizes[i].width) + "x" +
                                    std::to_string(sizes[i].height));
                    if (sizes[i].width == mode.width && sizes[i].height == mode.height) {
                        current = static_cast<int>(i);
                    }
                }
                // The sizes are copied into the callback, as the local list is gone by the time it
                // runs; the index it gets is a place in that same list.
                w->SetValues(std::move(names), current, false, [sizes](int i) {
                    ChangeWindow([&](Engine::WindowMode& m) {
                        m.width = sizes[static_cast<std::size_t>(i)].width;
                        m.height = sizes[static_cast<std::size_t>(i)].height;
                    });
                });
                break;
            }
            case Type::Fullscreen:
                w->node().SetActive(screen != nullptr);
                if (screen != nullptr) {
                    // Index 0 is on and 1 is off, in the names, in the current value and in the
                    // callback's test; the other on/off settings keep the same order. With two
                    // values that wrap around, left and right both switch it.
                    w->SetValues(
                        {"Settings_Fullscreen_On", "Settings_Windowed"},
                        screen->Mode().fullScreen ? 0 : 1, true, [](int i) {
                            ChangeWindow([i](Engine::WindowMode& m) { m.fullScreen = i == 0; });
                        });
                }
                break;
            case Type::VSync:
                w->node().SetActive(screen != nullptr);
                if (screen != nullptr) {
                    w->SetValues(
                        {"Settings_On", "Settings_Off"}, screen->Mode().verticalSync ? 0 : 1, true,
                        [](int i) {
                            ChangeWindow([i](Engine::WindowMode& m) { m.verticalSync = i == 0; });
                        });
                }
                break;
            case Type::Language: {
                const I18n* texts = Engine::App::Service<I18n>();
                const std::vector<std::pair<Language, std::string>> langs =
                    texts != nullptr ? texts->GetLangs()
                                     : std::vector<std::pair<Language, std::string>>{};
                w->node().SetActive(!langs.empty());
                if (langs.empty()) {
                    break;
                }
                // A list that is not empty means `texts` is not null here. The language in use is
                // preferred to the user's setting, which serves when no language is active.
                const Language shown = texts->ActiveLanguage() != nullptr
                                           ? texts->ActiveLanguage()->language
                                           : user.GetLanguage();
                std::vector<std::string> names;
                int current = 0;
                for (std::size_t i = 0; i < langs.size(); ++i) {
                    names.push_back(langs[i].second);
                    if (langs[i].first == shown) {
                        current = static_cast<int>(i);
                    }
                }
                w->SetValues(std::move(names), current, false, [langs](int i) {
                    if (UserSettings* s = UserSettings::Find()) {
                        s->SetLanguage(langs[static_cast<std::size_t>(i)].first);
                    }
                });
                break;
            }
            case Type::Colors: {
                std::vector<std::string> names;
                for (ColorSet set : ALL_COLOR_SETS) {
                    names.emplace_back(ToString(set));
                }
                // The colour set's own value serves as the index here, while the callback goes
                // back through ALL_COLOR_SETS, so that list must follow the enum's values from 0.
                w->SetValues(std::move(names), static_cast<int>(user.GetColorSet()), false,
                             [](int i) {
                                 if (UserSettings* s = UserSettings::Find()) {
                                     s->SetColorSet(ALL_COLOR_SETS[static_cast<std::size_t>(i)]);
                                 }
                             });
                break;
            }
            case Type::Screenshake:
                w->SetValues({"Settings_On", "Settings_Off"}, user.ScreenShake() ? 0 : 1, true,
                             [](int i) {
                                 if (UserSettings* s = UserSettings::Find()) {
                                     s->SetScreenShake(i == 0);
                                 }
                             });
                break;
            case Type::Rumbler:
                w->SetValues({"Settings_On", "Settings_Off"}, user.AllowRumble() ? 0 : 1, true,
                             [](int i) {
                                 if (UserSettings* s = UserSettings::Find()) {
                                     s->SetAllowRumble(i == 0);
                                 }
                             });
                break;
        }
    }
}

void SettingsPanel::Open() {
    if (open_) {
        return;
    }
    open_ = true;
    openedAt_ = Engine::Time::Current().frameCount;
    root_->SetActive(true);
    ConfigureWidgets();
    bindings_->Init(true);
    ShowGeneral();
    // ShowGeneral keeps the line selected earlier; a new opening starts again from the first.
    general_.Select(0);
    auto& group = *root_->GetBehaviour<Engine::CanvasGroup>();
    group.alpha = 0;
    Engine::Tween::To<float>([&group] { return group.alpha; },
                             [&group](float a) { group.alpha = a; }, 1.0f, FADE_IN)
        .SetUpdate(true)
        .SetLink(root_->Watch());
    SoundBank::Play("whoosh");
}

// Serves both the opening and the return from the bindings page. bindingsShown_ still tells which
// page was left, so the bindings are saved only on a return; it must be read before it is cleared.
void SettingsPanel::ShowGeneral() {
    if (bindingsShown_) {
        bindings_->Save();
    }
    bindingsShown_ = false;
    generalShownFor_ = 0;
    generalPage_->SetActive(true);
    bindingsPage_->SetActive(false);
    // Keeps the line the user left, such as Controls at index 9; a negative index becomes 0.
    general_.Select(std::max(0, general_.SelectedIndex()));
    hints_->SetHints({{InputHints::Control::Change, "Hint_Change"},
                      {InputHints::Control::Confirm, "Hint_Select"},
                      {InputHints::Control::Back, "back"}});
}

void SettingsPanel::ShowBindings() {
    bindingsShown_ = true;
    generalPage_->SetActive(false);
    bindingsPage_->SetActive(true);
    bindings_->Init(true);
    SoundBank::Play("clic");
    hints_->SetHints({{InputHints::Control::Confirm, "Hint_Rebind"},
                      {InputHints::Control::Special, "Controls_Reset"},
                      {InputHints::Control::Back, "back"}});
}

// Reached from the back press and from the closing button of either page. On the bindings page it
// goes no further than the general page, and does nothing while a rebinding is under way or
// CanExit refuses.
void SettingsPanel::Back() {
    if (!open_) {
        return;
    }
    if (bindingsShown_) {
        if (bindings_->CanExit() && !bindings_->IsRemapping()) {
            SoundBank::Play("back");
            ShowGeneral();
        }
        return;
    }
    // Only ticks spent on the general page count: at 60 ticks a second the 0.1 s guard takes about
    // six. The Close button passes through here too and is held back in the same way.
    if (generalShownFor_ < CLOSE_GUARD) {
        return;
    }
    Close();
}

// Called from the general page alone, after ShowGeneral has saved the bindings if they were shown.
// The user's settings and the window's store are looked up separately, so the absence of one does
// not keep the other from being written.
void SettingsPanel::Close() {
    open_ = false;
    if (UserSettings* s = UserSettings::Find()) {
        s->Save();
    }
    if (auto* store = Engine::App::Service<Engine::KeyValueStore>()) {
        const Engine::StoreResult saved = store->Save();
        if (!saved.success && !store->File().empty()) {
            Log::Warning("The window's settings were not saved: " + saved.error, LOG_CONTEXT);
        }
    }
    SoundBank::Play("clic");
    root_->SetActive(false);
}

void SettingsPanel::Update() {
    if (!open_ || Engine::Time::Current().frameCount == openedAt_) {
        return;
    }
    if (bindingsShown_) {
        UpdateBindings();
    } else {
        generalShownFor_ += Engine::Time::Current().unscaledDeltaTime;
        UpdateGeneral();
    }
}

// Back is read first and ends the tick, as it may hide the panel. A pressed line or button ends it
// too: its click can step a value, swap the page or close the panel, and a left or right press in
// the same tick must not step on top of it.
void SettingsPanel::UpdateGeneral() {
    if (UIControls::BackWasPressed()) {
        Back();
        return;
    }
    if (ThemeButton* pressed = general_.Update()) {
        pressed->Click();
        return;
    }
    const int index = general_.SelectedIndex();
    if (index >= 0 && index < static_cast<int>(widgets_.size())) {
        if (UIControls::LeftWasPressed()) {
            widgets_[static_cast<std::size_t>(index)]->Step(-1);
        } else if (UIControls::RightWasPressed()) {
            widgets_[static_cast<std::size_t>(index)]->Step(1);
        }
    }
}

// `listening` is read once, before the binding panel updates, and holds for the whole tick. During
// a rebinding, the back and special presses neither leave the page nor reset the bindings.
void SettingsPanel::UpdateBindings() {
    const bool listening = bindings_->IsRemapping();
    if (!listening && bindings_->CanExit() && UIControls::BackWasPressed()) {
        Back();
        return;
    }
    if (!listening && UIControls::SpecialWasPressed()) {
        bindings_->ResetBindings();
        SoundBank::Play("clic");
    }
    for (std::size_t i = 0; i < bindingRows_.size(); ++i) {
        BindingRow& row = bindingRows_[i];
        const bool hovered = row.button->IsHovered();
        // Reports the pointer only on the tick it comes onto a row. wasHovered is kept up while
        // listening too, so a row entered during a rebinding is not reported until the pointer
        // leaves it and returns.
        if (hovered && !row.wasHovered && !listening) {
            bindings_->Widgets()[i]->PointerEnter();
        }
        row.wasHovered = hovered;
    }
    bindings_->Update(Engine::Devices::CurrentState());
}

// The rows hold no binding state of their own: after the binding panel's late update, each tick
// copies the widgets' state into them, so a new binding or a reset is shown without a further
// call.
void SettingsPanel::LateUpdate() {
    if (!open_ || !bindingsShown_) {
        return;
    }
    bindings_->LateUpdate();
    for (std::size_t i = 0; i < bindingRows_.size(); ++i) {
        const BindingWidget& widget = *bindings_->Widgets()[i];
        BindingRow& row = bindingRows_[i];
        row.button->SetSelected(widget.selectedPanel || widget.activePanel);
        row.name->SetPlain(widget.label);
        row.keys->SetPlain(widget.activePanel ? "..." : widget.binding1);
        row.pad->SetPlain(widget.activePanel ? "..." : widget.binding2);
    }
}

}  // namespace Kel
