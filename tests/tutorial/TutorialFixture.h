// The game booted as the window boots it, headless, with a save folder of the test's own (fresh,
// or holding a save whose tutorial was played) and the shipped campaign data, and a player who
// plays the tutorial with the keyboard: it reads the board and the bubble, and presses keys.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/GridSnapshot.h"
#include "campaign/CutsceneScript.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/StorageServiceLocal.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStep.h"
#include "ui/menus/MenuFixture.h"

namespace Kel {

class TutorialTest : public MenuTest {
protected:
    enum class Save { Fresh, TutorialDone };

    explicit TutorialTest(Save save = Save::Fresh) : MenuTest(PrepareFolder(save)) {}
    ~TutorialTest() override { std::filesystem::remove_all(Folder()); }

    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() /
               ("tavrik-tutorial-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // The save as it is on disk now.
    static GameSave SavedRecord() {
        StorageServiceLocal storage(Folder());
        GameSaveHandler handler(storage, Language::English);
        handler.Load();
        return *handler.Data();
    }

    static TutorialScript* Director() { return TutorialScript::Instance(); }
    static TutorialStep* Step() {
        return Director() != nullptr ? Director()->CurrentStep() : nullptr;
    }
    static std::string StepKind() { return Step() != nullptr ? Step()->KindName() : ""; }

    // The menu is open and listening, the save as it was (MenuReady counts the tutorial done).
    bool TitleShown() {
        return RunUntil(
            [] { return MenuScript::Instance() != nullptr && !LoadingScript::IsActive(); });
    }

    // The title engaged, the start cutscene skipped: the tutorial's scene loaded and its first
    // step on screen.
    bool EngageIntoTheTutorial() {
        if (!TitleShown()) {
            return false;
        }
        Tap(Engine::Key::Space);
        for (int i = 0; i < LOAD_TICKS && Step() == nullptr; ++i) {
            const CutsceneScript* cutscene = CutsceneScript::Instance();
            if (cutscene != nullptr && cutscene->IsPlaying()) {
                Tap(Engine::Key::Tab);
            } else {
                app->RunTicks(1);
            }
        }
        return RunUntil([] { return !LoadingScript::IsActive() && Step() != nullptr; });
    }

    // --- The player ---

    // The left cell of a swap that makes a combo on the board, one next to garbage first.
    static std::optional<Vec2> ComboSwap(const GridSnapshot& board);
    // Moves the keyboard cursor to the swap's cell and swaps.
    void SwapAt(Vec2 cell);
    // Plays the step on screen as its bubble asks, until the next one is shown (or the last one
    // ended). False when that took too long.
    bool PlayStep();

    PlayerScript& Player() { return *Director()->Player1(); }
    GridScript& Board() { return *Director()->Grid(); }

private:
    static std::filesystem::path PrepareFolder(Save save) {
        const std::filesystem::path folder = Folder();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (save == Save::TutorialDone) {
            StorageServiceLocal storage(folder);
            GameSaveHandler handler(storage, Language::English);
            handler.Load();
            handler.Data()->tutorialDone = true;
            handler.Save();
        }
        return folder;
    }
};

}  // namespace Kel
