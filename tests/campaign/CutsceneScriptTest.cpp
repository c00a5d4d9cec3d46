// The cutscene player, tick by tick: steps in order in their slots (side by side on a wide
// screen, one at a time on a phone), each held for its delay, and the callback once, whether
// the steps ran out or were skipped.
#include "campaign/CutsceneScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/headless/HeadlessVideo.h"

namespace Kel {
namespace {

CutsceneStep Step(CutscenePicture image, int target, float delay) {
    CutsceneStep step;
    step.image = image;
    step.target = target;
    step.delay = delay;
    step.textKey = "Caption";
    return step;
}

class CutsceneScriptTest : public ::testing::Test {
protected:
    CutsceneScriptTest() {
        Engine::TweenManager::Instance().Reset();
        Engine::RoutineScheduler::Instance().Reset();
        cutscenes.start = {Step(CutscenePicture::Ship, 1, 1.0f),
                           Step(CutscenePicture::Blocks, 2, 1.0f),
                           Step(CutscenePicture::Crew, 3, 2.0f)};
        cutscenes.end = {Step(CutscenePicture::Anvil, 1, 1.0f)};
    }
    ~CutsceneScriptTest() override {
        Engine::TweenManager::Instance().Reset();
        Engine::RoutineScheduler::Instance().Reset();
    }

    CutsceneScript& MakePlayer(bool phone) {
        auto& player = app.Scenes()
                           .PersistentScene()
                           .Root()
                           .CreateChild("Cutscenes")
                           .AddBehaviour<CutsceneScript>(cutscenes, pictures, phone);
        player.Build();
        return player;
    }
    // The ticks of that many seconds.
    void Run(float seconds) { app.RunTicks(static_cast<int>(seconds * Engine::TICKS_PER_SECOND)); }
    static float Alpha(const CutsceneScript& player, int slot) { return player.Slot(slot).color.a; }

