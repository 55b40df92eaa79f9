/*
 * Checks the scene tree: transforms, the order of stages in a frame, and what happens when hooks
 * change the tree while it is being walked. Probes write each hook into a journal that the fixture
 * owns, and a test takes the journal to compare the exact order of calls. Comparing the count of
 * live nodes before and after shows whether removed nodes were really let go. The last part holds
 * the engine's kind tests against dynamic_cast.
 */
#include "Engine/Scene/Node.h"

#include "Engine/Actions/Actions.h"
#include "Engine/Base/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/NodeKind.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace engine;
using testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

/// Notes its hooks, and runs a test's own code inside them.
class Probe : public Node {
public:
    // The journal is held by reference, so it must outlive the probe.
    Probe(Journal& journal, const std::string& name) : journal_(journal) { setName(name); }

    void onEnter() override
    {
        // The note comes before the base call, so a test's code for "enter" runs before the
        // children are entered, and for "exit" before they leave.
        note("enter");
        Node::onEnter();
    }

    void onExit() override
    {
        note("exit");
        Node::onExit();
    }

    void cleanup() override
    {
        note("cleanup");
        Node::cleanup();
    }

    void draw(Renderer&, const Transform&) override { note("draw"); }
    void update(float) override { note("update"); }

    // Code to run inside a hook, keyed by the hook's name as passed to note(), such as "enter" or
    // "draw".
    std::map<std::string, std::function<void()>> on;

private:
    void note(const std::string& hook)
    {
        // The entry is written before the test's code runs, so whatever that code triggers appears
        // after it in the journal.
        journal_.push_back(hook + " " + getName());
        // Without this check, on[hook] would insert an empty function, and calling that throws.
        if (on.contains(hook))
            on[hook]();
    }

    Journal& journal_;
};

class NodeTest : public test::EngineFixture {
protected:
    // Drops the scene while the journal still exists: the destructor's body runs before the
    // members are destroyed, and probes leaving the stage still write to it.
    ~NodeTest() override { director().runScene(nullptr); }

    Probe* probe(Node* parent, const std::string& name, int z = 0)
    {
        auto* node = create<Probe>(journal, name);
        parent->addChild(node, z);
        return node;
    }

    // Empties the journal as it returns it, so each check sees only what happened since the last
    // one.
    Journal take() { return std::exchange(journal, {}); }

    Journal journal;
};

TEST_F(NodeTest, TransformsComposeAboutTheAnchor)
{
    auto* layer = addToScene<Layer>();
    layer->setContentSize({200, 100});
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 200, 100));
    layer->setScale(2);
    // The layer is placed by its lower left corner but scales about its middle, (110, 70). Doubled
    // to 400 by 200, it starts at 110 - 200 = -90 and 70 - 100 = -30.
    EXPECT_EQ(layer->getBoundingBox(), Rect(-90, -30, 400, 200));

    auto* child = create<Node>();
    layer->addChild(child);
    child->setContentSize({40, 10});
    child->setAnchorPoint(kAnchorTopLeft);
    child->setPosition(100, 50);
    // The child's top left corner is at (100, 50), so its box starts at (100, 40) in the layer. In
    // the world that is -90 + 2 * 100 = 110 and -30 + 2 * 40 = 50.
    EXPECT_EQ(child->getWorldBoundingBox(), Rect(110, 50, 80, 20));

    child->setRotation(90);
    const Vec2 topRight = child->convertToWorldSpace({40, 10});
    // Positive rotation is clockwise. The top edge, 80 long in the world, now points down from the
    // anchor at (110, 70) and ends at (110, -10).
    EXPECT_LT(topRight.distance({110, -10}), 1e-3);
    EXPECT_LT(child->convertToNodeSpace(topRight).distance({40, 10}), 1e-3);
}

