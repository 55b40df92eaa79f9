/*
 * Taps inbox messages of different kinds and checks the calls made to the server, the popup that
 * opens and the state left behind. Most tests follow one path: launch a player, mail a message,
 * open the inbox, tap the row's button, then read the server's journal and the data given to the
 * popup. Many of them also watch two shared states, the controller's isActionInProgress, which
 * blocks the inbox while a claim runs, and the pause of the notification banners. Both must be
 * released whenever a claim ends without its popup, whether by refusal, by a notice or by a lost
 * reply.
 */
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/CampaignUnlockSceneData.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/BorrowActivityMailPopupPopupData.h"
#include "Layouts/PopupScenes/Inbox/BorrowMessagePopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/GenericSendMembersPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/LevelProgressionPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/LevelUpPopupSceneData.h"
#include "Platform/Services/Notifications.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/CutShort.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Widgets/PlacableButton.h"

#include <fmt/format.h>

#include <string>

using namespace velloquin;

namespace {

// In seconds, 86,400 of them, the unit given to the server's clock.
constexpr int kDay = 24 * 60 * 60;

class MessageKindsJourney : public test::InboxFixture {
protected:
    /// A player with that many tickets, whose allowance is due.
    std::int64_t launchWithAllowance(int tickets)
    {
        launch(R"({"is_classic_ui": true, "tickets": )" + std::to_string(tickets) + "}");
        // Moving the clock on by a day makes the allowance due. A test below leaves this step out
        // and has its claim refused.
        server.advanceClock(kDay);
        return mail(R"({"message_type": "allowance", "subject": "Your ticket allowance",
                        "content": "Today: \\uE022 25, and \\uE022 more tomorrow"})");
    }

    static bool isAllowanceNotificationSet()
    {
        for (const auto& notification : getAllNotifications()) {
            if (notification.name == "allowanceNotification.plist")
                return true;
        }
        return false;
    }
};

// 54 is the last count that claims without a question; with 55 the warning comes first.
TEST_F(MessageKindsJourney, AnAllowanceAt54TicketsIsClaimedAtOnceAndLeavesTheList)
{
    launchWithAllowance(54);
    openInbox();
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    ASSERT_EQ(server.calls("ClaimAllowance").size(), 1u);
    // An allowance is claimed by a call of its own, so the general claim must not go out beside
    // it.
    EXPECT_TRUE(server.calls("ClaimUserMessage").empty());
    // Only the first marker becomes the glyph.
    EXPECT_TRUE(game.showsText("Today: " + HudTopLayout::getFontSymbol("ticket") + " 25, and \\uE022 more"));
    // After the claim the HUD no longer offers an allowance, and a local notification is set for
    // the next one.
    EXPECT_FALSE(hud().getCanClaimAllowance());
    EXPECT_TRUE(isAllowanceNotificationSet());
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(controller().isActionInProgress);
}

TEST_F(MessageKindsJourney, At55TicketsAWarningComesFirstAndCancelFreesTheInbox)
{
    launchWithAllowance(55);
    // The newest message comes first, so this one takes row 1 and the allowance moves down to row
    // 2.
    mail(R"({"subject": "Another message"})");
    openInbox();
    game.tap("content.[#2].btn_action");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("TICKETS TO SPARE"));
    game.tapText("CANCEL");
    game.waitForNoPopup();
    EXPECT_TRUE(server.calls("ClaimAllowance").empty());
    // rows() counts from 0 and the path of a tap from 1, so this is the allowance in row 2, still
    // unread after the cancel.
    EXPECT_EQ(rows()[1]->layoutName, InboxModuleLayout::kUnreadLayout);

    // Tapping another row proves that the cancelled claim no longer blocks the inbox.
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_TRUE(game.showsText("Another message"));
}

TEST_F(MessageKindsJourney, AWarnedClaimGoesThroughWithOk)
{
    launchWithAllowance(55);
    openInbox();
    game.tap("content.[#1].btn_action");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_EQ(server.calls("ClaimAllowance").size(), 1u);
}

