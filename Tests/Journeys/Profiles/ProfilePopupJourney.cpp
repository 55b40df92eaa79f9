/*
 * Drives the profile popup through the running game: first its title, footer, back and close
 * buttons in either interface, then how the classic popup closes while its page waits for the
 * server. The parameter of the first suite picks both the account state at launch and the popup
 * class to wait for. The classic tests go through an open that launches, caches the profile and
 * shows the popup in that order. Tests about a lost or late reply hold or replace it, then watch
 * getRequestPending on the page, since a close goes through only once no request is pending.
 */
#include "Data/Json/GameJSONValue.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/ReportSceneData.h"
#include "Layouts/PopupScenes/Profiles/ModalProfilePopup.h"
#include "Layouts/PopupScenes/Profiles/ProfilePopup.h"
#include "Layouts/Profiles/ProfileHeaderAlt.h"
#include "Network/ServerCall.h"
#include "Tests/Journeys/Profiles/ProfileFixture.h"
#include "Tests/Support/NoticeElsewhere.h"

using namespace velloquin;

namespace {

/// Another player's profile, or the player's own, over the current screen, in either interface.
class ProfilePopupJourney : public test::ProfileFixture, public testing::WithParamInterface<bool> {
protected:
    static bool classic() { return GetParam(); }
    // The name follows the same parameter as the launch, so the wait in open also checks that the
    // account state brought up the right interface.
    static std::string popupClass() { return classic() ? "ModalProfilePopup" : "ProfilePopup"; }

    void launch() { game.launch({.account = classic() ? kClassicPlayer : "{}"}); }

    // Expects launch to have run. Another player's profile must be cached before this as well,
    // since the popup is given the id alone and does not ask for an unknown player.
    void open(std::int32_t userId)
    {
        openProfilePopupOf(userId);
        game.waitForPopup(popupClass());
        game.settle();
    }
};

TEST_P(ProfilePopupJourney, AnotherPlayersProfileIsTitledWithTheNameAndOffersAReport)
{
    launch();
    cacheProfile(test::kAva);
    open(test::kAva);
    // The name comes from the cached profile. Without cacheProfile the title would end after the
    // colon, as it does for an unknown player.
    EXPECT_EQ(game.text("header.txt_title"), std::string("Profile:") + test::kAvaName);
    EXPECT_FALSE(game.isShown("btn_back")) << "opened first";
    EXPECT_TRUE(game.isShown("footer.btn_set_1.btn"));
    EXPECT_EQ(game.text("footer.btn_set_1.btn"), "REPORT");
    EXPECT_FALSE(game.isShown("footer.btn_set_2"));
    game.screenshot(popupClass() + "Other");

    game.tap("footer.btn_set_1.btn");
    game.waitForPopup("ReportPopup");
    const auto* report = sceneStack().currentPopup->sceneDataAs<ReportSceneData>();
    // An assertion, as the pointer is read below and is null if the report popup was opened with
    // data of another type.
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isUserReport);
    EXPECT_FALSE(report->isChatReport || report->isClanReport);
    EXPECT_EQ(report->offenderId, test::kAva);
}

TEST_P(ProfilePopupJourney, TheOwnProfileHasNoFooter)
{
    launch();
    open(HudTopLayout::getCachedUserID());
    EXPECT_EQ(game.text("header.txt_title"), "YOUR PROFILE");
    EXPECT_FALSE(game.isShown("footer"));
}

TEST_P(ProfilePopupJourney, AProfileOverAnotherPopupGoesBackToIt)
{
    launch();
    cacheProfile(test::kAva);
    // The own profile goes underneath and Ava's on top. Both popups have the same class name, so
    // only the title tells which one the back button leaves showing.
    open(HudTopLayout::getCachedUserID());
    open(test::kAva);
    ASSERT_TRUE(game.isShown("btn_back"));
    game.tap("btn_back");
    game.settle();
    EXPECT_EQ(game.popupName(), popupClass());
    EXPECT_EQ(game.text("header.txt_title"), "YOUR PROFILE");
}

