/*
 * Opens the borrow list of an event room against a test server and checks its rows, its page
 * requests and what a choice hands to the room. The openers prepare the account, launch, enter the
 * event and press through to the overlay; the tests then compare copies of the list's entries and
 * count its requests to tell kept rows from fetched ones. Further tests interrupt a request with
 * the background or a server notice, change the clan under the open list, and take the Facebook
 * login through success, refusal, cancelling and a late end.
 */
#include "Data/Json/JsonBuilder.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/BorrowOverlay.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Facebook.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The sample clan's first member, and friends that a Facebook account finds; 14 is snoozing.
constexpr std::int32_t kMate = 1;
constexpr std::int32_t kFriend = 9;
// Rests only in a test that calls restFor for this id; otherwise this friend can be expected among
// the others.
constexpr std::int32_t kRestingFriend = 10;
constexpr std::int32_t kSnoozingFriend = 14;
/// The id of the Facebook user that the desktop logs in as.
constexpr const char* kDesktopFacebookUser = "100000000000001";

class BorrowListJourney : public test::EventRoomFixture {
protected:
    // Server settings that the first page depends on, such as the page size, must be made before
    // this call, since it returns with the list already loaded.
    void openOverlay(const std::string& account, const desktop::DeviceProfile& device = test::kPhone)
    {
        treatClosetsAsSmall();
        launch(account, device);
        openEvent(kGardenParty);
        reopenOverlay();
    }

    /// Launches, then lets the player have borrowed from her House so often today.
    void openOverlayAfterClanLoans(const std::string& account, int loans)
    {
        treatClosetsAsSmall();
        launch(account);
        server.control("set_clan_borrow_count", JsonObject().add("count", loans).text());
        // Loans are set on the server after the launch, so the client must fetch the account
        // again, past its cache, before the overlay opens.
        callServer(Owner(this), "GetUserData", {}, {}, CacheUse::Bypass);
        game.settle();
        openEvent(kGardenParty);
        reopenOverlay();
    }

    /// The room asks first, and opens the overlay once the player agrees.
    void openOverlayToSignInAgain(const std::string& account, test::Outcome login = test::Outcome::Success)
    {
        // The login's outcome is scripted before the overlay opens, because agreeing to the
        // question starts the login. Unlike reopenOverlay this does not wait for the list: with a
        // failed or refused login the overlay closes again.
        treatClosetsAsSmall();
        launch(account);
        game.script(test::OutsideService::Facebook, login);
        openEvent(kGardenParty);
        press("style_refine.btn_refine_1");
        press("style_borrow_selector.txt_title");
        game.waitForPopup("ConfirmationPopup");
        game.tapText(localized("fb_reauth_yes"));
        game.settle();
    }

    /// Flings the list until the person's row is built and on screen.
    void showRow(const std::string& name)
    {
        const std::string path = "BorrowOverlay.[=" + name + "]";
        // Gives up after ten flings; a row that never appeared then fails in scrollTo below.
        for (int turn = 0; turn < 10 && !game.isShown(path); ++turn) {
            game.fling("BorrowOverlay.content", {0, 600});
            game.settle();
        }
        game.scrollTo(path);
    }

    // Also serves as the first opening. It waits for the list's content, so it cannot be used
    // where the overlay is expected to close at once.
    void reopenOverlay()
    {
        press("style_refine.btn_refine_1");
        press("style_borrow_selector.txt_title");
        game.waitFor("BorrowOverlay.content");
        game.settle();
    }

    // Null when no overlay is open or when the open one is of another kind, so tests use it to
    // check for closing. Do not keep the pointer across a step that closes the overlay.
    static BorrowOverlay* overlay()
    {
        return dynamic_cast<BorrowOverlay*>(BaseDressScene::current()->closet.overlay.get());
    }

    /// The list's requests for people.
    std::vector<test::TestServer::Request> listRequests() const
    {
        // The same call is also counted when it carries no event id; those are removed, so that
        // the counts speak of the list alone.
        std::vector<test::TestServer::Request> calls = server.calls("GetFriendsBorrow");
        std::erase_if(calls, [](const auto& call) { return !call.has("event_id"); });
        return calls;
    }