TEST_F(MessageKindsJourney, ARefusedAllowanceGivesTheButtonAndTheInboxBack)
{
    launch(R"({"is_classic_ui": true, "tickets": 0})");
    mail(R"({"message_type": "allowance", "subject": "Too early"})"); // the last was claimed a moment ago
    openInbox();
    game.tap("content.[#1].btn_action");
    game.settle();
    // The claim does reach the server, so it is the reply that refuses it and not a check in the
    // game.
    EXPECT_EQ(server.calls("ClaimAllowance").size(), 1u);
    // Rules out the message's popup alone and leaves open whether the refusal shows one of its
    // own.
    EXPECT_NE(game.popupName(), "InboxMessagePopup");
    EXPECT_FALSE(controller().isActionInProgress);
    EXPECT_TRUE(game.find<PlacableButton>("content.[#1].btn_action")->isEnabled());
}

/// A server notice in place of the claim's reply ends it as a refusal does: the row's button and the other rows come
/// back, where every row of the inbox stayed locked.
TEST_F(MessageKindsJourney, AnAllowanceThatANoticeAnsweredGivesTheButtonAndTheInboxBack)
{
    launchWithAllowance(0);
    mail(R"({"subject": "Another message"})");
    openInbox();
    // Set before the tap, so that the notice is what answers the claim.
    server.order("ClaimAllowance", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.tap("content.[#2].btn_action");
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(controller().isActionInProgress);
    EXPECT_TRUE(game.find<PlacableButton>("content.[#2].btn_action")->isEnabled());
    // The flag could be clear while the rows stay dead, so a tap on the other message checks that
    // the inbox really responds.
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_TRUE(game.showsText("Another message"));
}

TEST_F(MessageKindsJourney, AVideoUpsellMakesTheCloseOfferFreeDiamonds)
{
    launchWithAllowance(0);
    openInbox();
    // Replaces the reply to the claim, which is how the game learns that a video may be offered on
    // closing.
    server.reply("ClaimAllowance", R"({"video_upsell": 1})");
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    // Emptied after the popup has opened, so that the list below holds just the pixels sent by
    // closing it.
    server.clearJournal();
    game.tap("header.btn");
    game.waitForNoPopup();
    std::vector<std::string> items;
    for (const auto& pixel : server.pixels("Event"))
        items.push_back(pixel["action_item"]);
    // The whole list is compared, so an extra pixel or another order fails as well.
    EXPECT_EQ(items, (std::vector<std::string>{"upsell_video_ad", "VID_UPSELL_trigger_opportunity",
                                               "VID_UPSELL_trigger_popup_not_shown"}));
}

TEST_F(MessageKindsJourney, AnEventResultPausesTheBannersLowersTheRatingCountdownAndOpensTheResults)
{
    standInForPopup("EventResults");
    launch();
    mail(R"({"message_type": "event", "event_id": 1, "subject": "Your results are in"})");
    openInbox();
    // Read before the tap, because the check below compares against this value less one.
    const int countdown = hud().facts.rateMe.countdown;
    EXPECT_TRUE(hud().facts.rateMe.wanted);
    game.tap("content.[#1].btn_action");
    game.waitForPopup("EventResults");
    EXPECT_TRUE(NotificationManager::getInstance()->isPaused());
    EXPECT_EQ(hud().facts.rateMe.countdown, countdown - 1);
    const auto* results = openedWith<EventResultsData>("EventResults");
    ASSERT_TRUE(results);
    EXPECT_EQ(results->eventId, 1);
    EXPECT_FALSE(results->messageRead);
    EXPECT_FALSE(results->friendResult);
    // Unlike a claimed allowance, the event's message keeps its row, so its id can still be read
    // there.
    EXPECT_EQ(results->messageId, rows()[0]->getMessageId());
}

TEST_F(MessageKindsJourney, AFixsResultOpensTheFixsResultsAsTheEventsQueueSays)
{
    standInForPopup("EventResultsFashionFix");
    launch();
    // The id is asked of the server, so the test does not depend on which number the fix has
    // there.
    const int fix = server.control("find_events", R"({"kind": "fashion_fix"})")[0]["id"].GetInt();
    // Doubled braces are how fmt writes a literal brace; the single pair takes the id.
    mail(fmt::format(R"({{"message_type": "event", "event_id": {}, "subject": "Your fix is judged"}})", fix));
    openInbox();
    // Pins the premise: the type reads just "timed", so it cannot be what picks the fix's own
    // results popup.
    ASSERT_EQ(readField(fix, &EventDataObject::eventType), "timed");
    game.tap("content.[#1].btn_action");
    game.waitForPopup("EventResultsFashionFix");
    EXPECT_TRUE(server.calls("GetUserTieredEvents").empty());
}

TEST_F(MessageKindsJourney, ATourEventsResultAsksForTheTiersFirst)
{
    launch();
    const int tour = server.control("find_events", R"({"kind": "tour"})")[0]["id"].GetInt();
    mail(fmt::format(R"({{"message_type": "event", "event_id": {}, "subject": "Your tour look is judged"}})", tour));
    openInbox();
    // Pins the premise that this event sits in the tour queue, without which the call for the
    // tiers would prove nothing.
    ASSERT_EQ(readField(tour, &EventDataObject::eventQue), "tour");
    game.tap("content.[#1].btn_action");
    game.settle();
    EXPECT_EQ(server.calls("GetUserTieredEvents").size(), 1u);
}

TEST_F(MessageKindsJourney, ATourEventsResultThatAServerNoticeAnsweredCanBeOpenedAgain)
{
    standInForPopup("EventResults");
    launch();
    const int tour = server.control("find_events", R"({"kind": "tour"})")[0]["id"].GetInt();
    mail(fmt::format(R"({{"message_type": "event", "event_id": {}, "subject": "Your tour look is judged"}})", tour));
    openInbox();
    // The claim itself goes through here; it is the request for the tiers after it that gets the
    // notice instead of a reply.
    server.order("GetUserTieredEvents", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.tap("content.[#1].btn_action");
    game.answerAlert("OK");
    game.settle();
    EXPECT_EQ(game.popupName(), "");
    // No results screen came to let the banners go: the row must, or they wait for the rest of the session.
    EXPECT_FALSE(NotificationManager::getInstance()->isPaused());

    game.tap("content.[#1].btn_action");
    game.waitForPopup("EventResults");
    // The journal was not cleared, so the count takes in the request that the notice answered and
    // the one of the second tap.
    EXPECT_EQ(server.calls("GetUserTieredEvents").size(), 2u);
}

/// A claim whose reply never comes, taken by a server notice on another screen's call or dropped by a return from the
/// background, frees its row and the inbox, and lets go of the banners that an event's message held for its results:
/// the next tap on the row answers.
struct ClaimCutShort {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* name;
    const char* messageType;
    // The popup expected from the second tap, once nothing gets in the way.
    const char* popup;
    // True for a server notice on another call, false for a return from the background.
    bool byANoticeElsewhere;
    // False launches a player without the classic interface, whose inbox sits in ProfileScene and
    // not in InboxLevelOne.
    bool classic = true;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ClaimCutShort& cut, std::ostream* out)
{
    *out << cut.name;
}

// WithParamInterface adds the parameter to a class that already has a fixture as its base, so the
// helpers for mail and rows remain at hand.
class RowClaimCutShort : public MessageKindsJourney, public testing::WithParamInterface<ClaimCutShort> {};

TEST_P(RowClaimCutShort, FreesTheRowTheInboxAndTheBanners)
{
    const ClaimCutShort& cut = GetParam();
    standInForPopup("EventResults");
    launch(cut.classic ? kClassicPlayer : "{}");
    mail(fmt::format(R"({{"message_type": "{}", "event_id": 1, "subject": "Cut short"}})", cut.messageType));
    // Switches the scene by hand because the scene to wait for depends on the player.
    SwitchSceneManager::switchScene(SceneType::Inbox);
    game.waitForScene(cut.classic ? "InboxLevelOne" : "ProfileScene");
    game.settle();
    if (cut.byANoticeElsewhere) {
        // The tap is passed as a function so that it can be made at the right moment, with the
        // notice arriving while the claim is under way.
        test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("content.[#1].btn_action"); });
    } else {
        // Has to come before the tap, so that the claim is already set to be cut short when it
        // goes out.
        test::prepareCutShort(game, server, "ClaimUserMessage", false);
        game.tap("content.[#1].btn_action");
        game.settle();
        test::cutShort(game, false);
        game.settle();
    }
    EXPECT_EQ(game.popupName(), "");
    EXPECT_FALSE(controller().isActionInProgress);
    EXPECT_FALSE(NotificationManager::getInstance()->isPaused());

    // The same row again, now undisturbed: it opens the popup only if the first claim left neither
    // the row nor the inbox locked.
    game.tap("content.[#1].btn_action");
    game.waitForPopup(cut.popup);
}

