/*
 * Drives the chat's pop-up composers through a launched game and checks what the player sees and
 * what the opener is told. A test takes a look from the local server, puts it into a scene data
 * object, pushes a popup by name with that data, and waits until the popup is up before touching
 * it. The callbacks in the data raise counters in the fixture, which is how a send or a close is
 * observed. Text boxes are looked up anew after popups change, because a box can vanish while its
 * composer is covered.
 */
#include "Chat/ChatMessage.h"
#include "Engine/Base/Director.h"
#include "Engine/Scene/Scene.h"
#include "Layouts/Chat/ChatLookLayout.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatMessageSceneData.h"
#include "Layouts/PopupScenes/Chat/ChatZoomPopupSceneData.h"
#include "Layouts/PopupScenes/Chat/LookMessagePopup.h"
#include "Layouts/PopupScenes/Chat/LookMessageSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/TextEntries.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TextEditBox.h"

#include <gmock/gmock.h>

#include <functional>

using namespace velloquin;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class ComposersJourney : public test::Journey {
protected:
    // The parts of a server look that a chat message needs: its id, its owner's id and the address
    // of its picture.
    struct SampleLook {
        std::int64_t id = 0;
        std::int32_t owner = 0;
        std::string url;
    };

    // Asks the server on each call, so a test that needs the same look in several places keeps the
    // result. The owner's id is read as 64 bits and narrowed to 32, the width the struct holds.
    SampleLook sampleLook()
    {
        const GameJSONValue look = server.control("sample_look");
        return {look["look_id"].GetInt64(), static_cast<std::int32_t>(look["user_id"].GetInt64()),
                look["url"].GetString()};
    }

    // Builds the message by hand, without sending anything. Id, owner and picture come from the
    // look; event title and name are fixed texts, and the preview test compares its labels with
    // exactly these two.
    ChatMessage lookShare(const SampleLook& look)
    {
        ChatMessage message;
        message.msgType = ChatMessage::Type::LookShare;
        message.lookID = look.id;
        message.lookUserID = look.owner;
        message.lookShareAvatarURL = look.url;
        message.lookEventName = "Garden Party";
        message.lookUsername = "Margaux";
        message.closetLevel = 4;
        return message;
    }

    // Gives null when no box is found, which the tests use both as a condition to wait on and as
    // an expected result. Passing a node narrows the search to that node.
    static TextEditBox* textBox(const engine::Node* within = nullptr) { return test::runningTextBox(within); }

    // GoogleTest builds a new fixture for each test, so both counters start at zero there; within
    // one test they add up unless reset.
    int sent = 0;
    int closed = 0;
};

TEST_F(ComposersJourney, TheLookComposerPreviewsTheLookAsTheChatShowsItWithNothingToTap)
{
    game.launch();
    const SampleLook look = sampleLook();
    auto data = engine::make<LookMessageSceneData>();
    data->message = lookShare(look);
    data->sentCallback = [this] { ++sent; };
    sceneStack().pushPopup("LookMessagePopup", "chat_look_edit", data);
    game.waitForPopup("LookMessagePopup");

    // The look was not cached, so the preview asked for it by its id.
    const auto asked = server.awaitCalls("GetOutfitUrl");
    // Must stop the test on failure, since the next line indexes the first request.
    ASSERT_THAT(asked, SizeIs(1));
    EXPECT_EQ(asked[0]["outfit_id"], std::to_string(look.id));
    auto* popup = sceneStack().currentPopupAs<LookMessagePopup>();
    ASSERT_NE(popup, nullptr);
    ChatLookLayout* preview = popup->getPreview();
    ASSERT_NE(preview, nullptr);
    // Visibility and picture are awaited separately: the layout can be shown while its picture is
    // still loading.
    game.waitUntil([&] { return preview->isVisible(); }, "the look");
    game.waitUntil(
        [&] {
            // The button may not be there yet; a null result just means another round of waiting.
            const auto* picture = preview->findOptional<DynamicButton>("avatar_placeholder");
            return picture && picture->isDisplayingContent();
        },
        "the look's picture");
    EXPECT_EQ(preview->getText("txt_event_title"), "Garden Party");
    EXPECT_EQ(preview->getText("txt_name"), "Margaux");
    // Nothing to tap is reached in two ways: the like button is hidden, while the other two stay
    // in place and refuse touches.
    EXPECT_FALSE(preview->findOptional("btn_like")->isVisible());
    EXPECT_FALSE(preview->findOptional<PlacableButton>("btn")->isEnabled());
    EXPECT_FALSE(preview->findOptional<DynamicButton>("avatar_placeholder")->getIsTouchEnabled());
    game.waitUntil([&] { return textBox() != nullptr; }, "the text box");
    game.screenshot("LookMessagePopup");

    game.tap("btn_action_1");
    game.waitForNoPopup();
    EXPECT_EQ(sent, 1);
}