TEST_P(ProfilePopupJourney, TheCloseButtonClosesEveryPopup)
{
    launch();
    cacheProfile(test::kAva);
    open(HudTopLayout::getCachedUserID());
    open(test::kAva);
    // Two popups are stacked here, and one tap has to clear both, where the back button would
    // leave the own profile up.
    game.tap("btn_close");
    game.waitForNoPopup();
}

TEST_P(ProfilePopupJourney, UnknownPlayersGetNoPageAndNoRequest)
{
    launch();
    // Cleared after the launch, so that the empty lists below speak only of calls that the popup
    // made.
    server.clearJournal();
    open(987'654);
    EXPECT_EQ(game.text("header.txt_title"), "Profile:");
    EXPECT_TRUE(server.calls("Clan").empty());
    EXPECT_TRUE(server.calls("GetUserOutfits").empty());
    game.tap("btn_close");
    game.waitForNoPopup();
}

// Bool yields false and then true, so each test above runs twice, with names that end in Modern
// and Classic.
INSTANTIATE_TEST_SUITE_P(BothInterfaces, ProfilePopupJourney, testing::Bool(),
                         [](const auto& info) { return info.param ? "Classic" : "Modern"; });

class ClassicProfilePopupJourney : public test::ProfileFixture {
protected:
    // The reference is good only while this popup stays open. A test that leaves the popup and
    // comes back has to fetch it again from the stack.
    ModalProfilePopup& open(std::int32_t userId)
    {
        game.launch({.account = kClassicPlayer});
        cacheProfile(userId);
        openProfilePopupOf(userId);
        game.waitForPopup("ModalProfilePopup");
        game.settle();
        return *sceneStack().currentPopupAs<ModalProfilePopup>();
    }

    /// Ava's profile on its likes page, whose request waits for a reply that the server holds.
    ModalProfilePopup& openWithLikesOnTheirWay()
    {
        ModalProfilePopup& popup = open(test::kAva);
        // The hold has to be in place before the tap that sends the request, or the reply could
        // arrive within settle and leave nothing pending.
        game.holdReply("GetUserLikes");
        game.tap("content.[#0].btn_4");
        game.settle();
        EXPECT_TRUE(popup.getProfileLayout()->getRequestPending());
        return popup;
    }
};

TEST_F(ClassicProfilePopupJourney, ACloseDuringAPageRequestWaitsForItsReply)
{
    openWithLikesOnTheirWay();
    game.tap("btn_close");
    game.settle();
    EXPECT_EQ(game.popupName(), "ModalProfilePopup") << "it waits for the reply";
    // No second tap follows: the popup has remembered the first one and closes by itself when the
    // reply arrives.
    game.releaseReplies();
    game.waitForNoPopup();
}

/// The return from the background drops every call on its way, the page's too, whose reply would have let a close go.
/// The page asks again, and once that reply is in a close goes at once.
TEST_F(ClassicProfilePopupJourney, ACloseAfterAReturnThatDroppedThePageRequestGoesAtOnce)
{
    ModalProfilePopup& popup = openWithLikesOnTheirWay();
    game.background();
    game.foreground();
    // Released only after the return, so that the page's first request is still under way when the
    // game goes to the background.
    game.releaseReplies();
    game.settle();
    EXPECT_FALSE(popup.getProfileLayout()->getRequestPending());
    game.tap("btn_close");
    game.waitForNoPopup();
}

/// A server notice on another screen's call drops the page's request, which waits in the client's queue behind it, and
/// no return follows: the page asks again as the return does, and a close then goes at once, where it waited for good.
TEST_F(ClassicProfilePopupJourney, ACloseAfterANoticeOnAnotherCallDroppedThePageRequestGoesAtOnce)
{
    ModalProfilePopup& popup = open(test::kAva);
    game.tap("content.[#0].btn_4");
    game.settle();
    ProfileLayout& page = *popup.getProfileLayout();
    // The other screen's call must go out before reloadScene, so that the page's request queues
    // behind it and is dropped with it. In the other order the page could get its reply first.
    test::callIntoANotice(server);
    page.reloadScene();
    // Without a pending request at this point, the checks after the alert would pass without
    // having tested anything.
    ASSERT_TRUE(page.getRequestPending());
    game.answerAlert("OK");
    game.settle();

    EXPECT_FALSE(page.getRequestPending());
    game.tap("btn_close");
    game.waitForNoPopup();
}

TEST_F(ClassicProfilePopupJourney, ACloseThatWaitsForAPageRequestGoesOnceTheReturnHasDroppedIt)
{
    openWithLikesOnTheirWay();
    game.tap("btn_close");
    game.settle();
    ASSERT_EQ(game.popupName(), "ModalProfilePopup");
    game.background();
    game.foreground();
    // The popup has to be gone while the reply is still held, which shows that the return let the
    // close go and not the reply. The release after it lets a late reply find the page already
    // closed.
    game.waitForNoPopup();
    game.releaseReplies();
    game.settle();
}

TEST_F(ClassicProfilePopupJourney, AChangeOfPageDropsTheReplyAndLetsTheCloseGoAtOnce)
{
    ModalProfilePopup& popup = openWithLikesOnTheirWay();
    game.skipTime(1); // the tabs rest for half a second after a change
    game.tap("content.[#0].btn_1");
    game.settle();
    // The likes reply is still held here, so it is the change of page alone that ended the wait.
    EXPECT_FALSE(popup.getProfileLayout()->getRequestPending());
    game.tap("btn_close");
    game.waitForNoPopup();
    game.releaseReplies();
    game.settle();
}

/// A server notice in place of a page's looks or garments ends the page's request as a failed one, so that a close
/// goes at once, where the popup, its touch off since the close, waited for the lost reply for good.
TEST_F(ClassicProfilePopupJourney, ANoticeInPlaceOfAPagesReplyLetsTheCloseGo)
{
    ModalProfilePopup& popup = open(test::kAva);
    constexpr const char* kNotice = R"({"title": "Notice", "message": "Later", "button_text": "OK"})";
    for (const auto& [button, action] :
         {std::pair{"content.[#0].btn_3", "GetUserOutfits"}, std::pair{"content.[#0].btn_2", "GetUserGarments"}}) {
        SCOPED_TRACE(action);
        game.skipTime(1); // the tabs rest for half a second after a change
        // Ordered only once the popup is open, because cacheProfile sends GetUserOutfits too and
        // would meet the notice itself. The second round runs in the same popup, so it also starts
        // from what the first notice left behind.
        server.order(action, 2, kNotice);
        game.tap(button);
        game.answerAlert("OK");
        game.settle();
        EXPECT_FALSE(popup.getProfileLayout()->getRequestPending());
    }
    game.tap("btn_close");
    game.waitForNoPopup();
}

TEST_F(ClassicProfilePopupJourney, AFurtherPageOfLooksAddsToThoseKnown)
{
    ModalProfilePopup& popup = open(test::kAva);
    ProfileLayout& page = *popup.getProfileLayout();
    game.tap("content.[#0].btn_3");
    game.settle();
    // A copy, so that its size remains the count of the first page after loadMoreData has added to
    // the page's own list.
    const std::vector<std::int64_t> firstPage = page.getOutfitIds();
    ASSERT_FALSE(firstPage.empty());
    const std::int64_t later = firstPage.front();

    server.clearJournal();
    // The reply repeats a look that the page already has, and it is added all the same. With 10
    // looks known, the request carries last_index "10" and the page ends with 11 ids and 11 cards.
    server.reply("GetUserOutfits", fmt::format(R"({{"UserOutfitData": [{}], "index": 99}})", later));
    page.loadMoreData();
    game.settle();
    const auto asked = server.calls("GetUserOutfits");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["last_index"], std::to_string(firstPage.size()));
    EXPECT_EQ(page.getOutfitIds().size(), firstPage.size() + 1);
    EXPECT_EQ(placed(page, ProfileLayout::kLookCard), static_cast<long>(firstPage.size()) + 1);

    // Shown again, the page lists every look known, without asking.
    game.skipTime(1);
    game.tap("content.[#0].btn_1");
    game.settle();
    game.skipTime(1);
    game.tap("content.[#0].btn_3");
    game.settle();
    // Still the one call that loadMoreData made: coming back to the tab places the cards from the
    // ids already held.
    EXPECT_EQ(server.calls("GetUserOutfits").size(), 1u);
    EXPECT_EQ(placed(page, ProfileLayout::kLookCard), static_cast<long>(firstPage.size()) + 1);
}

