/*
 * Drives the popup in which a player composes a request for advice on looks, from its slots and
 * text box to the posted request and the chat card that follows. The tests push the popup with a
 * scene data object, tap its buttons by name and then compare the popup's slot map, the "Advice"
 * calls that the test server recorded and the words stored in preferences for the event. Where the
 * order of a reply and a closing matters, the reply is held and released by hand. The first
 * fixture runs without the chat, so a post ends in the dialog that the card has not gone out; the
 * second has a chat server and reads what reaches the room.
 */
#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditPopup.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditSceneData.h"
#include "Layouts/PopupScenes/Chat/ChatZoomPopupSceneData.h"
#include "Platform/Preferences.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/OfflineTrip.h"
#include "Tests/Support/TextEntries.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TextEditBox.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

namespace {

// Both the preset scene data and the "event_id" look parameter name this event. It also ends the
// preference key, so with 4 the words are read back from "AdviceMessage_4".
constexpr std::int64_t kEvent = 4;

class AdviceComposerJourney : public test::Journey {
protected:
    // The options are passed on so that a derived fixture can switch the chat on before the server
    // starts.
    explicit AdviceComposerJourney(const test::TestServer::Options& options = {}) : Journey(options) {}

    // Opens the composer with one preset look for kEvent and returns once it is current and at
    // rest. The reference owns nothing, so it must not be used after the popup has closed and
    // gone.
    ChatAdviceEditPopup& openComposer(const std::string& presetUrl)
    {
        auto data = engine::make<ChatAdviceEditSceneData>();
        data->presetLookUrl = presetUrl;
        data->presetEventId = kEvent;
        // The callback captures the fixture, not the popup, so the count can still be read after
        // the popup has gone.
        data->closeCallback = [this] { ++closed; };
        sceneStack().pushPopup("ChatAdviceEditPopup", "chat_advice_edit", data);
        game.waitForPopup("ChatAdviceEditPopup");
        game.settle();
        return *sceneStack().currentPopupAs<ChatAdviceEditPopup>();
    }

    // Null when no text box runs. The tests use both answers: they assert that there is one before
    // they type, and expect none while another popup covers the composer.
    static TextEditBox* textBox() { return test::runningTextBox(); }

    // The slots by number, counted from 1, each with its look's address. The composer is looked up
    // on the stack at each call and must be the current popup, since the result of the cast is
    // used at once.
    static const std::map<int, std::string>& composerLooks()
    {
        return sceneStack().currentPopupAs<ChatAdviceEditPopup>()->getLookUrls();
    }

    // How often closeCallback has run. Tests compare it with exactly 1, so a second call fails
    // them as surely as a missing one.
    int closed = 0;
};

TEST_F(AdviceComposerJourney, SlotsFillAndEmptyAndTheRequestWaitsForTheChatWhenItIsAway)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const std::string url = server.control("sample_look")["url"].GetString();
    // This has to be set before the composer opens, because the composer takes the pictures over
    // as it opens and leaves the list empty.
    hud().adviceEventImgList[kEvent] = {url, url};
    ChatAdviceEditPopup& composer = openComposer(url);
    // The HUD's two pictures of the event fill slots 1 and 2; slot 3 offers to add one.
    EXPECT_THAT(composer.getLookUrls(), ElementsAre(Pair(1, url), Pair(2, url)));
    EXPECT_THAT(hud().adviceEventImgList[kEvent], IsEmpty());
    EXPECT_TRUE(game.isShown("btn_add_3"));
    EXPECT_FALSE(game.isShown("btn_add_1"));
    game.screenshot("ChatAdviceEditPopup");

    // Slots keep their numbers. With 1 and 2 filled, removing 1 leaves the other look in slot 2,
    // and the add button of slot 3 then fills 3, not the gap: {1, 2} becomes {2}, then {2, 3}.
    game.tap("btn_remove_1");
    game.settle();
    EXPECT_THAT(composer.getLookUrls(), ElementsAre(Pair(2, url)));
    game.tap("btn_add_3");
    game.settle();
    EXPECT_THAT(composer.getLookUrls(), ElementsAre(Pair(2, url), Pair(3, url)));

