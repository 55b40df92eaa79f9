/*
 * Plays the inbox's mail about lent garments from end to end: the test server enters another
 * player into an event in the player's own garment, the test opens the message that follows, and
 * it checks the texts on screen, the calls the server got, the ticket balance and the downloads. A
 * single loan opens BorrowMessagePopupScene, while the combined mails open
 * BorrowActivityMailPopup, from which profiles, the congratulation composer and the event results
 * are reached. The order matters: game data is set before launch(), loans and mail are made after
 * it, and the inbox is opened last. The helpers act on whatever popup is on top, so a test waits
 * for the popup it expects before it calls them.
 */
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Json/JsonBuilder.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Inbox/BorrowActivityMailPopup.h"
#include "Layouts/PopupScenes/Inbox/BorrowActivityMailPopupPopupData.h"
#include "Layouts/PopupScenes/Inbox/BorrowMessagePopupScene.h"
#include "Layouts/PopupScenes/Inbox/BorrowMessagePopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/CongratulateMessagePopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

/// A sample player who borrows the player's garments.
constexpr std::int32_t kBorrower = 9;

// Adds the lending steps to the inbox fixture: making a loan, opening its mail and reading the
// popup on top. The tests share no state but the garment of the latest loan.
class LendingJourney : public test::InboxFixture {
protected:
    /// The borrower enters the event with the player's first garment, named that many times; returns the look.
    std::int64_t borrowFromThePlayer(std::int32_t borrower = kBorrower, std::int64_t lookId = 0, int timesNamed = 1)
    {
        // The account is read anew for each loan, and its first garment is the one lent, so
        // several loans in one test lend the same piece as long as the wardrobe keeps its order.
        const GameJSONValue player = server.account();
        garment = player["garments"][0].GetInt();
        JsonArray garments;
        // Only the list of worn garments repeats the id; borrowed_garment_id names it once. With
        // timesNamed at 2 and garment 7, the entry carries [7, 7] and a borrowed id of 7.
        for (int time = 0; time < timesNamed; ++time)
            garments.add(garment);
        JsonObject entry = JsonObject()
                               .add("event_id", 1)
                               .add("garments", std::move(garments))
                               .add("user_id", borrower)
                               .add("borrowed_garment_id", garment)
                               .add("borrowed_user_id", player["id"].GetInt());
        // An id of 0 is left out of the entry, so the server numbers the look itself. Callers
        // should go by the returned id in either case.
        if (lookId != 0)
            entry.add("id", lookId);
        // The id is read as 64 bits because tests ask for ids above 2147483647, which a 32-bit
        // read could not hold.
        return server.control("enter_event", entry.text())["look_id"].GetInt64();
    }

    // Call this after the loans and messages are made, as the tests do: it opens the inbox once
    // and does not refresh it for what comes later.
    void openFriendActivity()
    {
        openInbox();
        game.tapText("FRIEND ACTIVITY");
        game.settle();
    }

    /// From the lender's mail to the borrower's profile, and back to the mail.
    void lookAtTheBorrowersProfileAndComeBack()
    {
        // The lender's mail must be on top at the start and is on top again at the end. Each tap
        // is followed by a wait for the popup it leads to, so that the next tap does not land on
        // the page being left.
        game.tap("activity_header.profile_img.btn");
        game.waitForPopup(getModalProfilePopupName());
        game.settle();
        game.tap("btn_back");
        game.waitForPopup("BorrowActivityMailPopup");
        game.settle();
    }

    /// Taps the row of the first message of that type.
    void openMessage(const std::string& type)
    {
        // The rows are searched from the top and the first match wins, so with two messages of one
        // type the upper one opens. The function returns right after the tap; the caller waits for
        // the popup.
        for (InboxModuleLayout* row : rows()) {
            if (row->getMessage().messageType == type) {
                game.tap(*row->find("btn_action"));
                return;
            }
        }
        // Throwing ends the test here with the missing type named, instead of letting it run into
        // a wait for a popup that no tap has asked for.
        throw std::runtime_error("no row of type " + type);
    }