// The lambda names each test after its case, as in
// MessageKindsJourney/RowClaimCutShort.FreesTheRowTheInboxAndTheBanners/EventByAReturn. The last
// two cases pass false for the classic player.
INSTANTIATE_TEST_SUITE_P(MessageKindsJourney, RowClaimCutShort,
                         testing::Values(ClaimCutShort{"MessageByANotice", "cms_message", "InboxMessagePopup", true},
                                         ClaimCutShort{"EventByANotice", "event", "EventResults", true},
                                         ClaimCutShort{"EventByAReturn", "event", "EventResults", false},
                                         ClaimCutShort{"ModernMessageByAReturn", "cms_message", "InboxMessagePopup",
                                                       false, false},
                                         ClaimCutShort{"ModernEventByANotice", "event", "EventResults", true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MessageKindsJourney, AnEventWithoutItsModelOpensNothingAndLetsTheBannersGo)
{
    standInForPopup("EventResults");
    launch();
    mail(R"({"message_type": "event", "event_id": 987654, "subject": "An event long gone"})");
    openInbox();
    game.tap("content.[#1].btn_action");
    // No popup is due, so there is none to wait for; the game is left to come to rest before the
    // checks.
    game.settle();
    EXPECT_EQ(game.popupName(), "");
    EXPECT_FALSE(NotificationManager::getInstance()->isPaused());
    EXPECT_FALSE(controller().isActionInProgress);
}

TEST_F(MessageKindsJourney, AnUnlockedTierAsksForTheTiersThenAnnouncesIt)
{
    standInForPopup("CampaignUnlockPopup");
    launch();
    mail(R"({"message_type": "unlock_tier", "event_id": 7, "subject": "A new tier", "content": "The Tour, tier 2"})");
    openInbox();
    game.tap("content.[#1].btn_action");
    game.waitForPopup("CampaignUnlockPopup");
    EXPECT_EQ(server.calls("ClaimUserMessage").size(), 1u);
    EXPECT_EQ(server.calls("GetUserTieredEvents").size(), 1u);
    const auto* unlock = openedWith<CampaignUnlockSceneData>("CampaignUnlockPopup");
    ASSERT_TRUE(unlock);
    // For this kind of message event_id carries the id of the tier, so the 7 mailed above comes
    // back as tierId.
    EXPECT_EQ(unlock->tierId, 7);
    EXPECT_EQ(unlock->bodyText, "The Tour, tier 2");
}

TEST_F(MessageKindsJourney, AnAnsweredLeadershipQuestionThanksAndLeavesTheList)
{
    launch(R"({"is_classic_ui": true, "clan_id": 1})");
    const std::int64_t question = mail(
        R"({"message_type": "demote_clan_leader", "subject": "Lead your house?", "content": "Your leader left."})");
    openInbox();
    game.tap("content.[#1].btn_action");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Your leader left."));
    game.tapText("ACCEPT");
    // The thanks come in a popup with the same name as the question, so the text checked next is
    // what tells them apart.
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("You lead your fashion house now"));
    const auto answer = server.calls("Clan").back();
    EXPECT_EQ(answer["operation"], "demote_leader_accept");
    // The parameters of a call are recorded as text, hence the id turned into a string and the
    // clan compared with "1".
    EXPECT_EQ(answer["user_message_id"], std::to_string(question));
    EXPECT_EQ(answer["clan_id"], "1");
    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_TRUE(rows().empty());
}

TEST_F(MessageKindsJourney, ARefusedClaimOfAPlainMessageReloadsBothLists)
{
    launch();
    mail(R"({"subject": "Refused"})");
    openInbox();
    // Counted once the inbox is open, so that the refusal must account for exactly one more
    // request.
    const std::size_t inboxRequests = server.calls("GetUserInbox").size();
    server.reply("ClaimUserMessage", R"({"ResponseMetadata": {"status": 1, "title": "No", "message": "Not now."}})");
    game.tap("content.[#1].btn_action");
    game.settle();
    EXPECT_EQ(server.calls("GetUserInbox").size(), inboxRequests + 1);
    // This count is a total: the load on opening the inbox and the one after the refusal.
    EXPECT_EQ(server.calls("GetFriendActivity").size(), 2u);
    EXPECT_NE(game.popupName(), "InboxMessagePopup");
}

TEST_F(MessageKindsJourney, TheSimpleKindsOpenTheirPopupsClaimedOrRead)
{
    struct Case {
        const char* type;
        const char* popup;
    };
    const Case cases[] = {{"account_reminder", "AccountInfoPopup"},
                          {"social_links_popup", "SocialLinkPopup"},
                          {"closet_level", "LevelUpPopupScene"},
                          {"best_look", "InboxMessagePopup"}};
    for (const Case& kind : cases) {
        // The message popup is left real, while the other three are replaced, before any message
        // can open them.
        if (std::string(kind.popup) != "InboxMessagePopup")
            standInForPopup(kind.popup);
    }
    launch(R"({"is_classic_ui": true, "closet_level": 3})");
    for (const Case& kind : cases)
        mail(R"({"subject": ")" + std::string(kind.type) + R"(", "message_type": ")" + kind.type +
             R"(", "closet_value_tier_id": 4})");
    openInbox();
    for (int row = 1; row <= 4; ++row) {
        // The last message mailed is in row 1, so the rows run against the table: row 1 is
        // cases[3], best_look, and row 4 is cases[0], account_reminder. The fours here, in the
        // loop and in the claim count have to match the table's length.
        const Case& kind = cases[4 - row];
        SCOPED_TRACE(kind.type);
        game.tap("content.[#" + std::to_string(row) + "].btn_action");
        game.waitForPopup(kind.popup);
        sceneStack().popAllPopup();
        game.waitForNoPopup();
        game.tap("content.[#" + std::to_string(row) + "].btn_action"); // read now: the popup without a claim
        game.waitForPopup(kind.popup);
        sceneStack().popAllPopup();
        game.waitForNoPopup();
    }
    // Eight taps but four claims: the second tap on a row finds its message read.
    EXPECT_EQ(server.calls("ClaimUserMessage").size(), 4u);
    // The level comes from the message's closet_value_tier_id, 4, and not from the player, who is
    // at level 3.
    EXPECT_EQ(openedWith<LevelUpPopupSceneData>("LevelUpPopupScene")->closetLevel, 4);
}