TEST_F(NodeTest, AFrameRunsItsStagesInOrderAndDrawsByZ)
{
    Probe* parent = probe(scene, "parent");
    Probe* lifted = probe(parent, "lifted");
    probe(parent, "front", 1);
    probe(parent, "behind", -1);
    probe(parent, "hidden")->setVisible(false);
    // Raised to the z that "front" already has, it goes behind it in the order and is drawn later,
    // although it was added first.
    lifted->setLocalZOrder(1);
    parent->scheduleUpdate();
    director().setPreDrawCallback([&](float) { journal.push_back("pre"); });
    director().setPostDrawCallback([&](float) { journal.push_back("post"); });
    // Throws away the entries made while the tree was built.
    take();

    step();
    EXPECT_THAT(take(),
                ElementsAre("pre", "update parent", "draw behind", "draw parent", "draw front", "draw lifted", "post"));
    director().stopAnimation();
    step(100);
    EXPECT_THAT(take(), ElementsAre());
    director().startAnimation();
    step();
    // The 100 steps taken while stopped must not pile up into one long frame after the restart.
    EXPECT_NEAR(director().getDeltaTime(), kFrameTime, 1e-6);
}

TEST(EngineDrivers, EachRunsFramesFromItsOwnStartWhateverAnEarlierOneLeft)
{
    {
        test::EngineDriver earlier;
        earlier.stepSeconds(1);
    }
    {
        // The clock stands again where the earlier driver began, a second before its last frame.
        test::EngineDriver later;
        later.step();
        EXPECT_NEAR(director().getDeltaTime(), test::EngineDriver::kFrameTime, 1e-6);
        // Leaves the director stopped as this driver goes, so the last driver shows that a new one
        // runs frames regardless.
        director().stopAnimation();
    }
    test::EngineDriver last;
    const std::uint64_t framesBefore = director().getTotalFrames();
    last.step();
    EXPECT_EQ(director().getTotalFrames(), framesBefore + 1);
}

TEST_F(NodeTest, WhatTheFirstHookStartsLandsInTheNextFrameHoweverFastItEnds)
{
    // As a reply to a request that the hook sends could be handed to the main thread before the frame's update.
    bool sent = false;
    director().setPreDrawCallback([&](float) {
        journal.push_back("pre");
        // The exchange returns the old value, so the work is queued in the first frame only.
        if (!std::exchange(sent, true))
            scheduler().runOnMainThread([&] { journal.push_back("landed"); });
    });
    step();
    EXPECT_THAT(take(), ElementsAre("pre"));
    step();
    EXPECT_THAT(take(), ElementsAre("pre", "landed"));
    // The callback refers to the local variable above and must not stay with the director after
    // this function ends.
    director().setPreDrawCallback({});
}

TEST_F(NodeTest, AChildAddedDuringAnEnterIsEnteredOnce)
{
    const auto parent = make<Probe>(journal, "parent");
    // The parent is still off stage here, so nothing enters until it joins the scene. "sibling" is
    // added while the parent is entering its children and enters at once, ahead of "own"; the
    // running pass must not enter it again.
    probe(parent, "first")->on["enter"] = [&] { probe(parent, "sibling"); };
    parent->on["enter"] = [&] { probe(parent, "own"); };
    scene->addChild(parent);
    EXPECT_THAT(take(), ElementsAre("enter parent", "enter first", "enter sibling", "enter own"));
}

TEST_F(NodeTest, HooksMayRemoveTheirOwnNodeOrOthers)
{
    const int nodesBefore = Node::liveCount();
    Probe* inExit = probe(scene, "inExit");
    Probe* inUpdate = probe(scene, "inUpdate");
    Probe* inDraw = probe(scene, "inDraw");
    Probe* victim = probe(scene, "victim");
    step();
    take();

    // Asks for removal from within a removal already under way; the journal must still show a
    // single exit and a single cleanup.
    inExit->on["exit"] = [=] { inExit->removeFromParent(); };
    inUpdate->on["update"] = [=] { inUpdate->removeFromParent(); };
    inUpdate->scheduleUpdate();
    inDraw->on["draw"] = [=] {
        // Passing false leaves out the cleanup, so the journal has only exits for these two. The
        // victim comes after inDraw in the order and is therefore never drawn.
        victim->removeFromParent(false);
        inDraw->removeFromParent(false);
    };
    inExit->removeFromParent();
    step();

    EXPECT_THAT(take(), ElementsAre("exit inExit", "cleanup inExit", "update inUpdate", "exit inUpdate",
                                    "cleanup inUpdate", "draw inDraw", "exit victim", "exit inDraw"));
    // All four probes must be gone, including those that removed themselves while one of their own
    // hooks was running.
    EXPECT_EQ(Node::liveCount(), nodesBefore);
}