TEST_F(ComposersJourney, ThePictureComposerSendsOnceAndItsCloseTellsTheOpener)
{
    game.launch();
    auto data = engine::make<ChatMessageSceneData>();
    data->message.msgType = ChatMessage::Type::Image;
    data->message.imageURL = sampleLook().url;
    data->sentCallback = [this] { ++sent; };
    data->closeCallback = [this] { ++closed; };
    sceneStack().pushPopup("ChatMessagePopup", "chat_msg_edit", data);
    game.waitForPopup("ChatMessagePopup");
    ASSERT_NE(textBox(), nullptr);
    EXPECT_EQ(textBox()->getPlaceHolder(), "Add a few words...");
    game.tap("txt_type");
    game.type("Off to the gala");
    textBox()->closeKeyboard();
    game.settle();
    game.screenshot("ChatMessagePopup");
    // Two taps on the send button must still count as one send, so the counter has to read 1 and
    // not 2.
    game.doubleTap("btn_action_1");
    game.waitForNoPopup();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(closed, 0);

    // The same data object goes in again and the counters are not reset. Going back therefore
    // takes closed from 0 to 1, while sent stays at the 1 from the first round.
    sceneStack().pushPopup("ChatMessagePopup", "chat_msg_edit", data);
    game.waitForPopup("ChatMessagePopup");
    game.back();
    game.waitForNoPopup();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sent, 1);
}

TEST_F(ComposersJourney, EnterWhileTheLookComposerLeavesSendsNothingMoreAndLeavesThePopupUnderItStanding)
{
    game.launch();
    const SampleLook look = sampleLook();
    auto zoom = engine::make<ChatZoomPopupSceneData>();
    zoom->imageURL = look.url;
    // Lies beneath the composer as the popup that one pop too many would take away.
    sceneStack().pushPopup("ChatZoomPopup", "chat_zoom", zoom);
    game.waitForPopup("ChatZoomPopup");
    for (const char* button : {"btn_action_1", "btn_close"}) {
        SCOPED_TRACE(button);
        // Both passes share the counter, so without this the send of the first pass would show up
        // in the second.
        sent = 0;
        auto data = engine::make<LookMessageSceneData>();
        data->message = lookShare(look);
        data->sentCallback = [this] { ++sent; };
        // Both options are off so that the zoom popup stays on the stack, and shown, under the
        // composer.
        sceneStack().pushPopup("LookMessagePopup", "chat_look_edit", data,
                               {.removePrevious = false, .hidePrevious = false});
        game.waitForPopup("LookMessagePopup");
        game.waitUntil([&] { return textBox() != nullptr; }, "the text box");
        auto* popup = sceneStack().currentPopupAs<LookMessagePopup>();
        ASSERT_NE(popup, nullptr);

        // The keyboard stays up while the popup goes.
        game.tap(button);
        // Calls the handler directly, with no wait after the tap, so that Enter arrives while the
        // composer is leaving.
        popup->newlineHandler();
        // Waits for the composer alone to leave the top; waiting for no popup at all would never
        // succeed with the zoom popup still there.
        game.waitUntil([] { return !sceneStack().isCurrentPopup("LookMessagePopup"); }, "the composer to close");
        game.settle();
        // With btn_action_1 the tap sends once and Enter adds nothing, giving 1; with btn_close
        // neither sends, giving 0.
        EXPECT_EQ(sent, std::string(button) == "btn_action_1" ? 1 : 0);
        // Stops the test on failure, because the next pass needs the zoom popup in place again.
        ASSERT_EQ(game.popupName(), "ChatZoomPopup");
    }
}

TEST_F(ComposersJourney, TheLookComposersTextComesBackAfterTwoPopupsCoveredIt)
{
    game.launch();
    auto data = engine::make<LookMessageSceneData>();
    data->message = lookShare(sampleLook());
    sceneStack().pushPopup("LookMessagePopup", "chat_look_edit", data);
    game.waitForPopup("LookMessagePopup");
    game.waitUntil([&] { return textBox() != nullptr; }, "the text box");
    textBox()->setText("For Saturday");

    for (int covering = 0; covering < 2; ++covering) {
        auto zoom = engine::make<ChatZoomPopupSceneData>();
        zoom->imageURL = sampleLook().url;
        sceneStack().pushPopup("ChatZoomPopup", "chat_zoom", zoom);
        game.waitForPopup("ChatZoomPopup");
    }
    // The covered composer has no box to be found, so its text has to survive somewhere other than
    // in a running box.
    EXPECT_EQ(textBox(), nullptr);
    // One close for each of the two covering popups, settling in between so that the second tap
    // meets the second popup.
    for (int covering = 0; covering < 2; ++covering) {
        game.tap("btn_close");
        game.settle();
    }
    game.waitForPopup("LookMessagePopup");
    game.waitUntil([&] { return textBox() != nullptr; }, "the text box again");
    EXPECT_EQ(textBox()->getText(), "For Saturday");
}