    /// The event closes with the borrower's look at five stars, and the player opens its mail of top looks.
    void openTheMailOfATopLook(std::int64_t look)
    {
        // Ratings are keyed by the look's id written as text, since JSON keys are strings: look 42
        // gives {"42": 5}.
        server.control(
            "close_event",
            JsonObject().add("event_id", 1).add("voting_ratings", JsonObject().add(std::to_string(look), 5)).text());
        openFriendActivity();
        openMessage("combined_borrow_top_looks_message");
        game.waitForPopup("BorrowActivityMailPopup");
    }

    /// The texts of the mail's cells of that layout, in order.
    static std::vector<std::string> textsOf(const std::string& layoutName, const std::string& label)
    {
        // Cells whose data is not a PlacableLayout, or is one of another layout, are skipped. An
        // empty result therefore means that the mail has no block of that layout, which some tests
        // check for.
        std::vector<std::string> texts;
        for (const auto& cell : sceneStack().currentPopup->getScrollView()->getCells()) {
            auto* layout = dynamic_cast<PlacableLayout*>(cell->getCellData());
            if (layout && layout->layoutName == layoutName)
                texts.push_back(layout->getText(label));
        }
        return texts;
    }

    /// Whether the popup on top shows a figure's picture: loaded, and visible.
    static bool showsTheFigurePicture()
    {
        // The walk visits the whole tree and cannot be stopped early, so the result is gathered
        // with |=: one figure with a loaded, visible picture is enough, and later nodes without
        // one do not undo it.
        bool shown = false;
        PlacableLayout::runForEachChild(sceneStack().currentPopup, [&shown](engine::Node* node) {
            const auto* host = dynamic_cast<AvatarPlacableLayout*>(node);
            const DynamicButton* picture = host ? host->getAvatarButton() : nullptr;
            shown |= picture && picture->getTexture() && picture->isVisible();
        });
        return shown;
    }

    /// The garments that a visible figure of the popup on top wears, by catalogue id.
    static std::vector<int> garmentsOnTheFigure()
    {
        // A figure counts only when its avatar exists and is visible, so one that is hidden behind
        // a picture adds nothing. Default pieces are left out, and a garment worn twice would be
        // listed twice.
        std::vector<int> worn;
        PlacableLayout::runForEachChild(sceneStack().currentPopup, [&worn](engine::Node* node) {
            auto* host = dynamic_cast<AvatarPlacableLayout*>(node);
            if (!host || !host->getAvatar() || !host->getAvatar()->isVisible())
                return;
            for (const auto& piece : host->getAvatar()->getGarmentsNoDefaults())
                worn.push_back(piece->catalogueId);
        });
        return worn;
    }

    // The cast is to a reference, so another popup on top throws std::bad_cast rather than giving
    // a null pointer to follow.
    BorrowActivityMailPopup& mailShown() { return dynamic_cast<BorrowActivityMailPopup&>(*sceneStack().currentPopup); }

    // Catalogue id of the piece lent by the latest borrowFromThePlayer(), and 0 before the first
    // loan.
    std::int32_t garment = 0;
};

