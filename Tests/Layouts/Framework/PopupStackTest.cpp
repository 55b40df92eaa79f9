/*
 * Drives the popup stack through pushes, pops, replacements, queues and failures, and compares
 * three records that can disagree: the stack's entries, the popup nodes on the game layer and the
 * tutorial events heard. Each test starts on the events scene. A push or pop only starts a
 * transition; settling lets it finish, while stepping a few frames stops inside it to look at the
 * state between. Many tests end by checking that touch is on, since a transition switches it off
 * and must give it back on every path.
 */
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Tests/Layouts/Framework/FrameworkFixture.h"
#include "Tests/Support/Photographs.h"
#include "Tests/Support/TutorialEvents.h"
#include "Tutorials/GuidedFlowManager.h"

using namespace velloquin;
using engine::Ref;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PopupStack : public test::FrameworkFixture {
protected:
    PopupStack()
    {
        SwitchSceneManager::switchScene(SceneType::Events);
        game.settle();
    }
};

// Scene data that asks for chat. A popup carrying it is passed over when its turn in the queue
// comes, and popAllPopup(true) does not keep it.
struct OwnClanData : GenericPopupSceneData {
    bool needsChat() const override { return true; }
};

TEST_F(PopupStack, TouchIsOffFromThePushUntilAfterTheEntrance)
{
    const auto events = record({"WILL_LOAD_POPUP", "POPUP_LOADING", "POPUP_LOADED"});
    const PopupScene* popup = stack().pushPopup("First", "generic");
    EXPECT_FALSE(touchIsOn());
    EXPECT_FALSE(hud.visible);
    EXPECT_EQ(popup->getsavedHistoryCount(), 2);

    // Three frames reach into the entrance without ending it, so touch must still be off here.
    game.step(3);
    EXPECT_TRUE(popup->transitionAnimating);
    EXPECT_FALSE(touchIsOn());

    game.settle();
    EXPECT_FALSE(popup->transitionAnimating);
    EXPECT_TRUE(touchIsOn());
    EXPECT_THAT(*events, ElementsAre("WILL_LOAD_POPUP First", "POPUP_LOADING First", "POPUP_LOADED First"));
}

TEST_F(PopupStack, APopupStaysOnTheLayerUntilItsExitHasPlayed)
{
    // The pops below are put off to the next frame, and two asked for with the same popup on top
    // count as one, hence a single removal.
    open("First");
    int removals = 0;
    stack().popupRemovedCallback = [&] { ++removals; };
    stack().popPopup();
    stack().popPopup();
    game.step(4);
    // Entry and node part ways here: the stack has already let the popup go, but its node stays on
    // the layer for the exit, and the removal callback waits for the node.
    EXPECT_FALSE(stack().currentPopup);
    EXPECT_THAT(popupsOnLayer(), ElementsAre("First"));
    EXPECT_EQ(removals, 0);

    game.settle();
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
    EXPECT_EQ(removals, 1);
    EXPECT_TRUE(touchIsOn());
    EXPECT_TRUE(hud.visible);
}

TEST_F(PopupStack, AHiddenPopupComesBackItselfAndPlaysItsEntranceAgain)
{
    // Holding a Ref keeps the address from being reused, so the later comparison proves that the
    // very same instance came back.
    const Ref<PopupScene> first = open("First");
    // Hiding keeps the instance and its node, unlike kReplacePrevious, which gives the instance up
    // and builds a new one on return.
    open("Second", {.hidePrevious = true});
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(stack().isLookModalHidden());
    EXPECT_EQ(stack().getPreviousPopupName(), "First");

    const auto events = record({"POPUP_LOADED"});
    closeTop();
    EXPECT_EQ(stack().currentPopup, first);
    EXPECT_TRUE(first->isVisible());
    // Playing the entrance again also announces the popup again. A popup that was merely covered,
    // not hidden, stays silent once it has been announced.
    EXPECT_THAT(*events, ElementsAre("POPUP_LOADED First"));
}