TEST_F(NodeTest, AVisitGoesThroughTheChildrenItFoundThatAreStillThere)
{
    const int nodesBefore = Node::liveCount();
    Probe* parent = probe(scene, "parent");
    Probe* first = probe(parent, "first");
    Probe* second = probe(parent, "second");
    Probe* third = probe(parent, "third");
    probe(third, "inner");
    probe(parent, "fourth");
    step();
    take();

    // A child added during the visit waits for the next frame; one taken out and put back keeps its turn; one taken
    // out for good is skipped with what it holds, and lives until the visit is past it.
    bool changed = false;
    first->on["draw"] = [&] {
        // The tree is changed in the first of the two frames only; the second shows the order that
        // results.
        if (std::exchange(changed, true))
            return;
        probe(parent, "late");
        second->removeFromParent(false);
        parent->addChild(second);
        third->removeFromParent();
    };
    step();
    EXPECT_THAT(take(),
                ElementsAre("draw parent", "draw first", "enter late", "exit second", "enter second", "exit third",
                            "exit inner", "cleanup third", "cleanup inner", "draw second", "draw fourth"));
    // The five left are parent, first, second, fourth and late; third has gone together with its
    // inner child.
    EXPECT_EQ(Node::liveCount(), nodesBefore + 5);
    step();
    // Putting "second" back placed it at the end, after "late", so its old turn counted only for
    // the visit already under way.
    EXPECT_THAT(take(), ElementsAre("draw parent", "draw first", "draw fourth", "draw late", "draw second"));
}

TEST_F(NodeTest, AVisitThatThrowsLetsGoOfTheChildrenItHeld)
{
    const int nodesBefore = Node::liveCount();
    Probe* parent = probe(scene, "parent");
    Probe* failing = probe(parent, "failing");
    probe(failing, "inner");
    Probe* last = probe(parent, "last");
    step();
    take();

    failing->on["draw"] = [] { throw std::runtime_error("a failing draw"); };
    // The exception leaves the whole frame, so "last" does not get its turn.
    EXPECT_THROW(step(), std::runtime_error);
    EXPECT_THAT(take(), ElementsAre("draw parent", "draw failing"));
    failing->on.clear();
    last->removeFromParent();
    failing->removeFromParent();
    // Only the parent may remain. A visit that still held its children after the throw would keep
    // the removed ones alive and raise this count.
    EXPECT_EQ(Node::liveCount(), nodesBefore + 1);
    step();
    EXPECT_THAT(take(), ElementsAre("exit last", "cleanup last", "exit failing", "exit inner", "cleanup failing",
                                    "cleanup inner", "draw parent"));
}

TEST_F(NodeTest, TimersAndActionsWaitWhileOffStageAndSurviveANewParent)
{
    const auto node = make<Node>();
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; });
    node->runAction(actions::moveBy(1, {60, 0}));
    step(5);
    scene->addChild(node);
    step(10);
    // Adding a node that already has a parent moves it, and its timer and action carry on.
    addToScene<Node>()->addChild(node);
    step(10);
    node->onExit();
    // A second exit in a row must change nothing.
    node->onExit();
    step(5);
    // Ten frames under each parent count; the five before entering and the five after leaving do
    // not.
    EXPECT_EQ(ticks, 20);
    // The move covers 60 in one second, which is 1 a frame, so 20 frames bring it to 20.
    EXPECT_NEAR(node->getPositionX(), 20, 0.01);

    // Removal with cleanup, unlike the move above, drops the timer and the action, so coming back
    // to the scene does not revive them.
    node->removeFromParent();
    scene->addChild(node);
    step(5);
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(NodeTest, MovingToAParentCallsNoHookAndCannotMakeACycle)
{
    Probe* first = probe(scene, "first");
    Probe* second = probe(scene, "second");
    take();
    first->moveToParent(second, 3);
    // "first" is already below "second", so this move and the addChild after it would close a
    // loop. Both must leave the tree as it is.
    second->moveToParent(first, 0);
    first->addChild(second);

    EXPECT_THAT(take(), ElementsAre());
    EXPECT_THAT(scene->getChildren(), ElementsAre(second));
    EXPECT_THAT(second->getChildren(), ElementsAre(first));
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenAsked)
{
    Probe* parent = probe(scene, "parent");
    Probe* child = probe(parent, "child");
    parent->setOpacity(51);
    child->setOpacity(100);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    parent->setCascadeOpacityEnabled(true);
    // 51 of 255 is a fifth, and a fifth of 100 is 20.
    EXPECT_EQ(child->getDisplayedOpacity(), 20);
    scene->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
}