TEST_F(LendingJourney, ALoanShowsTheLookTheBorrowerThePieceAndTheTickets)
{
    launch();
    const std::int64_t look = borrowFromThePlayer();
    // The balance is read after the loan but before the message is opened, because opening it
    // claims the reward. The gain of 5 below is measured from here.
    const int tickets = server.account()["tickets"].GetInt();
    openFriendActivity();
    openMessage("borrowed_garment");
    game.waitForPopup("BorrowMessagePopupScene");
    EXPECT_EQ(server.calls("ClaimUserMessage").size(), 1u);
    EXPECT_EQ(server.account()["tickets"].GetInt(), tickets + 5);

    EXPECT_EQ(game.text("header.txt_title"), localized("borrow_title"));
    EXPECT_TRUE(game.showsText("Hana Mori borrowed your"));
    EXPECT_TRUE(game.showsText(localized("borrowed_item")));
    EXPECT_TRUE(game.showsText(localized("reward")));
    // Two of these six cells are the reward rows: the same popup for a message without tickets has
    // four.
    EXPECT_EQ(sceneStack().currentPopup->getScrollView()->getCellCount(), 6);
    // The reward row names the unit after the count, one blank apart.
    EXPECT_THAT(textsOf("modal_borrow_reward", "txt_borrow_reward"),
                testing::ElementsAre(localized("you_earned_short") + " " + HudTopLayout::getFontSymbol("ticket") +
                                     " 5 " + localized("tickets")));
    EXPECT_FALSE(game.isShown("footer.btn_share"));
    EXPECT_FALSE(game.isShown("footer.btn_chat_share")) << "the chat is off";
    // The piece's tiles show its icon: nothing of the piece is fetched to wear.
    const auto archives = server.downloads("/" + std::to_string(garment) + "_");
    // The downloads are first narrowed to names that hold the garment's id between a slash and an
    // underscore, then the .tar archives among them are counted. Icons may be fetched; an archive
    // may not.
    EXPECT_EQ(std::ranges::count_if(
                  archives, [](const auto& download) { return download.name.find(".tar") != std::string::npos; }),
              0);

    // The button is the control's invisible touch area, under its icon and label.
    EXPECT_EQ(game.text("options.like.txt_label"), StringUtil::getUpperString(localized("like")));
    game.tap("options.like.txt_label");
    game.settle();
    // The count is asserted, not just expected, because the next line reads the first call and
    // would have nothing to read if none was made.
    ASSERT_EQ(server.calls("LikeOutfit").size(), 1u);
    EXPECT_EQ(server.calls("LikeOutfit")[0]["outfit_id"], std::to_string(look));
    EXPECT_EQ(game.text("options.like.txt_label"), StringUtil::getUpperString(localized("liked")));
    // The same control toggles: a second tap takes the like back through a call of its own, and
    // the label returns to its first text.
    game.tap("options.like.txt_label");
    game.settle();
    EXPECT_EQ(server.calls("UnLikeOutfit").size(), 1u);
    EXPECT_EQ(game.text("options.like.txt_label"), StringUtil::getUpperString(localized("like")));
    game.advance(8); // the ticket banner has gone
    game.screenshot("BorrowMessageAfterTheBanner");

    game.tap("header.btn_close");
    game.waitForNoPopup();
}

TEST_F(LendingJourney, AMessageWithoutTicketsOrAKnownLookShowsWhatItHas)
{
    launch(kClassicPlayer, test::kTablet);
    // This loan gives the hand-made message below a real look to point at. It also posts a
    // borrowed_garment message of its own, so the inbox holds two of that type and the newly
    // mailed one has to be the upper row.
    const std::int64_t look = borrowFromThePlayer();
    // A value of 0 tickets takes the reward rows away, and is_read keeps the opening from sending
    // a claim. The look's id travels as text in the content field.
    mail(JsonObject()
             .add("message_type", "borrowed_garment")
             .add("from_id", kBorrower)
             .add("subject", "Hana Mori wore your piece again")
             .add("content", std::to_string(look))
             .add("item_value", 0)
             .add("event_id", 1)
             .add("is_read", true)
             .text());
    openFriendActivity();
    openMessage("borrowed_garment");
    game.waitForPopup("BorrowMessagePopupScene");
    game.screenshot("BorrowMessagePopupScene");
    EXPECT_EQ(sceneStack().currentPopup->getScrollView()->getCellCount(), 4) << "no reward rows";
    EXPECT_TRUE(game.showsText("Hana Mori wore your piece again"));
    EXPECT_THAT(server.calls("ClaimUserMessage"), testing::IsEmpty()) << "it was read";

    // Without the look, only the title shows; the back key still closes it.
    auto data = engine::make<BorrowMessagePopupSceneData>();
    // This id belongs to no look made in this test, so the popup finds nothing to fill its cells
    // with.
    data->outfitId = 987654;
    // The popup is pushed directly, without a row in the inbox. Despite kReplacePrevious the
    // message's page is kept and returns once this one closes, as the end of the test checks.
    sceneStack().pushPopup("BorrowMessagePopupScene", "modal_borrow", data, kReplacePrevious);
    game.waitForPopup("BorrowMessagePopupScene");
    EXPECT_EQ(sceneStack().currentPopup->getScrollView()->getCellCount(), 0);
    EXPECT_EQ(game.text("header.txt_title"), localized("borrow_title"));
    game.back();
    game.settle();
    // The message's page comes back from under it.
    const auto* shown = dynamic_cast<BorrowMessagePopupSceneData*>(sceneStack().currentPopup->getSceneData());
    // Both pages are of the same popup class, so the class alone would not tell them apart; the
    // look's id in the scene data does.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->outfitId, look);
}

