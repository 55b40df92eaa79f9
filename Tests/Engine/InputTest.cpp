/*
 * Checks which listeners hear touches, keys and custom events, and in what order, mostly by
 * letting them write into one string. Most tests attach listeners to nodes of the scene, send
 * touch phases at one fixed point and compare what was written. A touch stays with the listeners
 * that claimed it when it began, so the tests end one before they begin another. The last test
 * feeds mouse wheel movement through the same touch path.
 */
#include "Desktop/Window/WheelFinger.h"
#include "Engine/Base/Director.h"
#include "Engine/Input/EventDispatcher.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class InputTest : public test::EngineFixture {
protected:
    // The listeners' functions point at this fixture, so none may stay registered once it is gone.
    ~InputTest() override { eventDispatcher().removeAllListeners(); }

    /// Claims every touch and notes each phase as its name and a mark: + began, > moved, - ended, ! cancelled.
    Ref<TouchListener> listener(char name)
    {
        const auto noting = [this, name](char mark) {
            return [this, name, mark](Touch*, Event*) {
                calls += {name, mark};
                return true;
            };
        };
        auto made = make<TouchListener>();
        made->onTouchBegan = noting('+');
        made->onTouchMoved = noting('>');
        made->onTouchEnded = noting('-');
        made->onTouchCancelled = noting('!');
        return made;
    }

    // Callers often pass a temporary reference that ends with the call, so afterwards the listener
    // lives on through its registration.
    Node* listeningNode(Node* parent, TouchListener* touchListener, int z = 0)
    {
        auto* node = create<Node>();
        parent->addChild(node, z);
        eventDispatcher().addListener(touchListener, node);
        return node;
    }

    // Returns what this phase wrote and clears it, so each expectation covers only the notes since
    // the last one.
    std::string send(TouchPhase phase)
    {
        touch(phase, {10, 10});
        return std::exchange(calls, {});
    }

    std::string calls;
};

TEST_F(InputTest, TouchesGoFromTheTopDownUntilSwallowed)
{
    // Negative priorities come before the scene and positive ones after it. Within the scene,
    // global order lifts "b" above the rest despite its local -5. A later sibling precedes an
    // earlier one, so "c" comes before "d", and a child precedes its parent unless its order is
    // negative, as with "f".
    eventDispatcher().addListenerWithFixedPriority(listener('z'), 1);
    eventDispatcher().addListenerWithFixedPriority(listener('a'), -1);
    const auto parentListener = listener('e');
    Node* parent = listeningNode(scene, parentListener);
    listeningNode(parent, listener('f'), -1);
    listeningNode(parent, listener('d'));
    // Hiding a node does not silence its listener.
    listeningNode(parent, listener('c'))->setVisible(false);
    listeningNode(scene, listener('b'), -5)->setGlobalZOrder(1);
    const auto offStage = make<Node>();
    // Even when resumed by hand, a node outside the scene hears nothing.
    listeningNode(offStage, listener('x'))->resume();
    const auto all = make<MultiTouchListener>();
    all->onTouchesEnded = [&](const auto&, Event*) { calls += '*'; };
    eventDispatcher().addListener(all, parent);

    EXPECT_EQ(send(TouchPhase::Began), "a+b+c+d+e+f+z+");
    EXPECT_EQ(send(TouchPhase::Ended), "a-b-c-d-e-f-z-*");

    // "e" now stops the touch, so "f", "z" and the multi-touch listener get no phase of it.
    parentListener->setSwallowTouches(true);
    EXPECT_EQ(send(TouchPhase::Began), "a+b+c+d+e+");
    EXPECT_EQ(send(TouchPhase::Moved), "a>b>c>d>e>");
    EXPECT_EQ(send(TouchPhase::Ended), "a-b-c-d-e-");

    // Pausing with true takes in the children, "c" to "f". With "e" silent nothing swallows the
    // touch, and "z" hears it again.
    eventDispatcher().pauseListenersForTarget(parent, true);
    EXPECT_EQ(send(TouchPhase::Began), "a+b+z+");
}

TEST_F(InputTest, APausedSubtreeKeepsWhatComesIntoItLaterPausedUntilItIsResumed)
{
    Node* parent = listeningNode(scene, listener('p'));
    Node* row = listeningNode(parent, listener('r'));
    step();
    eventDispatcher().pauseListenersForTarget(parent, true);
    // Entering the scene resumes a node's own listeners, and a list resumes the rows that it loads.
    listeningNode(parent, listener('n'));
    listeningNode(row, listener('m'));
    // Resuming an inner node does not lift the pause set on its ancestor, so the row and its new
    // child stay silent.
    eventDispatcher().resumeListenersForTarget(row, true);
    step();
    EXPECT_EQ(send(TouchPhase::Began), "");
    send(TouchPhase::Ended);

    eventDispatcher().resumeListenersForTarget(parent);
    EXPECT_EQ(send(TouchPhase::Began), "p+") << "resumed on its own, the node alone hears again";
    send(TouchPhase::Ended);
    eventDispatcher().resumeListenersForTarget(parent, true);
    // "n" belongs to the later sibling and comes first, then "m" before its parent "r", and "p"
    // last.
    EXPECT_EQ(send(TouchPhase::Began), "n+m+r+p+");
}

