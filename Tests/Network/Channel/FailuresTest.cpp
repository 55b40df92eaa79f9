// Calls that go wrong: retries, the connection-error popup, restarts and the server's orders.

#include "Desktop/Host/JavaMachine.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Input/Event.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/DroppedCalls.h"
#include "Network/ServerCall.h"
#include "Tests/Support/ChannelFixture.h"
#include "Utilities/EventUtil.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

constexpr int kAlways = test::TestServer::kAlways;

// Starts every test signed in. Its helpers bring a call to the point where the connection-error
// popup shows, press that popup's retry, and collect the names carried by events.
class FailingCallThreads : public test::ChannelFixture {
protected:
    FailingCallThreads() { logIn(); }

    void failUntilThePopupShows(const std::string& action, const void* owner = nullptr)
    {
        // The fault lasts until clearFaults, so every attempt fails, and two seconds are enough to
        // use up the silent retries.
        server.fault(action, Fault::HttpError, kAlways);
        start(action, {}, owner);
        runFor(2);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // no popup.
        ASSERT_TRUE(connectionError);
    }

    void retry(bool pressed)
    {
        // Copied before the call, because a retry that succeeds closes the popup, and the function
        // must not be destroyed while it runs.
        const auto onRetry = connectionError->onRetry;
        onRetry(pressed);
        runFor(0.1);
    }

    void logEventsNamed(const char* event)
    {
        // Reads the event's data as a string, so this suits only events that carry an action's
        // name. kCallDroppedEvent carries a DroppedCall and must not be logged this way.
        EventUtil::createEventListener(event, [this](engine::CustomEvent* fired) {
            events.push_back(*static_cast<const std::string*>(fired->getUserData()));
        });
    }

    ActionDataManager& requests = *ActionDataManager::singleton();
    std::vector<std::string> events;
};

// The popup comes after the first attempt and three silent retries. While it is up, new calls are
// held, and once the server answers they go out in the order they were started.
TEST_F(FailingCallThreads, ThreeSilentRetriesThenThePopupBacksOffThenHeldCallsReplayInOrder)
{
    failUntilThePopupShows("GetUserInbox");
    EXPECT_THAT(server.calls(), SizeIs(4));
    // Attempts are numbered from 0, so the fourth request says 3.
    EXPECT_EQ(server.calls().back()["attempt"], "3");
    start("GetStoreData");
    start("GetUserLikes");

    std::vector<int> countdowns;
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Read before the retry, whose failure sets the next wait. The wait doubles from 1 to 32
        // and is then cut from 64 to 60.
        countdowns.push_back(connectionError->tryInSeconds);
        retry(false);
    }
    EXPECT_THAT(countdowns, ElementsAre(1, 2, 4, 8, 16, 32, 60, 60));
    EXPECT_THAT(answered, IsEmpty());

    server.clearFaults();
    retry(true);
    EXPECT_FALSE(connectionError);
    EXPECT_THAT(answered, ElementsAre("GetUserInbox", "GetStoreData", "GetUserLikes"));
    const auto types = pixelValues("Error", "type");
    // Eight timed retries fail and a ninth, pressed by the player, succeeds; the popup is shown
    // and hidden once for the whole series.
    const std::pair<const char*, int> expected[] = {{"silent_retry", 3}, {"show", 1},       {"auto_retry", 8},
                                                    {"retry_failed", 8}, {"user_retry", 1}, {"hide", 1}};
    for (const auto& [type, count] : expected)
        EXPECT_EQ(std::ranges::count(types, type), count) << type;
}

// Two calls are out when the server disappears. One retry must recover both behind a single popup,
// in whichever order their replies come.
TEST_F(FailingCallThreads, CallsThatFailTogetherRecoverWhenTheServerIsBack)
{
    server.stop();
    start("GetUserInbox");
    start("GetStoreData");
    runFor(2);
    server.start();
    retry(false);
    EXPECT_THAT(answered, testing::UnorderedElementsAre("GetUserInbox", "GetStoreData"));
    EXPECT_FALSE(connectionError);
}