/// The row keeps the message's look id whole: an id past 2^31 opens that look and likes it, not another number's.
TEST_F(LendingJourney, ALoanOfALookWhoseIdPassesTwoToTheThirtyFirstOpensAndLikesThatLook)
{
    // This is 2147483648 + 7 = 2147483655. Cut to a signed 32-bit number it would become
    // -2147483641, so any narrowing on the way shows up as a different id.
    constexpr std::int64_t kLongLookId = (std::int64_t{1} << 31) + 7;
    launch();
    // Checks that the server took the requested id; otherwise the rest would pass with a small id
    // and prove nothing about long ones.
    ASSERT_EQ(borrowFromThePlayer(kBorrower, kLongLookId), kLongLookId);
    openFriendActivity();
    openMessage("borrowed_garment");
    game.waitForPopup("BorrowMessagePopupScene");
    const auto* data = dynamic_cast<BorrowMessagePopupSceneData*>(sceneStack().currentPopup->getSceneData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->outfitId, kLongLookId);
    EXPECT_EQ(sceneStack().currentPopup->getScrollView()->getCellCount(), 6) << "the look is shown";

    game.tap("options.like.txt_label");
    game.settle();
    ASSERT_EQ(server.calls("LikeOutfit").size(), 1u);
    EXPECT_EQ(server.calls("LikeOutfit")[0]["outfit_id"], std::to_string(kLongLookId));
}

TEST_F(LendingJourney, ALookWithoutGarmentsGetsItsSceneryOnlyAfterAReturnFromTheBackground)
{
    launch();
    // The entry is written out here because borrowFromThePlayer() puts a garment into the look.
    // With no garment borrowed, the message about it is mailed by hand as well.
    const std::int64_t look = server
                                  .control("enter_event", JsonObject()
                                                              .add("event_id", 1)
                                                              .add("garments", JsonArray())
                                                              .add("user_id", kBorrower)
                                                              .text())["look_id"]
                                  .GetInt64();
    mail(JsonObject()
             .add("message_type", "borrowed_garment")
             .add("from_id", kBorrower)
             .add("subject", "Hana Mori styled a look")
             .add("content", std::to_string(look))
             .add("event_id", 1)
             .text());
    openFriendActivity();
    openMessage("borrowed_garment");
    game.waitForPopup("BorrowMessagePopupScene");
    EXPECT_EQ(game.text("txt_event"), "") << "no event title either";
    // Counted after the popup is up and before the app leaves the foreground, so that the later
    // increase can come only from the return.
    const std::size_t backgrounds = server.downloads("background/").size();

    game.background();
    game.foreground();
    game.settle();
    EXPECT_GT(server.downloads("background/").size(), backgrounds);
    EXPECT_TRUE(server.downloads("look/").empty()) << "no picture of a look without garments";
}

