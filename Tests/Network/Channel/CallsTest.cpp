// Calls that go well, from the first poll to the reply cache.

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Http/HttpClient.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/WorkQueue.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Tests/Support/ChannelFixture.h"
#include "Utilities/Base64.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// A type of its own, so that a test can look for its name in the report of a thrown exception.
struct LocalFault : std::runtime_error {
    using runtime_error::runtime_error;
};

// Runs calls against the test server. Work on the channel advances in two parts, background work
// and frames, and several tests stop between the two to catch a call or reply halfway.
class ServerCallThreads : public test::ChannelFixture {
protected:
    ActionDataManager& requests = *ActionDataManager::singleton();
};

// Until the server has answered the first poll the client has neither a token nor the server's
// time. The login must wait for that poll, and requests after it are signed with a corrected
// clock.
TEST_F(ServerCallThreads, ANewInstallPollsUnsignedThenLogsInAndSignsWithTheServersClock)
{
    // Puts the device one hour ahead. The offset learned must be close to 3600, and the login's
    // timestamp must match the server's time, not the device's.
    engine::Clock::setWallSeconds(server.now() + 3600);
    requests.startPolling(300, false);
    requests.pause();
    start("InitializeUser");
    // Finishes the background work without running a frame, so the poll has arrived while the
    // login is still held.
    engine::BackgroundWork::waitUntilIdle();
    ASSERT_THAT(server.calls(), SizeIs(1));
    EXPECT_FALSE(server.calls("Poll")[0].details["signed"].GetBool());

    settle();
    ASSERT_TRUE(replies.at(0).success);
    EXPECT_NE(fields.userToken, "");
    EXPECT_EQ(fields.userToken, replies[0].data["utk"].GetString());
    EXPECT_GE(ActionManager::singleton()->getClockOffset(), 3000);
    EXPECT_LE(server.calls("InitializeUser")[0].details["timestamp"].GetInt64(), server.now() + 1);

    // The token was stored from the reply by the channel, but the session id is set here by hand;
    // the next poll must carry it.
    ActionManager::singleton()->setSessionId(replies[0].data["sid"].GetString());
    EXPECT_TRUE(call("GetUserInbox").success);
    // One second past the polling interval of 300, so the second poll has gone out.
    runFor(301);
    const auto poll = server.calls("Poll").at(1);
    EXPECT_TRUE(poll.details["signed"].GetBool());
    EXPECT_TRUE(poll.has("sid"));
    EXPECT_FALSE(poll.has("locale"));
}

TEST_F(ServerCallThreads, ARequestCarriesTheSessionAndItsReplyFillsTheModels)
{
    logIn();
    server.setAccount(R"({"cash": 1234})");
    fields.season = "2017 Fall";
    // Two clicks on the same tile are sent as one entry with a count, ",tile_7:2", which begins
    // with a comma.
    requests.saveClickTrackingData("tile", 7);
    requests.saveClickTrackingData("tile", 7);

    // The channel's own locale must win over the caller's "mine". The note mixes a quote, an
    // accented letter, an ampersand and a line break to show that encoding brings them through
    // intact.
    EXPECT_TRUE(call("GetUserData", {{"locale", "mine"}, {"note", "\"é&\n"}}).success);
    EXPECT_EQ(readField(fields.userId, &UserDataObject::cash), 1234);
    const auto sent = server.calls("GetUserData").at(0);
    EXPECT_THAT(sent.params, testing::IsSupersetOf(ActionParams{{"attempt", 0},
                                                                {"click_tracking", ",tile_7:2"},
                                                                {"did", Pixlog::getInstance()->getDeviceId()},
                                                                {"locale", "en"},
                                                                {"note", "\"é&\n"},
                                                                {"os", "Android"},
                                                                {"season", "2017 Fall"},
                                                                {"user_id", fields.userId}}));
    EXPECT_THAT(pixelValues("Latency", "action_name"), ElementsAre("GetUserData"));

    // The clicks went out with the previous request, so this one carries none. It also gets
    // event_one_time without the caller passing it, and no user_id.
    EXPECT_FALSE(call("BuyGarment", {{"garment_id", 0}}).success);
    const auto purchase = server.calls("BuyGarment").at(0);
    EXPECT_EQ(purchase["event_one_time"], "false");
    EXPECT_EQ(purchase["click_tracking"], "");
    EXPECT_FALSE(purchase.has("user_id"));
    EXPECT_TRUE(BuyGarment::bBuying);
}