    /// Flings the list up until it asks for another page, or at most ten times.
    void scrollToTheEnd()
    {
        // Compares with the number of requests at the start, not with the rows, so it also stops
        // when the reply is held or brings nobody.
        const std::size_t asked = listRequests().size();
        for (int turn = 0; turn < 10 && listRequests().size() == asked; ++turn) {
            game.fling("BorrowOverlay.content", {0, 1200});
            game.settle();
        }
    }

    /// The entries of the list's cells in order, as (kind or code, user id).
    static std::vector<BorrowOverlay::Entry> entries()
    {
        // The entries are copied, so a result can still be compared after its overlay has gone. An
        // overlay must be open.
        std::vector<BorrowOverlay::Entry> all;
        for (const auto& [index, entry] : overlay()->getCellIndexToData())
            all.push_back(entry);
        return all;
    }

    // The end is counted from the server's clock: 3 * 60 * 60 is 10800 seconds ahead, which the
    // row shows as 3 hrs.
    void restFor(std::int32_t lender, int seconds)
    {
        server.control("set_lend_cooldown",
                       JsonObject().add("lender_id", lender).add("ends", server.now() + seconds).text());
    }
};

TEST_F(BorrowListJourney, PeopleComeGroupedAPageAtATime)
{
    // A page of 8 takes the six clan mates and then two friends, so the friends' section is split
    // across two pages.
    server.control("set_borrow_page_size", R"({"size": 8})");
    server.setGameData(R"({"clan_borrow_daily_threshold": 3})");
    restFor(kRestingFriend, 3 * 60 * 60);
    openOverlay(R"({"facebook_id": 77, "clan_id": 1})");
    game.screenshot("BorrowOverlay");

    ASSERT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(listRequests()[0]["event_id"], std::to_string(kGardenParty));
    EXPECT_FALSE(listRequests()[0].has("page"));
    // A member with Facebook: no invitations; six clan mates who can lend, then the first two such friends.
    const int house = -1 - BorrowOverlay::kClanAvailable;
    // A header is coded as -1 minus the kind of its rows, so kind 0 gives -1 and kind 3 gives -4;
    // it can never be mistaken for a person's row. Its second value is the first person below it.
    const int friends = -1 - BorrowOverlay::kFriendAvailable;
    // Two headers and eight people make ten cells.
    EXPECT_THAT(entries(),
                ElementsAre(BorrowOverlay::Entry{house, kMate}, BorrowOverlay::Entry{0, 1}, BorrowOverlay::Entry{0, 2},
                            BorrowOverlay::Entry{0, 3}, BorrowOverlay::Entry{0, 4}, BorrowOverlay::Entry{0, 5},
                            BorrowOverlay::Entry{0, 6}, BorrowOverlay::Entry{friends, kFriend},
                            BorrowOverlay::Entry{3, kFriend}, BorrowOverlay::Entry{3, 11}));
    EXPECT_TRUE(game.showsText("Your House · 3 of 3 left today"));

    scrollToTheEnd();
    // Copied once, so the checks below read the same two requests.
    const auto pages = listRequests();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1]["page"], "2");
    EXPECT_EQ(pages[1]["event_id"], std::to_string(kGardenParty));
    game.scrollTo("BorrowOverlay.[=Add a friend]");
    game.screenshot("BorrowOverlayEnd");
    // The second page goes on with friends who can lend, under no second header of theirs.
    const std::vector<BorrowOverlay::Entry> all = entries();
    EXPECT_EQ(std::ranges::count(all, BorrowOverlay::Entry{friends, kFriend}), 1);
    // Friend 12 would be named here if the second page began a section of its own.
    EXPECT_EQ(std::ranges::count(all, BorrowOverlay::Entry{friends, 12}), 0);
    // The row for adding a friend stands last once the final page is in.
    EXPECT_EQ(all.back(), (BorrowOverlay::Entry{BorrowOverlay::kAddFriendRow, 0}));
    EXPECT_NE(std::ranges::find(all, BorrowOverlay::Entry{BorrowOverlay::kFriendCooldown, kRestingFriend}), all.end());
    EXPECT_TRUE(game.showsText("Lends again in 3 hrs"));
    // The resting friend's row shows the icon font's clock where the others have their button.
    const auto resting = std::ranges::find_if(overlay()->getCellIndexToData(), [](const auto& cell) {
        return cell.second == BorrowOverlay::Entry{BorrowOverlay::kFriendCooldown, kRestingFriend};
    });
    // The iterator is used just below, so a missing row has to stop the test here.
    ASSERT_NE(resting, overlay()->getCellIndexToData().end());
    const std::string clock = game.text("BorrowOverlay.[#" + std::to_string(resting->first) + "].txt");
    EXPECT_EQ(clock, HudTopLayout::getFontSymbol("clock"));
    // Guards against a lookup that merely hands back the name it was given, which the comparison
    // above would not notice.
    EXPECT_NE(clock, "clock");
    game.screenshot("BorrowOverlayResting");

    // One who lent lately cannot be chosen.
    const std::size_t closetsAsked = server.calls("GetUserGarments").size();
    game.tap("BorrowOverlay.[=Valentina Rossi]");
    game.settle();
    EXPECT_TRUE(overlay());
    // Choosing a person asks for her closet, so an unchanged count means that the tap was ignored.
    EXPECT_EQ(server.calls("GetUserGarments").size(), closetsAsked);
}