TEST_F(PopupStack, APopupCoveredWhileItSlidesInSaysItHasLoadedOnceItIsOnTop)
{
    const auto events = record({"POPUP_LOADED"});
    stack().pushPopup("First", "generic");
    // "First" is still sliding when "Second" covers it. Its entrance ends beneath the top, so the
    // announcement has to be kept until "Second" closes.
    game.step(3);
    open("Second");
    EXPECT_THAT(*events, ElementsAre("POPUP_LOADED Second")) << "the first is not the top";

    closeTop();
    EXPECT_THAT(*events, ElementsAre("POPUP_LOADED Second", "POPUP_LOADED First"));
    open("Third");
    closeTop();
    EXPECT_THAT(*events, ElementsAre("POPUP_LOADED Second", "POPUP_LOADED First", "POPUP_LOADED Third"))
        << "once told, the first does not tell again as it regains the top";
}

TEST_F(PopupStack, APopupClosedWhileItSlidesInNeverSaysItHasLoaded)
{
    // Closed at every frame of its entrance: at one of them the entrance ends while the popup, off the stack, waits to
    // be taken off the layer.
    const auto events = record({"POPUP_LOADED", "REMOVE_POPUP"});
    int frames = 0;
    // Round 0 closes after 1 frame, round 1 after 2, and so on. The loop ends through the break,
    // in the first round that finds the entrance over; the break skips the increment, so frames
    // counts just the rounds closed in mid-entrance.
    for (bool sliding = true; sliding; ++frames) {
        events->clear();
        const Ref<PopupScene> popup = stack().pushPopup("First", "generic");
        game.step(1 + frames);
        sliding = popup->transitionAnimating;
        if (!sliding)
            break;
        // Closes at once. A pop put off to the next frame would test a later frame than the one
        // stepped to.
        stack().popPopup(true);
        game.settle();
        EXPECT_FALSE(stack().currentPopup);
        EXPECT_THAT(*events, testing::Not(testing::Contains("POPUP_LOADED First"))) << "closed after " << 1 + frames;
        EXPECT_THAT(*events, testing::Contains("REMOVE_POPUP First")) << "closed after " << 1 + frames;
        EXPECT_TRUE(touchIsOn());
    }
    // Guards the test itself: with fewer than three closings during the entrance, the loop would
    // have shown very little.
    EXPECT_GT(frames, 2);
    // The round that broke out left its popup open.
    closeTop();
}

TEST_F(PopupStack, APopPutOffToTheNextFrameClosesThePopupItWasAskedForOrNothing)
{
    // Lists the stack's entries, where popupsOnLayer() lists nodes. Both are needed, because a
    // popup playing its exit has a node but no entry, and a replaced one has an entry but no node.
    const auto onStack = [] {
        Names names;
        for (const auto& entry : stack().getPopupStack())
            names.push_back(entry.name);
        return names;
    };
    // Asked for, twice, with "First" on top, and "Second" pushed over it before the pop runs: "First" goes, once, from
    // beneath it.
    open("First");
    stack().popPopup();
    stack().popPopup();
    stack().pushPopup("Second", "generic");
    game.settle();
    EXPECT_THAT(onStack(), ElementsAre("Second"));
    EXPECT_THAT(popupsOnLayer(), ElementsAre("Second"));
    EXPECT_TRUE(touchIsOn());

    // Asked for with "Third" on top, which is closed at once before the pop runs: it closes nothing more.
    open("Third");
    stack().popPopup();
    stack().popPopup(true);
    game.settle();
    EXPECT_THAT(onStack(), ElementsAre("Second"));

    // Asked for with "Third" on top, and again with the popup pushed over it: both go.
    open("Third");
    stack().popPopup();
    stack().pushPopup("IAPSalePopup", "generic");
    stack().popPopup();
    game.settle();
    EXPECT_THAT(onStack(), ElementsAre("Second"));
    EXPECT_THAT(popupsOnLayer(), ElementsAre("Second"));

    // Its popup gone with every other before it runs, it closes none that comes after.
    stack().popPopup();
    stack().popAllPopup(false, true);
    stack().pushPopup("IAPPlusEarnPopup", "generic");
    game.settle();
    EXPECT_THAT(onStack(), ElementsAre("IAPPlusEarnPopup"));
    EXPECT_TRUE(touchIsOn());
    closeTop();
}

