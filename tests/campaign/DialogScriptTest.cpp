// The dialogue player, tick by tick: lines in order with their portraits on their sides, no
// input while a line animates, a skip past the end, and the callback once it is over.
#include "campaign/DialogScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/headless/HeadlessVideo.h"
#include "engine/ui/RectTransform.h"

namespace Kel {
namespace {

// Drives a DialogScript inside an App by hand, one tick at a time, and checks the line shown, the
// portraits and the callbacks. A test starts a dialogue, ticks, lets it settle, then asks for the
// next line or a skip and settles again, since requests are ignored while a line animates. The
// tween manager and the routine scheduler are singletons shared by all tests in the process, so
// they are reset before and after each one. The fixture's Play counts finished dialogues in ended,
// while tests that follow several dialogues pass callbacks of their own.
class DialogScriptTest : public ::testing::Test {
protected:
    DialogScriptTest() {
        Engine::TweenManager::Instance().Reset();
        Engine::RoutineScheduler::Instance().Reset();
        a.id = "a";
        a.characterName = "Ann";
        b.id = "b";
        b.characterName = "Bo";
        for (Character* c : {static_cast<Character*>(&a), static_cast<Character*>(&b)}) {
            c->drawnFrames = {PortraitFrame::GameStart, PortraitFrame::GameOver};
        }
        player = &app.Scenes()
                      .PersistentScene()
                      .Root()
                      .CreateChild("Dialogs")
                      .AddBehaviour<DialogScript>(portraits, false);
        player->Build();
    }
    // This body runs before the members are destroyed, so both singletons are reset while the app
    // and the player still exist.
    ~DialogScriptTest() override {
        Engine::TweenManager::Instance().Reset();
        Engine::RoutineScheduler::Instance().Reset();
    }

    // The line keeps the address of the character, which therefore has to outlive it, as the
    // fixture's a and b do. Only the English text is filled in.
    DialogLine Line(const Character& who, CharacterSide side, const char* text) {
        DialogLine line;
        line.character = &who;
        line.side = side;
        line.Set(Language::English, text);
        return line;
    }
    // Ticks until the player's animations are over, at most 5 s.
    int Settle() {
        // 300 ticks for 5 s makes 60 ticks a second. The check comes before the tick, so a player
        // already at rest returns 0 and no time passes.
        for (int tick = 0; tick < 300; ++tick) {
            if (!player->IsAnimating()) {
                return tick;
            }
            app.Tick();
        }
        ADD_FAILURE() << "the line never settled";
        return -1;
    }
    float X(CharacterSide side) const {
        const DialogLayout& l = player->Layout();
        const Engine::UIImage* p = side == CharacterSide::Left ? l.characterLeft : l.characterRight;
        return p->node().GetBehaviour<Engine::RectTransform>()->anchoredPosition.x;
    }
    void Play(const Dialog& dialog) {
        player->PlayDialog(dialog, [this] { ++ended; });
        // Settle returns at once when nothing is animating, so the dialogue gets one tick to start
        // before it is called.
        app.Tick();
        Settle();
    }