TEST_F(FailingCallThreads, AFailedFirstPollKeepsTheOthersWaitingUntilItIsAnswered)
{
    // The poll's reply may be handed over before or after the channel opens again; both must come out the same.
    for (const bool workersFirst : {false, true}) {
        workersFinishWithinTheFrame = workersFirst;
        answered.clear();
        shellLog.clear();
        // Two polls are lost and the third gets through. The waiting calls must then be answered,
        // with one connectivity check in the log and not one per lost poll.
        server.fault("Poll", Fault::Drop, 2);
        requests.retryFirstPoll(true);
        start("GetUserInbox");
        runFor(1);
        EXPECT_THAT(answered, ElementsAre("GetUserData", "GetUserInbox")) << workersFirst;
        EXPECT_THAT(shellLog, ElementsAre("check connectivity")) << workersFirst;
    }
}

// A call that failed keeps the channel closed to the others. Whether its owner leaves, its retry
// gets an unreadable reply or a teardown drops it, the channel must open again, which a fresh call
// proves.
TEST_F(FailingCallThreads, TheChannelOpensAgainHoweverTheFailedCallEnds)
{
    int owner = 0;
    const std::function<void()> endings[] = {
        [&] { cancelServerCalls(&owner); },
        [&] { server.fault("GetUserData", Fault::Garbage); },
        [&] { requests.teardown(); },
    };
    for (const auto& end : endings) {
        failUntilThePopupShows("GetUserData", &owner);
        // Must come before the ending, because one of the endings sets a fault of its own that
        // this would wipe out.
        server.clearFaults();
        end();
        retry(true);
        EXPECT_FALSE(connectionError);
        EXPECT_TRUE(call("GetUserInbox").success);
    }
}

// Four requests have gone out by the time the popup shows. Two retries in a row may add only one,
// as the first is still out when the second is asked for.
TEST_F(FailingCallThreads, ARetryIsNotSentWhileAnAttemptIsOutAndRestartReloads)
{
    failUntilThePopupShows("GetUserInbox");
    // Called directly, not through retry(), which would let time pass and the first attempt
    // finish.
    connectionError->onRetry(true);
    connectionError->onRetry(false);
    settle();
    EXPECT_THAT(server.calls(), SizeIs(5));

    // Copied for the same reason as in retry(): restarting closes the popup that owns the
    // function.
    const auto onRestart = connectionError->onRestart;
    onRestart();
    EXPECT_FALSE(connectionError);
    EXPECT_THAT(shellLog, ElementsAre("reload"));
}

TEST_F(FailingCallThreads, WithoutTheNewOptionRetriesRunOut)
{
    server.setToggle("use_new_retry_option", false);
    // The client learns of the changed toggle from the reply to this call; without it the new
    // option would still be in force.
    call("LaunchGame");
    server.fault("LikeOutfit", Fault::HttpError, kAlways, 503);
    // With the option off there is no popup: after four requests the failure is handed to the
    // caller.
    EXPECT_FALSE(call("LikeOutfit", {{"outfit_id", 1}, {"access_token", "hush"}}).success);
    EXPECT_THAT(server.calls("LikeOutfit"), SizeIs(4));
    EXPECT_FALSE(connectionError);

    const auto report = server.errorReports("request_failed").at(0);
    EXPECT_EQ(report["error_code"], "503");
    EXPECT_THAT(report["name"], HasSubstr("outfit_id"));
    // The report describes the call by its parameters, so every value is searched for the access
    // token and the session id, which must not leave the device this way.
    for (const auto& [key, value] : report.params) {
        EXPECT_THAT(value, Not(HasSubstr("hush")));
        EXPECT_THAT(value, Not(HasSubstr(ActionManager::singleton()->getSessionId())));
    }
}

// A purchase must not be sent again when its reply cannot be read, since the server may already
// have carried it out. The caller gets a failure with empty data, and no restart is offered.
TEST_F(FailingCallThreads, AnUnreadableReplyFailsAPurchaseToItsCallerWithoutARetry)
{
    logEventsNamed(kActionFailureEvent);
    for (const Fault fault : {Fault::Garbage, Fault::WrongSignature, Fault::Truncate, Fault::Corrupt}) {
        server.fault("BuyGarment", fault);
        const Reply reply = call("BuyGarment", {{"garment_id", 0}});
        EXPECT_FALSE(reply.success);
        EXPECT_TRUE(reply.data.Empty());
    }
    EXPECT_THAT(server.calls(), SizeIs(4));
    EXPECT_THAT(server.errorReports("invalid_json"), SizeIs(4));

    EXPECT_FALSE(call("BuyGarment").success);
    // Four unreadable replies and the purchase without a garment make five failure events.
    EXPECT_THAT(events, testing::AllOf(SizeIs(5), testing::Each("BuyGarment")));
    EXPECT_THAT(shellLog, IsEmpty());
}

