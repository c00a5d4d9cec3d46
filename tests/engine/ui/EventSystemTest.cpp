// Pointer clicks, hover tints, the topmost element, and key and pad navigation with submit.
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestSupport.h"

namespace Kel::Engine {
namespace {

using Testing::AddElement;
using Testing::CanvasScene;

// Each test plays input into an EventSystem tick by tick and checks the clicks, the selected
// button and the tints. A step starts with NextTick, so that the last tick's presses are not taken
// again, then sets the devices, then calls Process, which acts on them. The fixture keeps the
// input, the selection and the click counts between steps, so a step starts from where the one
// before ended, and counts add up unless a test clears them. Rectangles and points are in canvas
// units with y up; mouse and touch positions have y down.
constexpr PixelSize SCREEN{1920, 1080};

class EventSystemTest : public ::testing::Test {
protected:
    // Plain pointers into the scene, which owns the node and its behaviours; usable only while the
    // node lives.
    struct Widget {
        Node* node;
        Button* button;
        UIImage* image;
    };

    // The order of the calls matters: a later sibling lies on top for the pointer, and the first
    // one added is the one a key selects when nothing is selected.
    Widget AddButton(Node& parent, const std::string& name, Rect rect) {
        Node& node = AddElement(parent, name, rect);
        auto& image = node.AddBehaviour<UIImage>();
        auto& button = node.AddBehaviour<Button>();
        button.colors = {Color::White(), HOVERED, PRESSED, SELECTED, DISABLED};
        // The name is captured by value, since the parameter is only a reference and the handler
        // runs long after this call.
        button.onClick.Subscribe([this, name] { ++clicks[name]; });
        return {&node, &button, &image};
    }

    // The mouse at a point in canvas units (one per pixel at the reference size), with the left
    // button's transition for this tick.
    void Mouse(Vec2 at, std::optional<bool> down = std::nullopt) {
        input.NextTick();
        // Turns y over: a point at height 120 becomes row 1080 - 120 = 960.
        input.mouse.position = {at.x, SCREEN.height - at.y};
        // Without a transition the button stays as an earlier tick left it, so a move between
        // press and release is a drag.
        if (down) {
            input.mouse.buttons.Set(MouseButton::Left, *down);
        }
        events.Process(input, canvases, SCREEN);
    }
    void Key(Engine::Key key) {
        // Down and up in the same tick: the press still counts, and the key is free again for the
        // next call, which makes repeated presses of one key separate ones.
        input.NextTick();
        input.keyboard.Set(key, true);
        input.keyboard.Set(key, false);
        events.Process(input, canvases, SCREEN);
    }

    // All different from each other and from the normal white, so the tint alone tells which state
    // a button is in.
    static constexpr Color HOVERED{1, 1, 0, 1};
    static constexpr Color PRESSED{1, 0, 1, 1};
    static constexpr Color SELECTED{0, 1, 1, 1};
    static constexpr Color DISABLED{0.5f, 0.5f, 0.5f, 0.5f};