TEST_F(ClassicProfilePopupJourney, APageChangeIsWrittenIntoTheDataThatReopensThePopup)
{
    ModalProfilePopup& popup = open(test::kAva);
    game.tap("content.[#0].btn_3");
    game.settle();
    // Read from the scene data and not from the page, as a popup that is reopened has only that
    // data to find its tab by.
    EXPECT_EQ(popup.sceneDataAs<ModalProfileSceneData>()->profileTab, ProfileLayout::kLooksPage);
    EXPECT_GT(placed(*popup.getProfileLayout(), ProfileLayout::kLookCard), 0);
    game.screenshot("ModalProfilePopupLooks");
}

TEST_F(ClassicProfilePopupJourney, AnotherPlayersLikedLooksAreCardsThatOpen)
{
    ModalProfilePopup& popup = open(test::kAva);
    game.tap("content.[#0].btn_4");
    game.settle();
    ProfileLayout& page = *popup.getProfileLayout();
    ASSERT_GT(placed(page, ProfileLayout::kLookCard), 0);
    // Moves on to the liked looks first, so that the module tapped next is a look and opens the
    // look popup.
    page.tabSubTwo(&page);
    game.settle();
    game.tap("ProfileModuleLayout.btn");
    game.waitForPopup("ModalLookPopupScene");
}