TEST_F(PopupStack, AReplacedPopupComesBackAsANewInstanceWithTheSameData)
{
    const auto data = engine::make<GenericPopupSceneData>();
    const Ref<PopupScene> first = stack().pushPopup("First", "generic", data);
    game.settle();
    // Replacing takes the popup beneath off the layer and releases it, but keeps its entry with
    // name and data, from which it can be built again.
    stack().pushPopup("Second", "generic", {}, kReplacePrevious);
    open("Third", kReplacePrevious);
    EXPECT_THAT(popupsOnLayer(), ElementsAre("Third"));
    // The one reference left is the test's own; the stack and the layer have both let go.
    EXPECT_EQ(first->getReferenceCount(), 1);

    // The first closing brings back "Second", the next one "First".
    closeTop();
    closeTop();
    ASSERT_TRUE(stack().isCurrentPopup("First"));
    // The old instance is still held by the test, so a new one cannot happen to have its address.
    EXPECT_NE(stack().currentPopup, first);
    EXPECT_EQ(stack().currentPopup->getSceneData(), data);
    EXPECT_THAT(popupsOnLayer(), ElementsAre("First"));
}

TEST_F(PopupStack, AReplacedPopupAndItsRowsCallNothingMoreAndComeBackNewEvenWithinTheFrame)
{
    std::vector<std::string> calls;
    const auto scheduleOn = [&](engine::Node& target, const std::string& name) {
        // The name is captured by value, because the call would run in a later frame, when the
        // parameter is gone.
        engine::scheduler().scheduleOnce(&target, name, [&calls, name](float) { calls.push_back(name); });
    };
    const Ref<PopupScene> first = open("First");
    // The test holds both the popup and this row, so neither is destroyed when replaced. If their
    // calls stay silent, it is because they were cancelled and not because the targets died.
    const auto row = engine::make<PlacableLayout>();
    first->addChild(row);
    scheduleOn(*first, "the popup's call");
    scheduleOn(*row, "its row's call");
    // Opening also settles, which gives the scheduled calls ample time to run had they survived.
    open("Second", kReplacePrevious);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(popupsOnLayer(), ElementsAre("Second"));

    // Closed within the frame in which it replaced the first, the second leaves a first built anew, which takes taps.
    const Ref<PopupScene> again = stack().currentPopup;
    scheduleOn(*again, "the new one's call");
    stack().pushPopup("Third", "generic", {}, kReplacePrevious);
    stack().popPopup(true);
    game.settle();
    ASSERT_TRUE(stack().isCurrentPopup("Second"));
    EXPECT_NE(stack().currentPopup, again);
    EXPECT_THAT(popupsOnLayer(), ElementsAre("Second"));
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_TRUE(touchIsOn());
}

TEST_F(PopupStack, AQueuedPopupFollowsTheTopOneAndOneThatCannotOpenIsSkipped)
{
    const PopupOptions sliding{.enterTransition = &PushedSceneBase::transitionSlideContainerRightToCenter};
    const PopupScene* first = stack().queueNextPopup("First", "generic", {}, sliding);
    ASSERT_TRUE(first);
    // Once the call returns, neither the popup nor the stack has the given entrance still waiting;
    // a leftover one could be played by a later popup.
    EXPECT_FALSE(first->enterTransitionPending);
    EXPECT_FALSE(stack().getCurrentPopupEnterTransitionFunc());
    // With "First" open, queueing builds no instance yet, so null here means "waiting" and not
    // "failed".
    EXPECT_FALSE(stack().queueNextPopup("Second", "generic"));
    stack().queueNextPopup("NoSuchPopup", "generic");
    stack().queueNextPopup("Third", "generic", engine::make<OwnClanData>());
    game.settle();
    EXPECT_THAT(popupsOnLayer(), ElementsAre("First"));

    // Closing the top one tries the queued ones. "NoSuchPopup" has no class and "Third" needs
    // chat, so both are passed over, and the count of 1 is "Second" alone.
    closeTop();
    EXPECT_THAT(popupsOnLayer(), ElementsAre("Second"));
    EXPECT_EQ(stack().getPopupCount(), 1);
    EXPECT_TRUE(touchIsOn());
}

TEST_F(PopupStack, ClosingAllLetsGoOfEveryEntryWithOrWithoutAnInstance)
{
    // Given to two entries that have no instance when all is closed: "First", which was replaced,
    // and the queued "Third".
    const auto data = engine::make<GenericPopupSceneData>();
    stack().pushPopup("First", "generic", data);
    open("Second", kReplacePrevious);
    stack().queueNextPopup("Third", "generic", data);
    open("Third");

    stack().popAllPopup();
    game.settle();
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
    // The one reference is the test's own. An entry left behind would still hold the data and make
    // it 2 or more.
    EXPECT_EQ(data->getReferenceCount(), 1);
    EXPECT_TRUE(touchIsOn());
}