    CanvasScene ui;
    std::vector<Canvas*> canvases{&ui.canvas};
    InputState input;
    EventSystem events;
    std::map<std::string, int> clicks;
};

TEST_F(EventSystemTest, AClickIsAPressAndAReleaseInside) {
    const Widget ok = AddButton(ui.root, "Ok", {100, 100, 200, 80});
    const Vec2 inside{150, 120}, outside{500, 500};
    const struct {
        const char* name;
        Vec2 pressAt, releaseAt;
        bool dragOutBetween;
        int clicks;
    } cases[] = {
        {"inside", inside, inside, false, 1},
        {"released outside", inside, outside, false, 0},
        {"pressed outside", outside, inside, false, 0},
        {"dragged out and back", inside, inside, true, 1},
    };
    for (const auto& c : cases) {
        clicks.clear();
        Mouse(c.pressAt, true);
        // The press belongs to the button it began on. Leaving does not cancel it; only where the
        // release happens decides.
        if (c.dragOutBetween) {
            Mouse(outside);
        }
        Mouse(c.releaseAt, false);
        // After the clear, a name that was never clicked is created here with 0, so the cases
        // without a click compare correctly.
        EXPECT_EQ(clicks["Ok"], c.clicks) << c.name;
        // Wherever the release falls, it has to end the pressed state, or the button would stay
        // stuck in it.
        EXPECT_NE(ok.button->State(), SelectionState::Pressed) << c.name;
    }

    // Down and up within one tick still clicks.
    clicks.clear();
    // Mouse() can set only one transition a tick, so this is done by hand. The pointer still rests
    // inside, where the last case released it.
    input.NextTick();
    input.mouse.buttons.Set(MouseButton::Left, true);
    input.mouse.buttons.Set(MouseButton::Left, false);
    events.Process(input, canvases, SCREEN);
    EXPECT_EQ(clicks["Ok"], 1);
}

TEST_F(EventSystemTest, NoClickThroughAGroupThatIsNotInteractable) {
    Node& panel = ui.root.CreateChild("Panel");
    auto& group = panel.AddBehaviour<CanvasGroup>();
    const Widget ok = AddButton(panel, "Ok", {100, 100, 200, 80});
    // Switched off after the button was added, so the button must follow the group's present value
    // and not one taken at the start.
    group.interactable = false;

    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    EXPECT_EQ(clicks["Ok"], 0);
    EXPECT_EQ(ok.image->StateTint(), DISABLED);

    ok.button->Click();
    EXPECT_EQ(clicks["Ok"], 0) << "nor by the game's own press";
}

TEST_F(EventSystemTest, TintFollowsHoverPressAndSelection) {
    const Widget ok = AddButton(ui.root, "Ok", {100, 100, 200, 80});
    EXPECT_EQ(ok.image->StateTint(), Color::White());

    Mouse({150, 120});
    EXPECT_EQ(ok.image->StateTint(), HOVERED);
    // The pointer is still over the button, so pressed takes precedence over hovered.
    Mouse({150, 120}, true);
    EXPECT_EQ(ok.image->StateTint(), PRESSED);
    Mouse({500, 500});
    // Still held, but away: the hover went, and the selection that followed it stays.
    EXPECT_EQ(ok.image->StateTint(), SELECTED);
    EXPECT_EQ(events.Selected(), ok.button);
    Mouse({500, 500}, false);
    EXPECT_EQ(ok.image->StateTint(), SELECTED);
}

TEST_F(EventSystemTest, TheTopmostElementUnderThePointerTakesIt) {
    AddButton(ui.root, "Below", {100, 100, 200, 200});
    const Widget above = AddButton(ui.root, "Above", {150, 150, 200, 200});
    auto click = [this](Vec2 at) {
        Mouse(at, true);
        Mouse(at, false);
    };

    // Below spans 100 to 300 and Above 150 to 350 on both axes, so 200 lies in both and 120 in
    // Below only.
    click({200, 200});  // both cover it; the later sibling is drawn on top
    click({120, 120});  // only the lower one
    EXPECT_EQ(clicks["Above"], 1);
    EXPECT_EQ(clicks["Below"], 1);

    // A group letting the pointer through hands the shared area to what lies below.
    above.node->AddBehaviour<CanvasGroup>().blocksPointer = false;
    click({200, 200});
    EXPECT_EQ(clicks["Below"], 2);

    // A plain image on top blocks both.
    AddElement(ui.root, "Cover", {0, 0, 400, 400}).AddBehaviour<UIImage>();
    click({200, 200});
    EXPECT_EQ(clicks["Below"], 2);
    EXPECT_EQ(clicks["Above"], 1);
}

TEST_F(EventSystemTest, ATouchClicksWhenLiftedInsideButNotWhenCanceled) {
    AddButton(ui.root, "Ok", {100, 100, 200, 80});
    for (const TouchPhase last : {TouchPhase::Ended, TouchPhase::Canceled}) {
        clicks.clear();
        input.NextTick();
        input.touches.push_back({1, TouchPhase::Began, TouchType::Direct, {150, 1080 - 120}, 1});
        events.Process(input, canvases, SCREEN);
        // The lift comes in a tick of its own. NextTick has to keep the touch that began, as its
        // phase is changed in place below.
        input.NextTick();
        input.touches[0].phase = last;
        events.Process(input, canvases, SCREEN);
        EXPECT_EQ(clicks["Ok"], last == TouchPhase::Ended ? 1 : 0);
    }
}

// Four buttons in a square and one far to the upper right:
//   Up-left   Up-right        Far
//   Low-left  Low-right
TEST_F(EventSystemTest, KeysAndPadMoveToTheNearestNeighbourAndSubmitClicksIt) {
    const Widget upLeft = AddButton(ui.root, "Up-left", {100, 500, 200, 100});
    const Widget upRight = AddButton(ui.root, "Up-right", {500, 500, 200, 100});
    const Widget lowLeft = AddButton(ui.root, "Low-left", {100, 100, 200, 100});
    const Widget lowRight = AddButton(ui.root, "Low-right", {500, 100, 200, 100});
    const Widget far = AddButton(ui.root, "Far", {1600, 700, 200, 100});

    Key(Engine::Key::DownArrow);
    EXPECT_EQ(events.Selected(), upLeft.button) << "nothing selected: the first is";

    // Each row starts from the selection the row before left, so their order matters. From Far,
    // centred at (1700, 750), both right-hand buttons lie equally far to the left; Up-right at
    // height 550 is nearer than Low-right at 150. The last row returns to Up-left, where the
    // submit below expects to be.
    const struct {
        Engine::Key key;
        const Button* expected;
    } moves[] = {
        {Engine::Key::RightArrow, upRight.button}, {Engine::Key::RightArrow, far.button},
        {Engine::Key::RightArrow, far.button},  // nothing further
        {Engine::Key::LeftArrow, upRight.button},  {Engine::Key::DownArrow, lowRight.button},
        {Engine::Key::LeftArrow, lowLeft.button},  {Engine::Key::UpArrow, upLeft.button},
    };
    for (const auto& move : moves) {
        Key(move.key);
        EXPECT_EQ(events.Selected(), move.expected) << move.expected->node().Name();
    }
    EXPECT_EQ(upLeft.image->StateTint(), SELECTED);

    Key(Engine::Key::Return);
    EXPECT_EQ(clicks["Up-left"], 1);

    // The pad: the d-pad, the stick once per lean, and A to submit.
    Gamepad& pad = input.gamepads[0];
    pad.connected = true;
    input.NextTick();
    pad.buttons.Set(PadButton::DpadDown, true);
    events.Process(input, canvases, SCREEN);
    EXPECT_EQ(events.Selected(), lowLeft.button);
    // The stick is held over for three ticks. If each tick moved, the selection could go on from
    // Low-right to Far; a new move needs a new lean.
    for (int tick = 0; tick < 3; ++tick) {
        input.NextTick();
        pad.SetAxis(PadAxis::LeftX, 0.9f);
        events.Process(input, canvases, SCREEN);
    }
    EXPECT_EQ(events.Selected(), lowRight.button) << "a held lean moves once";
    input.NextTick();
    pad.buttons.Set(PadButton::A, true);
    events.Process(input, canvases, SCREEN);
    EXPECT_EQ(clicks["Low-right"], 1);
}

TEST_F(EventSystemTest, ExplicitNeighboursAndTheGamesOwnControls) {
    const Widget play = AddButton(ui.root, "Play", {100, 500, 200, 100});
    const Widget quit = AddButton(ui.root, "Quit", {100, 100, 200, 100});
    const Widget side = AddButton(ui.root, "Side", {500, 500, 200, 100});
    play.button->navigation = NavigationMode::Explicit;
    // Only the right has a neighbour. In explicit mode the other directions lead nowhere, even
    // though Quit lies straight below.
    play.button->SetNeighbour(MoveDirection::Right, quit.button);
    events.readNavigationFromDevices = false;
    events.SetSelected(play.button);

    Key(Engine::Key::DownArrow);
    EXPECT_EQ(events.Selected(), play.button) << "devices left to the game";

    events.Move(MoveDirection::Down);  // no neighbour given that way
    events.Process(input, canvases, SCREEN);
    EXPECT_EQ(events.Selected(), play.button);
    // Both requests wait for the same Process, which moves before it submits, so the click goes to
    // Quit and not to Play.
    events.Move(MoveDirection::Right);
    events.Submit();
    events.Process(input, canvases, SCREEN);
    EXPECT_EQ(events.Selected(), quit.button);
    EXPECT_EQ(clicks["Quit"], 1);

    // From Quit, navigated automatically, Side lies ahead to the right until it is disabled.
    events.Move(MoveDirection::Right);
    events.Process(input, canvases, SCREEN);
    EXPECT_EQ(events.Selected(), side.button);
    // Back to Quit for the same move again. With Side disabled there is no candidate to the right,
    // as Play is straight above, so the selection stays.
    events.SetSelected(quit.button);
    side.button->interactable = false;
    events.Move(MoveDirection::Right);
    events.Process(input, canvases, SCREEN);
    EXPECT_EQ(events.Selected(), quit.button);
}

// A match's buttons: the mouse clicks them, but neither a hover nor the keys ever select them, so
// the arrows and the swap key cannot reach and press them.
TEST_F(EventSystemTest, APointerOnlyButtonTakesClicksButNeverTheKeys) {
    const Widget pause = AddButton(ui.root, "Pause", {100, 500, 200, 100});
    pause.button->pointerOnly = true;
    const Vec2 over{150, 520};

    // With nothing selected, an arrow would pick the first button it may select. All four are
    // tried, as this one must be passed over whichever way is pressed.
    for (const Engine::Key key : {Engine::Key::DownArrow, Engine::Key::UpArrow,
                                  Engine::Key::LeftArrow, Engine::Key::RightArrow}) {
        Key(key);
        EXPECT_EQ(events.Selected(), nullptr);
    }
    Mouse(over);  // resting over it
    EXPECT_EQ(events.Selected(), nullptr);
    // Submit acts on the selection and not on what the pointer rests over, so these keys have
    // nothing to press.
    for (const Engine::Key key : {Engine::Key::Space, Engine::Key::Return}) {
        Key(key);
    }
    EXPECT_EQ(clicks["Pause"], 0);
    EXPECT_EQ(pause.image->StateTint(), HOVERED);

    Mouse(over, true);
    Mouse(over, false);
    EXPECT_EQ(clicks["Pause"], 1);
    EXPECT_EQ(events.Selected(), nullptr) << "a click selects nothing either";
    // The click must not have left a selection behind, or this key would press the button a second
    // time.
    Key(Engine::Key::Space);
    EXPECT_EQ(clicks["Pause"], 1);
}

}  // namespace
}  // namespace Kel::Engine
