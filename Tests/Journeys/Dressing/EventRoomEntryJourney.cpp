/*
 * Plays through entering an event from the dressing room: the check of the look, the submission,
 * and what follows a success, a refusal, a notice, a lost connection, short currency or a move to
 * the background. A typical test launches with an account, opens an event, dresses the avatar and
 * calls the room's confirm handler, then compares the server's log of calls, the requested popups
 * and scenes, and the room's flags. Replies are handled while game.settle() runs, so it comes
 * before the results are read. The call log grows through a test, so later counts include earlier
 * tries.
 */
#include "Avatar/Avatar.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Engine/Base/Clock.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Input/EventListener.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Inbox/Tivro4GoodSceneData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Network/ActionManager.h"
#include "Platform/Services/Notifications.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/TutorialEvents.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// Stands in for the charity's share popup, and keeps what it was opened with.
class CharityShareStandIn : public PopupScene {
public:
    void onEnter() override
    {
        PopupScene::onEnter();
        if (const auto* data = sceneDataAs<Tivro4GoodSceneData>())
            lastImage = data->imageUrl;
    }
    // Static because the game creates the popup itself and the test has no pointer to it. The
    // value also outlives the popup, and stays until another one with charity data opens.
    static inline std::string lastImage;
};

/// Entering a look: the card's confirm button stands in for the event's card, which this room only asks for.
class EventRoomEntryJourney : public test::EventRoomFixture {
protected:
    /// Opens the signature-look event in a decent outfit of the player's own.
    void openDressed(const std::string& account = "{}")
    {
        // The order matters: the garments are tapped in the open room's list, so the game must be
        // launched and the event open first. Dress and shoes together are what the check accepts;
        // with the dress alone it answers that shoes are missing.
        launch(account);
        openEvent(kSignatureLook);
        tapGarment(owned("Dresses"));
        tapGarment(owned("Shoes"));
    }

    /// What the card's "enter" does.
    void confirmEntry(EventDetailsPopupData* offer = nullptr)
    {
        // Goes straight to the handler without pressing the submit button or opening the card.
        // Settling then lets the check, the entry and their popups play out, so callers can look
        // at the outcome at once. Tests that need the state in between call the handler
        // themselves.
        room().activateBtnSubmitYesHandler(nullptr, offer);
        game.settle();
    }

    /// The scenes that the game has asked to open since the last call.
    std::vector<std::string> takeRequestedScenes() { return std::exchange(requestedScenes_, {}); }

    void SetUp() override
    {
        // The payload's text is the scene's name, which is why tests compare the list with
        // getNameFromSceneType(). Opening an event changes scenes too, so a test empties the list
        // just before the step that it measures.
        sceneListener_ =
            test::hearTutorialEvent("WILL_LOAD_SCENE", [this](const velloquin::GuidedFlowPayload& payload) {
                requestedScenes_.push_back(payload.text);
            });
    }
    // The callback holds this fixture's pointer, so a listener left behind would write into a
    // destroyed object when a later test changes scenes.
    void TearDown() override { engine::eventDispatcher().removeListener(sceneListener_); }

    /// Expects a dialog that says so, and answers it.
    void answer(const std::string& partOfText, const std::string& button)
    {
        // Waiting first matters, because the text and the button can only be looked up once the
        // dialog is there. The button is found by its label, so the caller passes the words as
        // shown, in the same case.
        game.waitForPopup("ConfirmationPopup");
        EXPECT_TRUE(game.showsText(partOfText)) << game.text("ConfirmationPopup");
        game.tap("ConfirmationPopup.[=" + button + "]");
        game.settle();
    }

    /// Another screen's call meets a server notice that only informs, and takes with it the room's call, which waits
    /// in the client's queue behind it: nothing but the drop tells the room that no reply will come. Both are made
    /// before the next frame, which is when the notice's reply is read at the earliest.
    void startWhileANoticeOnAnotherCallDropsIt(const std::function<void()>& startTheRoomsCall)
    {
        // The notice's call must be made first, so that the room's call queues behind it and is
        // dropped with it. Closing the alert comes last, since it belongs to the other call.
        test::callIntoANotice(server);
        startTheRoomsCall();
        game.answerAlert("OK");
        game.settle();
    }

    // Gives the first pending notification whose name starts with the prefix, or null when there
    // is none, so callers assert on the pointer before they read it.
    static const PendingNotification* notification(const std::string& prefix)
    {
        for (const PendingNotification& pending : getAllNotifications()) {
            if (pending.name.starts_with(prefix))
                return &pending;
        }
        return nullptr;
    }

private:
    engine::CustomListener* sceneListener_ = nullptr;
    std::vector<std::string> requestedScenes_;
};