TEST_F(MessageKindsJourney, AClaimedLevelMessageOpensWhatTheRewardsFlagSays)
{
    standInForPopup("LevelProgressionPopup");
    standInForPopup("LevelUpPopupScene");
    launch();
    mail(R"({"subject": "Level up", "message_type": "closet_level_v2", "closet_value_tier_id": 2})");
    openInbox();
    game.tap("content.[#1].btn_action");
    game.waitForPopup("LevelUpPopupScene"); // the server's player has "level_up_rewards" off
    sceneStack().popAllPopup();
    game.waitForNoPopup();
    // The same message leads to a different popup this time, as it was read by the first tap.
    game.tap("content.[#1].btn_action");
    game.waitForPopup("LevelProgressionPopup"); // read: the type decides
}

TEST_F(MessageKindsJourney, ABorrowedTopLookOpensTheFriendsResultsOfItsLook)
{
    standInForPopup("EventResults");
    launch();
    mail(R"({"message_type": "borrow_top_look", "event_id": 2, "content": "4711", "subject": "A top look"})");
    openInbox();
    game.tap("content.[#1].btn_action");
    game.waitForPopup("EventResults");
    const auto* results = openedWith<EventResultsData>("EventResults");
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->friendResult);
    EXPECT_TRUE(results->oldTopLook);
    // The look's id travels in the message's content as the text "4711" and must arrive as a
    // number.
    EXPECT_EQ(results->friendOutfitId, 4711);
}

