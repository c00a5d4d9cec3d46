// The node tree: world transforms, finding, moving, activation and behaviours on a node.
#include "engine/Node.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

namespace Kel::Engine {
namespace {

// The sine and cosine of a quarter turn are not exact in float, so results are compared within
// 1e-4.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(NodeTransform, ChildOfARotatedScaledParent) {
    Scene scene("Test");
    Node& parent = scene.Root().CreateChild("parent");
    parent.position = {10, 0, 5};
    parent.rotation = 90;
    parent.scale = {2, 3};
    Node& child = parent.CreateChild("child");
    child.position = {1, 1};
    child.rotation = -90;
    child.scale = {0.5f, 0.5f};

    const Transform2D world = child.WorldTransform();
    // The child's origin: parent scale (2, 3), turned a quarter to (-3, 2), moved by (10, 0).
    ExpectNear(world.Apply({0, 0}), {7, 2}, "origin");
    // The child's turn undoes the parent's, so the parent's scale reaches its axes swapped: x by
    // 3 * 0.5, y by 2 * 0.5.
    ExpectNear(world.ApplyVector({1, 0}), {1.5f, 0}, "x axis");
    ExpectNear(world.ApplyVector({0, 1}), {0, 1}, "y axis");

    // Changed after a world transform was already asked for, so the next call must not return the
    // old one: (7, 2) moves by (0, -2) to (7, 0).
    scene.Root().position = {0, -2};  // even the root moves its scene
    ExpectNear(child.WorldTransform().Apply({0, 0}), {7, 0}, "moved root");
}

// A node without a rotation takes a shorter path to its transform; replays rely on it giving the
// very same bits as the general product, signed zeros included.
TEST(NodeTransform, UnrotatedNodesGiveTheGeneralProductBitForBit) {
    struct Case {
        Vec3 position;
        float rotation;
        Vec2 scale;
    };
    // The values are picked for rounding and signs: negative zero in position, rotation and scale,
    // a zero scale, a mirrored axis, and sizes from 1e-30 to 1e30.
    const Case cases[] = {
        {{3.25f, -7.5f, 1}, 0.0f, {1, 1}},
        {{-0.0f, -0.0f, 0}, -0.0f, {-0.0f, 2}},
        {{0.1f, 1e-8f, 0}, 0.0f, {-1.5f, 0}},
        {{1e30f, -1e-30f, 0}, 0.0f, {1e-20f, -3}},
    };
    // Compares the raw bits, because -0.0f == 0.0f is true for floats and would let a lost sign
    // through.
    const auto bits = [](const Transform2D& t) {
        return std::vector<std::uint32_t>{
            std::bit_cast<std::uint32_t>(t.a),  std::bit_cast<std::uint32_t>(t.b),
            std::bit_cast<std::uint32_t>(t.c),  std::bit_cast<std::uint32_t>(t.d),
            std::bit_cast<std::uint32_t>(t.tx), std::bit_cast<std::uint32_t>(t.ty)};
    };
    Scene scene("Test");
    Node& node = scene.Root().CreateChild("node");
    for (const Case& c : cases) {
        node.position = c.position;
        node.rotation = c.rotation;
        node.scale = c.scale;
        // TRS called directly is the general product, so it serves as the reference for whatever
        // path LocalTransform picks.
        EXPECT_EQ(bits(node.LocalTransform()),
                  bits(Transform2D::TRS(c.position.XY(), c.rotation, c.scale)))
            << c.position.x << ", " << c.position.y << " scale " << c.scale.x << ", " << c.scale.y;
    }
}

TEST(NodeTree, FindsChildrenByNameAndPath) {
    Scene scene("Test");
    Node& panel = scene.Root().CreateChild("Panel");
    Node& buttons = panel.CreateChild("Buttons");
    Node& ok = buttons.CreateChild("Ok");
    buttons.CreateChild("Ok");  // a second of the same name is not found first

    // A path is followed one direct child at a time from the node asked, so "Buttons" alone is not
    // found from the root. Empty parts match nothing, which rules out the empty path and a
    // leading, doubled or trailing slash.
    const struct {
        const char* path;
        const Node* expected;
    } cases[] = {
        {"Panel", &panel},    {"Panel/Buttons", &buttons}, {"Panel/Buttons/Ok", &ok},
        {"Buttons", nullptr}, {"Panel/Ok", nullptr},       {"", nullptr},
        {"/Panel", nullptr},  {"Panel//Buttons", nullptr}, {"Panel/Buttons/", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scene.Root().Find(c.path), c.expected) << c.path;
    }
    EXPECT_EQ(panel.FindChild("Buttons"), &buttons);
    EXPECT_EQ(panel.FindChild("Ok"), nullptr) << "only direct children";
}

TEST(NodeTree, SetParentMovesASubtreeAndRefusesCycles) {
    Scene scene("Test");
    Node& a = scene.Root().CreateChild("a");
    Node& b = a.CreateChild("b");
    Node& c = b.CreateChild("c");
    Node& other = scene.Root().CreateChild("other");
    b.position = {3, 4};

    // A refused move returns false and must leave the tree as it was; c still under b shows that.
    EXPECT_FALSE(a.SetParent(c)) << "under its own descendant";
    EXPECT_FALSE(a.SetParent(a)) << "under itself";
    EXPECT_FALSE(scene.Root().SetParent(a)) << "a root";
    EXPECT_EQ(c.Parent(), &b);

    Scene elsewhere("Elsewhere");
    // Moving across scenes is allowed. b takes c along, and its position stays (3, 4) relative to
    // the new parent.
    EXPECT_TRUE(b.SetParent(elsewhere.Root()));
    EXPECT_TRUE(a.Children().empty());
    EXPECT_EQ(b.Parent(), &elsewhere.Root());
    EXPECT_EQ(c.GetScene(), &elsewhere) << "the whole subtree changes scene";
    EXPECT_EQ(b.position, (Vec3{3, 4, 0})) << "local transform kept";
    EXPECT_EQ(other.Parent(), &scene.Root());
}

using Trace = std::vector<std::string>;

// Writes its name with "+" or "-" into a shared trace, so one list shows which calls came and in
// what order.
class Switch : public Behaviour {
public:
    Switch(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}

protected:
    void OnEnable() override { trace_.push_back(name_ + "+"); }
    void OnDisable() override { trace_.push_back(name_ + "-"); }

private:
    Trace& trace_;
    std::string name_;
};

TEST(NodeActivation, OnEnableAndOnDisableFollowTheHierarchy) {
    // Declared before the scene, so it outlives the behaviours that keep a reference to it.
    Trace trace;
    Scene scene("Test");
    Node& parent = scene.Root().CreateChild("parent");
    Node& child = parent.CreateChild("child");
    parent.AddBehaviour<Switch>(trace, "p");
    Switch& c = child.AddBehaviour<Switch>(trace, "c");
    Switch& off = child.AddBehaviour<Switch>(trace, "off");
    // OnEnable already ran inside AddBehaviour, hence "off+" before "off-" in the first step. From
    // here on it must stay silent whatever its node does.
    off.SetEnabled(false);

    // Each step: what to do, and the calls it makes.
    const struct {
        const char* step;
        std::function<void()> act;
        // Each step starts from the state the one before it left, so the order matters. A call is
        // due only when a behaviour's effective state flips, which needs its own switch, its node
        // and all the ancestors on.
        Trace calls;
    } steps[] = {
        {"created", [] {}, {"p+", "c+", "off+", "off-"}},
        {"parent off", [&] { parent.SetActive(false); }, {"p-", "c-"}},
        {"child off under an inactive parent", [&] { child.SetActive(false); }, {}},
        {"parent on, child still off", [&] { parent.SetActive(true); }, {"p+"}},
        {"child on", [&] { child.SetActive(true); }, {"c+"}},
        {"disabled again", [&] { c.SetEnabled(false); }, {"c-"}},
        {"disabled one on an inactive node",
         [&] {
             // c is already disabled, so switching its node off calls nothing; enabling it then
             // only sets its flag, as the node is inactive.
             child.SetActive(false);
             c.SetEnabled(true);
         },
         {}},
        {"moved under an inactive parent",
         [&] {
             child.SetActive(true);
             // Turning the child on calls "c+", which belongs to the setup and is dropped. The
             // move then leads from an inactive parent to the active root, so c is enabled again.
             trace.clear();
             parent.SetActive(false);
             child.SetParent(scene.Root());
         },
         {"p-", "c-", "c+"}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(trace, s.calls) << s.step;
        trace.clear();
    }
    EXPECT_FALSE(parent.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveInHierarchy());
}

class Marker : public Behaviour {};
class OtherMarker : public Behaviour {};

TEST(NodeBehaviours, GetBehaviourSearchesTheNodeThenItsChildrenDepthFirst) {
    Scene scene("Test");
    Node& top = scene.Root().CreateChild("top");
    Node& first = top.CreateChild("first");
    // CreateChild returns the new child, so deep is the node named "deeper", three levels below
    // top.
    Node& deep = first.CreateChild("deep").CreateChild("deeper");
    Node& second = top.CreateChild("second");
    Marker& deepMarker = deep.AddBehaviour<Marker>();
    // Only one level below top. A search by levels would find this marker first, while depth first
    // goes down through first and reaches the deeper one.
    second.AddBehaviour<Marker>();
    OtherMarker& other = top.AddBehaviour<OtherMarker>();
    first.SetActive(false);

    EXPECT_EQ(top.GetBehaviour<OtherMarker>(), &other);
    // The marker exists below top, but GetBehaviour looks at the node itself only.
    EXPECT_EQ(top.GetBehaviour<Marker>(), nullptr);
    EXPECT_EQ(top.GetBehaviourInChildren<Marker>(), &deepMarker) << "inactive ones count";
    EXPECT_EQ(top.GetBehaviourInChildren<OtherMarker>(), &other) << "itself first";
    EXPECT_EQ(second.GetBehaviourInChildren<OtherMarker>(), nullptr);
}

TEST(NodeTweens, MoveScaleRotateAndFloatDieWithTheNode) {
    // The manager is shared by the whole process, so tweens left by another test would spoil the
    // count at the end.
    TweenManager::Instance().Reset();
    App app;
    app.Scenes().RegisterScene("Main", [](Scene&) {});
    app.Scenes().LoadScene("Main");
    app.Tick();
    Node& node = app.Scenes().ActiveScene()->Root().CreateChild("node");
    node.position = {0, 0, 7};
    float alpha = 1.0f;
    NodeTweens::MoveXY(node, {10, 20}, 1.0f);
    NodeTweens::Scale(node, {3, 3}, 1.0f);
    NodeTweens::Rotate(node, 90, 1.0f);
    // The tween reaches alpha through references to this local, so it must be gone before the test
    // returns.
    NodeTweens::Float(
        node, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f);

    // 30 ticks of 1/60 second are half of each one-second tween: position (5, 10), scale from 1 to
    // 2, rotation 45, alpha 0.5.
    app.RunTicks(30);
    ExpectNear(node.position.XY(), {5, 10}, "half way");
    EXPECT_FLOAT_EQ(node.position.z, 7) << "MoveXY keeps z";
    ExpectNear(node.scale, {2, 2}, "scale");
    EXPECT_NEAR(node.rotation, 45, 1e-3f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);

    // Destroy only marks the node. It goes during the next tick, after the tweens have moved once
    // more, which takes alpha from 0.5 to about 0.4833.
    App::Destroy(node);
    app.Tick();
    EXPECT_NEAR(alpha, 0.5f - 1 / 60.0f, 1e-4f) << "the marked node's tween still moved once";
    // 71 ticks in all, well past the 60 a tween lasts: one still alive would have brought alpha to
    // 0.
    app.RunTicks(40);
    EXPECT_NEAR(alpha, 0.5f - 1 / 60.0f, 1e-4f) << "then died with it";
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

}  // namespace
}  // namespace Kel::Engine
