// A headless app with the match scene and its presentation: the shipped block kinds and text
// tables (in English), the blocks' art at a small cell size, textures from the headless video, and
// the real match display.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/BlockKinds.h"
#include "engine/App.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/render/Screen.h"
#include "engine/render/VideoOutput.h"
#include "i18n/I18n.h"
#include "match/BlockDefinitionBank.h"
#include "orchestration/GameScene.h"
#include "orchestration/OpenMatch.h"
#include "orchestration/VersusData.h"
#include "players/PlayerScript.h"
#include "ui/GameUIScript.h"
#include "ui/MatchPresentation.h"

namespace Kel {

// Textures are only ids, as with the headless back end (which this library does not link).
class TextureVideo final : public Engine::VideoOutput {
public:
    // Keeps no pixels, just the id and size. Ids count upwards and a destroyed one is not handed
    // out again, so tests can tell redrawn art from the art it replaced by comparing ids.
    Engine::Texture CreateTexture(const Engine::Image& image) override {
        const Engine::Texture texture{nextId_++, image.Width(), image.Height()};
        live_.insert(texture.id);
        return texture;
    }
    // Erasing an id that is not in the set does nothing, so a repeated destroy leaves the count
    // unchanged.
    void DestroyTexture(Engine::Texture texture) override { live_.erase(texture.id); }
    void BeginFrame() override {}
    // Follows the current screen size, so a test that sets a portrait screen gets a portrait
    // output as well.
    Engine::PixelSize OutputSize() const override { return Engine::Screen::Size(); }
    void ClearRect(const Engine::PixelRect&, Color) override {}
    void SetClip(const std::optional<Engine::PixelRect>&) override {}
    void DrawTriangles(Engine::Texture, std::span<const Engine::Vertex>,
                       std::span<const int>) override {}
    Engine::Image ReadPixels() override { return {}; }
    void Present() override {}
    Engine::Font& GetFont() override { return font_; }
    Engine::WindowMode GetWindowMode() const override { return {}; }
    void SetWindowMode(const Engine::WindowMode&) override {}
    std::vector<Engine::PixelSize> Resolutions() const override { return {}; }

    // Textures created and not yet destroyed, which is how tests notice art that is drawn twice or
    // left behind.
    std::size_t TextureCount() const { return live_.size(); }

private:
    Engine::NullFont font_;
    std::set<std::uint32_t> live_;
    std::uint32_t nextId_ = 1;
};

class MatchDisplayTest : public ::testing::Test {
protected:
    static constexpr int CELL_SIZE = 16;

    // The order matters: shared state is cleared first, the kinds are loaded before the bank takes
    // pointers to them, and the services are filled before they are moved into the scene's
    // registration.
    MatchDisplayTest() {
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        VersusData::Reset();
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_SIZE);
        // A constructor cannot use ASSERT, which returns from the function it is in, so a failed
        // load is reported with EXPECT and its message.
        const auto loaded = kinds.Load(TAVRIK_SOURCE_DIR "/data/blocks.json");
        EXPECT_TRUE(loaded.success) << loaded.message;
        bank = std::make_unique<BlockDefinitionBank>(
            std::vector<const BlockDefinition*>(kinds.Definitions().begin(),
                                                kinds.Definitions().end()),
            kinds.Palettes(), kinds.HiddenBlockSprite());
        // The services own the object. It is then provided under its TextLookup interface too, so
        // both lookups reach one instance and a SetLanguage through texts is seen by each.
        texts = &app.GetServices().Emplace<I18n>(I18n::LoadFolder(TAVRIK_SOURCE_DIR "/data/lang"),
                                                 Language::English, "en");
        app.GetServices().Provide<TextLookup>(*texts);
        presentation = std::make_unique<MatchPresentation>(video, *bank, CELL_SIZE);
        GameScene::Services services;
        services.blockFactory = bank.get();
        // Adds the display's part to the same services object, so it has to run before the move in
        // the next statement.
        presentation->Install(services);
        GameScene::Register(app.Scenes(), std::move(services));
    }
    // The body runs before the members are destroyed, so the schedulers are reset while the app,
    // the bank and the presentation still exist. The screen size is shared too and would otherwise
    // carry over into the next test.
    ~MatchDisplayTest() override {
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_SIZE);
    }

    // The settings store the opposite flag, so a plain Local() has scrolling off. The spawn
    // animation is off to let boards start without waiting for it.
    static Player Local(bool scrolling = false) {
        GridSettings s(1);
        s.noScrolling = !scrolling;
        s.animateBlockSpawn = false;
        return Player::GetLocal(s, PowerType::None);
    }
    // Starts as a local player and is then turned into a computer. The index must match the seat
    // it takes in the players list.
    static Player Computer(int index) {
        GridSettings s(1);
        s.animateBlockSpawn = false;
        Player p = Player::GetLocal(s, PowerType::None);
        p.index = index;
        p.type = PlayerType::AI;
        p.name = "Computer " + std::to_string(index);
        p.allowGridAngle = true;
        return p;
    }

    // Opens the match and runs until every board has started.
    KelGameScript& Open(GameMode mode, std::vector<Player> players,
                        const std::function<void(GameSettings&)>& more = {}) {
        // The fixed seed gives each run the same boards.
        return OpenMatch(app, mode, std::move(players), 7, more);
    }

    static GameUIScript& Display() {
        GameUIScript* ui = GameUIScript::Instance();
        EXPECT_NE(ui, nullptr);
        return *ui;
    }
    static PlayerUI& PlayerDisplay(int index) {
        PlayerUI* ui = Display().GetWidgets(index);
        EXPECT_NE(ui, nullptr) << index;
        return *ui;
    }

    // Members are destroyed in reverse order: the presentation goes first, while the bank, the
    // kinds, the app and the video it was built on are still alive. Keep video at the top, since
    // textures are destroyed through it.
    TextureVideo video;
    Engine::App app;
    BlockKinds kinds;
    // In the app's services.
    I18n* texts = nullptr;
    std::unique_ptr<BlockDefinitionBank> bank;
    std::unique_ptr<MatchPresentation> presentation;
};

}  // namespace Kel