    Engine::App app;
    Engine::HeadlessVideo video;
    // Built from video, so it has to be declared after it.
    CharacterPortraits portraits{video};
    CrewCharacter a;
    CrewCharacter b;
    DialogScript* player = nullptr;
    int ended = 0;
};

TEST_F(DialogScriptTest, LinesPlayInOrderAndTheSameSpeakerAgainIsNotSlidIn) {
    const Dialog dialog{"d",
                        "here",
                        {Line(a, CharacterSide::Left, "one"), Line(a, CharacterSide::Left, "two"),
                         Line(b, CharacterSide::Right, "three")}};
    Play(dialog);
    EXPECT_EQ(player->LineIndex(), 0);
    EXPECT_EQ(player->Layout().dialogText->text, "one");
    EXPECT_EQ(player->ShownLeft(), &a);
    // The resting place of the left portrait, compared exactly below: the punch for a speaker who
    // goes on may not move x at all.
    const float rest = X(CharacterSide::Left);
    player->NextLine();
    EXPECT_FALSE(player->CanGoNext());
    // The position is checked after each tick, because a slide would end at the same place and a
    // check at the end alone would miss it.
    for (int tick = 0; tick < 10; ++tick) {
        app.Tick();
        EXPECT_EQ(X(CharacterSide::Left), rest) << "a punch, not a slide";
    }
    Settle();
    EXPECT_EQ(player->Layout().dialogText->text, "two");
    EXPECT_EQ(player->ShownRight(), nullptr);
    player->NextLine();
    Settle();
    EXPECT_EQ(player->ShownRight(), &b);
    EXPECT_EQ(player->ShownLeft(), &a) << "the other side is untouched";
    EXPECT_EQ(X(CharacterSide::Left), rest);
    EXPECT_EQ(player->Layout().characterName->text, "<b>Bo</b>");
    EXPECT_EQ(ended, 0);
    // The third line is the last, so this request ends the dialogue instead of moving on, and
    // ended goes from 0 to 1.
    player->NextLine();
    Settle();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(ended, 1);
}

TEST_F(DialogScriptTest, NothingAnswersWhileALineAnimatesAndASkipEndsTheDialogue) {
    const Dialog dialog{"d",
                        "here",
                        {Line(a, CharacterSide::Left, "one"), Line(b, CharacterSide::Left, "two"),
                         Line(a, CharacterSide::Right, "three")}};
    Play(dialog);
    player->NextLine();
    // The index moves as soon as NextLine is called, before any tick, so a second request that got
    // through would show up at once as 2.
    EXPECT_EQ(player->LineIndex(), 1);
    player->NextLine();
    player->SkipDialog();
    EXPECT_EQ(player->LineIndex(), 1) << "ignored while the line animates";
    Settle();
    EXPECT_EQ(player->ShownLeft(), &b) << "another speaker on one side slides in";
    player->SkipDialog();
    EXPECT_GT(player->LineIndex(), DialogScript::SKIPPED - 1) << "past every line";
    Settle();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(DialogScriptTest, ADialogueWithoutLinesEndsOnceItHasFadedIn) {
    const Dialog empty{"e", "here", {}};
    Play(empty);
    // Play has already let the player settle, so the callback may have run by now. If not, it gets
    // up to 120 more ticks, or 2 s.
    for (int tick = 0; tick < 120 && ended == 0; ++tick) {
        app.Tick();
    }
    EXPECT_EQ(ended, 1);
}

TEST_F(DialogScriptTest, ADialogueAskedForWhileAnotherPlaysWaitsItsTurnAndEveryCallbackRuns) {
    const Dialog first{"first", "here", {Line(a, CharacterSide::Left, "one")}};
    const Dialog second{"second", "here", {Line(b, CharacterSide::Right, "two")}};
    const Dialog third{"third", "here", {Line(a, CharacterSide::Left, "three")}};
    std::vector<std::string> order;
    // The first one's callback asks for one more, behind the one already waiting.
    player->PlayDialog(first, [&] {
        order.push_back("first");
        player->PlayDialog(third, [&] { order.push_back("third"); });
    });
    app.Tick();
    Settle();
    player->PlayDialog(second, [&] { order.push_back("second"); });
    EXPECT_EQ(player->Layout().dialogText->text, "one") << "the first plays on";

    // One Settle covers the whole handover: the player has to count as animating from the end of
    // the first dialogue until the line of the second stands.
    player->NextLine();
    Settle();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    ASSERT_TRUE(player->IsPlaying()) << "the one that waited follows at once";
    EXPECT_EQ(player->Layout().dialogText->text, "two");
    // A skip ends only the dialogue that is playing. Its callback still runs, and the third one,
    // still waiting, starts after it.
    player->SkipDialog();
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(player->Layout().dialogText->text, "three");
    player->NextLine();
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(player->IsPlaying());
}

// This App never gets a DialogScript, and no tick follows, so the callback has to run before Play
// returns. The test has a suite name of its own because GoogleTest does not let TEST and TEST_F
// share one.
TEST(DialogScriptAlone, WithoutAPlayerTheCallbackRunsAtOnce) {
    Engine::App app;
    int ended = 0;
    DialogScript::Play(Dialog{"d", "here", {}}, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace Kel