TEST_F(EventRoomEntryJourney, AnEntryIsCheckedAndSentOnceAndTakesTheTickets)
{
    openDressed();
    const int tickets = hud().getTickets();
    // Presses the real button once to show that it leads to the card, and closes the card again.
    // The entry below then starts from the handler, with no popup in the way.
    submitForCard(submitPath());

    // Two calls with no settling between them act as a double press: the second arrives while the
    // first check is still running and must add neither a check nor an entry.
    room().activateBtnSubmitYesHandler(nullptr, nullptr);
    room().activateBtnSubmitYesHandler(nullptr, nullptr);
    game.settle();
    const auto checks = server.calls("CanEnterEvent");
    ASSERT_THAT(checks, SizeIs(1));
    EXPECT_EQ(checks[0]["event_id"], std::to_string(kSignatureLook));
    EXPECT_EQ(checks[0]["garments"], room().getGarmentList());
    EXPECT_EQ(checks[0]["skin_tone"], avatar().getSkin());
    // No unworn garment was picked, so the field must be absent altogether rather than sent empty.
    // The same goes for "premium" below, which marks an entry paid for in diamonds.
    EXPECT_FALSE(checks[0].has("burn_unworn"));

    const auto entries = server.calls("SubmitEvent");
    ASSERT_THAT(entries, SizeIs(1));
    EXPECT_EQ(entries[0]["skin_version"], "1");
    EXPECT_FALSE(entries[0].has("premium"));
    EXPECT_THAT(requestedPopups, Contains("EventSuccessPopup"));
    // The dialog's title and the words under its tick tell two things: both said "LOOK ENTERED", one under the other.
    ASSERT_EQ(game.popupName(), "EventSuccessPopup");
    EXPECT_NE(game.text("EventSuccessPopup.header.txt_title"),
              game.text("EventSuccessPopup.generic_msg_advanced.txt_title"));
    game.screenshot("EventSuccessPopup");
    EXPECT_EQ(hud().getTickets(), tickets - 10);
    EXPECT_TRUE(room().joinCheckStopped);

    // The results reminder goes out within two minutes of the end of voting.
    const PendingNotification* reminder = notification("EventEndingNotification4.plist");
    ASSERT_NE(reminder, nullptr);
    const std::int32_t votingEnd = readField(kSignatureLook, &EventDataObject::votingEndDate);
    // The reminder may not fire before voting has ended, and the 120 seconds after it are the
    // allowed spread. With an end at 1000, any time from 1000 to 1120 passes.
    EXPECT_GE(reminder->fireTime, votingEnd);
    EXPECT_LE(reminder->fireTime, votingEnd + 120);
    EXPECT_THAT(reminder->text, HasSubstr("Your Signature Look"));

    // Continue leads to the events, once.
    takeRequestedScenes();
    // Pressed twice before the game settles, so both presses meet the same room; a second scene
    // request would show that the first press did not lock the button's action.
    room().eventConfirmed(nullptr);
    room().eventConfirmed(nullptr);
    game.settle();
    EXPECT_THAT(takeRequestedScenes(), SizeIs(1));
}

/// The card tells the player what her look earns on top of its votes, for pieces never worn and for pieces of the
/// season; the entered look holds those bonuses, which its result counts. The server kept none, so every result read
/// "+0.00" on both rows, whatever the card had promised.
TEST_F(EventRoomEntryJourney, TheEnteredLookKeepsTheBonusesThatTheCardPromised)
{
    openDressed();
    press(submitPath());
    // This dialog does not come up for every player, so it is answered only when present. Without
    // that step the card would stay hidden behind it and the assertion below would fail.
    if (game.popupName() == "ConfirmationPopup" && game.showsText("You can borrow one piece")) {
        game.tap("ConfirmationPopup.[=Continue]");
        game.settle();
    }
    ASSERT_EQ(game.popupName(), "EventDetailsPopup");
    const auto* card = sceneStack().currentPopupAs<EventDetailsPopup>()->sceneDataAs<EventDetailsPopupData>();
    ASSERT_NE(card, nullptr);
    // Copied out now because the card's data belongs to the popup, which is closed a few lines
    // below; the pointer must not be used after that.
    const float unworn = card->unwornBonus;
    const float season = card->seasonBonus;
    // A new player's own dress and shoes: never worn, and of the event's season.
    ASSERT_GT(unworn, 0);
    // Both bonuses must be above zero, or the comparison at the end would also pass for a server
    // that stores nothing.
    ASSERT_GT(season, 0);
    sceneStack().popAllPopup(false, true);
    game.settle();

    confirmEntry();
    ASSERT_THAT(server.calls("SubmitEvent"), SizeIs(1));
    // The event's record holds the id of the entered look, which serves as the key for reading the
    // look itself. An id of zero would mean that no look was stored, hence the assertion before
    // the two reads.
    const std::int64_t look = readField(kSignatureLook, &EventDataObject::enteredOutfit);
    ASSERT_GT(look, 0);
    EXPECT_NEAR(readField(look, &UserOutfitDataObject::bonusLookRating), unworn, 0.001);
    EXPECT_NEAR(readField(look, &UserOutfitDataObject::bonusSeasonRating), season, 0.001);
}