    // Typing "a", a line feed and "b" posts "a".
    ASSERT_NE(textBox(), nullptr);
    textBox()->setText("a\nb");
    game.tap("btn_action_1");
    const auto created = server.awaitCalls("Advice");
    // Both filled slots go out, joined by a comma, although they hold the same address.
    EXPECT_EQ(created[0]["urls"], url + "," + url);
    EXPECT_EQ(created[0]["event_id"], std::to_string(kEvent));
    // The chat is not connected here: the card waits for the next login, and the player is told.
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("NOT SENT YET"));
    EXPECT_EQ(getPrefsString("AdviceMessage_" + std::to_string(kEvent)), "a");
    game.tapText("OK");
    // The composer has stayed alive under the dialog, so the reference taken at its opening still
    // serves for the check below.
    game.waitUntil([] { return sceneStack().isCurrentPopup("ChatAdviceEditPopup"); }, "the composer");
    game.settle();
    // The looks stood in slots 2 and 3 when the request was posted; afterwards they read as 1 and
    // 2.
    EXPECT_THAT(composer.getLookUrls(), ElementsAre(Pair(1, url), Pair(2, url)));

    game.back();
    game.settle();
    // Covering the composer with the dialog and uncovering it must not count as a closing; only
    // the back key does.
    EXPECT_EQ(closed, 1);
}

// The covering popup takes the text box away and the composer has one again on its return, so
// words that lived only in the box would be lost. The test reads them twice: from the box after
// the zoom has closed, and from preferences after the composer itself has.
TEST_F(AdviceComposerJourney, ThePlayersWordsComeBackWhenAnotherScreenThatCoveredTheComposerCloses)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const std::string url = server.control("sample_look")["url"].GetString();
    openComposer(url);
    ASSERT_NE(textBox(), nullptr);
    textBox()->setText("Brunch or gala?");

    auto zoom = engine::make<ChatZoomPopupSceneData>();
    zoom->imageURL = url;
    sceneStack().pushPopup("ChatZoomPopup", "chat_zoom", zoom);
    game.waitForPopup("ChatZoomPopup");
    EXPECT_EQ(textBox(), nullptr);
    game.tap("btn_close");
    game.waitForPopup("ChatAdviceEditPopup");
    game.settle();
    ASSERT_NE(textBox(), nullptr);
    EXPECT_EQ(textBox()->getText(), "Brunch or gala?");

    // And closing keeps them for the event.
    game.tap("btn_close");
    game.waitForNoPopup();
    EXPECT_EQ(getPrefsString("AdviceMessage_" + std::to_string(kEvent)), "Brunch or gala?");
}

// The slot's address and the picture's address differ here. The map must keep the "/default/"
// address, while the picture on show comes from "/look/mini_default/". The two download checks
// cover both sides: one small picture fetched, none from "/look/default/".
TEST_F(AdviceComposerJourney, ASlotShowsTheSmallPictureOfADefaultLookAndKeepsTheLooksOwnAddress)
{
    game.launch({.account = R"({"clan_id": 1})"});
    std::string url = server.control("sample_look")["url"].GetString();
    // 7 is the length of "/share/". The sample address must contain that part: if find() returned
    // npos, replace() would throw std::out_of_range and fail the test here.
    url.replace(url.find("/share/"), 7, "/default/");
    openComposer(url);
    game.tap("btn_add_1");
    game.settle();
    EXPECT_THAT(composerLooks(), ElementsAre(Pair(1, url)));
    EXPECT_THAT(server.downloads("/look/mini_default/"), testing::SizeIs(1));
    EXPECT_THAT(server.downloads("/look/default/"), IsEmpty());
}