TEST_F(PopupStack, ClosingAllPlaysOnlyTheTopPopupsExit)
{
    open("First");
    open("Second");
    const auto events = record({"REMOVE_POPUP"});
    stack().popAllPopup();
    game.step(3);
    EXPECT_THAT(popupsOnLayer(), ElementsAre("Second"));
    // The entries all go at the start, while the top popup's node remains for its exit. "First"
    // leaves the layer without playing one.
    EXPECT_EQ(stack().getPopupCount(), 0);

    game.settle();
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
    // This event does not come once per popup: "Second", whose exit plays, is expected twice and
    // "First" once. A listener must not count closed popups by it.
    EXPECT_THAT(*events, ElementsAre("REMOVE_POPUP First", "REMOVE_POPUP Second", "REMOVE_POPUP Second"));
    EXPECT_TRUE(touchIsOn());
}

TEST_F(PopupStack, TheOwnClansPopupIsNotKeptWhileChatIsDisconnected)
{
    // Placed beneath "Second", so that it is not the top popup, which closes in any case. Since
    // its data needs chat, even popAllPopup(true) leaves neither its node nor its entry.
    stack().pushPopup("First", "generic", engine::make<OwnClanData>());
    open("Second");
    stack().popAllPopup(true);
    game.settle();
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
    EXPECT_EQ(stack().getPopupCount(), 0);
}

TEST_F(PopupStack, TipsReplaceEachOtherAndAReloadReplacesTheTopPopup)
{
    open("First");
    open("GenericTipPopup");
    // A second tip takes the place of the first, so the layer holds one tip and not two. "First",
    // which is no tip, stays beneath.
    const Ref<PopupScene> tip = open("GenericTipPopup");
    EXPECT_THAT(popupsOnLayer(), ElementsAre("First", "GenericTipPopup"));

    const auto data = engine::make<GenericPopupSceneData>();
    // The reload keeps the name and the place in the stack, but swaps in a new instance with the
    // new data.
    stack().reloadPopup(data, true);
    game.settle();
    EXPECT_THAT(popupsOnLayer(), ElementsAre("First", "GenericTipPopup"));
    EXPECT_NE(stack().currentPopup, tip);
    EXPECT_EQ(stack().currentPopup->getSceneData(), data);
}

TEST_F(PopupStack, APushThatFailsChangesNothing)
{
    // "EventsScene" does have a class, but the fixture registers a tab scene for it, and a scene
    // is not accepted as a popup.
    for (const char* name : {"NoSuchPopup", "EventsScene", "SelectionPopup", "GenericSimpleTextPopup"})
        EXPECT_FALSE(stack().pushPopup(name, "generic")) << name;
    EXPECT_EQ(stack().getPopupCount(), 0);
    // A push that succeeds has switched off touch and hidden the HUD by the time it returns, so
    // one that fails must leave both as they were.
    EXPECT_TRUE(touchIsOn());
    EXPECT_TRUE(hud.visible);
}

TEST_F(PopupStack, MissingLayoutsWidgetsAndAnimationsNeverLeaveTouchOff)
{
    // Both its entrance and its exit name an animation file that does not exist, so neither
    // transition has anything to play.
    struct WithoutAnimationFile : PopupScene {
        WithoutAnimationFile() { enterAnimations = exitAnimations = {{"container", {"animation_lost", "in"}}}; }
    };
    standIn<WithoutAnimationFile>({"Unanimated"});
    const PopupOptions sliding{.enterTransition = &PushedSceneBase::transitionSlideContainerRightToCenter};

    const auto events = record({"POPUP_LOADED"});
    const auto opensAndCloses = [&](const char* name, const char* layout, const PopupOptions& options) {
        SCOPED_TRACE(layout);
        // The list is shared by all four runs, so each must start with it empty.
        events->clear();
        stack().pushPopup(name, layout, {}, options);
        // A popup without its layout is no screen of the game's to photograph.
        test::waitForPopupUnphotographed(game, name);
        game.screenshot(std::string("Stage") + name);
        EXPECT_TRUE(touchIsOn());
        // The entrance has to end exactly once even when there is nothing to animate: no report
        // would leave listeners waiting, and two would mislead them.
        EXPECT_EQ(events->size(), 1u);
        closeTop();
        EXPECT_TRUE(touchIsOn());
        EXPECT_THAT(popupsOnLayer(), IsEmpty());
    };
    opensAndCloses("PopupScene", "no_such_layout", {});
    opensAndCloses("PopupScene", "no_such_layout", sliding);
    opensAndCloses("PopupScene", "test_popup_without_dim", {});
    opensAndCloses("Unanimated", "popup", {});
    game.takeAssetProblems();
}