TEST_F(EventRoomEntryJourney, ARefusedEntryShowsTheServersMessageAndTheButtonAnswersAgain)
{
    launch();
    openEvent(kSignatureLook);
    tapGarment(owned("Dresses"));
    confirmEntry();
    answer("You must wear shoes", "Continue");
    // The refusal has to stop the flow between the two calls: the check was made, but no entry may
    // follow it. The submitting flag must also be down again, or the second try would be ignored.
    EXPECT_THAT(server.calls("SubmitEvent"), IsEmpty());
    EXPECT_FALSE(room().getIsSubmitting());

    tapGarment(owned("Shoes"));
    confirmEntry();
    // The log covers both tries: two checks, the refused one and the accepted one, but a single
    // entry.
    EXPECT_THAT(server.calls("CanEnterEvent"), SizeIs(2));
    EXPECT_THAT(server.calls("SubmitEvent"), SizeIs(1));
}

TEST_F(EventRoomEntryJourney, AnEntryThatAServerNoticeAnsweredCanBeTriedAgain)
{
    openDressed();
    // Orders a notice in place of the usual reply to the check. The room thus gets no verdict on
    // the look, neither a yes nor a no, and has to release its button all the same.
    server.order("CanEnterEvent", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    confirmEntry();
    game.answerAlert("OK");
    game.settle();
    // The notice said why: no dialog of the room's own repeats it.
    EXPECT_EQ(sceneStack().getPopupCount(), 0);
    EXPECT_THAT(server.calls("SubmitEvent"), IsEmpty());
    EXPECT_FALSE(room().getIsSubmitting());

    confirmEntry();
    // One check met by the notice and one that went through make two; only the second leads to an
    // entry.
    EXPECT_THAT(server.calls("CanEnterEvent"), SizeIs(2));
    EXPECT_THAT(server.calls("SubmitEvent"), SizeIs(1));
}

TEST_F(EventRoomEntryJourney, OfflineNothingIsSentAndOnlineAgainTheEntryGoesThrough)
{
    openDressed();
    game.goOffline();
    confirmEntry();
    // The request must not reach the server at all, and nothing may be kept for later: after the
    // reconnection, the single entry counted at the end comes from the new confirmation.
    EXPECT_THAT(server.calls("CanEnterEvent"), IsEmpty());
    EXPECT_FALSE(room().getIsSubmitting());
    // The info button is optional in the layout, so its absence passes; where it exists, it must
    // not stay disabled after the failed try.
    EXPECT_TRUE(room().findButton("btn_info") == nullptr || room().findButton("btn_info")->isEnabled());

    game.goOnline();
    game.settle();
    // Any popup left from the offline try is closed first, so that the second confirmation starts
    // from a clear room.
    sceneStack().popAllPopup(false, true);
    game.settle();
    confirmEntry();
    EXPECT_THAT(server.calls("SubmitEvent"), SizeIs(1));
}

TEST_F(EventRoomEntryJourney, TicketsShortAreBoughtWithDiamondsAtOnce)
{
    openDressed(R"({"tickets": 0, "diamonds": 50})");
    confirmEntry();
    const auto entries = server.calls("SubmitEvent");
    // The first entry goes out as usual and is turned down for want of tickets; the room then
    // sends it again with "premium". From 50 diamonds the price of 11 is taken, which leaves 39,
    // and the player is not asked in between.
    ASSERT_THAT(entries, SizeIs(2));
    EXPECT_FALSE(entries[0].has("premium"));
    EXPECT_EQ(entries[1]["premium"], "true");
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 50 - 11);
    EXPECT_THAT(requestedPopups, Contains("EventSuccessPopup"));
}