// A call that is cut off brings no ordinary reply, so buttons that waited for that reply alone
// would stay disabled. The test cuts off a look, then a request, by a trip to the background, and
// then has a notice answer a request; after each it checks that the player can tap again.
TEST_F(AdviceComposerJourney, ALookOrARequestThatANoticeOrTheReturnFromTheBackgroundCutsOffLeavesTheButtonsToTryAgain)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const std::string url = server.control("sample_look")["url"].GetString();
    auto data = engine::make<ChatAdviceEditSceneData>();
    // With parameters instead of a preset address, an add button asks the server for the look
    // through "GetOutfitUrl", which gives the test a call to hold.
    data->lookParams = {{"event_id", std::to_string(kEvent)}};
    sceneStack().pushPopup("ChatAdviceEditPopup", "chat_advice_edit", data);
    game.waitForPopup("ChatAdviceEditPopup");
    game.settle();
    // The button is searched for at each use, so no pointer to it is kept across the trip to the
    // background.
    const auto sendButton = [&] { return game.find<PlacableButton>("btn_action_1"); };
    // The player leaves with the call on its way and comes back: the calls still out are given up.
    const auto leaveAndComeBack = [&] {
        test::leaveAndComeBackOffline(game);
        // A failed ASSERT leaves only this lambda; the test body goes on with the checks after the
        // call.
        ASSERT_EQ(game.popupName(), "ChatAdviceEditPopup");
    };
    // The raw strings carry the JSON quotes around the address, so the text reads {"outfitUrl":
    // "<url>"}.
    const std::string look = R"({"outfitUrl": ")" + url + R"("})";

    // The hold is set before the tap, so the reply cannot come first; awaitCalls() then makes sure
    // that the call has reached the server before the player leaves.
    game.holdReply("GetOutfitUrl", look);
    game.tap("btn_add_1");
    server.awaitCalls("GetOutfitUrl");
    leaveAndComeBack();
    EXPECT_TRUE(game.find<PlacableButton>("btn_add_1")->isEnabled());
    EXPECT_TRUE(sendButton()->isEnabled());
    // The held reply was given up with the first call, so the second try gets one of its own.
    server.reply("GetOutfitUrl", look);
    game.tap("btn_add_1");
    game.settle();
    EXPECT_THAT(composerLooks(), ElementsAre(Pair(1, url)));

    game.holdReply("Advice");
    game.tap("btn_action_1");
    server.awaitCalls("Advice");
    leaveAndComeBack();
    EXPECT_TRUE(sendButton()->isEnabled());
    EXPECT_TRUE(game.find<PlacableButton>("btn_remove_1")->isEnabled());

    // A notice of the server that only informs answers the request.
    server.order("Advice", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.tap("btn_action_1");
    game.answerAlert("OK");
    game.settle();
    EXPECT_TRUE(sendButton()->isEnabled());
    // One request was given up on the trip and one was answered by the notice. A count of 2 shows
    // that neither was repeated without a tap.
    EXPECT_THAT(server.calls("Advice"), testing::SizeIs(2));
}

// Enter can still reach the composer between the tap on its cross and the end of its slide. A
// request made then would show as an "Advice" call, and a second closing as the loss of the popup
// beneath.
TEST_F(AdviceComposerJourney, EnterWhileTheComposerLeavesAsksNothingAndLeavesThePopupUnderItStanding)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const std::string url = server.control("sample_look")["url"].GetString();
    auto zoom = engine::make<ChatZoomPopupSceneData>();
    zoom->imageURL = url;
    sceneStack().pushPopup("ChatZoomPopup", "chat_zoom", zoom);
    game.waitForPopup("ChatZoomPopup");
    auto data = engine::make<ChatAdviceEditSceneData>();
    data->presetLookUrl = url;
    data->presetEventId = kEvent;
    // Both options are off so that the zoom popup stays on the stack beneath the composer; without
    // it there would be nothing for a second closing to take away.
    sceneStack().pushPopup("ChatAdviceEditPopup", "chat_advice_edit", data,
                           {.removePrevious = false, .hidePrevious = false});
    game.waitForPopup("ChatAdviceEditPopup");
    game.settle();
    ChatAdviceEditPopup& composer = *sceneStack().currentPopupAs<ChatAdviceEditPopup>();
    game.tap("btn_add_1");
    game.settle();
    ASSERT_NE(textBox(), nullptr);

    // The keyboard stays up while the popup goes.
    game.tap("btn_close");
    // This follows the tap with no settling between them. After one, the composer could be gone,
    // and the reference with it.
    composer.newlineHandler();
    // Waiting for no popup at all would not end here, since the zoom popup is expected to remain.
    game.waitUntil([] { return !sceneStack().isCurrentPopup("ChatAdviceEditPopup"); }, "the composer to close");
    game.settle();
    EXPECT_THAT(server.calls("Advice"), IsEmpty());
    EXPECT_EQ(game.popupName(), "ChatZoomPopup");
}