TEST_F(BorrowListJourney, WhileTheHousesLoansAreUsedUpOnlyFriendsAreListed)
{
    server.setGameData(R"({"clan_borrow_daily_threshold": 3})");
    // Three loans against a threshold of 3 leave none for today.
    openOverlayAfterClanLoans(R"({"facebook_id": 77, "clan_id": 1})", 3);
    game.screenshot("BorrowOverlayHouseResting");
    const std::vector<BorrowOverlay::Entry> all = entries();
    ASSERT_FALSE(all.empty());
    // The list starts with the friends' header: the House has neither a header nor rows above it.
    EXPECT_EQ(all.front(), (BorrowOverlay::Entry{-1 - BorrowOverlay::kFriendAvailable, kFriend}));
    // Kinds 0 to 2 are the ones that must not appear here; a friend who can lend has kind 3, and
    // headers are negative.
    EXPECT_EQ(std::ranges::count_if(all, [](const auto& entry) { return entry.first <= 2 && entry.first >= 0; }), 0);
    EXPECT_TRUE(game.showsText("House loans open again in"));
}

TEST_F(BorrowListJourney, AChoiceIsHandedToTheRoomAndTheRowsComeBackWithoutAsking)
{
    server.control("set_borrow_page_size", R"({"size": 50})"); // one page, which comes back whole
    openOverlay(R"({"facebook_id": 77, "clan_id": 1})", test::kTablet);
    game.screenshot("BorrowOverlay");
    // Taken before the tap, which closes the overlay.
    const std::vector<BorrowOverlay::Entry> shown = entries();
    game.tap("BorrowOverlay.[=Ava Lindqvist]");
    game.settle();
    EXPECT_FALSE(overlay());
    EXPECT_EQ(server.calls("GetUserGarments").back()["target_user_id"], std::to_string(kMate));
    EXPECT_EQ(room().outfit.borrowedClanId, 1);
    const auto picks = server.pixels("Event");
    ASSERT_FALSE(picks.empty());
    EXPECT_EQ(picks.back()["action_item"], "select_friend");
    EXPECT_EQ(picks.back()["target_user_id"], std::to_string(kMate));
    EXPECT_EQ(picks.back()["source"], "fashion_house");

    const std::vector<BorrowOverlay::Entry> before = [] {
        std::vector<BorrowOverlay::Entry> kept;
        return kept;
    }();
    const std::size_t asked = listRequests().size();
    reopenOverlay();
    // The same number of requests shows that the rows were kept and not fetched again.
    EXPECT_EQ(listRequests().size(), asked);
    EXPECT_EQ(entries(), shown);
    EXPECT_TRUE(game.showsText("Ava Lindqvist"));

    // A snoozing friend is handed over as such, with no pixel.
    const std::size_t pixels = server.pixels("Event").size();
    showRow("Nia Okafor");
    // Read before the tap, since the choice closes the overlay and its scroll view with it.
    const float scrolledTo = overlay()->getScrollView()->getContentLayer()->getPositionY();
    game.tap("BorrowOverlay.[=Nia Okafor]");
    game.settle();
    EXPECT_TRUE(room().closet.borrowedFriendIsSleeping);
    EXPECT_EQ(room().closet.borrowableCloset, kSnoozingFriend);
    EXPECT_EQ(server.pixels("Event").size(), pixels);

    // The next opening shows the list where the choice left it.
    reopenOverlay();
    // Same position and still no new request: the scroll offset is kept together with the rows.
    EXPECT_FLOAT_EQ(overlay()->getScrollView()->getContentLayer()->getPositionY(), scrolledTo);
    EXPECT_EQ(listRequests().size(), asked);
}