// Covers the MsgPack format for calls made with and without a token, as well as the toggle that is
// written to the preferences.
TEST_F(ServerCallThreads, MsgPackRepliesAreReadAndTheirToggleIsKeptForTheNextLaunch)
{
    requests.setDataType(ActionDataManager::DataType::MsgPack);
    server.setToggle("msgpack_accepts_header", true);
    logIn();
    // Empties the token but keeps its value, so that the reply to GetUTK can be seen to restore
    // the very same one.
    const std::string token = std::exchange(fields.userToken, "");

    EXPECT_TRUE(call("LaunchGame").success);
    EXPECT_TRUE(call("GetUTK").success);
    EXPECT_EQ(fields.userToken, token);
    EXPECT_TRUE(call("GetUserData").success);
    EXPECT_EQ(server.calls("GetUserData").at(0).details["accept"].GetString(), "''application/vnd.msgpack''");
    EXPECT_TRUE(getPrefsBool("msgpack_accepts_header"));
}

// A reply to GetUTK may be handed over after the player has logged out. Its caller must still be
// answered, but the token in it must not be stored, whether or not the request itself carried one.
TEST_F(ServerCallThreads, ATokenThatComesAfterTheLogOutDoesNotSignThePlayerInAgain)
{
    for (const bool sentWithToken : {true, false}) {
        SCOPED_TRACE(sentWithToken ? "sent signed in" : "sent for the id alone");
        logIn();
        if (!sentWithToken)
            fields.userToken = "";
        start("GetUTK");
        // The reply has come but waits for the next frame, which runs after the log-out.
        for (engine::BackgroundWork::waitUntilIdle(); server.calls("GetUTK").empty();
             engine::BackgroundWork::waitUntilIdle())
            frame();
        // Logs out by hand, between the reply's arrival and the frame that would deliver it.
        // Running a frame before this would store the token while the player is still signed in.
        fields.userId = 0;
        fields.userToken = "";
        ActionManager::singleton()->setSessionId("");
        settle();
        ASSERT_EQ(answered.size(), 1U);
        EXPECT_EQ(fields.userToken, "");

        // A new guest's own reply still signs her in.
        answered.clear();
        // The user id is 0 here as well, so the check that rejects the late token must still let a
        // new login through.
        EXPECT_TRUE(call("InitializeUser").success);
        EXPECT_NE(fields.userToken, "");
        answered.clear();
        replies.clear();
    }
}

// The stored token must not keep a refusal from its caller, who needs the server's message to
// show. Both data formats are tried because each reply has to be decoded first.
TEST_F(ServerCallThreads, APreLoginRefusalReachesAGuestWhoStillHoldsAToken)
{
    logIn();
    for (const auto dataType : {ActionDataManager::DataType::None, ActionDataManager::DataType::MsgPack}) {
        requests.setDataType(dataType);
        server.reply("EmailAuthUser", R"({"ResponseMetadata": {"status": 1, "message": "No such account"}})");
        const Reply refused = call("EmailAuthUser", {{"email", "nobody@example.com"}});
        EXPECT_FALSE(refused.success);
        EXPECT_EQ(refused.data["ResponseMetadata"]["message"].GetString(), "No such account");
    }
}