TEST_F(EventRoomEntryJourney, DiamondsShortOfferThemAndTheEntryWorksAfterwards)
{
    openDressed(R"({"tickets": 0, "diamonds": 3})");
    confirmEntry();
    // The first purchase's offer comes before the store's.
    EXPECT_THAT(requestedPopups, Contains("FirstIAPPopup"));
    // Three diamonds do not cover the price of 11, so the purchase fails. Both flags must be
    // cleared on this path, as either one left set would block the entry made after the account is
    // topped up.
    EXPECT_FALSE(room().getIsSubmitting());
    EXPECT_FALSE(room().submissionInFlight);

    // Twenty tickets cover the entry, which takes 10, so this second try needs no diamonds.
    server.setAccount(R"({"tickets": 20})");
    confirmEntry();
    EXPECT_THAT(requestedPopups, Contains("EventSuccessPopup"));
}

TEST_F(EventRoomEntryJourney, AnUnownedGarmentIsOfferedAtTheBoostedPriceOrTakenOff)
{
    server.setGameData(R"({"fh_boost_discount_percentage": 20})");
    launch(R"({"fh_boost_expires": 2000000000})");
    openEvent(kSignatureLook);
    const auto dress =
        server.product(R"({"owned": false, "prize": "none", "type": "Dresses", "currency": "diamonds"})");
    tapGarment(dress.id);
    tapGarment(owned("Shoes"));
    confirmEntry();
    game.waitForPopup("ConfirmationPopup");
    // Repeats the game's arithmetic: a discount of 20 percent leaves a factor of 0.8, and the cast
    // drops the fraction. A price of 99 gives 79.2 and is shown as 79. Rounding to the nearest
    // number instead would differ for some prices.
    const int boosted = static_cast<int>(static_cast<float>(dress.details["price"].GetInt()) * 0.8f);
    EXPECT_TRUE(game.showsText(StringUtil::FormatWithCommas(boosted))) << game.text("ConfirmationPopup");
    game.screenshot("EventEntry-unowned");
    // Ownership is settled before the server is asked, so no check may be logged while the dialog
    // is open.
    EXPECT_THAT(server.calls("CanEnterEvent"), IsEmpty());

    game.tapText("Cancel");
    game.settle();
    // Cancelling leaves the outfit as it was, which is why confirming again brings up the same
    // dialog. Only the other answer, called here through its handler, takes the dress off.
    EXPECT_TRUE(wornClothes().contains(dress.id));
    confirmEntry();
    game.waitForPopup("ConfirmationPopup");
    room().removeGarmentConfirmed(nullptr);
    game.settle();
    EXPECT_FALSE(wornClothes().contains(dress.id));
}

TEST_F(EventRoomEntryJourney, APlayerWhoTriedAGarmentOnAndLeftIsRemindedOnceTwoHoursBeforeEntriesClose)
{
    server.setToggle("notification_reminder", true);
    openDressed();
    const std::int32_t entryEnd = readField(kSignatureLook, &EventDataObject::entryEndDate);
    // The reminder is due 7200 seconds before entries close. An event that closes sooner would put
    // that moment in the past, so the test insists on more time than that.
    ASSERT_GT(entryEnd - server.now(), 7200);
    const auto leave = [this] {
        SwitchSceneManager::switchScene(SceneType::Events);
        game.waitForScene(SwitchSceneManager::getNameFromSceneType(SceneType::Events));
        game.settle();
    };
    leave();
    const PendingNotification* reminder = notification("EventReminderNotification4.plist");
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->fireTime, entryEnd - 7200);
    EXPECT_THAT(reminder->text, HasSubstr("Your Signature Look"));

    // Back in the room and out again: the reminder was set already.
    openEvent(kSignatureLook);
    leave();
    // Counts exact names over the whole list, since notification() stops at the first match and
    // could not reveal a duplicate.
    EXPECT_EQ(std::ranges::count(getAllNotifications(), std::string("EventReminderNotification4.plist"),
                                 &PendingNotification::name),
              1);
}

TEST_F(EventRoomEntryJourney, TheServerMayAskForARatingOnContinue)
{
    openDressed();
    // The index in the reply chooses what Continue opens: here the rating popup and no web page,
    // while the next test uses another index together with a link.
    server.reply("SubmitEvent", R"({"event_successful": true, "UserOutfitId": 77, "show_popup_index": 1})");
    confirmEntry();
    // Cleared after the entry so that only popups caused by Continue are counted.
    requestedPopups.clear();
    room().eventConfirmed(nullptr);
    game.settle();
    EXPECT_THAT(requestedPopups, Contains("EventRatingPopup"));
    EXPECT_THAT(game.serviceCalls("loadUrlInWebView"), IsEmpty());
}