TEST_F(ClassicProfilePopupJourney, ALikedLookOpenedFromTheLikesComesBackToItsGroup)
{
    game.launch({.account = kClassicPlayer});
    static const char owner = 0;
    std::int64_t lookId = 0;
    callServer(&owner, "GetUserOutfits", {{"target_user_id", test::kAva}},
               [&](const GameJSONValue& data, bool, bool) { lookId = data["UserOutfitData"][0].GetInt64(); });
    // The reply's callback writes lookId through a reference, so it may be read only after this. A
    // value still 0 means that no look came.
    game.settle();
    ASSERT_NE(lookId, 0);
    // A garment is liked besides the look so that the likes page starts on the garments. If the
    // popup forgot its group, it would come back to them and not to the looks, and the last check
    // would fail.
    const auto garment = server.product("{}");
    callServer(&owner, "LikeOutfit", {{"outfit_id", lookId}});
    callServer(&owner, "Like", {{"item_type", "garment"}, {"item_id", garment.id}});
    game.settle();

    openProfilePopupOf(HudTopLayout::getCachedUserID());
    game.waitForPopup("ModalProfilePopup");
    game.tap("content.[#0].btn_4");
    game.settle();
    auto* page = sceneStack().currentPopupAs<ModalProfilePopup>()->getProfileLayout();
    ASSERT_EQ(page->getCurrentLikesGroup(), ProfileLayout::kLikedGarmentsHeader) << "the first group there is";
    page->tabSubTwo(page);
    game.settle();

    game.tap("ProfileModuleLayout.btn");
    game.waitForPopup("ModalLookPopupScene");
    game.tap("btn_back");
    game.waitForPopup("ModalProfilePopup");
    game.settle();
    // Fetched anew, as the popup that the back button brings up need not be the object that was
    // left.
    page = sceneStack().currentPopupAs<ModalProfilePopup>()->getProfileLayout();
    EXPECT_EQ(page->getCurrentPage(), ProfileLayout::kLikesPage);
    EXPECT_EQ(page->getCurrentLikesGroup(), ProfileLayout::kLikedLooksHeader);
}

} // namespace