TEST_F(PopupStack, ATutorialSuppressesOnePopupAndHoldsTheTouchLock)
{
    // The flag is set while the push is being announced and stops that same push, so open()
    // returns null.
    auto* listener =
        test::hearTutorialEvent("WILL_LOAD_POPUP", [](const GuidedFlowPayload&) { stack().skipNextPopup = true; });
    EXPECT_FALSE(open("First"));
    // Left in place, the listener would suppress "Second" as well.
    engine::eventDispatcher().removeListener(listener);

    // The tutorial's lock outlasts the entrance: "Second" arrives fully, yet touch stays off until
    // the lock is released.
    GuidedFlowManager::disableTouch();
    EXPECT_TRUE(open("Second"));
    EXPECT_FALSE(touchIsOn());

    GuidedFlowManager::enableTouch();
    // Touch turned off through the stack comes back by the end of the advance below, with no
    // matching touchEnabled(true).
    stack().touchEnabled(false);
    game.advance(0.4);
    EXPECT_TRUE(touchIsOn());
    // This pop is put off to the next frame, so touch is still on right after the call.
    stack().popPopup();
    EXPECT_TRUE(touchIsOn());
}

TEST_F(PopupStack, APopupsSourceLastsUntilItCloses)
{
    stack().setSource(NavigationSource::ByBrandInShop);
    // Neither of these two numbers replaces the source set before them, as the last check shows.
    stack().setSource(static_cast<NavigationSource>(14));
    stack().setSource(static_cast<NavigationSource>(-2));
    // The popup's own source covers the general one while it is open and uncovers it on closing.
    open("First", {.source = NavigationSource::ProfileToModalLook});
    EXPECT_EQ(stack().getSourceString(), "profile_to_modal_look");
    closeTop();
    EXPECT_EQ(stack().getSourceString(), "by_brand_in_shop");
}

TEST_F(PopupStack, AnOverlayGivesItsCountBackOnce)
{
    PopupScene* overlay = open("First");
    overlay->setIsOverlay(true);
    EXPECT_EQ(stack().getOverlayCount(), 1);
    // The count goes from 1 to 0 here. Closing must notice that this overlay has already given its
    // share back, or the count would fall to -1.
    overlay->decrementOverlayCount();
    closeTop();
    EXPECT_EQ(stack().getOverlayCount(), 0);
}

TEST_F(PopupStack, QueuedActionGroupsRunOneAtATime)
{
    PopupScene* popup = open("First");
    Names ran;
    const auto note = [&](const char* text) {
        // The text is captured by value, since the action runs in a later frame, after this lambda
        // has returned.
        return PopupScene::QueuedAction{engine::actions::call([&ran, text] { ran.push_back(text); }), nullptr};
    };
    popup->pushAnimationToQueue(note("last"));
    // The queue now holds the group "one", "two" and behind it "last". One animationRunNext()
    // starts a whole group, so both notes of the first group appear after a single step.
    popup->pushAnimationToQueueFront(PopupScene::ActionGroup{note("one"), note("two")});

    popup->animationRunNext();
    game.step();
    EXPECT_THAT(ran, ElementsAre("one", "two"));
    popup->animationRunNext();
    // The queue is empty by now, and running it again must do nothing.
    popup->animationRunNext();
    game.step();
    EXPECT_THAT(ran, ElementsAre("one", "two", "last"));
}

TEST_F(PopupStack, RoundsOfScenesAndPopupsLeaveNoNodesBehind)
{
    const auto round = [&] {
        SwitchSceneManager::switchScene(SceneType::ShopPage);
        game.step(2);
        open("First");
        open("Second", kReplacePrevious);
        // Not settled on purpose: "Third" is still arriving when the scene beneath it is changed.
        stack().pushPopup("Third", "generic");
        stack().restorePreviousScene();
        game.settle();
        return engine::Node::liveCount();
    };
    // The first round sets the baseline, so nodes that are made once and then stay do not count. A
    // leak of one node per round would show as afterOne + 2 at the end.
    const int afterOne = round();
    round();
    EXPECT_EQ(round(), afterOne);
}

} // namespace