TEST_F(LendingJourney, AtTheTicketCapTheBannerShowsOnceAndAPlayerWithoutAHouseIsAskedToJoinOne)
{
    // Turns on the chat, which the share button in the footer depends on: with it off, that button
    // is hidden. It is set before launch() so that the game starts with it.
    server.setGameData(R"({"socail_chat_connect_enabled": true})");
    // The player starts with 10000 tickets, so the reward claimed on opening meets the cap and
    // brings up the banner.
    launch(R"({"is_classic_ui": true, "tickets": 10000})");
    borrowFromThePlayer();
    openFriendActivity();
    openMessage("borrowed_garment");
    game.waitForPopup("BorrowMessagePopupScene");
    game.waitFor("NotificationLayout");
    // The flag in the scene data is the request for the banner. Finding it false once the banner
    // is up shows that it was used up, so the same data would not ask again.
    const auto* data = dynamic_cast<BorrowMessagePopupSceneData*>(sceneStack().currentPopup->getSceneData());
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->showTicketCapBanner) << "shown once";

    game.tap("footer.btn_chat_share");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("join_the_clan")));
    // Declining the question leads back to the loan's message rather than out to the inbox.
    game.tapText("CANCEL");
    game.waitForPopup("BorrowMessagePopupScene");
}

TEST_F(LendingJourney, TheDaysMailListsEachLookAndCollectsItsTicketsOnce)
{
    launch();
    // Two borrowers are needed for a mail with two blocks. Each loan is worth 5 tickets, which
    // gives the total of 10 checked below.
    borrowFromThePlayer(kBorrower);
    borrowFromThePlayer(10);
    const int tickets = server.account()["tickets"].GetInt();
    openFriendActivity();
    openMessage("combined_facebook_borrowed_garment");
    game.waitForPopup("BorrowActivityMailPopup");
    // Opening this mail sends a claim marked read_only, so it is read without being paid. The
    // later tap on the button sends a claim without that mark, and that one moves the balance.
    EXPECT_EQ(server.calls("ClaimUserMessage").back()["read_only"], "true");
    EXPECT_TRUE(game.showsText("Your pieces earned you 10 tickets"));
    const std::string ticket = HudTopLayout::getFontSymbol("ticket");
    EXPECT_THAT(textsOf("activity_header", "txt_sub"),
                testing::ElementsAre(ticket + " +5 tickets", ticket + " +5 tickets"));
    EXPECT_THAT(textsOf("activity_header", "txt_title_1"),
                testing::ElementsAre("Hana Mori borrowed", "Valentina Rossi borrowed"));
    EXPECT_EQ(game.text("btn_set_1.btn"), "COLLECT TICKETS");

    game.tap("btn_set_1.btn");
    game.settle();
    EXPECT_FALSE(server.calls("ClaimUserMessage").back().has("read_only"));
    EXPECT_EQ(server.account()["tickets"].GetInt(), tickets + 10);
    EXPECT_EQ(game.text("info"), "TICKETS COLLECTED");
    EXPECT_FALSE(game.isShown("btn_set_1.btn"));
    game.screenshot("BorrowActivityMailCollected");

    // A like of one look shows on its block.
    game.scrollTo("activity_look.btn_like");
    game.tap("activity_look.btn_like");
    game.settle();
    ASSERT_EQ(server.calls("LikeOutfit").size(), 1u);
    // The mail holds two looks and one was liked, so one label among them has to read LIKED, not
    // the whole list.
    EXPECT_THAT(textsOf("activity_look", "btn_like"), testing::Contains("LIKED"));
}

/// A mail without a five-star look has nobody to congratulate: coming back to it from a borrower's profile still offers
/// its tickets, and does not claim that every stylist was congratulated.
TEST_F(LendingJourney, ALookAtABorrowersProfileLeavesTheTicketsToCollect)
{
    launch();
    borrowFromThePlayer(kBorrower);
    // Read before the mail is opened, so the gain of 5 at the end covers the opening and the trip
    // to the profile too: neither may pay or lose the tickets.
    const int tickets = server.account()["tickets"].GetInt();
    openFriendActivity();
    openMessage("combined_facebook_borrowed_garment");
    game.waitForPopup("BorrowActivityMailPopup");
    lookAtTheBorrowersProfileAndComeBack();

    EXPECT_TRUE(game.isShown("btn_set_1.btn"));
    EXPECT_EQ(game.text("btn_set_1.btn"), "COLLECT TICKETS");
    EXPECT_NE(game.text("info"), localized("congratulate_allready_button_txt"));
    game.tap("btn_set_1.btn");
    game.settle();
    EXPECT_EQ(server.account()["tickets"].GetInt(), tickets + 5);
    EXPECT_EQ(game.text("info"), "TICKETS COLLECTED");
}

