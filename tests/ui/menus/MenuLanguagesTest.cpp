// The menu drawn in every language with the system's fonts, as the window draws it: no character
// that no face has (each would show as a box) and no text larger than the box it is laid out in,
// the campaign's card with the name of every world.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/verbs/GameData.h"
#include "app/verbs/GameStartup.h"
#include "engine/App.h"
#include "engine/Paths.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UIText.h"
#include "i18n/I18n.h"
#include "levels/LevelBank.h"
#include "orchestration/LoadingScript.h"
#include "ui/menus/MenuCampaignPanel.h"
#include "ui/menus/MenuScript.h"

namespace Kel {
namespace {

// A glyph's hinting may make a text a pixel wider than it measured; more is an overflow.
constexpr float SLACK_PIXELS = 1.5f;

class MenuLanguagesTest : public ::testing::Test {
protected:
    MenuLanguagesTest() {
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        MenuScript::ResetOnPlay();
        Engine::SdlBackendSettings settings;
        settings.allowDummyDrivers = true;
        // Small, to draw fast: the boxes are measured in the canvas's units, the same at any size.
        settings.window.width = 854;
        settings.window.height = 480;
        sdl = std::make_unique<Engine::SdlBackend>(settings);
        app = std::make_unique<Engine::App>(*sdl);
        EXPECT_FALSE(data.Load(Engine::Paths::DataFolder()).has_value());
        GameStartup::Options options;
        options.data = &data;
        GameStartup::Boot(*app, {}, std::move(options));
    }
    ~MenuLanguagesTest() override {
        app.reset();
        sdl.reset();
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        MenuScript::ResetOnPlay();
    }

    // Every text shown now whose drawn size exceeds its box, as "text: size in box".
    std::vector<std::string> Overflows() {
        std::vector<std::string> found;
        Engine::Font& font = sdl->Video().GetFont();
        for (Engine::Canvas* canvas : Engine::Canvas::ActiveCanvases()) {
            const Engine::CanvasLayout layout(*canvas, sdl->Video().OutputSize());
            for (const Engine::CanvasElement& e : layout.Elements()) {
                const auto* text = dynamic_cast<const Engine::UIText*>(e.graphic);
                if (text == nullptr || text->text.empty() || e.alpha <= 0) {
                    continue;
                }
                const float ppu = std::sqrt(std::abs(e.toScreen.Determinant()));
                const Vec2 size = Engine::TextRenderer(text->Lines(font, e.rect.width, ppu),
                                                       text->FittedSize(font, e.rect, ppu))
                                      .Measure(font, ppu);
                const float slack = SLACK_PIXELS / ppu;
                if (size.x > e.rect.width + slack || size.y > e.rect.height + slack) {
                    found.push_back(text->text + ": " + std::to_string(size.x) + "x" +
                                    std::to_string(size.y) + " in " + std::to_string(e.rect.width) +
                                    "x" + std::to_string(e.rect.height));
                }
            }
        }
        return found;
    }

    GameData data;
    std::unique_ptr<Engine::SdlBackend> sdl;
    std::unique_ptr<Engine::App> app;
};

TEST_F(MenuLanguagesTest, TheMenusPagesDrawInEveryLanguageWithinTheirBoxes) {
    ASSERT_TRUE(sdl->Error().empty()) << sdl->Error();
    ASSERT_TRUE(sdl->Video().GetFont().IsAvailable()) << "no system font (scripts/setup)";
    ASSERT_TRUE(app->RunUntil(
        [] { return MenuScript::Instance() != nullptr && !LoadingScript::IsActive(); }, 600));
    I18n& texts = *Engine::App::Service<I18n>();
    MenuScript& menu = *MenuScript::Instance();
    // What to show, and the ticks it takes to settle.
    struct View {
        std::string name;
        std::function<void()> show;
        int settle;
    };
    // Past the fades and the logo's move; the settings panel grows in over a second.
    std::vector<View> views = {{"title", [] {}, 60}, {"page row", [&menu] { menu.Engage(); }, 30}};
    // The campaign's card beside the page row names each world in turn.
    const LevelBank* bank = Engine::App::Service<LevelBank>();
    ASSERT_NE(bank, nullptr);
    for (const std::unique_ptr<World>& world : bank->GetAllWorlds()) {
        views.push_back({"campaign card, world " + world->ToString(),
                         [&world = *world] {
                             auto* card = Engine::App::FindObjectOfType<MenuCampaignPanel>();
                             ASSERT_NE(card, nullptr);
                             card->SetWorld(world, nullptr);
                         },
                         1});
    }
    const auto page = [&menu](GameMode mode) {
        return [&menu, mode] { menu.OpenPageAt(MenuScript::PageFor(mode)); };
    };
    views.push_back({"challenge", page(GameMode::RandomChallenge), 30});
    views.push_back({"custom levels", page(GameMode::CustomLevels), 30});
    views.push_back({"settings", [&menu] { menu.OpenSettings(); }, 62});
    for (const View& view : views) {
        view.show();
        app->RunTicks(view.settle);
        for (const Language language : ALL_LANGUAGES) {
            SCOPED_TRACE(view.name + ", " + std::string(ToString(language)));
            texts.SetLanguage(language);
            const std::uint64_t missing = sdl->Video().GetFont().MissingGlyphs();
            app->RunTicks(1);
            EXPECT_EQ(sdl->Video().GetFont().MissingGlyphs(), missing);
            for (const std::string& overflow : Overflows()) {
                ADD_FAILURE() << overflow;
            }
        }
    }
}

}  // namespace
}  // namespace Kel
