/*
 * Drives a panel of four binding rows with simulated key presses and checks what the rows show,
 * how a remap starts, runs on and stops, and what ends up in the saved controls. Press feeds one
 * key through two ticks of the fixture, in which the menus update before the panel reads the same
 * input. The settings store is shared as well, so a binding made in the panel can be checked again
 * in a freshly built action set.
 */
#include "players/BindingPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ActionsFixture.h"
#include "players/TextLookup.h"
#include "players/UIControls.h"

namespace Kel {
namespace {

using Engine::BindingSource;
using Engine::Key;
using Type = BindingWidget::BindingType;

// Row labels are text keys; key names have none here, so they show as they are.
class Labels final : public TextLookup {
public:
    std::string GetString(std::string_view key) const override {
        return key == "back" ? "Back" : "Move " + std::string(key);
    }
    bool HasString(std::string_view key) const override { return !key.starts_with("Input_"); }
};

// The fixture base is built first, so the empty store and the reloaded menus are there before the
// panel. `labels` is declared before `panel` and so outlives it.
struct BindingPanelTest : ActionsFixture {
    Labels labels;
    std::unique_ptr<BindingPanel> panel;

    BindingPanelTest() {
        app.GetServices().Provide<TextLookup>(labels);
        std::vector<std::unique_ptr<BindingWidget>> rows;
        for (auto [type, key] : {std::pair{Type::Left, "left"},
                                 {Type::Right, "right"},
                                 {Type::Swap, "swap"},
                                 {Type::Speed, "speed"}}) {
            // The order fixes the row numbers the tests use: 0 left, 1 right, 2 swap, 3 speed.
            rows.push_back(std::make_unique<BindingWidget>(type, key));
        }
        panel = std::make_unique<BindingPanel>(std::move(rows));
    }
    BindingWidget& Row(std::size_t i) { return *panel->Widgets()[i]; }

    // One tick with `key` going down, and one with it up again; CanExit seen in the first.
    bool Press(Key key) {
        input.keyboard.Set(key, true);
        bool canExit = true;
        Tick([&] {
            panel->Update(input);
            // Read between Update and LateUpdate, because the answer can differ once the press is
            // over: false in the tick Escape cancels, true afterwards.
            canExit = panel->CanExit();
            panel->LateUpdate();
        });
        // The key needs a tick in which it is up, or a second Press of it would not be a new
        // press.
        input.keyboard.Set(key, false);
        Tick([&] {
            panel->Update(input);
            panel->LateUpdate();
        });
        return canExit;
    }
};

TEST_F(BindingPanelTest, RowsShowTheirBindings) {
    EXPECT_EQ(Row(0).label, "Move left");
    EXPECT_EQ(Row(0).binding1, "Left Arrow");
    EXPECT_EQ(Row(0).binding2, "Left Stick Left");
    EXPECT_EQ(Row(3).label, "Move speed / Back");
    EXPECT_TRUE(Row(0).selectedPanel);
}

TEST_F(BindingPanelTest, EscapeCancelsAndKeepsTheOldBinding) {
    Press(Key::DownArrow);
    EXPECT_EQ(panel->SelectedIndex(), 1u);
    Press(Key::Return);  // starts a chained remap on row 1
    EXPECT_TRUE(Row(1).IsRemapping);
    EXPECT_TRUE(Row(1).activePanel);
    EXPECT_FALSE(Press(Key::Escape)) << "the page must not close in the tick Escape cancels";
    EXPECT_FALSE(panel->IsRemapping());
    EXPECT_TRUE(panel->CanExit());
    EXPECT_EQ(panel->SelectedIndex(), 1u) << "the chain stops";
    EXPECT_EQ(Row(1).binding1, "Right Arrow");
}

TEST_F(BindingPanelTest, TabAndReturnAreNeverBound) {
    Press(Key::Space);
    Press(Key::Tab);
    Press(Key::Return);
    // Still listening after both keys: they neither bind nor cancel.
    EXPECT_TRUE(Row(0).IsRemapping);
    EXPECT_EQ(Row(0).binding1, "Left Arrow");
}

TEST_F(BindingPanelTest, AChainedRemapWalksTheFollowingRows) {
    Press(Key::DownArrow);
    Press(Key::DownArrow);
    Press(Key::Return);  // row 2 (swap) listens
    Press(Key::J);
    EXPECT_EQ(Row(2).binding1, "J");
    EXPECT_TRUE(Row(3).IsRemapping);
    Press(Key::LeftArrow);  // the same key as Move Left: allowed
    EXPECT_EQ(Row(3).binding1, "Left Arrow");
    EXPECT_FALSE(panel->IsRemapping()) << "the last row ends the chain";

    // One key binding per action; the controller bindings stay.
    const PlayerActions& actions = panel->Actions();
    // The defaults hold eight bindings, three for the keyboard and five for the controller. The
    // new key replaces the three and comes first, so 8 - 3 + 1 = 6 remain.
    EXPECT_EQ(actions.Speed.Bindings().front(), BindingSource::FromKey(Key::LeftArrow));
    EXPECT_EQ(actions.Speed.Bindings().size(), 6u);
    EXPECT_TRUE(actions.Left.HasBinding(BindingSource::FromKey(Key::LeftArrow)));

    // Saved, and the menus use it after their reload.
    EXPECT_TRUE(UIControls::MenuActions().Action.HasBinding(BindingSource::FromKey(Key::J)));
    EXPECT_FALSE(UIControls::MenuActions().Action.HasBinding(BindingSource::FromKey(Key::Space)));
    const auto fresh = PlayerActions::CreateForKeyboardAndGamepad(true);
    EXPECT_TRUE(fresh->Speed.HasBinding(BindingSource::FromKey(Key::LeftArrow)));
}

TEST_F(BindingPanelTest, ResetBringsBackTheDefaults) {
    Press(Key::Space);
    Press(Key::K);
    EXPECT_EQ(Row(0).binding1, "K");
    panel->ResetBindings();
    EXPECT_EQ(Row(0).binding1, "Left Arrow");
    // A new set reads the store, so this fails if the reset changes the row and leaves K saved.
    EXPECT_TRUE(PlayerActions::CreateForKeyboardAndGamepad(true)->Left.HasBinding(
        BindingSource::FromKey(Key::LeftArrow)));
}

}  // namespace
}  // namespace Kel