TEST_F(EventRoomEntryJourney, ALinkFromTheServerOpensAfterContinue)
{
    openDressed();
    server.reply(
        "SubmitEvent",
        R"({"event_successful": true, "UserOutfitId": 77, "show_popup_index": 10, "link": "https://example.com/after"})");
    confirmEntry();
    takeRequestedScenes();
    room().eventConfirmed(nullptr);
    game.settle();
    const auto pages = game.serviceCalls("loadUrlInWebView");
    ASSERT_THAT(pages, SizeIs(1));
    EXPECT_EQ(pages[0][0], "https://example.com/after");
    // The page does not replace the way out: Continue still asks for one scene besides opening the
    // link.
    EXPECT_THAT(takeRequestedScenes(), SizeIs(1));
}

TEST_F(EventRoomEntryJourney, LeavingForTheBackgroundDuringTheEntryGoesBackToTheEvents)
{
    openDressed();
    // Holding the reply keeps the entry in flight while the game goes away and comes back. It is
    // released only after the return, so the room has to cope with an answer that arrives late.
    game.holdReply("SubmitEvent");
    room().activateBtnSubmitYesHandler(nullptr, nullptr);
    game.settle();
    ASSERT_TRUE(room().submissionInFlight);
    takeRequestedScenes();
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_THAT(takeRequestedScenes(), Contains(SwitchSceneManager::getNameFromSceneType(SceneType::Events)));
}

TEST_F(EventRoomEntryJourney, ACheckThatANoticeOnAnotherCallDroppedGivesTheButtonBack)
{
    openDressed();
    startWhileANoticeOnAnotherCallDropsIt([] { room().activateBtnSubmitYesHandler(nullptr, nullptr); });
    // No reply came, so the drop itself must clear both flags. The confirmation below proves it,
    // since it would send nothing if either were still set.
    EXPECT_FALSE(room().submission.runningCanEnter);
    EXPECT_FALSE(room().getIsSubmitting());
    EXPECT_THAT(server.calls("SubmitEvent"), IsEmpty());

    confirmEntry();
    EXPECT_THAT(server.calls("SubmitEvent"), SizeIs(1));
}

TEST_F(EventRoomEntryJourney, AnEntryThatANoticeOnAnotherCallDroppedGoesBackToTheEventsAndTouchWorks)
{
    openDressed();
    // The entry is started directly with loadEventResult(), without the check that normally comes
    // before it, so its parameters are filled in by hand.
    room().submitParams = {{"event_id", std::to_string(kSignatureLook)},
                           {"garments", room().getGarmentList()},
                           {"skin_tone", avatar().getSkin()},
                           {"is_tucked", "false"}};
    takeRequestedScenes();
    startWhileANoticeOnAnotherCallDropsIt([] {
        room().loadEventResult();
        // Touch is switched off while the entry is under way, which is what makes a dropped call
        // serious here. A failed ASSERT leaves only this lambda, and the rest of the test still
        // runs.
        ASSERT_FALSE(engine::eventDispatcher().isEnabled());
    });
    // Unlike a dropped check, a dropped entry may already have counted on the server, so the room
    // does not offer another try but leaves for the events.
    EXPECT_THAT(takeRequestedScenes(), Contains(SwitchSceneManager::getNameFromSceneType(SceneType::Events)));
    EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << "the game ignores touch for good";
}

TEST_F(EventRoomEntryJourney, TheTimeOfDressingCountsFromTheRoomsOpeningOrTheReturnToIt)
{
    launch();
    const std::int64_t beforeOpening = engine::Clock::wallSeconds();
    openEvent(kSignatureLook);
    // Picks the "stop_dressing" pixels of this event from the log, in the order in which they were
    // sent, so the first belongs to the stay before the background and the last to the stay after
    // it.
    const auto secondsOfDressing = [this] {
        std::vector<std::int64_t> seconds;
        for (const auto& pixel : server.pixels("Event")) {
            if (pixel["action_item"] == "stop_dressing" && pixel["eventid"] == std::to_string(kSignatureLook))
                seconds.push_back(std::stoll(pixel["time_dressing"]));
        }
        return seconds;
    };

    // The move to the background saves the outfit, which restarts the time that the save counts; the pixel's does not.
    game.advance(40);
    game.background();
    // The wall clock is read on both sides of the absence. The bounds below need it, because
    // opening and settling also take time, so the exact number of seconds is not known.
    const std::int64_t leftForTheBackground = engine::Clock::wallSeconds();
    game.skipTime(600);
    const std::int64_t beforeReturning = engine::Clock::wallSeconds();
    game.foreground();
    game.advance(30);
    SwitchSceneManager::switchScene(SceneType::Events);
    game.settle();

    // The return rebuilds the room, whose first copy leaves at once.
    const auto seconds = secondsOfDressing();
    ASSERT_THAT(seconds, SizeIs(testing::Ge(2u)));
    // The lower bound is the 40 seconds advanced, and the upper one is the span from before the
    // opening to the move to the background.
    EXPECT_GE(seconds.front(), 40);
    EXPECT_LE(seconds.front(), leftForTheBackground - beforeOpening);
    // The ten minutes away are no dressing.
    EXPECT_GE(seconds.back(), 30);
    // If the 600 skipped seconds were counted, the value would be at least 630 and exceed this
    // bound, which starts only at the return.
    EXPECT_LE(seconds.back(), engine::Clock::wallSeconds() - beforeReturning);
}

TEST_F(EventRoomEntryJourney, TheLastFiveMinutesCountDownAndTimeUpIsShownOnce)
{
    launch();
    openEvent(kSignatureLook);
    EXPECT_FALSE(room().sceneEvent.showingJoinTimer);

    // The sample events stay open; this one closes for entries in five minutes and two seconds.
    room().countDownEndTime = ActionManager::singleton()->getServerTime() + 302;
    // After one second about 301 remain, still over the limit of 300, so no timer shows. Two more
    // bring it to about 299, inside the range checked below, which leaves some room for frames
    // that run longer.
    game.advance(1);
    EXPECT_FALSE(room().sceneEvent.showingJoinTimer);
    game.advance(2);
    EXPECT_TRUE(room().sceneEvent.showingJoinTimer);
    EXPECT_LE(room().countDownTime, 300);
    EXPECT_GE(room().countDownTime, 297);
    game.screenshot("EventEntry-join-timer");

    // Carries the clock past the end of entries, as fewer than 300 seconds were left.
    game.advance(300);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("have closed"));
    EXPECT_TRUE(room().timeUpShown);
    EXPECT_FALSE(room().submission.button->isEnabled());
    // Forgets the first dialog, so that anything recorded in the next five seconds is a repeat.
    requestedPopups.clear();
    game.advance(5);
    EXPECT_THAT(requestedPopups, IsEmpty()) << "the dialog opens once";

    takeRequestedScenes();
    game.tapText("SEE CHALLENGES");
    game.settle();
    EXPECT_THAT(takeRequestedScenes(), SizeIs(1));
}