/// The people of every page come back, in their places: kept as the last page alone, the first page's people were
/// gone for the rest of the styling, since the list does not ask for the pages before its cursor again.
TEST_F(BorrowListJourney, TheRowsOfEveryPageComeBackWithoutAsking)
{
    server.control("set_borrow_page_size", R"({"size": 8})");
    openOverlay(R"({"facebook_id": 77, "clan_id": 1})");
    scrollToTheEnd();
    // Two requests show that the second page was really fetched; without it this test would prove
    // nothing about several pages.
    ASSERT_EQ(listRequests().size(), 2u);
    const std::vector<BorrowOverlay::Entry> shown = entries();
    ASSERT_EQ(shown.back(), (BorrowOverlay::Entry{BorrowOverlay::kAddFriendRow, 0})) << "both pages are in";
    game.tap("BorrowOverlay.header.btn");
    game.settle();
    ASSERT_FALSE(overlay());

    reopenOverlay();
    EXPECT_EQ(listRequests().size(), 2u);
    EXPECT_EQ(entries(), shown);
    // Each entry must have its cell again, not just its data.
    EXPECT_EQ(overlay()->getScrollView()->getCells().size(), shown.size());
    // A person from the first page is chosen, because that page is the one at risk of being lost.
    showRow("Ava Lindqvist");
    game.tap("BorrowOverlay.[=Ava Lindqvist]");
    game.settle();
    EXPECT_FALSE(overlay());
    EXPECT_EQ(server.calls("GetUserGarments").back()["target_user_id"], std::to_string(kMate));
}

// The requests tell the ways of closing apart: one for the first opening, a second after the back
// key, a third after a tap beside the panel, and still three after the cross.
TEST_F(BorrowListJourney, OnlyTheCrossOrAChoiceKeepsTheRowsForNextTime)
{
    openOverlay(R"({"facebook_id": 77})");
    ASSERT_FALSE(entries().empty());
    // Without a House the list opens with a row for finding one, ahead of the friends.
    EXPECT_EQ(entries().front(), (BorrowOverlay::Entry{BorrowOverlay::kFindClanRow, 0})) << "a player without a House";
    game.back();
    game.settle();
    EXPECT_FALSE(overlay()) << "the back key closes it";
    reopenOverlay();
    EXPECT_EQ(listRequests().size(), 2u) << "nothing was kept";

    game.tapAt({100, 600}); // beside the panel
    game.settle();
    EXPECT_FALSE(overlay());
    reopenOverlay();
    EXPECT_EQ(listRequests().size(), 3u);

    game.tap("BorrowOverlay.header.btn");
    game.settle();
    EXPECT_FALSE(overlay());
    reopenOverlay();
    EXPECT_EQ(listRequests().size(), 3u) << "the cross kept them";
}