// An action that the server does not know fails for good. Calls already out lose their callbacks,
// calls not yet sent never go, and the player sees one offer to restart, not one per call.
TEST_F(FailingCallThreads, AnyOtherFinalFailureDropsEveryCallAndOffersOneRestart)
{
    start("GetUserInbox");
    start("NoSuchAction");
    start("GetStoreData");
    settle();
    EXPECT_THAT(answered, IsEmpty());
    EXPECT_THAT(server.calls("GetStoreData"), IsEmpty());
    EXPECT_THAT(shellLog, ElementsAre(StartsWith("offer restart: There was an error")));
}

// The failure drops every call, yet the error report started by it must still get through to the
// server.
TEST_F(FailingCallThreads, TheReportOfAGarbageReplyIsSentThoughTheGameMustRestart)
{
    server.fault("GetUserInbox", Fault::Garbage);
    start("GetUserInbox");
    settle();
    EXPECT_THAT(shellLog, ElementsAre(StartsWith("offer restart")));
    EXPECT_EQ(server.errorReports("invalid_json").at(0)["action_name"], "GetUserInbox");
}

// The teardown comes before the purchase has run a frame. Its caller hears nothing, so the event
// is the one sign that the call was given up.
TEST_F(FailingCallThreads, TeardownAnnouncesTheCallsThatItDrops)
{
    logEventsNamed(kActionRemovedEvent);
    start("BuyGarment", {{"garment_id", 0}});
    requests.teardown();
    settle();
    EXPECT_THAT(events, ElementsAre("BuyGarment"));
    EXPECT_THAT(answered, IsEmpty());
}

/// A return that comes while the first poll of the last one is out, or while a purchase of diamonds runs, keeps that
/// poll or purchase and announces the others, gone out or waiting for the channel.
TEST_F(FailingCallThreads, TeardownAnnouncesItsDropsButNotTheFirstPollThatItKeeps)
{
    logEventsNamed(kActionRemovedEvent);
    server.fault("GetUserInbox", Fault::Hold);
    start("GetUserInbox");
    server.awaitCalls("GetUserInbox");
    server.fault("Poll", Fault::Hold);
    requests.retryFirstPoll(false);
    // Runs frame by frame until the poll is at the server, with a limit so that a poll that is
    // never sent fails the test instead of hanging it.
    for (int frames = 0; frames < 10 && server.calls("Poll").empty(); ++frames) {
        ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());
        frame();
    }
    server.awaitCalls("Poll");
    start("BuyGarment", {{"garment_id", 0}});
    ASSERT_TRUE(requests.isPaused()) << "the purchase waits for the first poll";
    requests.teardown();
    server.release();
    settle();
    // The call already at the server is announced first, then the one waiting for the channel. The
    // poll is missing from the list because it is kept.
    EXPECT_THAT(events, ElementsAre("GetUserInbox", "BuyGarment"));
    EXPECT_THAT(answered, IsEmpty());
}

TEST_F(FailingCallThreads, TeardownAnnouncesItsDropsButNotThePurchaseOfDiamondsThatItKeeps)
{
    logEventsNamed(kActionRemovedEvent);
    server.holdWithReply("BuyDiamonds", "{}");
    server.fault("GetUserLikes", Fault::Hold);
    start("BuyDiamonds", {{"marketplace", "google"}, {"receipt", "r"}});
    start("GetUserLikes");
    // Both calls must be at the server before the teardown, so that the drop concerns calls
    // already sent.
    server.awaitCalls("BuyDiamonds");
    server.awaitCalls("GetUserLikes");
    requests.teardown();
    server.release();
    settle();
    EXPECT_THAT(events, ElementsAre("GetUserLikes"));
}