TEST_F(EventRoomEntryJourney, ThePacksOfferOpensWithTheRoom)
{
    // Must be set before openEvent(), which otherwise marks the offer as already seen for this
    // player and event.
    offerPack = true;
    launch();
    openEvent(2);
    game.waitForPopup("GenericPreamblePopup");
    EXPECT_TRUE(game.showsText("VIEW PACK"));
}

TEST_F(EventRoomEntryJourney, AFriendWithoutAClanIsInvitedToOneInsteadOfAskingForAdvice)
{
    server.setGameData(R"({"socail_chat_connect_enabled": true, "socail_features_enabled": true})");
    launch();
    openEvent(kSignatureLook);
    room().activateAdviceButton(nullptr);
    answer("JOIN", "CANCEL");
    // The invitation takes the place of the request for advice, so no picture of the outfit may be
    // asked for, even after the player cancels.
    EXPECT_THAT(server.calls("GetOutfitUrl"), IsEmpty());
}

TEST_F(EventRoomEntryJourney, AnUnwornPickGoesWithItsEntryOnlyAndARefusalSaysWhy)
{
    openDressed();
    server.reply("CanEnterEvent", R"({"can_enter": false, "message": "Closed to your house"})");
    room().activateBurnUnwornGarment(nullptr, owned("Dresses"));
    game.settle();
    answer("Closed to your house", "Continue");
    auto checks = server.calls("CanEnterEvent");
    ASSERT_THAT(checks, SizeIs(1));
    // The pick travels as the garment's id in text form, and with the check already, so the server
    // can judge it before any entry is made.
    EXPECT_EQ(checks[0]["burn_unworn"], std::to_string(owned("Dresses")));

    // Declining the offer the next time sends no pick.
    confirmEntry();
    // The log now holds both checks: index 0 with the pick and index 1 without it. A pick
    // remembered by the room after the refusal would show up in the second.
    checks = server.calls("CanEnterEvent");
    ASSERT_THAT(checks, SizeIs(2));
    EXPECT_FALSE(checks[1].has("burn_unworn"));
    EXPECT_THAT(server.calls("SubmitEvent"), SizeIs(1));
}

