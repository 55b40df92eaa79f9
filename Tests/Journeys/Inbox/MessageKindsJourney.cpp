#include "Data/Models/ModelsCache.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/CampaignUnlockSceneData.h"
#include "Layouts/PopupScenes/Events/EventResultsData.h"
#include "Platform/Services/Notifications.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "UI/Widgets/PlacableButton.h"

#include <string>

using namespace velloquin;

namespace {

constexpr int kDay = 24 * 60 * 60;

class MessageKindsJourney : public test::InboxFixture {
protected:
    /// A player with that many tickets, whose allowance is due.
    std::int64_t launchWithAllowance(int tickets)
    {
        launch(R"({"is_classic_ui": true, "tickets": )" + std::to_string(tickets) + "}");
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

TEST_F(MessageKindsJourney, AnAllowanceAt54TicketsIsClaimedAtOnceAndLeavesTheList)
{
    launchWithAllowance(54);
    openInbox();
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    ASSERT_EQ(server.calls("ClaimAllowance").size(), 1u);
    EXPECT_TRUE(server.calls("ClaimUserMessage").empty());
    // Only the first marker becomes the glyph.
    EXPECT_TRUE(game.showsText("Today: " + HudTopLayout::getFontSymbol("ticket") + " 25, and \\uE022 more"));
    EXPECT_FALSE(hud().getCanClaimAllowance());
    EXPECT_TRUE(isAllowanceNotificationSet());
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(controller().isActionInProgress);
}

TEST_F(MessageKindsJourney, At55TicketsAWarningComesFirstAndCancelFreesTheInbox)
{
    launchWithAllowance(55);
    mail(R"({"subject": "Another message"})");
    openInbox();
    game.tap("content.[#2].btn_action");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("TICKETS TO SPARE"));
    game.tapText("CANCEL");
    game.waitForNoPopup();
    EXPECT_TRUE(server.calls("ClaimAllowance").empty());
    EXPECT_EQ(rows()[1]->layoutName, InboxModuleLayout::kUnreadLayout);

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
    EXPECT_EQ(server.calls("ClaimAllowance").size(), 1u);
    EXPECT_NE(game.popupName(), "InboxMessagePopup");
    EXPECT_FALSE(controller().isActionInProgress);
    EXPECT_TRUE(game.find<PlacableButton>("content.[#1].btn_action")->isEnabled());
}

TEST_F(MessageKindsJourney, AVideoUpsellMakesTheCloseOfferFreeDiamonds)
{
    launchWithAllowance(0);
    openInbox();
    server.reply("ClaimAllowance", R"({"video_upsell": 1})");
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    server.clearJournal();
    game.tap("header.btn");
    game.waitForNoPopup();
    std::vector<std::string> items;
    for (const auto& pixel : server.pixels("Event"))
        items.push_back(pixel["action_item"]);
    EXPECT_EQ(items, (std::vector<std::string>{"upsell_video_ad", "VID_UPSELL_trigger_opportunity",
                                               "VID_UPSELL_trigger_popup_not_shown"}));
}

TEST_F(MessageKindsJourney, AnEventResultPausesTheBannersLowersTheRatingCountdownAndOpensTheResults)
{
    standInForPopup("EventResults");
    launch();
    mail(R"({"message_type": "event", "event_id": 1, "subject": "Your results are in"})");
    openInbox();
    const int countdown = hud().facts.rateMe.countdown;
    EXPECT_TRUE(hud().facts.rateMe.wanted);
    game.tap("content.[#1].btn_action");
    game.waitForPopup("EventResults");
    EXPECT_TRUE(NotificationManager::getInstance()->isPaused());
    EXPECT_EQ(hud().facts.rateMe.countdown, countdown - 1);
    const auto* results = openedWith<EventResultsData>("EventResults");
    ASSERT_TRUE(results);
    EXPECT_EQ(results->eventId, 1);
    EXPECT_FALSE(results->isRead);
    EXPECT_FALSE(results->showFriendsResults);
    EXPECT_EQ(results->messageId, rows()[0]->getMessageId());
}

TEST_F(MessageKindsJourney, AnEventWithoutItsModelOpensNothingAndLetsTheBannersGo)
{
    standInForPopup("EventResults");
    launch();
    mail(R"({"message_type": "event", "event_id": 987654, "subject": "An event long gone"})");
    openInbox();
    game.tap("content.[#1].btn_action");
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
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("You lead your fashion house now"));
    const auto answer = server.calls("Clan").back();
    EXPECT_EQ(answer["operation"], "demote_leader_accept");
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
    const std::size_t inboxRequests = server.calls("GetUserInbox").size();
    server.reply("ClaimUserMessage", R"({"ResponseMetadata": {"status": 1, "title": "No", "message": "Not now."}})");
    game.tap("content.[#1].btn_action");
    game.settle();
    EXPECT_EQ(server.calls("GetUserInbox").size(), inboxRequests + 1);
    EXPECT_EQ(server.calls("GetFriendActivity").size(), 2u);
    EXPECT_NE(game.popupName(), "InboxMessagePopup");
}

} // namespace