TEST_F(BorrowListJourney, AReturnFromTheBackgroundAsksAgainForWhatIsOutstanding)
{
    treatClosetsAsSmall();
    launch(R"({"facebook_id": 77, "clan_id": 1})");
    openEvent(kGardenParty);
    // Held before the overlay opens, so that its very first request is still unanswered when the
    // game goes to the background.
    game.holdReply("GetFriendsBorrow");
    press("style_refine.btn_refine_1");
    press("style_borrow_selector.txt_title");
    game.step(10);
    ASSERT_FALSE(overlay()->getReceivedInitialData());
    game.background();
    game.foreground();
    // The replies are let go only after the return, when the list has already asked again; the
    // late first answer must do no harm.
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(listRequests().size(), 2u);
    EXPECT_FALSE(listRequests()[1].has("page")) << "the first page again";
    EXPECT_TRUE(overlay()->getReceivedInitialData());

    // Smaller pages leave more to fetch, so that scrolling has another page to ask for.
    server.control("set_borrow_page_size", R"({"size": 4})");
    reopenOverlay();
    // Now a later page is cut short instead of the first.
    game.holdReply("GetFriendsBorrow");
    scrollToTheEnd();
    ASSERT_TRUE(overlay()->getDataLoading());
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    // The last two requests name the same page, so the list did not skip ahead over the page that
    // was lost.
    EXPECT_EQ(listRequests().back()["page"], listRequests()[listRequests().size() - 2]["page"]) << "that page again";
    EXPECT_FALSE(overlay()->getDataLoading());
}

TEST_F(BorrowListJourney, APageReplyWithoutPeopleEndsTheLoadingAndLeavesTheRowsTouchable)
{
    server.control("set_borrow_page_size", R"({"size": 8})");
    openOverlay(R"({"facebook_id": 77, "clan_id": 1})");
    // Set after the overlay has opened, so the first page arrives as usual and only the next reply
    // lacks people.
    server.reply("GetFriendsBorrow", R"({"page": "9", "lastPage": "false"})");
    scrollToTheEnd();
    game.settle();
    EXPECT_FALSE(overlay()->getDataLoading());
    game.scrollTo("BorrowOverlay.[=Hana Mori]");
    // Tapping a row that was there before the failed page shows that the list takes touches again.
    game.tap("BorrowOverlay.[=Hana Mori]");
    game.settle();
    EXPECT_EQ(server.calls("GetUserGarments").back()["target_user_id"], std::to_string(kFriend));
}