TEST_F(ComposersJourney, TheComposersWriteAsLargeAsTheChatsOwnBox)
{
    game.launch();
    // The room's box, in a view that loads nothing.
    auto holder = engine::make<engine::Node>();
    holder->setContentSize(engine::director().getVisibleSize());
    engine::director().getRunningScene()->addChild(holder);
    auto room = engine::make<ClanChatLayout>(holder.get(), nullptr);
    room->initialize();
    ASSERT_NE(textBox(holder.get()), nullptr);
    // Copied out as a number because the box is gone by the time the composer is measured.
    const float roomSize = textBox(holder.get())->getFontSize();
    // As its owners do: the view goes first, and takes its layout with it.
    room->removeFromParent();
    room = nullptr;
    holder->removeFromParent();

    auto data = engine::make<ChatMessageSceneData>();
    data->message.imageURL = sampleLook().url;
    sceneStack().pushPopup("ChatMessagePopup", "chat_msg_edit", data);
    game.waitForPopup("ChatMessagePopup");
    ASSERT_NE(textBox(), nullptr);
    EXPECT_EQ(textBox()->getFontSize(), roomSize);
}

/// Another hand than the composer's own takes it off the stack while the player types: its box and keyboard go at once,
/// and stand over what comes next for none of the frames in which the composer slides out.
TEST_F(ComposersJourney, AComposerClosedByAnotherHandWhileThePlayerTypesPutsItsBoxAwayAtOnce)
{
    // A way of closing the composer from outside, with the name that a failure message shows for
    // it.
    struct Hand {
        const char* name;
        std::function<void()> close;
    };
    const Hand hands[] = {
        {"every popup at once, on the next frame", [] { sceneStack().popAllPopup(false, false); }},
        {"the top popup, on the next frame", [] { sceneStack().popPopup(false); }},
        {"a dialog that replaces it",
         [] {
             showConfirmation({.title = "Offline", .body = "The house will see it later.", .yesLabel = "OK"},
                              kReplacePrevious);
         }},
    };
    game.launch();
    const std::string picture = sampleLook().url;
    for (const Hand& hand : hands) {
        SCOPED_TRACE(hand.name);
        auto data = engine::make<ChatMessageSceneData>();
        data->message.imageURL = picture;
        sceneStack().pushPopup("ChatMessagePopup", "chat_msg_edit", data);
        game.waitForPopup("ChatMessagePopup");
        game.tap("txt_type");
        game.type("Off to");
        // Holds a reference so that the box can still be asked about its editing state after the
        // composer has left the stack.
        const engine::Ref<TextEditBox> box = textBox();
        ASSERT_NE(box, nullptr);
        // Without this, a box that never began editing would pass the later check that editing has
        // ended.
        ASSERT_TRUE(box->isEditing());
        const engine::Ref<PopupScene> composer = sceneStack().currentPopup;

        hand.close();
        // Two of the closings take effect only on the next frame, so one frame has to run before
        // anything is checked.
        game.step();
        ASSERT_FALSE(sceneStack().isCurrentPopup("ChatMessagePopup"));
        EXPECT_FALSE(box->isEditing());
        // Counts the frame just stepped; the loop then adds one for each later frame that still
        // shows a text entry, until the composer stops running.
        int framesWithTheBox = test::showsTextEntry(*composer) ? 1 : 0;
        int frames = 0;
        for (; composer->isRunning(); ++frames) {
            game.step();
            framesWithTheBox += test::showsTextEntry(*composer) ? 1 : 0;
        }
        // Guards the next check: a composer that vanished at once would show no box in zero frames
        // and prove nothing. Three further frames are enough to pass, two are not.
        EXPECT_GT(frames, 2) << "the composer slides out";
        EXPECT_EQ(framesWithTheBox, 0);
        // Clears what a closing left behind, such as the dialog of the third one, so that the next
        // pass starts with no popup.
        sceneStack().popAllPopup(false, true);
        game.waitForNoPopup();
    }
}

} // namespace

namespace {

// Checks that the popups open and close on the tablet profile and that the preview appears; the
// shapes themselves are recorded in the screenshots.
TEST_F(ComposersJourney, OnATabletTheComposersAndThePictureKeepTheirShape)
{
    game.launch({.device = {.profile = test::kTablet}});
    const SampleLook look = sampleLook();
    auto share = engine::make<LookMessageSceneData>();
    share->message = lookShare(look);
    sceneStack().pushPopup("LookMessagePopup", "chat_look_edit", share);
    game.waitForPopup("LookMessagePopup");
    auto* popup = sceneStack().currentPopupAs<LookMessagePopup>();
    ASSERT_NE(popup, nullptr);
    game.waitUntil([&] { return popup->getPreview()->isVisible(); }, "the look");
    game.settle();
    game.screenshot("LookMessagePopup");
    game.tap("btn_close");
    game.waitForNoPopup();

    auto picture = engine::make<ChatMessageSceneData>();
    picture->message.imageURL = look.url;
    sceneStack().pushPopup("ChatMessagePopup", "chat_msg_edit", picture);
    game.waitForPopup("ChatMessagePopup");
    game.tap("btn_close");
    game.waitForNoPopup();

    auto zoom = engine::make<ChatZoomPopupSceneData>();
    zoom->imageURL = look.url;
    sceneStack().pushPopup("ChatZoomPopup", "chat_zoom", zoom);
    game.waitForPopup("ChatZoomPopup");
    game.settle();
    game.screenshot("ChatZoomPopup");
}

} // namespace