TEST_F(LendingJourney, ABorrowMailSaysEveryStylistWasCongratulatedOnceItsTicketsAreInAndTheyWere)
{
    launch();
    const std::int64_t top = borrowFromThePlayer(kBorrower);
    // The event is closed here directly because openTheMailOfATopLook() would go on to open the
    // mail of top looks, and this test needs the borrow mail, which carries tickets and a
    // five-star look at once.
    server.control(
        "close_event",
        JsonObject().add("event_id", 1).add("voting_ratings", JsonObject().add(std::to_string(top), 5)).text());
    openFriendActivity();
    openMessage("combined_facebook_borrowed_garment");
    game.waitForPopup("BorrowActivityMailPopup");
    // Opens the composer from the look's block, sends the message and waits until the mail is back
    // on top.
    const auto congratulate = [this] {
        game.tap("activity_alert.btn");
        game.waitForPopup("CongratulateMessagePopup");
        game.tap("btn_set_1.btn_1");
        game.waitForPopup("BorrowActivityMailPopup");
        game.advance(8); // the banner that says the message went out has gone from over the header
    };
    // Congratulating comes first to show that it does not take the button away while tickets are
    // uncollected.
    congratulate();
    EXPECT_TRUE(game.isShown("btn_set_1.btn")) << "the tickets still wait";
    game.tap("btn_set_1.btn");
    game.settle();
    EXPECT_EQ(game.text("info"), "TICKETS COLLECTED");

    // Right after the collection the info line still speaks of the tickets. Coming back from the
    // profile brings it up to date, and with both jobs done it says that everyone was
    // congratulated.
    lookAtTheBorrowersProfileAndComeBack();
    EXPECT_EQ(game.text("info"), localized("congratulate_allready_button_txt"));
}

TEST_F(LendingJourney, EachLookShowsWhatItStillHoldsOrWhatItPaid)
{
    launch(kClassicPlayer, test::kTablet);
    const std::int64_t first = borrowFromThePlayer(kBorrower);
    const std::int64_t second = borrowFromThePlayer(10);
    const std::int64_t third = borrowFromThePlayer(11);
    // Removes the messages that the three loans posted, so the mail made next is the only one to
    // open. The looks stay, and their ids are still good.
    server.control("clear_inbox");
    // The three arrays go together by position: look, tickets still to collect, tickets first
    // granted. The second look has 0 left of 4, so it was paid before and shows "+4 collected",
    // while the others show what they hold.
    mail(JsonObject()
             .add("message_type", "combined_clan_borrowed_garment")
             .add("content", JsonArray().add(first).add(second).add(third))
             .add("tickets_array", JsonArray().add(5).add(0).add(3))
             .add("original_tickets_array", JsonArray().add(5).add(4).add(3))
             .text());
    openFriendActivity();
    openMessage("combined_clan_borrowed_garment");
    game.waitForPopup("BorrowActivityMailPopup");
    // Only what is left counts: 5 + 0 + 3 = 8, not the 12 that were granted.
    EXPECT_EQ(mailShown().getTotalTicketsToEarn(), 8);
    EXPECT_TRUE(game.showsText("Your pieces earned you 8 tickets"));
    const std::string ticket = HudTopLayout::getFontSymbol("ticket");
    EXPECT_THAT(textsOf("activity_header", "txt_sub"),
                testing::ElementsAre(ticket + " +5 tickets", ticket + " +4 collected", ticket + " +3 tickets"));
    // Nobody rated them yet.
    EXPECT_THAT(textsOf("activity_look", "txt_stars"), testing::Each(localized("activity_look_in_voting")));
    EXPECT_THAT(textsOf("activity_alert", "txt_title"), testing::IsEmpty());
}