/// A screen hears of its own calls that are given up on, and only once it awaits no other call of that action: another
/// owner's call of the same action, or a second one of its own, is not the end of its wait.
TEST_F(FailingCallThreads, ADroppedCallIsHeardByItsOwnerAloneOnceItAwaitsNoOtherOfItsAction)
{
    // The two addresses serve as the owners' identities, so both variables must live as long as
    // the listeners.
    const int waiting = 0;
    const int other = 0;
    std::vector<std::string> heardByWaiting, heardByOther;
    DroppedCalls waitingHears, otherHears;
    waitingHears.listen(&waiting, [&](const std::string& action) { heardByWaiting.push_back(action); });
    otherHears.listen(&other, [&](const std::string& action) { heardByOther.push_back(action); });

    server.fault("GetUserInbox", Fault::Hold);
    start("GetUserInbox", {}, &waiting);
    server.awaitCalls("GetUserInbox");
    // Both wait in the client's queue behind the call that the server holds, and the check after a return empties it.
    start("GetUserInbox", {}, &other);
    start("GetUserInbox", {}, &waiting);
    // Drops the two queued calls. The other owner has nothing left and is told; the waiting owner
    // still has its first call at the server, so it is not.
    requests.retryFirstPoll(false);
    server.release();
    settle();

    EXPECT_THAT(heardByOther, ElementsAre("GetUserInbox"));
    EXPECT_THAT(heardByWaiting, IsEmpty());
    EXPECT_THAT(answered, ElementsAre("GetUserInbox")) << "the call that the server held";
    EXPECT_THAT(server.calls("GetUserInbox"), SizeIs(1));
}

/// A screen that waits on one action hears of its own call of that action that a notice on another call drops, and of
/// nothing else: its return's drops and a call that a notice answered itself are not its end.
TEST_F(FailingCallThreads, ANoticeDropOfItsOwnActionAloneEndsAScreensWait)
{
    const int waiting = 0;
    const int other = 0;
    int ended = 0;
    DroppedCalls hears;
    hears.listenForNotice(&waiting, "Clan", [&] { ++ended; });

    // Owner, action and cause must all match for the wait to end. Each row after the first changes
    // just one of the three.
    const struct {
        Owner owner;
        const char* action;
        DropCause cause;
        int ends;
    } drops[] = {
        {&waiting, "Clan", DropCause::Notice, 1},       {&waiting, "GetUserInbox", DropCause::Notice, 0},
        {&waiting, "Clan", DropCause::ChannelReset, 0}, {&waiting, "Clan", DropCause::NoticeOnTheCall, 0},
        {&other, "Clan", DropCause::Notice, 0},
    };
    for (const auto& drop : drops) {
        ended = 0;
        DroppedCall call{.owner = drop.owner, .action = drop.action, .cause = drop.cause};
        // The listeners run before fireEvent returns, which is why a pointer to a local variable
        // is enough and the count can be read on the next line.
        EventUtil::fireEvent(kCallDroppedEvent, static_cast<void*>(&call));
        EXPECT_EQ(ended, drop.ends) << drop.action << " " << static_cast<int>(drop.cause);
    }
}