    Engine::App app;
    Engine::HeadlessVideo video;
    // Small pictures: the test is about the playing, not the painting.
    CutscenePictures pictures{video, {}, CutscenePainter::MIN_SIZE};
    Cutscenes cutscenes;
    int ended = 0;
};

TEST_F(CutsceneScriptTest, OnAWideScreenThePicturesBuildUpSideBySideAndTheCallbackRunsOnce) {
    CutsceneScript& player = MakePlayer(false);
    player.PlayStartCutscene([this] { ++ended; });
    EXPECT_TRUE(player.IsPlaying());
    // The fade in, then the first step: its picture grows into slot 1 with its caption.
    Run(CutsceneScript::FADE_IN + CutsceneScript::IMAGE_FADE + 0.1f);
    EXPECT_EQ(player.StepIndex(), 0);
    EXPECT_TRUE(player.Slot(1).sprite.IsValid());
    EXPECT_FLOAT_EQ(Alpha(player, 1), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(player, 2), 0.0f);
    EXPECT_EQ(player.Caption().text, "#Caption");
    // Each step lasts its fade in, its delay, the caption's fade out and the gap.
    const float step =
        CutsceneScript::IMAGE_FADE + 1.0f + CutsceneScript::CAPTION_FADE + CutsceneScript::STEP_GAP;
    Run(step);
    EXPECT_EQ(player.StepIndex(), 1);
    EXPECT_FLOAT_EQ(Alpha(player, 1), 1.0f) << "an earlier picture stays";
    EXPECT_FLOAT_EQ(Alpha(player, 2), 1.0f);
    Run(step);
    EXPECT_EQ(player.StepIndex(), 2);
    EXPECT_FLOAT_EQ(Alpha(player, 3), 1.0f);
    EXPECT_EQ(ended, 0) << "the last step holds for its own delay";
    Run(1.9f);
    EXPECT_EQ(ended, 0);
    Run(CutsceneScript::CAPTION_FADE + CutsceneScript::STEP_GAP + 0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player.IsPlaying());
    Run(CutsceneScript::FADE_OUT + 0.1f);
    EXPECT_FLOAT_EQ(Alpha(player, 1), 0.0f) << "everything fades out";
    EXPECT_FALSE(player.node().Children().front()->IsActiveSelf()) << "and the player hides";
    EXPECT_EQ(ended, 1);
}

TEST_F(CutsceneScriptTest, OnAPhoneEveryStepTakesTheOneSlotAndLeavesBeforeTheNext) {
    CutsceneScript& player = MakePlayer(true);
    player.PlayStartCutscene([this] { ++ended; });
    EXPECT_FALSE(player.Slot(2).node().IsActiveSelf());
    EXPECT_FALSE(player.Slot(3).node().IsActiveSelf());
    Run(CutsceneScript::FADE_IN + CutsceneScript::IMAGE_FADE + 0.1f);
    EXPECT_EQ(player.StepIndex(), 0);
    // Between the first step and the second, its picture has shrunk away.
    Run(1.0f + CutsceneScript::IMAGE_FADE - 0.1f);
    EXPECT_EQ(player.StepIndex(), 0);
    EXPECT_LT(Alpha(player, 1), 0.05f);
    EXPECT_LT(player.Slot(1).node().scale.x, 0.05f);
    Run(0.3f);
    EXPECT_EQ(player.StepIndex(), 1);
    EXPECT_FLOAT_EQ(Alpha(player, 2), 0.0f) << "the second step's target is slot 2, shown in 1";
    EXPECT_GT(Alpha(player, 1), 0.0f);
}

TEST_F(CutsceneScriptTest, ATargetChoosesItsSlotOnAWideScreenOnly) {
    struct Case {
        bool phone;
        int target;
        int slot;
    };
    const Case cases[] = {{false, 1, 1}, {false, 2, 2},  {false, 3, 3}, {false, 0, 1},
                          {false, 4, 1}, {false, -2, 1}, {true, 2, 1},  {true, 3, 1}};
    CutsceneScript& wide = MakePlayer(false);
    CutsceneScript& phone = MakePlayer(true);
    for (const Case& c : cases) {
        const CutsceneScript& player = c.phone ? phone : wide;
        EXPECT_EQ(player.SlotOf(Step(CutscenePicture::Ship, c.target, 1.0f)), c.slot)
            << (c.phone ? "phone" : "wide") << ", target " << c.target;
    }
}

TEST_F(CutsceneScriptTest, ASkipEndsTheCutsceneAtOnceAndOnlyOnce) {
    CutsceneScript& player = MakePlayer(false);
    player.PlayStartCutscene([this] { ++ended; });
    Run(CutsceneScript::FADE_IN + CutsceneScript::IMAGE_FADE + 0.1f);
    ASSERT_EQ(player.StepIndex(), 0);
    player.Skip();
    EXPECT_EQ(ended, 1) << "the callback runs as the fade out begins";
    EXPECT_FALSE(player.IsPlaying());
    player.Skip();
    player.SkipButton().Click();
    Run(10.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player.StepIndex(), 0) << "no later step began";

    // The skip button does the same for the next cutscene.
    player.PlayEndCutscene([this] { ended += 10; });
    Run(CutsceneScript::FADE_IN);
    player.SkipButton().Click();
    EXPECT_EQ(ended, 11);
}

TEST_F(CutsceneScriptTest, ACutsceneAskedForWhileAnotherPlaysWaitsItsTurnAndEveryCallbackRuns) {
    CutsceneScript& player = MakePlayer(false);
    std::vector<std::string> order;
    // The first one's callback asks for one more, behind the one already waiting.
    player.PlayStartCutscene([&] {
        order.push_back("start");
        player.PlayEndCutscene([&] { order.push_back("again"); });
    });
    Run(CutsceneScript::FADE_IN + CutsceneScript::IMAGE_FADE + 0.1f);
    player.PlayEndCutscene([&] { order.push_back("end"); });
    EXPECT_EQ(player.StepIndex(), 0) << "the first plays on";

    // All of the start: the fade in, then each step's fade, delay, caption fade and gap.
    const float start =
        CutsceneScript::FADE_IN +
        3 * (CutsceneScript::IMAGE_FADE + CutsceneScript::CAPTION_FADE + CutsceneScript::STEP_GAP) +
        1.0f + 1.0f + 2.0f;
    Run(start - (CutsceneScript::FADE_IN + CutsceneScript::IMAGE_FADE + 0.1f) - 0.2f);
    EXPECT_EQ(player.StepIndex(), 2);
    EXPECT_TRUE(order.empty());
    Run(0.3f);
    EXPECT_EQ(order, std::vector<std::string>{"start"});
    ASSERT_TRUE(player.IsPlaying()) << "the one that waited follows at once";
    Run(CutsceneScript::FADE_IN + CutsceneScript::IMAGE_FADE);
    EXPECT_EQ(player.StepIndex(), 0);
    EXPECT_EQ(player.Slot(1).sprite.texture, pictures.Get(CutscenePicture::Anvil).texture);

    // A skip ends the one shown only; the last asked for then plays to its end.
    player.Skip();
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(player.IsPlaying());
    Run(10.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end", "again"}));
    EXPECT_FALSE(player.IsPlaying());
}

TEST(CutsceneScriptAlone, WithoutAPlayerTheCallbackRunsAtOnce) {
    Engine::App app;
    int ended = 0;
    CutsceneScript::PlayStart([&] { ++ended; });
    CutsceneScript::PlayEnd([&] { ++ended; });
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace Kel