TEST_F(EventRoomEntryJourney, TheSeriesOfAnEntryShowOnceInTheOrderOfTheReply)
{
    openDressed();
    // The ids run against the order of the list, 902 before 901, so sorting by id would be
    // noticed. One fill lies above 1.
    server.reply("SubmitEvent", R"({"event_successful": true, "UserOutfitId": 77, "SeriesModules": [
        {"$": "ModuleLineItemDataObject", "id": 902, "type": "series_progress", "title": "Second", "fill": 0.5},
        {"$": "ModuleLineItemDataObject", "id": 901, "type": "series_progress", "title": "First", "fill": 1.5}]})");
    confirmEntry();
    // As after a level-up popup has closed.
    room().pushEventPopup();
    // The extra call to pushEventPopup() must not append the modules again; that would make four
    // of them.
    ASSERT_THAT(room().seriesModules, SizeIs(2));
    EXPECT_EQ(room().seriesModules[0]->title, "Second");
    EXPECT_EQ(room().seriesModules[1]->title, "First");
}

TEST_F(EventRoomEntryJourney, AnAnswerWithoutAPictureLetsThePlayerAskAgain)
{
    server.setGameData(
        R"({"socail_chat_connect_enabled": true, "socail_features_enabled": true, "advice_enabled": false})");
    launch(R"({"clan_id": 1})");
    openEvent(kSignatureLook);
    server.reply("GetOutfitUrl", "{}");
    room().activateAdviceButton(nullptr);
    game.settle();
    // A reply without a picture must release the share button's flag, or the second press would be
    // swallowed and the log would show one call instead of two.
    EXPECT_FALSE(room().submission.btnSharePressed);
    room().activateAdviceButton(nullptr);
    game.settle();
    EXPECT_THAT(server.calls("GetOutfitUrl"), SizeIs(2));
    EXPECT_THAT(requestedPopups, Contains("ChatMessagePopup"));
}

TEST_F(EventRoomEntryJourney, ATutorialsButtonChecksTheLookIsDecentAndSubmitsNothingWithoutShoes)
{
    std::vector<std::string> failures;
    // The listener writes into a local vector, so it has to be removed before the test returns,
    // which the last line does.
    auto* listener = test::hearTutorialEvent(
        "DECENT_CHECK_FAILED", [&](const velloquin::GuidedFlowPayload& payload) { failures.push_back(payload.text); });
    launch();
    // The text hint makes the room use its other button set, hence the different path in the
    // presses below.
    openEvent(kSignatureLook, [](EventStyleSceneData& data) { data.textHintUntilDressed = "no_filters_applied"; });
    tapGarment(owned("Dresses"));
    requestedPopups.clear();
    // Pressed directly, because submitForCard() expects a card to be asked for, and here none may
    // be. With shoes on, the same button does lead to the card.
    press("footer.btn_set_nuf.btn");
    EXPECT_THAT(failures, testing::ElementsAre("txt_decent_missing_shoes"));
    EXPECT_THAT(requestedPopups, IsEmpty());
    EXPECT_THAT(server.calls("CanEnterEvent"), IsEmpty());

    tapGarment(owned("Shoes"));
    submitForCard("footer.btn_set_nuf.btn");
    engine::eventDispatcher().removeListener(listener);
}

TEST_F(EventRoomEntryJourney, AStartingLookLocksTheHairItPrescribesAndStaysOn)
{
    launch();
    const GameJSONValue found = server.control("find_events", R"({"kind": "starting_look", "status": "available"})");
    // Without a matching event the lookup of the first element below would have nothing to read,
    // so the test stops here.
    ASSERT_GT(found.Size(), 0);
    const auto eventId = static_cast<std::int32_t>(found[0]["id"].GetInt());
    openEvent(eventId);
    game.advance(1);

    const EventDataObject& event = room().sceneEvent.data;
    // An empty list would let the loop below pass without checking a single garment.
    ASSERT_FALSE(event.initialGarmentsList.empty());
    for (const std::int32_t id : event.initialGarmentsList)
        EXPECT_TRUE(room().isWearing(id)) << id;
    EXPECT_TRUE(avatar().isVisible());
    EXPECT_EQ(room().missingInitialGarmentCount, 0);

    const std::string bar = room().tabs.layout->layoutName;
    // The tab's path is built from the layout in use rather than written out, since the bar's name
    // depends on the room.
    press(bar + ".btn_2");
    EXPECT_TRUE(game.showsText("HAIR IS SET"));
    game.screenshot("EventRoom-locked-hair");
}