// Adds replies in which the server gives the client an order by number, such as showing a notice
// or logging the player out.
class ServerOrder : public FailingCallThreads {
protected:
    Reply order(int type)
    {
        server.order("Clan", type, R"({"title": "T", "message": "M", "button_text": "B", "link": "http://l.test/"})");
        return call("Clan", {{"operation", "getinfo"}});
    }

    void pressAlertButton()
    {
        // Checks the texts handed to the Java side before answering, so a press also proves that
        // the alert asked for was the right one.
        EXPECT_THAT(phone.java().askTexts("openAlert"), testing::Optional(ElementsAre("T", "M", "B", "", "")));
        phone.java().callWithNumber("answerAlert", 0);
        phone.java().call("tick");
        settle();
    }
};

TEST_F(ServerOrder, AlertsPopupsAndLoginFlows)
{
    // These orders show an alert. The caller sees a reply that did not succeed but is marked as
    // handled, which tells it to show no error of its own.
    for (const int type : {2, 3, 4, 6}) {
        const Reply reply = order(type);
        EXPECT_TRUE(reply.handled && !reply.success);
        pressAlertButton();
    }
    EXPECT_THAT(servicesJournal(), HasSubstr("http://l.test/"));
    EXPECT_THAT(servicesJournal(), HasSubstr("openAppPage"));

    order(5);
    EXPECT_EQ(confirmations.at(0).secondButton, "SUPPORT");
    confirmations[0].onFirstButton();
    for (const int type : {8, 9, 10})
        order(type);
    // The client has no special treatment for this number, so the reply is left to the caller as
    // unhandled.
    EXPECT_FALSE(order(11).handled);
    EXPECT_THAT(shellLog, ElementsAre("welcome", "log out", "facebook login", "email login"));
}

// Three notices or failures strike the same action. An informing notice reaches the caller as
// handled, an order to visit the store leaves the caller unanswered, and an unreadable reply
// offers a restart.
TEST_F(ServerOrder, TheLaunchHearsOfANoticeThatOnlyInformsAndRestartsOnAnyOtherFailure)
{
    const std::string metadata = R"({"title": "T", "message": "M", "button_text": "B"})";
    server.order("GetInstallAction", 2, metadata);
    const Reply alerted = call("GetInstallAction");
    EXPECT_TRUE(alerted.handled && !alerted.success);
    pressAlertButton();

    // The store page asks for another version of the game, and the launch waits for the return from it.
    server.order("GetInstallAction", 4, metadata);
    // Started without waiting for a reply, because none is to come.
    start("GetInstallAction");
    settle();
    pressAlertButton();
    server.fault("GetInstallAction", Fault::Garbage);
    start("GetInstallAction");
    settle();

    EXPECT_THAT(answered, ElementsAre("GetInstallAction"));
    EXPECT_THAT(shellLog, ElementsAre(StartsWith("offer restart")));
}

/// The notice's action fails neither to its caller nor hands it the notice: every callback goes, and as no restart
/// follows, the screen of another call that was out hears of its drop. The failed action's own was told already.
TEST_F(ServerOrder, ANoticeThatOnlyInformsAnnouncesEveryCallbackThatItsFailureDrops)
{
    logEventsNamed(kActionRemovedEvent);
    server.fault("BuyGarment", Fault::Hold);
    start("BuyGarment", {{"garment_id", 0}});
    server.awaitCalls("BuyGarment");
    server.order("GetStoreData", 2, R"({"title": "T", "message": "M", "button_text": "B"})");
    start("GetStoreData");
    // The purchase stays out until the notice's failure has been dealt with.
    while (!phone.java().askTexts("openAlert")) {
        ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());
        frame();
    }
    // Finishes everything that the notice set off while the purchase is still held, so that the
    // purchase is dropped by the notice and not answered first.
    ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());
    while (engine::scheduler().hasPendingMainThreadWork())
        frame();
    // The purchase's reply now arrives late and must find no callback: nothing is answered and
    // nothing more is announced.
    server.release();
    settle();
    EXPECT_THAT(events, ElementsAre("BuyGarment"));
    EXPECT_THAT(answered, IsEmpty());
    EXPECT_THAT(shellLog, IsEmpty());
    pressAlertButton();
    // The channel must still work after a notice, and a call that succeeds adds no further
    // announcement.
    EXPECT_TRUE(call("GetUserLikes").success);
    EXPECT_THAT(events, SizeIs(1));
}

// On the way back from the background the first order is passed over for a poll. An order to sign
// in again clears the token, disables the channel and offers a restart with the server's own
// message.
TEST_F(ServerOrder, ATokenWipeRestartsButNotForAPollOnTheWayBackFromTheBackground)
{
    comingFromBackground = true;
    server.order("Poll", 1, "{}");
    call("Poll");
    EXPECT_THAT(shellLog, IsEmpty());

    server.order("GetUserInbox", 7, R"({"message": "Sign in again"})");
    start("GetUserInbox");
    settle();
    EXPECT_EQ(fields.userToken, "");
    EXPECT_TRUE(requests.isDisabled());
    EXPECT_THAT(shellLog, ElementsAre("offer restart: Sign in again"));
}

} // namespace
} // namespace velloquin
