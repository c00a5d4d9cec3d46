// The engine alone, on the SDL back end and the app's loop: code-made sprites, an animation, rich
// text, a faded group, a slowly turning camera and a button that answers the mouse.
//   engine_demo [--ticks N]                    a window (Escape or closing it quits)
//   engine_demo --screenshot FILE [--ticks N]  the frame of tick N (default 60) as a PNG; without a
//                                              display it draws off screen as fast as it can
//   --record TAPE / --play TAPE                save the input of every tick / replay one
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/App.h"
#include "engine/input/Input.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "support/EngineLog.h"

namespace Kel::Engine {
namespace {

// Applied only when a screenshot is asked for without --ticks; a plain window without --ticks has
// no last tick at all.
constexpr int DEFAULT_SCREENSHOT_TICKS = 60;
// The largest N that --ticks accepts, and the bound Run gives to an off-screen run.
constexpr int MAX_TICKS = 1000000;
constexpr float CAMERA_TURN_DEGREES_PER_SECOND = 10.0f;
// BuildWorld never sets a node's layer, so this number has to match the layer a new node starts
// on, or the world camera would not draw the blocks.
constexpr int WORLD_LAYER = 0;
constexpr int OVERLAY_LAYER = 1;
// The eyes in BlockImage sit at pixel positions worked out for a side of 32, so a change here
// means moving them too.
constexpr int BLOCK_PIXELS = 32;
constexpr const char* USAGE =
    "usage: engine_demo [--ticks N] [--screenshot FILE] [--record TAPE | --play TAPE]\n";

// An empty string stands for an option not given, and ticks without a value for a run with no last
// tick. DemoControl keeps a reference to this object, so it has to outlive the scene's updates.
struct Options {
    std::string screenshot;
    std::optional<int> ticks;
    std::string recordTape;
    std::string playTape;
};

class Turn final : public Behaviour {
protected:
    void Update() override {
        // Scaled by the tick's length, so the speed does not depend on the tick rate: at 10
        // degrees per second a full turn takes 36 seconds.
        node().rotation += CAMERA_TURN_DEGREES_PER_SECOND * Time::Current().deltaTime;
    }
};

// Escape quits; at the last tick, the screenshot is asked for and the run ends.
class DemoControl final : public Behaviour {
public:
    DemoControl(SdlBackend& backend, const Options& options, bool& screenshotSaved)
        : backend_(backend), options_(options), screenshotSaved_(screenshotSaved) {}

protected:
    void Update() override {
        // There is no return after the quit, so an Escape on the last tick still lets the
        // screenshot be asked for below.
        if (Input::Current().keyboard.WasPressed(Key::Escape)) {
            App::Quit();
        }
        // A "less than" test rather than an equality: the scene is built at the end of the first
        // tick, so with a very small N the first update may already be past it, and the run must
        // still end.
        if (!options_.ticks || Time::Current().frameCount < *options_.ticks) {
            return;
        }
        if (!options_.screenshot.empty()) {
            // The result comes through the callback, not from this call. Run reads the flag once
            // the loop is over, and it stays false if the callback never comes.
            backend_.RequestScreenshot(options_.screenshot,
                                       [this](bool saved) { screenshotSaved_ = saved; });
        }
        App::Quit();  // after this tick, which is still drawn
    }

private:
    SdlBackend& backend_;
    const Options& options_;
    bool& screenshotSaved_;
};

// A block-like tile: a coloured square with a lighter rim and two eyes.
Image BlockImage(Color colour, bool eyesOpen) {
    // The whole image starts in the rim's colour, 40% of the way to white; the inner square then
    // covers all but a border of 3 pixels.
    Image image(BLOCK_PIXELS, BLOCK_PIXELS, Rgba8::From(Color::Lerp(colour, Color::White(), 0.4f)));
    image.FillRect(3, 3, BLOCK_PIXELS - 6, BLOCK_PIXELS - 6, Rgba8::From(colour));
    const Rgba8 eye = Rgba8::From(Color::Black());
    // Closed eyes keep the top row and shrink from 6 pixels to 1. The left eye covers columns 9 to
    // 12 and the right one 19 to 22, so both are 9 pixels from their edge.
    image.FillRect(9, 10, 4, eyesOpen ? 6 : 1, eye);
    image.FillRect(19, 10, 4, eyesOpen ? 6 : 1, eye);
    return image;
}

struct DemoTextures {
    Texture blocks[4];
    Texture blink;
};

DemoTextures MakeTextures(VideoOutput& video) {
    DemoTextures textures;
    // One colour for each entry of DemoTextures::blocks; the loop below indexes both with the same
    // number.
    const Color colours[] = {Color::FromRgb(0x3A7BD5), Color::FromRgb(0x43B047),
                             Color::FromRgb(0xE8C547), Color::FromRgb(0xE0569B)};
    for (int i = 0; i < 4; ++i) {
        textures.blocks[i] = video.CreateTexture(BlockImage(colours[i], true));
    }
    // The same colour as blocks[0], so the two frames of the blink animation differ in the eyes
    // alone.
    textures.blink = video.CreateTexture(BlockImage(colours[0], false));
    return textures;
}

void BuildWorld(Node& root, const DemoTextures& textures) {
    Node& cameraNode = root.CreateChild("World camera");
    cameraNode.position = {0, 0, -10};
    // Turn adds to this start angle: after one second the camera stands at 25 degrees.
    cameraNode.rotation = 15;
    cameraNode.AddBehaviour<Turn>();
    Camera& world = cameraNode.AddBehaviour<Camera>();
    world.clearColor = Color::FromRgb(0x1B2233);
    // With this one bit set, the turning camera leaves out the title and the dots, which the
    // overlay camera draws upright.
    world.cullingMask = Camera::LayerBit(WORLD_LAYER);

    for (int i = 0; i < 4; ++i) {
        Node& block = root.CreateChild("Block " + std::to_string(i));
        // Centred on x = 0: the four blocks stand at -2.25, -0.75, 0.75 and 2.25.
        block.position = {-2.25f + 1.5f * static_cast<float>(i), 0.5f, 0};
        block.SetDrawable(std::make_unique<SpriteRenderer>(
            Sprite::FromTexture(textures.blocks[i], BLOCK_PIXELS)));
    }
    auto blinking = std::make_unique<SpriteRenderer>();
    blinking->animator.SetAnimations({{"blink",
                                       {Sprite::FromTexture(textures.blocks[0], BLOCK_PIXELS),
                                        Sprite::FromTexture(textures.blink, BLOCK_PIXELS)},
                                       2,
                                       true}});
    blinking->animator.Play("blink");
    Node& blinker = root.CreateChild("Blinking block");
    blinker.position = {0, -1.5f, 0};
    blinker.scale = {1.5f, 1.5f};
    // Ownership passes to the node here, so the animator has to be set up before this line.
    blinker.SetDrawable(std::move(blinking));
}

void BuildOverlay(Node& root) {
    Node& overlayNode = root.CreateChild("Overlay camera");
    Camera& overlay = overlayNode.AddBehaviour<Camera>();
    // Without a clear colour this camera keeps the picture already drawn; clearing would wipe out
    // the world beneath the overlay.
    overlay.clearColor.reset();
    overlay.depth = 1;
    overlay.cullingMask = Camera::LayerBit(OVERLAY_LAYER);

    Node& title = root.CreateChild("Title");
    title.layer = OVERLAY_LAYER;
    title.position = {0, 3.8f, 0};
    title.SetDrawable(
        std::make_unique<TextRenderer>("Planet 03 - <b>Tavrik</b>\nengine demo", 0.6f));

    Node& group = root.CreateChild("Faded group");
    // The dots themselves are plain white; their fading comes from this group on their parent.
    group.AddBehaviour<AlphaGroup>(0.5f);
    group.position = {5.5f, -3.5f, 0};
    for (int i = 0; i < 3; ++i) {
        Node& dot = group.CreateChild("Dot " + std::to_string(i));
        // Set on each dot, since the dots are what gets drawn; the group node has no drawable of
        // its own.
        dot.layer = OVERLAY_LAYER;
        dot.position = {0.8f * static_cast<float>(i) - 0.8f, 0, 0};
        dot.SetDrawable(std::make_unique<ShapeRenderer>(ShapeRenderer::Shape::Ellipse,
                                                        Vec2{0.6f, 0.6f}, Color::White()));
    }
}

// A button in the bottom-left corner: tinted while the pointer is over it or presses it, and
// counting its clicks on its label.
void BuildInterface(Node& root) {
    Node& canvasNode = root.CreateChild("Canvas");
    canvasNode.AddBehaviour<Canvas>();
    Node& buttonNode = canvasNode.CreateChild("Button");
    buttonNode.AddBehaviour<RectTransform>().Pin({0, 0}, {360, 110}, {220, 95});
    // White, so the state's tint is the colour seen.
    buttonNode.AddBehaviour<UIImage>(Color::White());
    auto& button = buttonNode.AddBehaviour<Button>();
    // Selected shares the normal colour, so a button left selected after a click looks like an
    // idle one.
    button.colors.normal = button.colors.selected = Color::FromRgb(0x3A7BD5);
    button.colors.highlighted = Color::FromRgb(0xE8A33D);
    button.colors.pressed = Color::FromRgb(0xE0569B);

    Node& labelNode = buttonNode.CreateChild("Label");
    labelNode.AddBehaviour<RectTransform>().Stretch();
    auto& label = labelNode.AddBehaviour<UIText>("<b>Click me</b>", 44.0f);
    // The label stretches over the whole button; as a pointer target it could take the pointer in
    // the button's place.
    label.pointerTarget = false;
    // The count lives in the handler itself, hence mutable. The label is held by reference, so it
    // must exist for as long as the button can be clicked.
    button.onClick.Subscribe([&label, clicks = 0]() mutable {
        label.text = "<b>Clicked " + std::to_string(++clicks) + "x</b>";
    });
}

std::optional<int> ParseTicks(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Refuses text without digits ("abc" or nothing) and text with a tail ("60x"). A number too
    // big for long comes back from strtol as its limit, so the range test refuses it too, and the
    // cast below cannot overflow.
    if (end == text || *end != '\0' || value < 1 || value > MAX_TICKS) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Returns 0 to run, else the exit code.
int ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::fputs(USAGE, stdout);
            // Negative to set it apart from the error codes: Run turns it into exit code 0.
            return -1;
        }
        if (!hasValue) {
            std::fprintf(stderr, "engine_demo: \"%s\" needs a value (try --help)\n", argv[i]);
            return 2;
        }
        // Steps over the value so the loop does not read it as an option. It is taken as it
        // stands, even if it begins with dashes, and an option given twice keeps its last value.
        const char* value = argv[++i];
        if (arg == "--screenshot") {
            options.screenshot = value;
        } else if (arg == "--record") {
            options.recordTape = value;
        } else if (arg == "--play") {
            options.playTape = value;
        } else if (arg == "--ticks") {
            options.ticks = ParseTicks(value);
            if (!options.ticks) {
                std::fprintf(stderr, "engine_demo: --ticks needs a whole number from 1 to %d\n",
                             MAX_TICKS);
                return 2;
            }
        } else {
            std::fprintf(stderr, "engine_demo: unknown argument \"%s\" (try --help)\n", argv[i]);
            return 2;
        }
    }
    if (!options.recordTape.empty() && !options.playTape.empty()) {
        std::fputs("engine_demo: --record and --play do not go together\n", stderr);
        return 2;
    }
    // Decided after the loop because the options come in any order. Without a tick count
    // DemoControl would never ask for the screenshot.
    if (!options.screenshot.empty() && !options.ticks) {
        options.ticks = DEFAULT_SCREENSHOT_TICKS;
    }
    return 0;
}