TEST_F(MessageKindsJourney, ARallyMessageIsClaimedEachTimeAndLeadsToTheClan)
{
    launch();
    mail(R"({"message_type": "rally_first_10_leader", "subject": "The rally"})");
    openInbox();
    // Two rounds, because the second would skip the claim if the first had marked the message as
    // read.
    for (int tap = 1; tap <= 2; ++tap) {
        game.tap("content.[#1].btn_action");
        game.waitForPopup("GenericSimpleTextPopup");
        EXPECT_TRUE(game.showsText("START THE RALLY"));
        game.tapText("START THE RALLY");
        // The player has no clan: the way to one is the rally's offer of clans.
        game.waitForPopup("ClanFrenzyUpsellPopup");
        game.tap("header.btn");
        game.waitForNoPopup();
    }
    EXPECT_EQ(server.calls("ClaimUserMessage").size(), 2u) << "a rally message never becomes read";
}

TEST_F(MessageKindsJourney, AMatchMeMessageIsReadBeforeItsClaimAndTellsItsRow)
{
    standInForPopup("SendMembersInboxMessage");
    launch();
    mail(R"({"message_type": "match_me_quiz_clan", "subject": "Find members", "content": "Three players match",
             "from_id": 7})");
    openInbox();
    game.tap("content.[#1].btn_action");
    game.waitForPopup("SendMembersInboxMessage");
    // The request carries read_only, and the data given to the popup already says read.
    EXPECT_EQ(server.calls("ClaimUserMessage").back()["read_only"], "true");
    const auto* data = openedWith<GenericSendMembersPopupSceneData>("SendMembersInboxMessage");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isRead);
    // Counted from 1, like the row in the path of the tap.
    EXPECT_EQ(data->rowIndex, 1);
    // Compared as a pair, so one check covers both. The sender is mailed as the number 7 and
    // reaches the popup as text.
    EXPECT_EQ((std::pair{data->messageContent, data->senderId}),
              (std::pair{std::string("Three players match"), std::string("7")}));
}