// Follows the number of requests that reach the server: one for the first call, still one after
// two cached answers, then one more each for a bypass, an expiry and a removal.
TEST_F(ServerCallThreads, TheCacheAnswersEveryCallerUntilTheReplyExpires)
{
    logIn();
    requests.replyCache().addActionCacheAvailable("GetUserInbox", {{"ttl", 600}});
    call("GetUserInbox");
    int other = 0;
    start("GetUserInbox");
    start("GetUserInbox", {}, &other);
    // A cached answer is not given inside the call. Both callers wait until the channel runs, so
    // code after the call can rely on its callback not having run yet.
    EXPECT_THAT(replies, SizeIs(1));
    settle();
    EXPECT_THAT(replies, SizeIs(3));
    EXPECT_THAT(server.calls(), SizeIs(1));
    EXPECT_THAT(pixelValues("client_action", "action_name"), SizeIs(2));

    callServer(this, "GetUserInbox", {}, {}, CacheUse::Bypass);
    settle();
    EXPECT_THAT(server.calls(), SizeIs(2));

    // One second more than the ttl of 600, so the kept reply is too old.
    engine::Clock::advance(601);
    call("GetUserInbox");
    EXPECT_THAT(server.calls(), SizeIs(3));

    requests.removeCachedAction("GetUserInbox");
    call("GetUserInbox");
    EXPECT_THAT(server.calls(), SizeIs(4));
}

// The first call is refused, the second reaches the server and is kept, and the third is answered
// from the cache, so the server sees two requests in all.
TEST_F(ServerCallThreads, ARefusalIsNotCachedSoTheNextCallAsksTheServerAgain)
{
    logIn();
    requests.replyCache().addActionCacheAvailable("GetLeaderboards", {{"ttl", 600}});
    server.reply("GetLeaderboards", R"({"ResponseMetadata": {"status": 1, "message": "Try later"}})");
    const ActionParams page = {{"facebook_id", "0"}, {"page", 2}};
    EXPECT_FALSE(call("GetLeaderboards", page).success);

    EXPECT_TRUE(call("GetLeaderboards", page).success);
    EXPECT_THAT(server.calls("GetLeaderboards"), SizeIs(2));
    // This pixel marks an answer from the cache; none so far proves that the second call did not
    // get the stored refusal.
    EXPECT_THAT(pixelValues("client_action", "action_name"), IsEmpty());

    // The answer that followed the refusal is the one kept.
    EXPECT_TRUE(call("GetLeaderboards", page).success);
    EXPECT_THAT(server.calls("GetLeaderboards"), SizeIs(2));
}

// The first request has no digest because there is no local copy yet. Later ones send the copy's
// digest, 32 characters long, and must give the caller exactly the same data as the first.
TEST_F(ServerCallThreads, TheGarmentListComesFromTheLocalCopyWhileItsDigestMatches)
{
    logIn();
    const std::string first = call("GetGarments", {{"season_key", "game"}}).data.WriteToString();
    for (int launch = 0; launch < 2; ++launch)
        EXPECT_EQ(call("GetGarments", {{"season_key", "game"}}).data.WriteToString(), first);

    const auto sent = server.calls("GetGarments");
    EXPECT_FALSE(sent.at(0).has("md5"));
    EXPECT_THAT(sent.at(1)["md5"], SizeIs(32));
    EXPECT_EQ(sent.at(2)["md5"], sent.at(1)["md5"]);
}

TEST_F(ServerCallThreads, APictureIsUploadedWithItsOwnSignature)
{
    logIn();
    // A PNG signature followed by 2000 bytes of filler, enough to look like a picture and to make
    // a long parameter.
    const std::string picture = base64_encode("\x89PNG\r\n\x1a\n" + std::string(2000, 'p'));
    // The call succeeds although the caller passed a false img_sig, so the channel must put its
    // own signature in that place.
    EXPECT_TRUE(call("UploadImage", {{"img", picture}, {"img_sig", "forged"}}).success);
}