TEST_F(LendingJourney, ARefusedCollectionOffersTheTicketsAgain)
{
    launch();
    const std::int64_t look = borrowFromThePlayer();
    auto data = engine::make<BorrowActivityMailPopupPopupData>();
    // The three lists run in parallel, one entry for each look, so they must have the same length.
    data->outfitIds = {look};
    data->tickets = {5};
    data->grantedTickets = {5};
    data->messageId = 987654; // no message of the player's
    sceneStack().pushPopup("BorrowActivityMailPopup", "modal", data, kReplacePrevious);
    game.waitForPopup("BorrowActivityMailPopup");
    game.tap("btn_set_1.btn");
    game.settle();
    // The claim did go out once, so the button is on offer again because of the server's answer
    // and not because the tap was lost.
    EXPECT_EQ(server.calls("ClaimUserMessage").size(), 1u);
    EXPECT_TRUE(game.isShown("btn_set_1.btn"));
    EXPECT_EQ(game.text("btn_set_1.btn"), "COLLECT TICKETS");
}

TEST_F(LendingJourney, AFiveStarLookIsOfferedForCongratulationAlone)
{
    standInForPopup("CongratulateMessagePopup");
    launch();
    const std::int64_t top = borrowFromThePlayer(kBorrower);
    const std::int64_t other = borrowFromThePlayer(10);
    // The second look is rated 4.9, just short of five stars, so a rounded rating would wrongly
    // offer it too. One congratulation block is expected for the two looks.
    server.control("close_event",
                   JsonObject()
                       .add("event_id", 1)
                       .add("voting_ratings", JsonObject().add(std::to_string(top), 5).add(std::to_string(other), 4.9))
                       .text());
    openFriendActivity();
    openMessage("combined_borrow_top_looks_message");
    game.waitForPopup("BorrowActivityMailPopup");
    game.screenshot("BorrowActivityMailTopLooks");
    EXPECT_TRUE(mailShown().getAddedCongratulateAll());
    EXPECT_EQ(textsOf("activity_alert", "btn").size(), 1u);
    // A bounding box is given in its parent's space, so the middle is converted to world space
    // before two nodes are compared. A box from 10 to 30 has its middle at 20. Only x is returned,
    // so the choice of y does not matter.
    const auto middleOnScreen = [this](std::string_view path) {
        const engine::Node& node = game.waitFor(path);
        const engine::Rect box = node.getBoundingBox();
        return node.getParent()->convertToWorldSpace({(box.minX() + box.maxX()) / 2, box.minY()}).x;
    };
    EXPECT_NEAR(middleOnScreen("activity_alert.btn"), middleOnScreen("activity_alert.bg"), 1)
        << "the congratulate button stands in the middle of its block, under the centred invitation";
    EXPECT_FALSE(game.showsText("Your pieces earned")) << "no tickets in this mail";

    // With a single look to congratulate, the mail's main button opens the composer for that look
    // by id, with sendToAll off.
    game.tap("btn_set_1.btn");
    game.waitForPopup("CongratulateMessagePopup");
    const auto* composer = openedWith<CongratulateMessagePopupSceneData>("CongratulateMessagePopup");
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->outfitId, top);
    EXPECT_FALSE(composer->sendToAll);
}

