/*
 * Opens the advice flyout from an event room, adds pictures of the worn look, and posts them with
 * a message. The draft outlives the flyout in two places: the text in the preferences and the
 * picture urls in the HUD, both kept by event id. Reopening takes them back. A post that reaches
 * the chat clears them, and one that does not leaves the flyout open with its look for another
 * try. A room must be open and a look worn before a picture can be added.
 */
#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditPopup.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditSceneData.h"
#include "Layouts/PopupScenes/Dressing/StyleAdviceOverlayLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/TextEntries.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TextEditBox.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using namespace velloquin;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class StyleAdviceJourney : public EventRoomFixture {
protected:
    explicit StyleAdviceJourney(const TestServer::Options& options = {}) : EventRoomFixture(options) {}

    // Runs after the constructor and before the test body, so the feature is on before openRoom()
    // launches the game.
    void SetUp() override { server.setGameData(R"({"advice_enabled": true})"); }

    void openRoom(const desktop::DeviceProfile& device = kPhone)
    {
        launch(R"({"clan_id": 1})", device);
        openEvent(kSignatureLook);
        tapGarment(owned("Dresses"));
        game.settle();
    }

    // The reference is good only until the flyout closes; the next opening makes another one, so
    // the tests take a new reference each time.
    StyleAdviceOverlayLayout& openFlyout()
    {
        room().activateBtnShare(nullptr);
        game.waitUntil([] { return room().overlays.styleAdvice && room().overlays.styleAdvice->isOpen(); },
                       "the advice flyout");
        game.settle();
        return *room().overlays.styleAdvice;
    }

    // May be null, so the tests assert it before they read or write the text.
    static TextEditBox* textBox() { return test::runningTextBox(); }

    /// The flyout counts as a popup on screen, so the dialog's end is awaited on the stack.
    void closeDialog()
    {
        game.tapText("OK");
        game.waitUntil([] { return sceneStack().getPopupCount() == 0; }, "the dialog to close");
        game.settle();
    }

    void addLook(StyleAdviceOverlayLayout& flyout, int slot)
    {
        // Counting the earlier calls makes the wait work for a second look too. It ends when the
        // server was asked, not when the look was accepted: a refused look passes here and must be
        // checked by the caller.
        const auto asked = server.calls("GetOutfitUrl").size();
        flyout.onActivateAddImage(flyout.getAddBtnFromTag(slot));
        server.awaitCalls("GetOutfitUrl", static_cast<int>(asked) + 1);
        game.settle();
    }
};

TEST_F(StyleAdviceJourney, TheFlyoutTakesTheLooksKeepsItsDraftAndPostsTheRequestWithoutPoppingAll)
{
    openRoom();
    StyleAdviceOverlayLayout& flyout = openFlyout();
    // Read now, because the id is still needed after the flyout is gone.
    const std::int64_t eventId = flyout.getAdviceEventId();
    EXPECT_EQ(eventId, kSignatureLook);
    ASSERT_NE(textBox(), nullptr);

    // Posting with no look asks for one, and sends nothing.
    flyout.activateBtnSend(nullptr);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(flyout.isBusy());
    closeDialog();
    EXPECT_THAT(server.calls("Advice"), IsEmpty());

    addLook(flyout, 1);
    ASSERT_THAT(flyout.getLookUrls(), SizeIs(1));
    game.waitUntil([&] { return flyout.getLookBtnFromTag(1)->isDisplayingContent(); }, "the look's picture");
    game.screenshot("StyleAdviceOverlayLayout");

    // The same look a second time is refused with a dialog.
    addLook(flyout, 2);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(flyout.getLookUrls(), SizeIs(1));
    closeDialog();

    textBox()->setText("Gala tonight: which one?");
    flyout.activateBtnClose(nullptr);
    game.waitUntil([] { return !room().overlays.styleAdvice; }, "the flyout to close");
    game.settle();
    EXPECT_EQ(getPrefsString("AdviceMessage_" + std::to_string(eventId)), "Gala tonight: which one?");
    EXPECT_THAT(hud().adviceEventImgList[eventId], SizeIs(1));

    StyleAdviceOverlayLayout& again = openFlyout();
    EXPECT_THAT(again.getLookUrls(), SizeIs(1));
    ASSERT_NE(textBox(), nullptr);
    EXPECT_EQ(textBox()->getText(), "Gala tonight: which one?");
    again.activateBtnSend(nullptr);
    const auto created = server.awaitCalls("Advice");
    EXPECT_EQ(created[0]["operation"], "create");
    EXPECT_EQ(created[0]["event_id"], std::to_string(kSignatureLook));
    // The looks are kept by slot number; with one look, the first entry is the whole list.
    EXPECT_EQ(created[0]["urls"], again.getLookUrls().begin()->second);
    // The chat is away in this journey: the card waits for the next login, and the flyout stays for another try.
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("NOT SENT YET"));
    closeDialog();
    EXPECT_TRUE(room().overlays.styleAdvice);
    EXPECT_THAT(again.getLookUrls(), SizeIs(1));
}