TEST_F(InputTest, AHeldSubtreeHearsNothingAndIsReleasedWithTheInnerPausesItHad)
{
    Node* parent = listeningNode(scene, listener('p'));
    Node* list = listeningNode(parent, listener('l'));
    Node* row = listeningNode(list, listener('r'));
    step();
    eventDispatcher().pauseListenersForTarget(list, true);
    // The hold silences "p" itself as well as everything under it. It is kept apart from pauses,
    // so releasing it cannot undo the list's own.
    eventDispatcher().holdListenersBelow(parent);
    listeningNode(row, listener('n')); // came in while held
    step();
    EXPECT_EQ(send(TouchPhase::Began), "");
    send(TouchPhase::Ended);

    eventDispatcher().releaseListenersBelow(parent);
    // "n" arrived during the hold but sits under the paused list, so it stays silent too.
    EXPECT_EQ(send(TouchPhase::Began), "p+") << "the list paused before the hold stays paused";
    send(TouchPhase::Ended);
    eventDispatcher().resumeListenersForTarget(list, true);
    EXPECT_EQ(send(TouchPhase::Began), "n+r+l+p+");
}

TEST_F(InputTest, AListenerMayRemoveNodesAndAddListeners)
{
    Node* below = listeningNode(scene, listener('b'));
    const auto top = listener('t');
    Node* above = listeningNode(scene, top);
    step();
    // Replaces the noting function, so "t" writes nothing when the touch ends. The handler removes
    // its own node and one still due to be called, and adds another, all in the middle of a
    // dispatch.
    top->onTouchEnded = [&](Touch*, Event*) {
        below->removeFromParent();
        above->removeFromParent();
        listeningNode(scene, listener('n'));
    };
    EXPECT_EQ(send(TouchPhase::Began), "t+b+");
    // "b" is gone before its turn, and "n" joins too late for a touch that it never claimed.
    EXPECT_EQ(send(TouchPhase::Ended), "");
    EXPECT_FALSE(top->isRegistered());
    EXPECT_EQ(send(TouchPhase::Began), "n+");
}

TEST_F(InputTest, SwitchingOffBlocksInputButNotCustomEvents)
{
    listeningNode(scene, listener('a'));
    const auto keys = make<KeyListener>();
    keys->onKeyReleased = [&](KeyCode key, Event*) { calls += std::to_string(static_cast<int>(key)); };
    eventDispatcher().addListener(keys, scene);
    eventDispatcher().addCustomEventListener("ping", [&](CustomEvent*) { calls += "ping"; });

    pressBack();
    EXPECT_EQ(send(TouchPhase::Began), "6a+");
    eventDispatcher().setEnabled(false);
    EXPECT_EQ(send(TouchPhase::Moved), "");
    // The listener holding the touch is told that it was cancelled, so it is not left waiting for
    // an end.
    EXPECT_EQ(send(TouchPhase::Ended), "a!");
    pressBack();
    eventDispatcher().dispatchCustomEvent("ping");
    // The key and the new touch are blocked, so the custom event is all that was written.
    EXPECT_EQ(send(TouchPhase::Began), "ping");
    eventDispatcher().setEnabled(true);
    // No listener claimed the touch that began while input was off, so its end reaches nobody
    // after switching on.
    EXPECT_EQ(send(TouchPhase::Ended), "");
}

TEST_F(InputTest, CustomEventsNestAndLetExceptionsThrough)
{
    EventDispatcher& events = eventDispatcher();
    CustomListener* doomed = nullptr;
    events.addCustomEventListener("outer", [&](CustomEvent* event) {
        calls += *static_cast<char*>(event->getUserData());
        // The exchange hands the listener over once; later dispatches pass null instead of a
        // pointer to one already removed.
        events.removeListener(std::exchange(doomed, nullptr));
        events.dispatchCustomEvent("inner");
    });
    doomed = events.addCustomEventListener("outer", [&](CustomEvent*) { calls += 'x'; });
    events.addCustomEventListener("outer", [&](CustomEvent*) { calls += 'z'; });
    events.addCustomEventListener("inner", [&](CustomEvent*) { calls += 'i'; });
    char data = 'a';
    events.dispatchCustomEvent("outer", &data);
    // "x" is removed before its turn, and the nested event finishes with "i" before the outer one
    // goes on to "z".
    EXPECT_EQ(std::exchange(calls, {}), "aiz");

    events.addCustomEventListener("inner", [](CustomEvent*) { throw std::runtime_error("listener"); });
    EXPECT_THROW(events.dispatchCustomEvent("outer", &data), std::runtime_error);
    events.removeCustomEventListeners("inner");
    events.dispatchCustomEvent("outer", &data);
    // The throwing round wrote "ai" and never reached "z". The next wrote "az", which shows that
    // the dispatcher still works after an exception.
    EXPECT_EQ(calls, "aiaz");
}

TEST_F(InputTest, TheWheelDragsTheWholeDistanceAndNeverTaps)
{
    float dragged = 0;
    std::vector<float> strokes;
    const auto list = listener('l');
    list->onTouchMoved = [&](Touch* finger, Event*) { dragged += finger->getDelta().y; };
    // Notes how far from its starting height of 600 each stroke ended.
    list->onTouchEnded = [&](Touch* finger, Event*) { strokes.push_back(finger->getLocation().y - 600); };
    listeningNode(scene, list);

    desktop::WheelFinger wheel;
    wheel.scroll({300, 600}, {0, 1000});
    // Gives the wheel enough frames to finish all its strokes, as the sum is checked only
    // afterwards.
    for (int frame = 0; frame < 100; ++frame)
        wheel.update(director().getWinSize());

    EXPECT_NEAR(dragged, 1000, 1);
    EXPECT_GT(strokes.size(), 1u);
    // A distance of 1000 needs several strokes when each stays under 500. The lower bound applies
    // to the last one too, so no short remainder can pass for a tap.
    EXPECT_THAT(strokes, testing::Each(testing::AllOf(testing::Gt(45), testing::Lt(500))));
}

} // namespace
