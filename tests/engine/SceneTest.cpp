// Scene loads: replacing, additive with progress, unloading, persistent nodes, unknown names.
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

// Counts the behaviours that end, by node name.
class Mortal : public Behaviour {
public:
    // The list is held by reference and must outlive the node, including the app's own
    // destruction.
    explicit Mortal(std::vector<std::string>& ended) : ended_(ended) {}

protected:
    void OnDestroy() override { ended_.push_back(node().Name()); }

private:
    std::vector<std::string>& ended_;
};

// Registers three scenes, each of which builds one node named after it, such as "Menu object",
// whose end is noted in the ended list.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        for (const char* name : {"Menu", "Game", "Loading"}) {
            scenes.RegisterScene(name, [this](Scene& scene) {
                scene.Root().CreateChild(scene.Name() + " object").AddBehaviour<Mortal>(ended);
            });
        }
    }
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (const auto& scene : scenes.LoadedScenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }
    std::string ActiveName() const {
        return scenes.ActiveScene() != nullptr ? scenes.ActiveScene()->Name() : "none";
    }

    // Declared before app so that it is destroyed after it: behaviours that end with the app still
    // write here.
    std::vector<std::string> ended;
    App app;
    SceneManager& scenes = app.Scenes();
};

TEST_F(SceneTest, LoadSceneReplacesAllButThePersistentNodesAtTheEndOfTheTick) {
    scenes.LoadScene("Menu");
    // LoadScene only queues the change, so code running in the current tick keeps its scene.
    EXPECT_EQ(scenes.ActiveScene(), nullptr) << "nothing before the end of the tick";
    app.Tick();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Menu"});
    Node& settings = scenes.ActiveScene()->Root().CreateChild("Game settings");
    settings.AddBehaviour<Mortal>(ended);
    // Moves the node out of Menu into the persistent scene, so the next LoadScene does not end it.
    App::MakePersistent(settings);
    scenes.LoadSceneAdditive("Loading");
    app.RunTicks(SceneManager::ADDITIVE_LOAD_TICKS);

    scenes.LoadScene("Game");
    app.Tick();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Game"});
    EXPECT_EQ(ActiveName(), "Game");
    // "Game settings" is absent although it was created in Menu, and the additively loaded scene
    // was replaced as well.
    EXPECT_EQ(ended, (std::vector<std::string>{"Menu object", "Loading object"}));
    // The same address shows that the node was moved, not copied.
    EXPECT_EQ(scenes.PersistentScene().Root().FindChild("Game settings"), &settings);
    EXPECT_EQ(settings.GetScene(), &scenes.PersistentScene());
}

TEST_F(SceneTest, ANewSceneStartsTheTickAfterItsLoad) {
    struct Loader : Behaviour {
        void Update() override {
            App::Current()->Scenes().LoadScene("Game");
            // The loader removes itself so that it cannot ask for the scene a second time.
            App::Destroy(*this);
        }
    };
    struct Starter : Behaviour {
        std::int64_t startFrame = 0;
        void Start() override { startFrame = Time::Current().frameCount; }
    };
    // Registering a name again replaces the builder that the fixture gave it.
    scenes.RegisterScene("Game", [](Scene& scene) { scene.Root().AddBehaviour<Starter>(); });
    scenes.RegisterScene("Menu", [](Scene& scene) { scene.Root().AddBehaviour<Loader>(); });
    scenes.LoadScene("Menu");
    // Tick 1 loads Menu at its end; in tick 2 the loader asks for Game, which is loaded at the end
    // of that tick.
    app.RunTicks(2);  // loads the menu, whose first Update asks for the game
    EXPECT_EQ(ActiveName(), "Game");
    const auto* starter = App::FindObjectOfType<Starter>();
    ASSERT_NE(starter, nullptr);
    EXPECT_FALSE(starter->HasStarted());
    app.Tick();
    // Game was there after tick 2, so its behaviours first start in tick 3.
    EXPECT_EQ(starter->startFrame, 3);
}