TEST_F(StyleAdviceJourney, TakingOutTheMiddleOfThreeLooksLeavesTheOthersInOrderAndTheChatButtonOpensTheChat)
{
    openRoom();
    // The pictures that an earlier composer of the event kept.
    const std::string url = server.control("sample_look")["url"].GetString();
    // The endings make three different urls from one picture, because the flyout refuses the same
    // look twice.
    hud().adviceEventImgList[kSignatureLook] = {url + "?1", url + "?2", url + "?3"};

    StyleAdviceOverlayLayout& again = openFlyout();
    // Opening moves the urls out of the HUD's list into the flyout, so they are held in one place
    // at a time.
    EXPECT_THAT(hud().adviceEventImgList[kSignatureLook], IsEmpty());
    ASSERT_THAT(again.getLookUrls(), SizeIs(3));
    again.onActivateRemove(again.getRemoveBtnFromTag(2));
    game.settle();
    // The slots are not renumbered: 1 and 3 keep their urls and 2 becomes free for a new picture.
    EXPECT_THAT(again.getLookUrls(), ElementsAre(testing::Pair(1, url + "?1"), testing::Pair(3, url + "?3")));
    EXPECT_TRUE(again.getAddBtnFromTag(2)->isVisible());
    EXPECT_TRUE(again.getLookImgFromTag(2)->isVisible());

    again.activateBtnChat();
    game.waitForPopup("ChatPopup");
}

/// With the clan's room at hand.
class RoomStyleAdviceJourney : public StyleAdviceJourney {
protected:
    RoomStyleAdviceJourney() : StyleAdviceJourney({.chat = true}) {}
};

TEST_F(RoomStyleAdviceJourney, APostedRequestReachesTheRoomAndTheFlyoutSlidesOutAlone)
{
    openRoom();
    // Posting before the connection stands would end in the dialog for a request not sent, as in
    // the journey without chat.
    game.waitUntilInRealTime([] { return ChatClient::getInstance()->getIfConnectedAndInRoom(); }, "the room");
    StyleAdviceOverlayLayout& flyout = openFlyout();
    const std::int64_t eventId = flyout.getAdviceEventId();
    addLook(flyout, 1);
    ASSERT_NE(textBox(), nullptr);
    textBox()->setText("Brunch or gala?");

    flyout.activateBtnSend(nullptr);
    server.awaitCalls("Advice");
    // From here on the flyout is gone and its reference must not be used; the event id was read
    // earlier for that reason.
    game.waitUntil([] { return !room().overlays.styleAdvice; }, "the flyout to slide out");
    game.settle();
    const std::vector<ChatMessage> said = test::roomMessages(server, 1);
    ASSERT_EQ(said.size(), 1u);
    const ChatMessage& card = said[0];
    EXPECT_EQ(card.msgType, ChatMessage::Type::AdviceRequest);
    EXPECT_EQ(card.message, "Brunch or gala?");
    EXPECT_GT(card.adviceID, 0);
    EXPECT_EQ(sceneStack().getPopupCount(), 0);
    EXPECT_EQ(BaseDressScene::current(), &room());
    // A delivered request leaves no draft behind, neither text nor pictures.
    EXPECT_EQ(getPrefsString("AdviceMessage_" + std::to_string(eventId)), "");
    EXPECT_THAT(hud().adviceEventImgList[eventId], IsEmpty());
}

TEST_F(StyleAdviceJourney, OnATabletTheFlyoutKeepsItsShape)
{
    openRoom(kTablet);
    StyleAdviceOverlayLayout& flyout = openFlyout();
    addLook(flyout, 1);
    // The screenshot waits for the picture, or it could catch an empty slot.
    game.waitUntil([&] { return flyout.getLookBtnFromTag(1)->isDisplayingContent(); }, "the look's picture");
    game.settle();
    game.screenshot("StyleAdviceOverlayLayout");
}

} // namespace
} // namespace test