/// The composer is closed by its cross while a second look is asked for, and the reply, the look already in a slot,
/// comes as it slides out: the dialog that the look is there already came up over the screen the player went back to.
TEST_F(AdviceComposerJourney, AComposerClosedWhileALookIsAskedForShowsNoSameLookDialogWhenTheReplyComes)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const std::string url = server.control("sample_look")["url"].GetString();
    const std::string look = R"({"outfitUrl": ")" + url + R"("})";
    auto data = engine::make<ChatAdviceEditSceneData>();
    data->lookParams = {{"event_id", std::to_string(kEvent)}};
    data->closeCallback = [this] { ++closed; };
    sceneStack().pushPopup("ChatAdviceEditPopup", "chat_advice_edit", data);
    game.waitForPopup("ChatAdviceEditPopup");
    game.settle();
    server.reply("GetOutfitUrl", look);
    game.tap("btn_add_1");
    game.settle();
    // The second reply brings the same address. Without the first look in slot 1 it would be no
    // duplicate, and the missing dialog would prove nothing.
    ASSERT_THAT(composerLooks(), ElementsAre(Pair(1, url)));

    game.holdReply("GetOutfitUrl", look);
    game.tap("btn_add_2");
    server.awaitCalls("GetOutfitUrl");
    game.tap("btn_close");
    // One step begins the slide without finishing it. Settling here would let the composer go
    // before the reply, and the assertion below guards that this moment is really met.
    game.step();
    ASSERT_TRUE(game.find("ChatAdviceEditPopup")) << "the reply comes as the composer slides out";
    game.releaseReplies();
    game.settle();
    // The late reply must not run the close callback a second time.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(game.popupName(), "");
    EXPECT_FALSE(game.showsText("SAME LOOK"));
}

/// The composer is closed by its cross while its request is being created, with the chat away. The reply comes as it
/// slides out: the card waits for the next login, but the dialog that says so came up over the screen beneath.
TEST_F(AdviceComposerJourney, AComposerClosedWhileItsRequestIsCreatedSaysNothingWhenTheReplyComes)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const std::string url = server.control("sample_look")["url"].GetString();
    openComposer(url);
    game.tap("btn_add_1");
    game.settle();
    ASSERT_NE(textBox(), nullptr);
    textBox()->setText("Gala?");
    // The hold keeps the request unanswered until the composer is already sliding out; answered at
    // once, it would bring up the dialog while the composer still stood.
    game.holdReply("Advice");
    game.tap("btn_action_1");
    server.awaitCalls("Advice");
    game.tap("btn_close");
    game.step();
    ASSERT_TRUE(game.find("ChatAdviceEditPopup")) << "the reply comes as the composer slides out";
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(game.popupName(), "");
    EXPECT_FALSE(game.showsText("NOT SENT YET"));
    EXPECT_EQ(getPrefsString("AdviceMessage_" + std::to_string(kEvent)), "Gala?") << "the words stay for another try";
}

/// With the clan's room at hand.
class RoomAdviceComposerJourney : public AdviceComposerJourney {
protected:
    // With the chat switched on, launching leads into the clan's room. The chat server runs on its
    // own clock, so the tests wait for it in real time and not by settling the game.
    RoomAdviceComposerJourney() : AdviceComposerJourney({.chat = true}) {}

    static ChatClient& chat() { return *ChatClient::getInstance(); }
};

TEST_F(RoomAdviceComposerJourney, ARequestPostedWhileTheChatServerIsDownReachesTheRoomWithTheNextLogin)
{
    game.launch({.account = R"({"clan_id": 1})"});
    game.waitUntilInRealTime([] { return chat().getIfConnectedAndInRoom(); }, "the room");
    server.control("chat_server", R"({"action": "stop"})");
    // Both have to be false: a client that is trying again is not connected either, and a try
    // under way would leave it open which state the post meets.
    game.waitUntilInRealTime([] { return !chat().isConnected() && !chat().isConnecting(); }, "the end of the chat");

    openComposer(server.control("sample_look")["url"].GetString());
    game.tap("btn_add_1");
    game.settle();
    ASSERT_NE(textBox(), nullptr);
    textBox()->setText("Brunch or gala?");
    game.tap("btn_action_1");
    server.awaitCalls("Advice");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("NOT SENT YET"));
    game.tapText("OK");
    game.waitUntil([] { return sceneStack().isCurrentPopup("ChatAdviceEditPopup"); }, "the composer");

    server.control("chat_server", R"({"action": "start"})");
    // The login is started by hand here, so the test does not depend on when the client would next
    // try by itself.
    chat().start();
    game.waitUntilInRealTime([] { return chat().getIfConnectedAndInRoom(); }, "the room again");
    const std::vector<ChatMessage> said = test::roomMessages(server, 1);
    // Exactly one message means that the login posted the waiting card and did not double it. The
    // assertion also guards the access to said[0].
    ASSERT_EQ(said.size(), 1u);
    const ChatMessage& card = said[0];
    EXPECT_EQ(card.msgType, ChatMessage::Type::AdviceRequest);
    EXPECT_EQ(card.message, "Brunch or gala?");
}