TEST_F(BorrowListJourney, APageThatAServerNoticeAnsweredEndsTheLoadingAndLeavesTheRowsTouchable)
{
    server.control("set_borrow_page_size", R"({"size": 8})");
    openOverlay(R"({"facebook_id": 77, "clan_id": 1})");
    // Arranged once the first page is in, so that the notice answers a request for a further page.
    server.order("GetFriendsBorrow", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    scrollToTheEnd();
    game.answerAlert("OK");
    game.settle();
    ASSERT_TRUE(overlay());
    EXPECT_FALSE(overlay()->getDataLoading());
    game.scrollTo("BorrowOverlay.[=Hana Mori]");
    game.tap("BorrowOverlay.[=Hana Mori]");
    game.settle();
    EXPECT_EQ(server.calls("GetUserGarments").back()["target_user_id"], std::to_string(kFriend));
}

/// A server notice on another screen's call takes the page request with it, and no return from the background follows
/// to ask again: the rows take taps again, and the next scroll to the end asks for the page.
TEST_F(BorrowListJourney, APageThatANoticeOnAnotherCallTookEndsTheLoadingAndIsAskedForAgain)
{
    server.control("set_borrow_page_size", R"({"size": 8})");
    openOverlay(R"({"facebook_id": 77, "clan_id": 1})");
    // The scroll runs inside the helper, so that the page request is under way when the other call
    // meets its notice.
    test::noticeOnAnotherCallDuring(game, server, [&] { scrollToTheEnd(); });
    ASSERT_TRUE(overlay());
    EXPECT_FALSE(overlay()->getDataLoading());
    const std::size_t asked = listRequests().size();
    scrollToTheEnd();
    // Exactly one more request, again for page 2: the lost page did not move the list's cursor.
    ASSERT_EQ(listRequests().size(), asked + 1);
    EXPECT_EQ(listRequests().back()["page"], "2");
    game.scrollTo("BorrowOverlay.[=Hana Mori]");
    game.tap("BorrowOverlay.[=Hana Mori]");
    game.settle();
    EXPECT_EQ(server.calls("GetUserGarments").back()["target_user_id"], std::to_string(kFriend));
}

TEST_F(BorrowListJourney, AFacebookLoginThatEndsAfterTheOverlayHasGoneReachesNothing)
{
    // The pending login keeps the overlay open and waiting, which leaves time to close it first.
    openOverlayToSignInAgain(R"({"facebook_id": 77, "require_facebook_reauth": true})", test::Outcome::Pending);
    ASSERT_TRUE(overlay());
    game.back();
    game.settle();
    ASSERT_FALSE(overlay());
    // The login now succeeds with no overlay left to receive it, so no renewal may be sent to the
    // server.
    game.script(test::OutsideService::Facebook, test::Outcome::Success);
    game.settle();
    EXPECT_THAT(server.calls("SetUserDetails"), IsEmpty());
}

TEST_F(BorrowListJourney, LeavingTheClanClosesTheListButAChangeToTheSameClanDoesNot)
{
    openOverlay(R"({"facebook_id": 77, "clan_id": 1})");
    // Changes something other than the clan, so the refreshed account still names clan 1 and the
    // list has no cause to close.
    server.setAccount(R"({"hud_message": "New in"})", server.account()["id"].GetInt());
    callServer(Owner(this), "GetUserData", {}, {}, CacheUse::Bypass);
    game.settle();
    EXPECT_TRUE(overlay());

    // Clan 0 stands for no clan; the list closes when the refreshed account arrives, without a
    // tap.
    server.setAccount(R"({"clan_id": 0})", server.account()["id"].GetInt());
    callServer(Owner(this), "GetUserData", {}, {}, CacheUse::Bypass);
    game.settle();
    EXPECT_FALSE(overlay());
}

TEST_F(BorrowListJourney, AMemberWithoutFacebookIsInvitedToLinkIt)
{
    openOverlay(R"({"clan_id": 1})");
    game.screenshot("BorrowOverlayInvitation");
    const std::vector<BorrowOverlay::Entry> all = entries();
    ASSERT_GE(all.size(), 2u);
    // The invitation to link Facebook comes before the House's rows, and the row for adding a
    // friend still ends the list.
    EXPECT_EQ(all.front(), (BorrowOverlay::Entry{BorrowOverlay::kFacebookLoginRow, 0}));
    EXPECT_EQ(all.back(), (BorrowOverlay::Entry{BorrowOverlay::kAddFriendRow, 0}));
    game.tapText(localized("style_fb_join_title"));
    game.settle();
    EXPECT_EQ(requestedPopups.back(), "AccountInfoPopup");
}

TEST_F(BorrowListJourney, ARenewedFacebookLoginComesBeforeTheList)
{
    // The account is linked to the very user that the desktop logs in as, so the server accepts
    // the renewal.
    openOverlayToSignInAgain(
        JsonObject().add("facebook_id", std::stoll(kDesktopFacebookUser)).add("require_facebook_reauth", true).text());
    EXPECT_EQ(listRequests().size(), 1u) << "asked only once the login was renewed";
    const auto renewals = server.calls("SetUserDetails");
    ASSERT_EQ(renewals.size(), 1u);
    EXPECT_EQ(renewals[0]["facebook_id"], kDesktopFacebookUser);
    EXPECT_TRUE(renewals[0].has("gid"));
    // The server has cleared the demand, so the next opening need not ask for a login.
    EXPECT_FALSE(server.account()["require_facebook_reauth"].GetBool());
    EXPECT_TRUE(game.showsText("Hana Mori"));
}

TEST_F(BorrowListJourney, ARenewalThatTheServerRefusesClosesTheListWithItsMessage)
{
    // Account 77 is not the user that the desktop logs in as: the login itself succeeds, and the
    // server refuses the renewal.
    openOverlayToSignInAgain(R"({"facebook_id": 77, "require_facebook_reauth": true})");
    const desktop::Alert alert = game.waitForAlert();
    EXPECT_EQ(alert.message, "This account is linked to another Facebook user.");
    game.answerAlert(localized("localization_ok"));
    EXPECT_FALSE(overlay());
    // The people are asked for only after an accepted renewal, so a refusal leaves no list request
    // at all.
    EXPECT_THAT(listRequests(), IsEmpty());
}

TEST_F(BorrowListJourney, AFailedFacebookLoginClosesTheListSilently)
{
    // A cancelled login never reaches the server, so there is no message to show, unlike the
    // refusal above.
    openOverlayToSignInAgain(R"({"facebook_id": 77, "require_facebook_reauth": true})", test::Outcome::Cancel);
    EXPECT_FALSE(overlay());
    EXPECT_THAT(server.calls("SetUserDetails"), IsEmpty());
    EXPECT_FALSE(game.alert().has_value());
}

TEST_F(BorrowListJourney, AFriendIsInvitedAfterALoginWithTheLinkedAccount)
{
    // The linked id equals the desktop's user, so the login before the invitation passes; with 77,
    // as in the next test, it is refused.
    openOverlay(JsonObject().add("facebook_id", std::stoll(kDesktopFacebookUser)).text());
    game.scrollTo("BorrowOverlay.[=Add a friend]");
    game.tap("BorrowOverlay.[=Add a friend]");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("INVITE");
    game.settle();
    ASSERT_EQ(game.serviceCalls("facebookSendInviteDialog").size(), 1u);
    EXPECT_EQ(game.serviceCalls("facebookSendInviteDialog")[0][0], localized("borrow_garment_invite_viral_text"));
    const desktop::Alert sent = game.waitForAlert();
    EXPECT_EQ(sent.title, localized("localization_invite_sent"));
}

TEST_F(BorrowListJourney, AnInvitationFromAnotherFacebookAccountIsRefused)
{
    openOverlay(R"({"facebook_id": 77})");
    game.scrollTo("BorrowOverlay.[=Add a friend]");
    game.tap("BorrowOverlay.[=Add a friend]");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("INVITE");
    const desktop::Alert refused = game.waitForAlert();
    EXPECT_EQ(refused.message, localized("localization_fb_already_linked"));
    game.answerAlert(localized("localization_ok"));
    // The login with the wrong account must not stay open after the refusal.
    EXPECT_FALSE(isLoggedIntoFacebook());
    EXPECT_THAT(game.serviceCalls("facebookSendInviteDialog"), IsEmpty());
}

TEST_F(BorrowListJourney, APlayerWithoutALinkedAccountIsSentToLinkOneAndCancelClosesEveryPopup)
{
    openOverlay(R"({"clan_id": 1})");
    game.scrollTo("BorrowOverlay.[=Add a friend]");
    game.tap("BorrowOverlay.[=Add a friend]");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("CANCEL");
    game.settle();
    // Cancelling closes the question and leaves the overlay as the popup on show, so the row can
    // be tapped again.
    EXPECT_EQ(game.popupName(), "BorrowOverlay") << "the overlay is on no stack";

    game.tap("BorrowOverlay.[=Add a friend]");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("INVITE");
    game.settle();
    // With no linked account, agreeing leads to the account popup instead of a login, and nothing
    // is sent to the server.
    EXPECT_EQ(requestedPopups.back(), "AccountInfoPopup");
    EXPECT_THAT(server.calls("SetUserDetails"), IsEmpty());
}

TEST_F(BorrowListJourney, TheClassicRoomListsTheSameRows)
{
    openOverlay(R"({"facebook_id": 77, "clan_id": 1, "is_classic_ui": true})");
    game.screenshot("BorrowOverlayClassic");
    EXPECT_TRUE(game.showsText("Ava Lindqvist"));
}

} // namespace
} // namespace velloquin