/// Look ids are 64-bit: the look's like, results and congratulate buttons act on the whole id, where the node's tag
/// that carried it cut an id past 2^31 to another number.
TEST_F(LendingJourney, ALookWhoseIdPassesTwoToTheThirtyFirstIsLikedOpenedAndCongratulatedByItsWholeId)
{
    constexpr std::int64_t kLongLookId = (std::int64_t{1} << 31) + 7;
    launch();
    const std::int64_t top = borrowFromThePlayer(kBorrower, kLongLookId);
    // The id must have come through the server whole before the buttons are tried, or they would
    // be tested with another number.
    ASSERT_EQ(top, kLongLookId);
    openTheMailOfATopLook(top);
    game.scrollTo("activity_look.btn_like");
    game.tap("activity_look.btn_like");
    game.settle();
    ASSERT_EQ(server.calls("LikeOutfit").size(), 1u);
    EXPECT_EQ(server.calls("LikeOutfit")[0]["outfit_id"], std::to_string(top));
    EXPECT_EQ(game.text("activity_look.btn_like"), StringUtil::getUpperString(localized("liked")));
    game.tap("activity_look.btn_like");
    game.settle();
    ASSERT_EQ(server.calls("UnLikeOutfit").size(), 1u);
    EXPECT_EQ(server.calls("UnLikeOutfit")[0]["outfit_id"], std::to_string(top));

    game.tap("activity_alert.btn");
    game.waitForPopup("CongratulateMessagePopup");
    // The composer's own data is checked before sending, so a cut id can be traced either to the
    // mail's button or to the call that follows.
    const auto* composer = sceneStack().currentPopup->sceneDataAs<CongratulateMessagePopupSceneData>();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->outfitId, top);
    game.tap("btn_set_1.btn_1");
    game.waitForPopup("BorrowActivityMailPopup");
    game.settle();
    ASSERT_EQ(server.calls("CongratulateUserOutfit").size(), 1u);
    EXPECT_EQ(server.calls("CongratulateUserOutfit")[0]["outfit_id"], std::to_string(top));

    // The look's figure opens the event results, the third button of the block that has to pass
    // the id on.
    game.tap("activity_look.btn_avatar");
    game.waitForPopup("EventResults");
    const auto* results = sceneStack().currentPopup->sceneDataAs<EventResultsData>();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->friendOutfitId, top);
    game.settle();
    // The picture's file is named after the look, so one download under this name shows that the
    // whole id was used there as well.
    EXPECT_EQ(server.downloads("/default/" + std::to_string(top) + ".png").size(), 1u);
    EXPECT_TRUE(showsTheFigurePicture()) << "the look's picture loads and shows";
}

TEST_F(LendingJourney, AFriendsLookThatNamesAGarmentTwiceIsDressedOnTheDevice)
{
    // Without rendered pictures the figure has to be dressed from its garments, which is the path
    // that a repeated id goes through. The value is the text "false", not a JSON boolean.
    server.setGameData(R"({"isrendered_avatar_available": "false"})");
    launch();
    // The 0 lets the server choose the look's id; the 2 puts the same garment into the look twice.
    const std::int64_t top = borrowFromThePlayer(kBorrower, 0, /*timesNamed=*/2);
    openTheMailOfATopLook(top);
    game.scrollTo("activity_look.btn_avatar");
    game.tap("activity_look.btn_avatar");
    game.waitForPopup("EventResults");
    game.settle();
    // Contains asks only that the lent piece is worn, and leaves open how many times a doubled id
    // is put on.
    EXPECT_THAT(garmentsOnTheFigure(), testing::Contains(garment)) << "the figure is dressed";
    game.screenshot("EventResults-friend-dressed-on-the-device");
}

TEST_F(LendingJourney, ACongratulatedLookLeavesNothingMoreToCongratulate)
{
    launch();
    const std::int64_t top = borrowFromThePlayer(kBorrower);
    openTheMailOfATopLook(top);
    game.tap("activity_alert.btn");
    game.waitForPopup("CongratulateMessagePopup");
    game.tap("btn_set_1.btn_1");
    game.waitForPopup("BorrowActivityMailPopup");
    game.settle();

    // Exactly one call is expected, so a single tap on send may not congratulate the look twice.
    ASSERT_EQ(server.calls("CongratulateUserOutfit").size(), 1u);
    EXPECT_EQ(server.calls("CongratulateUserOutfit")[0]["outfit_id"], std::to_string(top));
    // The block stays in the mail with its button relabelled; it is not removed. ElementsAre also
    // checks that there is just one such block.
    EXPECT_THAT(textsOf("activity_alert", "btn"), testing::ElementsAre("CONGRATULATED"));
    EXPECT_EQ(game.text("info"), localized("congratulate_allready_button_txt"));
    // This mail has no tickets to collect either, so once its one top look is congratulated the
    // main button has nothing left to offer and goes away.
    EXPECT_FALSE(game.isShown("btn_set_1.btn"));
    game.screenshot("BorrowActivityMailCongratulated");
}

} // namespace
} // namespace velloquin