TEST_F(NodeTest, SchedulesAMethodThroughAVirtualBase)
{
    struct Counting : virtual Layer {
        // static_cast cannot go down from a virtual base, so the scheduler must reach this method
        // without one. It is also scheduled while the full Diamond is still being built.
        Counting() { schedule(&Counting::count); }
        void count(float) { ++ticks; }
        int ticks = 0;
    };
    struct Other : virtual Layer {};
    struct Diamond : Other, Counting {};

    auto* node = addToScene<Diamond>();
    step(2);
    node->unschedule(&Counting::count);
    step(2);
    EXPECT_EQ(node->ticks, 2);
}

/// Something that nodes of some classes are as well.
struct Tagged {
    virtual ~Tagged() = default;
};
struct Plain : Node {};
// Tagged is no Node, so finding it from a Node pointer is a cast sideways, which only the object's
// real class can answer.
struct TaggedNode : Node, Tagged {};
struct TaggedLayer : Layer, Tagged {};
/// Asks, while it is being built, whether it is what it is about to become.
struct Asking : Node {
    Asking();
    // Starts as true, so a false afterwards can only come from the question asked in the
    // constructor.
    bool wasKindWhileBuilt = true;
};
struct Built : Asking {};
// Defined after Built because the test needs the complete class. While this constructor runs, the
// object's dynamic type is still Asking.
Asking::Asking() : wasKindWhileBuilt(isKindOf<Built>(this)) {}
/// Classes enough to share places in the table of answers.
template <int Number>
struct Numbered : Node {};

template <int... Numbers>
std::vector<Ref<Node>> numberedNodes(std::integer_sequence<int, Numbers...>)
{
    return {make<Numbered<Numbers>>()...};
}

TEST_F(NodeTest, KindTestsAnswerAsDynamicCastDoesAlsoWhenClassesShareTheirPlaces)
{
    std::vector<Ref<Node>> nodes = numberedNodes(std::make_integer_sequence<int, 200>());
    for (Ref<Node> node : {Ref<Node>(make<Plain>()), Ref<Node>(make<TaggedNode>()), Ref<Node>(make<TaggedLayer>()),
                           Ref<Node>(make<Layer>()), Ref<Node>(make<Node>())})
        nodes.push_back(node);
    // The second round asks the same questions again, when answers from the first may already be
    // stored.
    for (int round = 0; round < 2; ++round) {
        for (const Node* node : nodes) {
            EXPECT_EQ(isKindOf<Tagged>(node), dynamic_cast<const Tagged*>(node) != nullptr);
            EXPECT_EQ(nodeAs<Layer>(node), dynamic_cast<const Layer*>(node));
            EXPECT_EQ(nodeAs<Numbered<7>>(node), dynamic_cast<const Numbered<7>*>(node));
        }
    }
    // The third from the end is the TaggedLayer, a guard against both sides agreeing on a wrong
    // null.
    EXPECT_TRUE(isKindOf<Tagged>(nodes[nodes.size() - 3].get()));
    EXPECT_EQ(nodeAs<Layer>(static_cast<Node*>(nullptr)), nullptr);
    EXPECT_FALSE(isKindOf<Tagged>(nullptr));

    // A node is not yet what its constructor's class is only part of, and that answer is no answer for that class.
    const auto built = make<Built>();
    EXPECT_FALSE(built->wasKindWhileBuilt);
    // The false given during construction must not have been remembered for Built.
    EXPECT_TRUE(isKindOf<Built>(built.get()));
}

} // namespace