TEST_F(SceneTest, AdditiveLoadReportsProgressAndCanHoldActivation) {
    scenes.LoadScene("Menu");
    app.Tick();
    const auto free = scenes.LoadSceneAdditive("Game");
    const auto held = scenes.LoadSceneAdditive("Loading");
    // Set before the first tick. The load still advances, but stops short of putting the scene in
    // place.
    held->allowSceneActivation = false;

    // Progress after each tick; the held load waits at READY_PROGRESS until allowed.
    const struct {
        float freeProgress, heldProgress;
        bool freeDone, heldDone;
    } ticks[] = {
        {0.3f, 0.3f, false, false}, {0.6f, 0.6f, false, false}, {1.0f, 0.9f, true, false},
        {1.0f, 0.9f, true, false},  {1.0f, 1.0f, true, true},
    };
    for (std::size_t i = 0; i < std::size(ticks); ++i) {
        // Permission is given before the fifth tick, and the load completes within that tick.
        if (i == 4) {
            held->allowSceneActivation = true;
        }
        // This also runs before the tick that activates the scene, so a held scene must stay out
        // of sight for the whole wait.
        EXPECT_EQ(scenes.GetScene("Loading"), nullptr) << "before tick " << i;
        app.Tick();
        EXPECT_NEAR(free->Progress(), ticks[i].freeProgress, 1e-6f) << "tick " << i;
        EXPECT_NEAR(held->Progress(), ticks[i].heldProgress, 1e-6f) << "tick " << i;
        EXPECT_EQ(free->IsDone(), ticks[i].freeDone) << "tick " << i;
        EXPECT_EQ(held->IsDone(), ticks[i].heldDone) << "tick " << i;
    }
    EXPECT_FALSE(held->Failed());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu", "Game", "Loading"}));
    EXPECT_EQ(ActiveName(), "Menu") << "an additive load leaves the active scene";
}

TEST_F(SceneTest, UnloadAndSetActiveScene) {
    scenes.LoadScene("Menu");
    app.Tick();
    scenes.LoadSceneAdditive("Loading");
    app.RunTicks(SceneManager::ADDITIVE_LOAD_TICKS);
    // Takes effect at once, unlike loading and unloading, which wait for the end of the tick.
    EXPECT_TRUE(scenes.SetActiveScene("Loading"));
    EXPECT_EQ(ActiveName(), "Loading");

    scenes.UnloadScene("Loading");
    EXPECT_NE(scenes.GetScene("Loading"), nullptr) << "unloaded at the end of the tick";
    app.Tick();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(ended, std::vector<std::string>{"Loading object"});
    EXPECT_EQ(ActiveName(), "Menu") << "the active scene falls back on a loaded one";

    // With the last scene gone there is nothing to fall back on, so the active scene becomes null.
    scenes.UnloadScene("Menu");
    app.Tick();
    EXPECT_EQ(ActiveName(), "none");
}

TEST_F(SceneTest, UnknownScenesLogAnErrorAndChangeNothing) {
    scenes.LoadScene("Menu");
    app.Tick();
    std::vector<std::string> errors;
    const ScopedSubscription sink(
        Log::LogError(),
        [&](const std::string& message, std::string_view) { errors.push_back(message); });

    scenes.LoadScene("Nowhere");
    const auto additive = scenes.LoadSceneAdditive("Nowhere");
    // Unloading needs a loaded scene, so a registered name alone is an error too.
    scenes.UnloadScene("Game");  // registered, not loaded
    EXPECT_FALSE(scenes.SetActiveScene("Nowhere"));
    // Runs past the length of an additive load, so a load queued by mistake would have shown up by
    // now.
    app.RunTicks(SceneManager::ADDITIVE_LOAD_TICKS + 1);

    // One error from each of the four calls above.
    EXPECT_EQ(errors.size(), 4u);
    // A failed load must still count as done, or code waiting on it would wait forever.
    EXPECT_TRUE(additive->IsDone());
    EXPECT_TRUE(additive->Failed());
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_TRUE(ended.empty());
}

TEST(ScenePersistence, PersistentNodesEndWithTheApp) {
    std::vector<std::string> ended;
    {
        // The inner scope destroys the app before the last check; ended lies outside it because
        // the behaviour writes there as the app goes down.
        App app;
        app.Scenes().RegisterScene("Menu", [&](Scene& scene) {
            Node& kept = scene.Root().CreateChild("kept");
            kept.AddBehaviour<Mortal>(ended);
            // A node may be made persistent while its scene is still being built.
            App::MakePersistent(kept);
        });
        app.Scenes().LoadScene("Menu");
        app.Tick();
        EXPECT_TRUE(ended.empty());
    }
    EXPECT_EQ(ended, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace Kel::Engine