// Exits with 2 for bad arguments, and with 1 when the back end does not start or a recording or
// screenshot that was asked for was not saved.
int Run(int argc, char** argv) {
    Options options;
    if (const int code = ParseOptions(argc, argv, options); code != 0) {
        return code < 0 ? 0 : code;
    }
    EngineLog::isEnabled = true;
    EngineLog::Init();

    SdlBackendSettings settings;
    settings.playTape = options.playTape;
    settings.quitAtTapeEnd = true;
    settings.recordTape = options.recordTape;
    // A screenshot needs no display.
    settings.allowDummyDrivers = !options.screenshot.empty();
    SdlBackend backend(settings);
    // The back end reports a failed start through this text, so it is checked before the video
    // output is used.
    if (!backend.Error().empty()) {
        std::fprintf(stderr, "engine_demo: %s\n", backend.Error().c_str());
        return 1;
    }
    // Declared between the back end and the app, so the textures are destroyed after the app and
    // before the back end that made them.
    const DemoTextures textures = MakeTextures(backend.Video());

    App app(backend);
    bool screenshotSaved = false;
    // Registering builds nothing yet. The function runs later, inside the loop, and uses Run's
    // locals by reference.
    app.Scenes().RegisterScene("Demo", [&](Scene& scene) {
        Node& root = scene.Root();
        root.AddBehaviour<DemoControl>(backend, options, screenshotSaved);
        BuildWorld(root, textures);
        BuildOverlay(root);
        BuildInterface(root);
    });
    app.Scenes().LoadScene("Demo");  // built at the end of the first tick
    if (backend.DrawsOffScreen()) {
        app.RunTicks(MAX_TICKS);  // off screen: as fast as it goes, still tick by tick
    } else {
        app.RunWindowed();
    }
    // Written before the screenshot is checked, so a missing picture does not cost the recording.
    if (!options.recordTape.empty() && !backend.SaveRecording().success) {
        return 1;
    }
    // Also reached when the run ended before its last tick, by Escape for example, as the
    // screenshot was then never asked for.
    if (!options.screenshot.empty() && !screenshotSaved) {
        std::fprintf(stderr, "engine_demo: the screenshot was not saved\n");
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace Kel::Engine

int main(int argc, char** argv) {
    return Kel::Engine::Run(argc, argv);
}