// When an owner goes away its calls are dropped, both those already started and those held. A
// purchase of diamonds is the exception, since the player has paid and the reply must still be
// dealt with.
TEST_F(ServerCallThreads, AnOwnerThatLeavesHearsNothingButItsPurchaseOfDiamonds)
{
    logIn();
    server.reply("BuyDiamonds", "{}", 2);
    const ActionParams receipt = {{"marketplace", "google"}, {"receipt", "r"}};
    // Only the address matters: it identifies the owner, and the value is never read.
    int leaving = 0;
    start("GetUserInbox", {}, &leaving);
    start("BuyDiamonds", receipt, &leaving);
    start("GetStoreData");
    cancelServerCalls(&leaving);
    settle();
    // Takes the list and empties it, so the second half starts its count afresh.
    EXPECT_THAT(std::exchange(answered, {}), ElementsAre("BuyDiamonds", "GetStoreData"));
    EXPECT_FALSE(requests.isActionRunning("BuyDiamonds"));

    // While calls are held, the owner's second held call goes as well as its first.
    requests.retryFirstPoll(true);
    start("GetUserInbox", {}, &leaving);
    start("GetUserLikes", {}, &leaving);
    start("BuyDiamonds", receipt, &leaving);
    start("GetStoreData");
    cancelServerCalls(&leaving);
    settle();
    // GetUserData was not started by the test: retryFirstPoll(true) asks for the player's data
    // itself, ahead of the held calls.
    EXPECT_THAT(answered, ElementsAre("GetUserData", "BuyDiamonds", "GetStoreData"));
}

// The question is asked for an owner and an action together, so neither another action of the same
// owner nor the same action of another owner may give a yes.
TEST_F(ServerCallThreads, AnOwnersCallAwaitsItsReplyWhileSentOrHeldAndNoLongerOnceAnsweredOrGivenUp)
{
    logIn();
    int owner = 0;
    int other = 0;
    start("GetUserInbox", {}, &owner);
    EXPECT_TRUE(awaitsReply(&owner, "GetUserInbox"));
    EXPECT_FALSE(awaitsReply(&owner, "GetStoreData"));
    EXPECT_FALSE(awaitsReply(&other, "GetUserInbox"));
    settle();
    EXPECT_FALSE(awaitsReply(&owner, "GetUserInbox")) << "answered";

    requests.retryFirstPoll(true);
    start("GetUserInbox", {}, &owner);
    EXPECT_TRUE(awaitsReply(&owner, "GetUserInbox")) << "held behind the first poll";
    // These two calls in this order play the return to the foreground, here and in the tests
    // below.
    requests.setStartTime();
    requests.teardown();
    EXPECT_FALSE(awaitsReply(&owner, "GetUserInbox")) << "given up by the return, announced or not";
}

// The reply to a purchase has arrived and waits in the work queue when the game returns to the
// foreground. The teardown must discard the other waiting reply and keep this one.
TEST_F(ServerCallThreads, AQueuedPurchaseReplySurvivesTheReturnToTheForeground)
{
    logIn();
    server.reply("BuyDiamonds", "{}");
    // With the queue paused, the rounds below bring both replies in from the server without
    // delivering them.
    WorkQueue::getInstance()->setPaused(true);
    start("GetUserInbox");
    start("BuyDiamonds", {{"marketplace", "google"}, {"receipt", "r"}});
    for (int step = 0; step < 3; ++step) {
        engine::BackgroundWork::waitUntilIdle();
        frame();
    }
    // Opened again with no frame before the teardown, so both replies are still undelivered when
    // it runs.
    WorkQueue::getInstance()->setPaused(false);

    requests.setStartTime();
    requests.teardown();
    settle();
    EXPECT_THAT(answered, ElementsAre("BuyDiamonds"));
}