/// Told that the card has not gone out, the player tries again, first while the chat is still away and then once it
/// is back: the server makes one request, and the room reads one card.
TEST_F(RoomAdviceComposerJourney, TryingAgainAfterTheCardWaitedPostsTheRequestOnce)
{
    game.launch({.account = R"({"clan_id": 1})"});
    game.waitUntilInRealTime([] { return chat().getIfConnectedAndInRoom(); }, "the room");
    server.control("chat_server", R"({"action": "stop"})");
    game.waitUntilInRealTime([] { return !chat().isConnected() && !chat().isConnecting(); }, "the end of the chat");
    // The number of messages already in the room, asked for with a minimum of 0 so that an empty
    // room is fine. They are cut off the front of the list at the end.
    const int saidBefore = static_cast<int>(test::roomMessages(server, 0).size());

    openComposer(server.control("sample_look")["url"].GetString());
    game.tap("btn_add_1");
    game.settle();
    ASSERT_NE(textBox(), nullptr);
    textBox()->setText("Brunch or gala?");
    // One whole try: post, read the dialog, dismiss it. It ends only when the composer is current
    // again, because the next try taps the same button.
    const auto tryToPost = [this] {
        game.tap("btn_action_1");
        game.waitForPopup("ConfirmationPopup");
        EXPECT_TRUE(game.showsText("NOT SENT YET"));
        game.tapText("OK");
        game.waitUntil([] { return sceneStack().isCurrentPopup("ChatAdviceEditPopup"); }, "the composer");
        game.settle();
    };
    tryToPost();
    // The second try has to bring the same dialog although the server already holds the request;
    // the call count after it shows that it was not asked again.
    tryToPost();
    EXPECT_EQ(server.calls("Advice").size(), 1u) << "the second try makes no second request";

    // Closed and opened again, the composer still knows its request.
    game.tap("btn_close");
    game.waitForNoPopup();
    openComposer(server.control("sample_look")["url"].GetString());
    // The look stands in a slot without a tap on any add button, so it came back with the
    // remembered request.
    ASSERT_THAT(composerLooks(), SizeIs(1));

    server.control("chat_server", R"({"action": "start"})");
    chat().start();
    game.waitUntilInRealTime([] { return chat().hasRoomHistory(); }, "the room again and its history");
    // Back in the room, where the login has posted the card already, a last try only closes the composer.
    game.tap("btn_action_1");
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("Advice").size(), 1u);
    // With the card in the room, the words kept for the event are cleared, so the next composer
    // for it starts without them.
    EXPECT_EQ(getPrefsString("AdviceMessage_" + std::to_string(kEvent)), "");

    // This message marks the end of the reading. The tries came before it, so once it is in the
    // room, a second card from one of them would be in the list too.
    chat().sendMessage(
        ChatMessage::createTextMsg(HudTopLayout::getCachedUserID(), "Me", "Thanks!", ChatMessage::Type::Text, 1, 1));
    std::vector<std::pair<int, std::string>> said;
    for (const ChatMessage& message : test::roomMessages(server, saidBefore + 2))
        said.emplace_back(static_cast<int>(message.msgType), message.message);
    // Only what was said since the count remains. With 3 messages before, the loop above asks for
    // at least 5 and this drops the first 3, leaving the card and the closing text.
    said.erase(said.begin(), said.begin() + saidBefore);
    EXPECT_THAT(said, ElementsAre(Pair(static_cast<int>(ChatMessage::Type::AdviceRequest), "Brunch or gala?"),
                                  Pair(static_cast<int>(ChatMessage::Type::Text), "Thanks!")));
}

} // namespace