TEST_F(EventRoomEntryJourney, ContinueAfterACharityOrAPromotionLeadsToItsPopup)
{
    const struct {
        const char* kind;
        const char* popup;
    } cases[] = {{"charity", "Tivro4GoodSharePopup"}, {"promotion", "FashionFixPromoPopup"}};
    // Registered before the launch, so the popup is already replaced by the time Continue asks for
    // it. The promotion's popup needs no replacement, as only its request is checked.
    test::FrameworkRig::standIn<CharityShareStandIn>({"Tivro4GoodSharePopup"});
    launch();
    for (const auto& [kind, popup] : cases) {
        SCOPED_TRACE(kind);
        const GameJSONValue found =
            server.control("find_events", std::string(R"({"status": "available", "kind": ")") + kind + "\"}");
        ASSERT_GT(found.Size(), 0);
        openEvent(static_cast<std::int32_t>(found[0]["id"].GetInt()));
        // Continue leads there even after a first press.
        room().leaving = true;
        // Both cases run in the same launch, so the record is emptied each time; otherwise the
        // charity's popup would still be listed during the promotion's turn.
        requestedPopups.clear();
        room().eventConfirmed(nullptr);
        game.settle();
        EXPECT_THAT(requestedPopups, Contains(popup));
        if (std::string(kind) == "charity") {
            // The picture to share after an entry, not the event's full picture.
            EXPECT_EQ(CharityShareStandIn::lastImage, room().sceneEvent.data.postSubmissionImgUrl);
            // Shows that the two pictures differ for this event. Were they the same, the
            // expectation above would pass whichever one the room handed over.
            EXPECT_NE(CharityShareStandIn::lastImage, room().sceneEvent.data.fullImgUrl);
        }
        sceneStack().popAllPopup(false, true);
        game.settle();
    }
}

TEST_F(EventRoomEntryJourney, AnInstantEventsRewardIsShownAtOnce)
{
    openDressed();
    // The reward comes inside the reply to the entry, so the player need not wait for a vote. Its
    // popup takes the place of the usual success popup, and the two must not both be asked for.
    server.reply("SubmitEvent", R"({"event_successful": true, "UserOutfitId": 77,
        "UserGotReward": {"txt_title": "WELL DONE", "txt_body": "Your prize", "reward_title": "You earned", "tickets": 5,
                          "cash": 100}})");
    confirmEntry();
    EXPECT_THAT(requestedPopups, Contains("JudgeResultPopupScene"));
    EXPECT_THAT(requestedPopups, testing::Not(Contains("EventSuccessPopup")));
}

TEST_F(EventRoomEntryJourney, APremiumEntryHeldWhileInTheBackgroundGoesBackToTheEvents)
{
    openDressed(R"({"tickets": 0, "diamonds": 50})");
    // The answer to an entry short of tickets, which sends it again as premium; that one is held.
    room().lastSubmitReply = parseJson(R"({"ResponseMetadata": {"status": 0}, "not_enough": true,
        "currency": "Tickets", "missing": "10", "cost": "11", "cost_currency": "diamonds", "action": "buy"})");
    game.holdReply("SubmitEvent");
    room().submitParams = {{"event_id", std::to_string(kSignatureLook)},
                           {"garments", room().getGarmentList()},
                           {"skin_tone", avatar().getSkin()},
                           {"is_tucked", "false"}};
    // Reads the reply set above and starts the paid entry from it, so the parameters have to be in
    // place before this call.
    room().eventFailPopup();
    game.settle();
    EXPECT_TRUE(room().submissionInFlight);

    takeRequestedScenes();
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_THAT(takeRequestedScenes(), Contains(SwitchSceneManager::getNameFromSceneType(SceneType::Events)));
    const auto entries = server.calls("SubmitEvent");
    // One and not two: the refused first entry was only written into the room by hand and never
    // reached the server.
    ASSERT_THAT(entries, SizeIs(1));
    EXPECT_EQ(entries[0]["premium"], "true");
}

TEST_F(EventRoomEntryJourney, TheCardFromTheRoomKeepsTheBonusesAsFractions)
{
    // The caps arrive as text and have to be read as fractions: "0.75" cut down to a whole number
    // would become 0 and wipe out the bonus.
    server.setGameData(R"({"new_items_bonus_cap": "0.75", "season_percent_bonus_cap": "0.25"})");
    openDressed();
    room().activateBtnInfo(nullptr);
    game.settle();
    ASSERT_EQ(game.popupName(), "EventDetailsPopup");
    const auto* card = sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>();
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->unwornBonusCap, 0.75f);
    EXPECT_FLOAT_EQ(card->seasonBonusCap, 0.25f);
    // The card must show what the room itself calculates, so the expected values come from the
    // room's own methods with the same caps, instead of fixed numbers that depend on the outfit.
    EXPECT_FLOAT_EQ(card->unwornBonus, room().calculateBonusNum(4000.0f, 0.75f));
    EXPECT_FLOAT_EQ(card->seasonBonus, room().calculateSeasonNum(0.25f));
    // A look of the player's own unworn pieces earns part of a point, which a whole number would lose.
    EXPECT_GT(card->unwornBonus, 0.0f);
    game.screenshot("EventEntry-card-bonuses");
}

} // namespace
} // namespace velloquin