TEST_F(MessageKindsJourney, TheLendersMessagesOpenTheirPopupsFromTheFriendActivity)
{
    standInForPopup("BorrowMessagePopupScene");
    standInForPopup("BorrowActivityMailPopup");
    launch();
    // The three lists belong together by position: look 11 has 3 of its 3 tickets, look 12 has 0
    // of 2. The zero must survive, since dropping it would shift the lists against each other.
    mail(R"({"message_type": "combined_borrowed_garment", "subject": "Your pieces were borrowed",
             "content": [11, 12], "tickets_array": [3, 0], "original_tickets_array": [3, 2], "sent_ts": 1767225600})");
    openInbox();
    // This kind of message is listed under friend activity, so the tab has to change before row 1
    // is the right one.
    game.tapText("FRIEND ACTIVITY");
    game.settle();
    EXPECT_EQ(game.text("content.[#1].alert.txt_new"), HudTopLayout::getFontSymbol("new"));
    game.tap("content.[#1].btn_action");
    game.waitForPopup("BorrowActivityMailPopup");
    EXPECT_EQ(server.calls("ClaimUserMessage").back()["read_only"], "true");
    const auto* mail = openedWith<BorrowActivityMailPopupPopupData>("BorrowActivityMailPopup");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->outfitIds, (std::vector<std::int64_t>{11, 12}));
    EXPECT_EQ(mail->tickets, (std::vector<int>{3, 0}));
    EXPECT_EQ(mail->grantedTickets, (std::vector<int>{3, 2}));
    EXPECT_FALSE(mail->firstOpening) << "the row marks the message read before it claims";
    // The mark for a new message, seen before the tap, must go once the message is opened.
    EXPECT_FALSE(game.isShown("content.[#1].alert"));
}

} // namespace