/// A return gives up the call for the player's data that the last return's pause waits for, and ends that pause; a
/// purchase of diamonds held behind it stays held until this return's first poll, and is not sent into the client's
/// queue that this return empties.
TEST_F(ServerCallThreads, APurchaseHeldForThePlayersDataOfAReturnGoesOutOnceAfterTheNextReturn)
{
    logIn();
    server.reply("BuyDiamonds", "{}");
    // The first return's call for the player's data is slow, and holds the purchase behind it.
    server.fault("GetUserData", Fault::Hold);
    // Passing true also asks for the player's data after the poll, and the channel stays paused
    // until that has been answered.
    requests.retryFirstPoll(true);
    // Up to the call for the player's data, which waits at the server.
    for (int frames = 0; frames < 10 && !requests.isActionRunning("GetUserData"); ++frames) {
        ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());
        frame();
    }
    ASSERT_TRUE(requests.isActionRunning("GetUserData"));
    ASSERT_TRUE(requests.isPaused()) << "the channel waits for the player's data";
    start("BuyDiamonds", {{"marketplace", "google"}, {"receipt", "r"}});

    // Away again and back: the return drops the callbacks, and empties the client's queues for its first poll.
    requests.setStartTime();
    requests.teardown();
    requests.retryFirstPoll(true);
    server.release();
    settle();

    // One request shows that the purchase was neither lost nor sent twice. GetUserData is answered
    // once too: the first return's call lost its callback in the teardown, and the second return
    // made its own.
    EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(1));
    EXPECT_THAT(answered, ElementsAre("GetUserData", "BuyDiamonds"));
}

/// Every held call waits for the first poll, so a first poll that waits behind a slow call when the client's queues are
/// emptied goes out again; one that is dropped while another first poll is on its way does not.
TEST_F(ServerCallThreads, AFirstPollThatTheEmptiedQueuesDropGoesOutAgainOnce)
{
    logIn();
    server.fault("GetUserInbox", Fault::Hold);
    start("GetUserInbox");
    // The call must have reached the server before the queues are emptied, as a call still in the
    // queue would be dropped with them. The journal is then cleared so that it counts just what
    // follows.
    server.awaitCalls("GetUserInbox");
    server.clearJournal();

    requests.retryFirstPoll(false);
    // Empties the queues again and sends a poll of its own, which the next emptying drops in turn.
    requests.retryFirstPoll(false);
    start("GetUserLikes");
    engine::HttpClient::instance().clearQueues();
    // Lets the channel notice the dropped poll while the slow call is still held, so that it has
    // to send the poll again.
    frame();
    server.release();
    settle();

    EXPECT_THAT(server.calls("Poll"), SizeIs(1));
    EXPECT_THAT(answered, ElementsAre("GetUserInbox", "GetUserLikes"));
}

// Covers three kinds of throw: a string is reported as [s], a standard exception as [e] with its
// type, and anything else as [u]. A call made after them must still succeed.
TEST_F(ServerCallThreads, ACallbackThatThrowsIsReportedWithoutCredentialsAndStopsNothing)
{
    logIn();
    // The report quotes the reply, so the value of sid has to be blanked while the harmless count
    // stays.
    server.reply("GetUserInbox", R"({"sid": "secret", "count": 3})");
    server.reply("GetUserLikes", "{}");
    callServer(this, "GetUserInbox", {}, [] { throw std::string("no inbox"); });
    callServer(this, "GetUserLikes", {}, [] { throw LocalFault("no likes"); });
    callServer(this, "GetUserOutfits", {}, [] { throw 7; });
    EXPECT_TRUE(call("GetStoreData").success);
    EXPECT_THAT(shellLog, ElementsAre(R"(EXCEPTION: action [s] [GetUserInbox]: no inbox response:{"sid":"","count":3})",
                                      StartsWith("EXCEPTION: action [e] [GetUserLikes]: (no likes) type: "),
                                      StartsWith("EXCEPTION: action [u] [GetUserOutfits] unknown")));
    EXPECT_THAT(shellLog.at(1), HasSubstr("LocalFault"));
}

// With an interval of 5 seconds, 4 seconds bring no poll and 11 seconds bring two. The short
// interval is scripted for two replies only, so after them the server's ordinary one applies and 7
// more seconds add nothing.
TEST_F(ServerCallThreads, ThePollFollowsTheServersInterval)
{
    server.reply("Poll", R"({"next_poll": 5})", 2);
    logIn();
    runFor(4);
    EXPECT_THAT(server.calls("Poll"), IsEmpty());
    runFor(7);
    EXPECT_THAT(server.calls("Poll"), SizeIs(2));
    runFor(7);
    EXPECT_THAT(server.calls("Poll"), SizeIs(2));
}

} // namespace
} // namespace velloquin
