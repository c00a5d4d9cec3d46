// The poses of every block animation.
#include "art/BlockAnimationPlan.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Kel {
namespace {

// Builds the animation tables from small pose helpers, each of which changes a few fields of a
// default pose and leaves the rest at rest. MakeNormal strings these poses into named frame lists,
// and MakeGarbage filters that same list, so a change to a shared animation reaches both. The
// public accessors build each table once and hand out references to it.
BlockPose Looking(Vec2 gaze) {
    BlockPose pose;
    pose.gaze = gaze;
    return pose;
}

BlockPose Lids(float open) {
    BlockPose pose;
    pose.eyeOpen = open;
    return pose;
}

BlockPose Asleep() {
    BlockPose pose;
    pose.eyes = BlockEyes::Closed;
    pose.mouth = BlockMouth::Small;
    return pose;
}

BlockPose Panicking(float shake, Vec2 gaze) {
    BlockPose pose;
    pose.eyeSize = 1.18f;
    pose.pupilSize = 0.6f;
    pose.gaze = gaze;
    pose.mouth = BlockMouth::Gasp;
    pose.worried = true;
    pose.sweat = true;
    pose.offset = {shake, 0.0f};
    return pose;
}

BlockPose Happy(float hop) {
    BlockPose pose;
    pose.eyes = BlockEyes::Happy;
    pose.mouth = BlockMouth::Grin;
    // Negative y is up, so a positive hop lifts the block.
    pose.offset = {0.0f, -hop};
    return pose;
}

BlockPose Hopping(Vec2 offset, Vec2 squash, float tilt, Vec2 gaze) {
    BlockPose pose;
    pose.offset = offset;
    pose.squash = squash;
    pose.tilt = tilt;
    pose.gaze = gaze;
    return pose;
}

BlockPose Hit(float flash, Vec2 squash) {
    BlockPose pose;
    pose.eyes = BlockEyes::Squeezed;
    pose.mouth = BlockMouth::Gasp;
    pose.flash = flash;
    pose.squash = squash;
    return pose;
}

BlockPose Burst(float progress) {
    // Starts from a full flash at normal shape, so the bursting frames differ only in their
    // progress.
    BlockPose pose = Hit(1.0f, {1.0f, 1.0f});
    pose.burst = progress;
    return pose;
}

// Ramps the gaze to a side, holds it, and ramps back.
std::vector<BlockPose> Glance(Vec2 side, int hold) {
    // The hold counts only the frames at full gaze, so a hold of 7 gives 9 frames. With the rest
    // frame between its two glances, "lookaround" has 9 + 1 + 9 = 19 frames, about 1.6 seconds at
    // 12 per second.
    std::vector<BlockPose> frames{Looking(side * 0.5f)};
    frames.insert(frames.end(), static_cast<std::size_t>(hold), Looking(side));
    frames.push_back(Looking(side * 0.5f));
    return frames;
}

std::vector<BlockPose> Join(std::initializer_list<std::vector<BlockPose>> parts) {
    std::vector<BlockPose> frames;
    for (const std::vector<BlockPose>& part : parts) {
        frames.insert(frames.end(), part.begin(), part.end());
    }
    return frames;
}

std::vector<BlockAnimationPlan> MakeNormal() {
    const BlockPose rest;
    const Vec2 left{-1.0f, 0.0f}, right{1.0f, 0.0f}, up{0.0f, -1.0f};
    BlockPose widened = rest;
    widened.eyeSize = 1.1f;
    // Partway from panic to rest: the eyes shrink from 1.18 to 1.1 and the pupils grow from 0.6 to
    // 0.8. The sweat goes at once, while the gasp and the worried look last until the next frame
    // of "back".
    BlockPose calming = Panicking(0.0f, {});
    calming.eyeSize = 1.1f;
    calming.pupilSize = 0.8f;
    calming.sweat = false;
    BlockPose settling = widened;
    settling.mouth = BlockMouth::Small;
    BlockPose waking = Lids(0.35f);
    waking.mouth = BlockMouth::Small;
    BlockPose breathing = Asleep();
    // Slightly wider and lower than the plain sleeping pose. Alternating the two at 1.5 frames per
    // second makes one breath last about 1.3 seconds.
    breathing.squash = {1.015f, 0.975f};

    // Factors for width, then height: squat and wide flatten the block, tall stretches it.
    const Vec2 still{1.0f, 1.0f}, squat{1.07f, 0.9f}, tall{0.95f, 1.03f}, wide{1.1f, 0.86f};
    // "default" must stay first, because the art generator takes a look's still sprite from the
    // first animation. Repeating a pose holds it longer without costing another atlas cell, since
    // equal poses are drawn once.
    return {
        {"default", 12.0f, true, {rest}},
        // Lids close over three frames, stay shut for two and open again.
        {"blink",
         24.0f,
         false,
         {Lids(0.6f), Lids(0.25f), Asleep(), Asleep(), Lids(0.25f), Lids(0.6f)}},
        {"lookaround", 12.0f, false, Join({Glance(left, 7), {rest}, Glance(right, 7)})},
        {"look", 12.0f, false, Glance(up, 9)},
        {"lookleft", 12.0f, false, Glance(left, 10)},
        {"lookright", 12.0f, false, Glance(right, 10)},
        {"fly",
         15.0f,
         false,
         {Hopping({}, squat, 0.0f, {}), Hopping({}, tall, 0.0f, up * 0.6f),
          Hopping({0.0f, -0.07f}, still, -0.07f, up), Hopping({0.0f, -0.07f}, still, 0.07f, up),
          Hopping({0.0f, -0.04f}, still, 0.0f, up * 0.5f), Hopping({}, squat, 0.0f, {})}},
        {"panic",
         15.0f,
         true,
         {Panicking(0.04f, {0.25f, 0.0f}), Panicking(-0.04f, {-0.25f, 0.0f}),
          Panicking(0.03f, {0.0f, 0.2f}), Panicking(-0.03f, {0.0f, -0.2f})}},
        {"finish",
         12.0f,
         false,
         {Hopping({}, squat, 0.0f, {}), Happy(0.05f), Happy(0.07f), Happy(0.03f), Happy(0.0f),
          Happy(0.0f)}},
        {"back", 10.0f, false, {calming, settling, widened}},
        {"sleep", 1.5f, true, {Asleep(), breathing}},
        {"wakeup", 12.0f, false, {Asleep(), waking, Lids(0.75f), widened, widened}},
        // Flashes while the match is shown, squashes, bursts and is gone: one second.
        {"explode",
         12.0f,
         false,
         {Hit(0.9f, squat), Hit(0.3f, still), Hit(0.7f, still), Hit(0.2f, still), Hit(0.6f, still),
          Hit(0.15f, still), Hit(0.35f, wide), Hit(0.6f, wide), Hit(0.85f, wide), Burst(0.3f),
          Burst(0.65f), Burst(1.0f)}},
    };
}

// Names are matched exactly, so an animation renamed in MakeNormal but not in this list silently
// disappears from garbage. Erasing keeps the order, which leaves "default" first here too.
std::vector<BlockAnimationPlan> MakeGarbage() {
    // Garbage takes part in the idle looks and in preview rows, never in danger or removal.
    constexpr std::array<std::string_view, 9> KEPT = {"default", "blink",    "lookaround",
                                                      "look",    "lookleft", "lookright",
                                                      "fly",     "sleep",    "wakeup"};
    std::vector<BlockAnimationPlan> plans = MakeNormal();
    std::erase_if(plans, [&](const BlockAnimationPlan& plan) {
        return std::find(KEPT.begin(), KEPT.end(), plan.name) == KEPT.end();
    });
    return plans;
}

}  // namespace

const std::vector<BlockAnimationPlan>& BlockAnimationPlan::Normal() {
    // Built on the first call and kept until the program ends, so callers may hold pointers to the
    // list.
    static const std::vector<BlockAnimationPlan> plans = MakeNormal();
    return plans;
}

const std::vector<BlockAnimationPlan>& BlockAnimationPlan::Garbage() {
    static const std::vector<BlockAnimationPlan> plans = MakeGarbage();
    return plans;
}

}  // namespace Kel
