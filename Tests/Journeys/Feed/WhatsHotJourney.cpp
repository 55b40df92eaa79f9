/*
 * Drives the what's hot hub from launch to its strips, boards, scope panel and location prompt.
 * The hub loads by a chain of requests, likes, then the header, then the boards, and rebuilds its
 * contents from the replies. The journeys therefore wait with settleRequests() and look the hub
 * and its scope header up anew after each reload. What the player does goes through the game
 * driver, while replies, faults and platform services are scripted beforehand and checked
 * afterwards from the recorded calls. Replies kept in the action cache never reach the server, so
 * journeys that count requests or script a reply remove the cached action first.
 */
#include "Engine/Base/Clock.h"
#include "Layouts/Feed/HotLookModuleLayout.h"
#include "Layouts/Feed/LeaderboardListLayout.h"
#include "Layouts/Feed/LocationSelectorLayout.h"
#include "Layouts/Feed/WhatsHotInviteLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SliderControl.h"
#include "Layouts/PushedScenes/Feed/WhatsHotLevelOne.h"
#include "Layouts/Store/DealItemLayout.h"
#include "Network/ActionDataManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/LeaderboardManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/SpinningWheelLayout.h"

#include <set>
#include <vector>

using namespace velloquin;

namespace {

constexpr const char* kLandsHome = R"({"landing_scene": "WhatsHotLevelOne"})";
constexpr const char* kClassicHome =
    R"({"landing_scene": "WhatsHotLevelOne", "is_classic_ui": true, "is_classic_layout": true})";
// Both accounts are linked here, so the friends and clan filters switch at once instead of asking
// to link or to join.
constexpr const char* kLinkedHome = R"({"landing_scene": "WhatsHotLevelOne", "facebook_id": 4242, "clan_id": 1})";
// Compared as text with what the request carries, hence the twelve decimals.
constexpr const char* kParisLatitude = "48.856600000000";

/// What's hot, as the game opens on it.
class WhatsHot : public test::Journey {
protected:
    // Returns with the first chain finished and the location prompt, if one came up, put off. The
    // reference lasts as long as this hub scene; after a change of scene hub() has to be asked
    // again.
    WhatsHotLevelOne& open(const std::string& account = kLandsHome, test::GameDriver::Device device = {})
    {
        game.launch({.device = std::move(device), .account = account});
        test::waitForSceneUnphotographed(game, "WhatsHotLevelOne");
        settleRequests();
        // The first visit asks for the location in the tour popup; these journeys answer it later. The hub is
        // photographed without it: the tour has pictures of its own.
        if (sceneStack().isCurrentPopup("TourPopup")) {
            // The first button puts the question off, so no location is requested; the second one
            // would start a request.
            game.tap("btn_action_1");
            game.waitForNoPopup();
        }
        game.screenshot("WhatsHotLevelOne");
        return hub();
    }

    /// The first visit, up to its question of the location in the tour popup.
    void launchToThePrompt()
    {
        // Stops short of answering the prompt, where open() would dismiss it, so that the caller
        // can choose either button.
        game.launch({.account = kLandsHome});
        test::waitForSceneUnphotographed(game, "WhatsHotLevelOne");
        settleRequests();
        test::waitForPopupUnphotographed(game, "TourPopup");
    }

    void settleRequests()
    {
        // The first settle lets a chain that was only just asked for get under way, as the wait
        // would otherwise end at once. The last one lets the layouts built from the final reply
        // take their places.
        game.settle();
        game.waitUntil([this] { return !hub().areRequestsRunning(); }, "the leaderboards");
        game.settle();
    }

    // Looked up on each call instead of being kept, so a hub that has been replaced is not used by
    // mistake.
    WhatsHotLevelOne& hub() const { return *game.find<WhatsHotLevelOne>("WhatsHotLevelOne"); }
    // The hub may replace its selector whenever a header reply arrives, so the result should not
    // be held across a reload.
    LocationSelectorLayout& selector() const { return *hub().getLocationSelector(); }

    /// Opens the scope panel, which the header pins at the top of the list.
    void expandSelector()
    {
        // The button has to be on the screen before it can be tapped. The same button serves an
        // open panel too, so callers make sure that the panel is closed.
        game.scrollTo("LocationSelectorLayout.btn_location_set");
        game.tap("LocationSelectorLayout.btn_location_set");
        game.settle();
        // A failed assertion here leaves only this helper; the calling journey runs on.
        ASSERT_TRUE(selector().isExpanded());
    }

    /// Opens the hub for a player linked to the desktop's account, and presses the invitation that closes the strip
    /// of friends: it is pressed as its button would be, since the card stands past the strip's width.
    void askToInvite()
    {
        constexpr const char* kDesktopFacebookUser = "100000000000001";
        open(std::string(R"({"landing_scene": "WhatsHotLevelOne", "facebook_id": )") + kDesktopFacebookUser + "}");
        auto* invite = game.find<WhatsHotInviteLayout>("WhatsHotInviteLayout");
        // The failure leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_NE(invite, nullptr);
        invite->btnPressed(invite);
        game.waitForPopup("ConfirmationPopup");
    }

    /// The actions of the chain, in the order sent, from the `from`th call on.
    std::vector<std::string> chain(std::size_t from = 0) const
    {
        // Passing the number of calls made so far as `from` leaves out earlier chains. With 40
        // calls recorded before a reload, chain(40) looks at the call of index 40 and those after
        // it. Calls outside the three actions are skipped, so unrelated traffic does not disturb
        // the comparison.
        std::vector<std::string> actions;
        const auto calls = server.calls();
        for (std::size_t index = from; index < calls.size(); ++index) {
            const std::string& name = calls[index].name;
            if (name == "GetUserLikes" || name == "GetLeaderboardsHeader" || name == "GetLeaderboards")
                actions.push_back(name);
        }
        return actions;
    }

    /// Drives the location prompt as the location button would: confirmed, with the answer scripted.
    void askForLocation(test::Outcome outcome)
    {
        // The outcome is scripted before the button is pressed, since the request starts as soon
        // as the question is confirmed.
        game.script(test::OutsideService::Location, outcome);
        expandSelector();
        game.tap("LocationSelectorExpand.btn_location_set");
        game.waitForPopup("ConfirmationPopup");
        // Returns right after the confirmation; a caller that expects a reload still has to wait
        // for it with settleRequests().
        game.tapText(localized("localization_ok"));
    }
};

TEST_F(WhatsHot, TheChainAsksLikesThenTheHeaderThenTheBoardsAndBuildsStoriesTopLooksScopeAndBoards)
{
    open();
    // ElementsAre matches the whole list, so a repeated or missing step fails as much as a wrong
    // order.
    EXPECT_THAT(chain(), testing::ElementsAre("GetUserLikes", "GetLeaderboardsHeader", "GetLeaderboards"));
    EXPECT_EQ(server.calls("GetUserInbox").back()["last_message_id"], "-1");
    // Without a location choice, or another event chosen in the top looks, the header's request
    // must carry none of these keys at all, not even empty ones.
    for (const char* key : {"latitude", "set_location", "un_set_location", "event_id"})
        EXPECT_FALSE(server.calls("GetLeaderboardsHeader").back().has(key)) << key;
    // An account without a Facebook link sends 0 here, not an absent key.
    EXPECT_EQ(server.calls("GetLeaderboards").back()["facebook_id"], "0");
    EXPECT_TRUE(game.find("top_looks") || game.find("HotLookModuleLayout"));
    EXPECT_NE(game.find("LeaderboardListLayout"), nullptr);
    EXPECT_NE(game.find("WhatsHotListLayout"), nullptr);
    game.screenshot("WhatsHotLevelOne.top");
    // Each at the top of the list, so that the picture does not open on a row cut in half.
    test::scrollToTopOf(game, "[=TOP CLOSETS]");
    game.screenshot("WhatsHotLevelOne.boards");
    test::scrollToTopOf(game, "WhatsHotListLayout");
    game.screenshot("WhatsHotLevelOne.hot_lists");
}

/// A server notice in place of a reply of the chain ends the chain as a failed reply does: the list, untouchable since
/// the chain began, takes touches again, where it waited for the lost reply for as long as the scene stayed.
class WhatsHotNotice : public WhatsHot, public testing::WithParamInterface<const char*> {};

TEST_P(WhatsHotNotice, InPlaceOfAReplyOfTheChainGivesTheListBack)
{
    open();
    // Scripted only after open() has finished the first chain, so the notice meets the chain that
    // runRequests() starts.
    server.order(GetParam(), 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    ActionDataManager::singleton()->removeCachedAction(GetParam()); // asked of the server again
    // Runs the chain directly; whichever step gets the notice, the chain must end and free the
    // list.
    hub().runRequests();
    game.answerAlert("OK");
    game.settle();
    // Both are needed: the chain may no longer count as running, and the list must have its
    // touches back.
    EXPECT_FALSE(hub().areRequestsRunning());
    EXPECT_TRUE(hub().getScrollView()->getIsTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Chain, WhatsHotNotice,
                         testing::Values("GetUserLikes", "GetLeaderboardsHeader", "GetLeaderboards"));

TEST_F(WhatsHot, TheLastHotListShowsThePartnersFeaturedGarmentsWithTheirLikes)
{
    open();
    // The strip's title brings it into view, and with it the first of its items.
    test::scrollToTopOf(game, "[=SHOP THE EDIT]");
    const auto* first = game.find<DealItemLayout>("DealItemLayout");
    ASSERT_NE(first, nullptr);
    // The first of the partners' featured garments, which the reply counts 42 likes of.
    EXPECT_EQ(first->getObjectDataId(), 501);
    EXPECT_EQ(game.text("DealItemLayout.txt_likes_num"), "42");
    game.screenshot("WhatsHotLevelOne.featured");
}

TEST_F(WhatsHot, AStoryCardOpensItsStorysArticle)
{
    open();
    game.tap("story_img_feature.btn");
    game.waitForScene("ArticleLevelTwo");
    game.settle();
    EXPECT_TRUE(game.showsText("Soft shoulders are back."));
    EXPECT_EQ(server.calls("HomepageTopClick").size(), 1u);
}

TEST_F(WhatsHot, ALiveEmergencyShowsItsRowInPlaceOfTheAllowanceAndInfoNewsHasNoArrow)
{
    // The emergency expires one hour ahead by the server's clock. Moving that clock by 3601
    // seconds further down puts it one second past the end.
    const std::int64_t later = server.now() + 3600;
    server.control("set_news", R"({"emergency": {"content": "The shop rests at noon", "expire_time": )" +
                                   std::to_string(later) +
                                   R"(}, "news": {"type": "info", "link_text": "New pieces every Friday"}})");
    open();
    EXPECT_EQ(game.text("alert.txt"), "The shop rests at noon");
    EXPECT_EQ(game.text("alert_multi.txt"), "New pieces every Friday");
    // News of the type info leads nowhere, so its row shows the text but its button takes no
    // touches.
    EXPECT_FALSE(game.find<PlacableButton>("alert_multi.btn")->isEnabled());
    // The allowance reads the emergency that the last header brought.
    hub().reloadScene();
    settleRequests();
    EXPECT_FALSE(game.find("EventAlertLayout"));
    EXPECT_TRUE(game.showsText("The shop rests at noon"));
    game.screenshot("WhatsHotLevelOne.news");

    server.advanceClock(3601);
    // The expired emergency gives its place back to the allowance on this reload.
    hub().reloadScene();
    settleRequests();
    EXPECT_TRUE(game.find("EventAlertLayout"));
    EXPECT_FALSE(game.showsText("The shop rests at noon"));
}

TEST_F(WhatsHot, TheAllowanceShowsForAClosetOf14999)
{
    // One below the limit: at 14999 the allowance still shows, and at 15000, in the next journey,
    // it no longer does.
    open(R"({"landing_scene": "WhatsHotLevelOne", "closet_value": 14999})");
    EXPECT_TRUE(game.find("EventAlertLayout"));
}

TEST_F(WhatsHot, TheAllowanceHidesForAClosetOf15000)
{
    // The limit itself already hides the row.
    open(R"({"landing_scene": "WhatsHotLevelOne", "closet_value": 15000})");
    EXPECT_FALSE(game.find("EventAlertLayout"));
}

TEST_F(WhatsHot, OffTheAmazonBuildThereIsNoGameCircleCardAndNoScoreIsSubmitted)
{
    open();
    EXPECT_FALSE(game.find("affiliate"));
    EXPECT_TRUE(game.serviceCalls("amazon_leaderboardSubmitScore").empty());
    // Called directly because there is no card to press; the manager itself must keep from calling
    // the platform's service.
    LeaderboardManager::getInstance()->showAllLeaderboards();
    EXPECT_TRUE(game.serviceCalls("amazon_leaderboardShowAll").empty());
    EXPECT_TRUE(game.serviceCalls("amazon_show_gamecircle").empty());
}

TEST_F(WhatsHot, OnATabletAndInTheClassicInterfaceTheHubStands)
{
    open(kClassicHome, {.profile = test::kTablet});
    EXPECT_NE(game.find("LeaderboardListLayout"), nullptr);
    game.screenshot("WhatsHotLevelOne.classic");
    // The scope panel has a look of its own in the classic interface, so it is opened here for its
    // picture.
    expandSelector();
    game.screenshot("WhatsHotLevelOne.classic.scope");
}

TEST_F(WhatsHot, OnAPhoneInTheClassicInterfaceAndOnATabletInTheNewerOneTheHubStands)
{
    open(kClassicHome);
    EXPECT_NE(game.find("LeaderboardListLayout"), nullptr);
    test::scrollToTopOf(game, "[=TOP CLOSETS]");
    game.screenshot("WhatsHotLevelOne.classic.boards");
}

TEST_F(WhatsHot, OnATabletTheBoardsAndHotListsStand)
{
    open(kLandsHome, {.profile = test::kTablet});
    // Each at the top of the list, so that the picture does not open on a row cut in half.
    test::scrollToTopOf(game, "[=TOP CLOSETS]");
    game.screenshot("WhatsHotLevelOne.boards");
    test::scrollToTopOf(game, "WhatsHotListLayout");
    game.screenshot("WhatsHotLevelOne.hot_lists");
}

/// The tall story cards of a tablet stand the top looks' event filter below the screen when the strip is built: the
/// tour's bubble, which takes the list's touches, must point at a filter that the player can see, not at a story.
TEST_F(WhatsHot, OnATabletTheTopLooksTourBringsTheFilterItPointsAtOnScreen)
{
    // Launched by hand instead of through open(), which deals with the location prompt only when
    // that is the popup on top. Here the tour's bubble stands above it.
    game.launch({.device = {.profile = test::kTablet},
                 .account = R"({"landing_scene": "WhatsHotLevelOne", "instruction_set_ids": [901]})"});
    test::waitForSceneUnphotographed(game, "WhatsHotLevelOne");
    settleRequests();
    test::waitForPopupUnphotographed(game, "GenericTipPopup");
    // The location prompt of the first visit waits under the bubble, unbuilt, until the bubble has gone.
    const auto shown = [] {
        int popups = 0;
        // An entry may have no instance yet, as a waiting popup is not built, so the pointer is
        // checked before its visibility.
        for (const auto& entry : sceneStack().getPopupStack())
            popups += entry.instance && entry.instance->isVisible() ? 1 : 0;
        return popups;
    };
    // The prompt waits at the front of the stack and the bubble lies over it: two entries, of
    // which one is visible.
    ASSERT_EQ(sceneStack().getPopupCount(), 2);
    EXPECT_EQ(sceneStack().getPopupStack().front().name, "TourPopup");
    EXPECT_EQ(shown(), 1) << "the prompt and the bubble stand one over the other";
    game.screenshot("StageGenericTipPopup.top_looks.tablet");

    const engine::Rect filter = game.find<engine::Node>("HotLookModuleLayout.filter_header.btn")->getWorldBoundingBox();
    // World coordinates start at the bottom, so the filter is wholly on the screen when its box
    // lies between 0 and the window's height.
    EXPECT_GE(filter.minY(), 0) << "the filter stands on the screen";
    EXPECT_LE(filter.maxY(), Placer::winHeight);
    const engine::Rect arrow = game.find<engine::Node>("arw")->getWorldBoundingBox();
    // The arrow's top may lie at most 1 unit above the filter's top and at most two arrow heights
    // below its bottom. For a filter from 400 to 440 and an arrow 20 high, the arrow's top must be
    // between 360 and 441.
    EXPECT_LE(arrow.maxY(), filter.maxY() + 1) << "the arrow stands at the filter, not above it";
    EXPECT_GE(arrow.maxY(), filter.minY() - 2 * arrow.size.height) << "nor far below it";

    game.tap("footer.btn_set_1.btn");
    // The waiting prompt comes up once the bubble has gone, and it is then the only entry left.
    test::waitForPopupUnphotographed(game, "TourPopup");
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
    game.tap("btn_action_1");
    game.settle();
    EXPECT_FALSE(sceneStack().currentPopup);
}

TEST_F(WhatsHot, ALocationAnswerReloadsWithTheLocationAndTheCountryStopSendsCountryAndGlobalOnly)
{
    open();
    askForLocation(test::Outcome::Success);
    EXPECT_EQ(game.serviceCalls("startLocationUpdates").size(), 1u);
    // The location's answer starts the chain again, so the requests are read only after that chain
    // has ended.
    settleRequests();
    const auto header = server.calls("GetLeaderboardsHeader").back();
    EXPECT_EQ(header["latitude"], kParisLatitude);
    EXPECT_EQ(header["set_location"], "true");
    // The stops run from the nearest to the widest, with "global" last at index 4. Choosing a stop
    // sends that one and those wider than it.
    ASSERT_EQ(selector().getLocations().size(), 5u);
    EXPECT_EQ(selector().getLocations().back().first, "global");
    // All five stops go with the nearest.
    EXPECT_EQ(server.calls("GetLeaderboards").back()["city"], "Paris");
    expandSelector();
    game.screenshot("WhatsHotLevelOne.located");
    // Closes the panel again, because expandSelector() presses the button that would otherwise
    // close an open panel.
    selector().toggleExpandedHeader();
    game.settle();

    expandSelector();
    // Counted after the panel is open, so that only what the slider causes is compared below.
    const std::size_t before = server.calls().size();
    // Index 3 of the five stops: it keeps the country and, at index 4, the whole world, and leaves
    // out the three nearer ones.
    constexpr int kCountryStop = 3;
    selector().sliderSnapUpdateCallback(kCountryStop);
    selector().sliderSnapEndedCallback(kCountryStop);
    // The second end at the same stop is deliberate: the comparison below allows for one chain
    // only, so the repeat must send nothing.
    selector().sliderSnapEndedCallback(kCountryStop);
    settleRequests();
    EXPECT_THAT(chain(before), testing::ElementsAre("GetUserLikes", "GetLeaderboardsHeader", "GetLeaderboards"));
    const auto boards = server.calls("GetLeaderboards").back();
    EXPECT_EQ(boards["country"], "France");
    EXPECT_EQ(boards["global"], "Everywhere");
    // The nearer stops must be absent from the request, since a leftover city would stand beside
    // the chosen country.
    EXPECT_FALSE(boards.has("city") || boards.has("metroname") || boards.has("state_name"));
    EXPECT_EQ(selector().getCurrentIndex(), kCountryStop);

    // The stop already chosen reloads nothing.
    const std::size_t again = server.calls().size();
    selector().sliderSnapEndedCallback(kCountryStop);
    game.settle();
    EXPECT_TRUE(chain(again).empty());
}

TEST_F(WhatsHot, AnotherEventsTopLooksAreAskedForWithTheLocationWhenItIsToBeSent)
{
    open();
    askForLocation(test::Outcome::Success);
    settleRequests();
    auto* strip = game.find<HotLookModuleLayout>("HotLookModuleLayout");
    ASSERT_NE(strip, nullptr);
    // The journey picks the event at index 1, so at least two have to be there.
    ASSERT_GE(strip->getEvents().size(), 2u);
    // Set by hand to put the hub in the state where the next header request carries the location.
    // That request uses the flag up, as the check for false below shows.
    hub().sendLocation = true;
    // The filter is brought to the top of the list first, so that it and its opened rows can be
    // reached by taps.
    test::scrollToTopOf(game, "HotLookModuleLayout.filter_header.btn");
    game.tap("HotLookModuleLayout.filter_header.btn");
    game.settle();
    game.screenshot("WhatsHotLevelOne.top_looks_filter");
    game.tap("HotLookModuleLayout.filter_content.[#1].btn");
    game.settle();
    const auto asked = server.calls("GetLeaderboardsHeader").back();
    EXPECT_EQ(asked["event_id"], std::to_string(strip->getEvents()[1]));
    EXPECT_EQ(asked["latitude"], kParisLatitude);
    EXPECT_EQ(asked["set_location"], "true");
    EXPECT_FALSE(hub().sendLocation);
    EXPECT_EQ(strip->getSelectedEventId(), strip->getEvents()[1]);
}

TEST_F(WhatsHot, AfterADragTheTopLooksRestTwentyFiveSecondsAndStepAgain)
{
    open();
    auto* strip = game.find<HotLookModuleLayout>("HotLookModuleLayout");
    ASSERT_NE(strip, nullptr);
    PlacableScrollView& list = *hub().getScrollView();
    // Moves the hub's list to the cell that holds the strip, since a drag has to start on
    // something on the screen.
    list.moveCellToVisibility(strip->findAncestor<ScrollCell>(), true, true);
    game.settle();
    // A drag across the strip turns its pages by hand, and that rests the automatic stepping as a
    // touch does.
    game.drag("HotLookModuleLayout.txt_like_num", {-300, 0});
    game.settle();
    EXPECT_FALSE(strip->isAutoAdvancing());
    // One second past the rest of 25 seconds, and still short of the first step, which takes 5
    // seconds more.
    game.advance(26);
    EXPECT_TRUE(strip->isAutoAdvancing());
    auto* pages = strip->findOptional<PlacableScrollView>("content");
    const float before = pages->getContentLayer()->getPositionX();
    // A little over the 5 seconds of one step. The content moves left to show the next page, so
    // its x must become smaller.
    game.advance(5.5);
    game.settle();
    EXPECT_LT(pages->getContentLayer()->getPositionX(), before);
}

TEST_F(WhatsHot, ThePromptsSetAsksForTheLocationAndHoldsTheList)
{
    launchToThePrompt();
    // A pending outcome leaves the request unanswered, which keeps the hub in its waiting state
    // while it is checked.
    game.script(test::OutsideService::Location, test::Outcome::Pending);
    game.tap("btn_action_2");
    game.step(2);
    EXPECT_FALSE(sceneStack().isCurrentPopup("TourPopup"));
    EXPECT_EQ(game.serviceCalls("startLocationUpdates").size(), 1u);
    EXPECT_TRUE(hub().isLocationRequestPending());
    // The list is held still while the location is awaited; the journey of the other button checks
    // that it scrolls freely.
    EXPECT_FALSE(hub().getScrollView()->scrollEnabled);
}

TEST_F(WhatsHot, ThePromptsLaterLeavesNothingPending)
{
    launchToThePrompt();
    game.tap("btn_action_1");
    game.settle();
    EXPECT_FALSE(sceneStack().isCurrentPopup("TourPopup"));
    EXPECT_TRUE(game.serviceCalls("startLocationUpdates").empty());
    EXPECT_FALSE(hub().isLocationRequestPending());
    EXPECT_TRUE(hub().getScrollView()->scrollEnabled);
    // An unanswered request would ask to retry at twenty seconds.
    game.advance(21);
    EXPECT_NE(game.popupName(), "ConfirmationPopup");
}

TEST_F(WhatsHot, AnUnansweredLocationAsksToRetryAtTwentySecondsNotNineteen)
{
    open();
    askForLocation(test::Outcome::Pending);
    game.step(2);
    ASSERT_TRUE(hub().isLocationRequestPending());
    EXPECT_TRUE(selector().hasSpinner());
    const double asked = static_cast<double>(hub().getLocationRequestStartSeconds());
    // Time already spent since the request began is taken off. If 0.5 seconds have passed, 18.5
    // are added and the check falls at 19 seconds.
    game.advance(19.0 - (static_cast<double>(engine::Clock::wallSeconds()) - asked));
    EXPECT_TRUE(hub().isLocationRequestPending());
    EXPECT_NE(game.popupName(), "ConfirmationPopup");
    // Brings the wait to about 20.1 seconds, just past the limit, so the two checks enclose it
    // closely.
    game.advance(1.1);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_FALSE(hub().isLocationRequestPending());
    EXPECT_FALSE(selector().hasSpinner());
    EXPECT_TRUE(game.showsText(localized("location_timeout_body")));
}

TEST_F(WhatsHot, AnUnansweredLocationGivesTheFiltersAndTheSliderBackAsTheyWere)
{
    server.setGameData(R"({"socail_features_enabled": true})");
    open(kLinkedHome);
    // Whether the friends filter, the clan filter and the slider take touches.
    const auto controls = [this] {
        // The panel and the slider are null while they are not built, and they then count as
        // taking no touches.
        LocationSelectorExpand* panel = selector().getPanel();
        const SliderControl* slider = selector().getSlider();
        return std::vector<bool>{panel && panel->findButton("btn_location_friends")->isEnabled(),
                                 panel && panel->findButton("btn_location_clan")->isEnabled(),
                                 slider && slider->isEnabled()};
    };
    game.script(test::OutsideService::Location, test::Outcome::Pending);
    expandSelector();
    const std::vector<bool> before = controls();
    // The slider is expected to work only if there are stops to choose from; without a location
    // the list of stops may be empty.
    ASSERT_EQ(before, (std::vector<bool>{true, true, !selector().getLocations().empty()}));
    game.tap("LocationSelectorExpand.btn_location_set");
    game.waitForPopup("ConfirmationPopup");
    game.tapText(localized("localization_ok"));
    game.step(2);
    EXPECT_EQ(controls(), (std::vector<bool>{false, false, false}));

    // Past the twenty seconds, the question to retry comes up. Cancelling it ends the wait for
    // good, and the controls must then be as before the request.
    game.advance(21);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(localized("cancel"));
    game.waitForNoPopup();
    game.settle();
    ASSERT_TRUE(selector().isExpanded());
    EXPECT_EQ(controls(), before);
    // An enabled button alone would not prove much, so the filter is pressed and its request is
    // looked for.
    game.tap("btn_location_friends");
    settleRequests();
    EXPECT_EQ(server.calls("GetLeaderboards").back()["facebook_filter"], "true");
}

TEST_F(WhatsHot, ALocationFailureDuringTheChainAlertsAfterTheBoardsThenReloads)
{
    open();
    // The base for the counts below: the reload adds one header request, and the reload after the
    // alert adds a second.
    const std::size_t headers = server.calls("GetLeaderboardsHeader").size();
    // Holding the last reply of the chain keeps the chain running for as long as the journey
    // needs.
    game.holdReply("GetLeaderboards");
    // The same scope again would be answered from the reply cache, which no hold reaches.
    ActionDataManager::singleton()->removeCachedAction("GetLeaderboards");
    hub().reloadScene();
    // Once a new header request has been seen, the chain is surely under way when the failure is
    // reported.
    game.waitUntil([&] { return server.calls("GetLeaderboardsHeader").size() > headers; }, "the header");
    game.step(10);
    ASSERT_TRUE(hub().areRequestsRunning());
    // Called directly to place the failure in the middle of the chain. The hub only notes it as
    // pending and shows no alert until the boards have arrived.
    hub().locationFailCallback();
    EXPECT_TRUE(hub().isLocationFailurePending());
    game.step(10);
    EXPECT_FALSE(game.alert());

    // Lets the boards arrive, which ends the chain and brings the postponed alert.
    game.releaseReplies();
    const auto alert = game.waitForAlert();
    EXPECT_EQ(alert.message, localized("location_service"));
    EXPECT_FALSE(hub().isLocationFailurePending());
    game.answerAlert(localized("localization_ok"));
    settleRequests();
    // Then the scene reloads; the boards may come from the reply cache.
    EXPECT_EQ(server.calls("GetLeaderboardsHeader").size(), headers + 2);
}

TEST_F(WhatsHot, TheScopeHeaderPinsAtTheTopAndPinningCollapsesItsPanel)
{
    open();
    expandSelector();
    auto* cell = selector().findAncestor<ScrollCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->isHeaderPinned());
    // Scrolling to the hot lists, further down the list, carries the scope header to the top edge,
    // where it pins.
    game.scrollTo("WhatsHotListLayout");
    game.settle();
    EXPECT_TRUE(cell->isHeaderPinned());
    EXPECT_FALSE(selector().isExpanded());
}

TEST_F(WhatsHot, WithoutFacebookOrAClanTheFiltersOnlyAskToLinkOrToJoin)
{
    server.setGameData(R"({"socail_features_enabled": true})");
    open();
    expandSelector();
    game.tap("btn_location_friends");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("facebook_not_linked_leaderboard")));
    // The filter must stay off while its question is open, since it cannot apply to an account
    // without the link.
    EXPECT_FALSE(selector().getFriendsFilter());
    game.tapText(localized("cancel"));
    game.waitForNoPopup();

    game.tap("btn_location_clan");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("join_the_clan")));
    EXPECT_FALSE(selector().getClanFilter());
    // Neither question may have led to boards asked for with the clan filter.
    EXPECT_FALSE(server.calls("GetLeaderboards").back().has("clan_filter"));
}

/// Each reply to the header rebuilds the scope header (a reload, a return to the game), and it may come while a
/// filter's question is up: the question's buttons must still answer once the header that asked it has gone.
TEST_F(WhatsHot, AFiltersQuestionStillAnswersAfterTheHubHasRebuiltItsScopeHeader)
{
    struct Case {
        const char* filter;
        const char* answer;
        // Null when the answer only closes the question and opens nothing.
        const char* opens;
    };
    server.setGameData(R"({"socail_features_enabled": true})");
    open();
    for (const Case& each :
         {Case{"btn_location_friends", "cancel", nullptr}, Case{"btn_location_friends", "link", "AccountInfoPopup"},
          Case{"btn_location_clan", "join", "JoinClanPopup"}}) {
        SCOPED_TRACE(std::string(each.filter) + " " + each.answer);
        // The header was rebuilt in the previous round and starts with its panel closed, so each
        // case opens it again.
        expandSelector();
        game.tap(each.filter);
        game.waitForPopup("ConfirmationPopup");
        const std::size_t headers = server.calls("GetLeaderboardsHeader").size();
        hub().reloadScene();
        settleRequests();
        // Makes sure that the reload really asked for a new header; without that the question
        // would still belong to a living one and the case would prove nothing.
        ASSERT_GT(server.calls("GetLeaderboardsHeader").size(), headers) << "the header is rebuilt";
        ASSERT_TRUE(sceneStack().isCurrentPopup("ConfirmationPopup"));

        game.tapText(localized(each.answer));
        if (each.opens) {
            game.waitForPopup(each.opens);
            // Clears the popup that the answer opened, so that the next case starts on the bare
            // hub.
            sceneStack().popAllPopup();
        }
        game.waitForNoPopup();
    }
}

TEST_F(WhatsHot, TurningOneFilterOnTurnsTheOtherOffAndTheBoardsAskForTheFilterThatIsOn)
{
    server.setGameData(R"({"socail_features_enabled": true})");
    open(kLinkedHome);
    expandSelector();
    game.tap("btn_location_clan");
    settleRequests();
    EXPECT_EQ(server.calls("GetLeaderboards").back()["clan_filter"], "true");
    // The filter that is off is left out of the request altogether instead of being sent as false.
    EXPECT_FALSE(server.calls("GetLeaderboards").back().has("facebook_filter"));

    // Choosing a filter reloads the hub and rebuilds the scope header closed, so the panel has to
    // be opened again.
    expandSelector();
    game.tap("btn_location_friends");
    settleRequests();
    const auto boards = server.calls("GetLeaderboards").back();
    EXPECT_EQ(boards["facebook_filter"], "true");
    EXPECT_FALSE(boards.has("clan_filter"));
    EXPECT_TRUE(selector().getFriendsFilter());
    EXPECT_FALSE(selector().getClanFilter());
    EXPECT_EQ(boards["facebook_id"], "4242");
}

TEST_F(WhatsHot, TheFriendsBoardEndsInAnInviteThatLogsInToTheLinkedAccountAndSendsTheInvitation)
{
    // The helper's own assertions end only the helper; this wrapper ends the journey too, before
    // it taps a question that never opened.
    ASSERT_NO_FATAL_FAILURE(askToInvite());
    EXPECT_TRUE(game.showsText(localized("get_more_cash_popup")));
    game.tapText(localized("invite"));
    game.settle();
    EXPECT_EQ(game.serviceCalls("facebookLogIn").size(), 1u);
    ASSERT_EQ(game.serviceCalls("facebookSendInviteDialog").size(), 1u);
    const desktop::Alert sent = game.waitForAlert();
    EXPECT_EQ(sent.title, localized("facebook_invites_sent"));
}

/// A reload rebuilds the strips, and the card with them, under the card's question: the question still invites.
TEST_F(WhatsHot, TheInvitationsQuestionStillInvitesAfterTheHubHasRebuiltItsStrips)
{
    ASSERT_NO_FATAL_FAILURE(askToInvite());
    const std::size_t boards = server.calls("GetLeaderboards").size();
    // Without this the boards could come from the reply cache, and the growing count below could
    // not show that they were asked for again.
    ActionDataManager::singleton()->removeCachedAction("GetLeaderboards");
    hub().reloadScene();
    settleRequests();
    ASSERT_GT(server.calls("GetLeaderboards").size(), boards) << "the strips are rebuilt";
    ASSERT_TRUE(sceneStack().isCurrentPopup("ConfirmationPopup"));

    // The card that asked has been replaced by now, so the answer must not depend on it.
    game.tapText(localized("invite"));
    game.settle();
    EXPECT_EQ(game.serviceCalls("facebookLogIn").size(), 1u);
    ASSERT_EQ(game.serviceCalls("facebookSendInviteDialog").size(), 1u);
    EXPECT_EQ(game.waitForAlert().title, localized("facebook_invites_sent"));
}

TEST_F(WhatsHot, AStripsEndAsksOnceForAFurtherPageOfThatBoard)
{
    open();
    auto* strip = game.find<LeaderboardListLayout>("LeaderboardListLayout");
    ASSERT_NE(strip, nullptr);
    const unsigned int firstPage = strip->getRowsAdded();
    EXPECT_EQ(firstPage, 25u);
    // Called directly in place of scrolling to the end; the journey with the flings reaches the
    // same request by touch.
    strip->getLeaderboardData();
    game.settle();
    const auto more = server.calls("GetLeaderboards").back();
    // The request tells the server how many rows the strip already has, 25 here, so that the reply
    // can go on from there.
    EXPECT_EQ(more["previous_pagination_count"], "25");
    EXPECT_EQ(more["leader_board_id"], std::to_string(strip->getLeaderboardID()));
    EXPECT_TRUE(strip->isDone());
    EXPECT_GT(strip->getRowsAdded(), firstPage);

    const std::size_t asked = server.calls("GetLeaderboards").size();
    // The strip is done after that page, so a further call must send nothing and the count stays
    // the same.
    strip->getLeaderboardData();
    game.settle();
    EXPECT_EQ(server.calls("GetLeaderboards").size(), asked);
}

/// Whether the strip shows the wheel of a further page.
bool showsLoadMoreWheel(const PlacableScrollView& list)
{
    for (const engine::Node* child : list.getChildren()) {
        // A wheel that is present but hidden does not count, as the strip may keep it for later
        // use.
        if (dynamic_cast<const SpinningWheelLayout*>(child) && child->isVisible())
            return true;
    }
    return false;
}

TEST_F(WhatsHot, FlingingAStripToItsEndAsksAgainAfterARefusalAndOnceMoreAfterAPageNeverLeavingAWheel)
{
    open();
    auto* strip = game.find<LeaderboardListLayout>("LeaderboardListLayout");
    ASSERT_NE(strip, nullptr);
    auto& list = *strip->findOptional<PlacableScrollView>("content");
    game.scrollTo("LeaderboardListLayout");
    game.settle();
    const std::string board = std::to_string(strip->getLeaderboardID());
    const auto pagesAsked = [&] {
        std::size_t count = 0;
        // The hub's own requests for the boards use the same action, so only those that name this
        // strip's board are counted.
        for (const auto& call : server.calls("GetLeaderboards"))
            count += call.has("leader_board_id") && call["leader_board_id"] == board ? 1 : 0;
        return count;
    };
    // Flings the strip towards its end until it asks for a page, or as often as reaching the end surely takes.
    const auto flingToTheEnd = [&] {
        const std::size_t before = pagesAsked();
        // Stops at the first new request. When none is expected, as in the last round, all 30
        // flings are made, which is what shows that the strip stays silent.
        for (int fling = 0; fling < 30 && pagesAsked() == before; ++fling) {
            game.fling("LeaderboardListLayout.content", {-1200, 0});
            game.settle();
        }
    };

    server.reply("GetLeaderboards", R"({"ResponseMetadata": {"status": 1, "title": "NOT NOW", "message": "Later."}})");
    flingToTheEnd();
    ASSERT_EQ(pagesAsked(), 1u);
    // A refusal must not mark the strip as done, or reaching the end again would never ask for the
    // missing page.
    EXPECT_FALSE(strip->isDone());
    EXPECT_EQ(strip->getRowsAdded(), 25u);
    // The flag and the wheel are checked apart, because clearing one does not show that the other
    // is gone.
    EXPECT_FALSE(list.loadingMore);
    EXPECT_FALSE(showsLoadMoreWheel(list));
    // The reply cache keeps the refusal as the board's answer for a while; the next ask is to reach the server.
    ActionDataManager::singleton()->removeCachedAction("GetLeaderboards");

    flingToTheEnd();
    ASSERT_EQ(pagesAsked(), 2u);
    EXPECT_TRUE(strip->isDone());
    EXPECT_GT(strip->getRowsAdded(), 25u);
    EXPECT_FALSE(list.loadingMore);
    EXPECT_FALSE(showsLoadMoreWheel(list));

    flingToTheEnd();
    // The page that arrived finished the board, so no fling adds a third request.
    EXPECT_EQ(pagesAsked(), 2u);
    EXPECT_FALSE(list.loadingMore);
    EXPECT_FALSE(showsLoadMoreWheel(list));
}

TEST_F(WhatsHot, OnTheAmazonBuildTheGameCircleCardOpensTheBoardsOrTheOverview)
{
    open(R"({"landing_scene": "WhatsHotLevelOne", "facebook_id": 4242, "style_stars": 2.5})",
         {.javaOptions = {"-Dtivro.amazon=true"}});
    // The bar has sent the scores that are not 0 to the platform's boards; style stars have no board of their own.
    std::set<std::string> boards;
    for (const auto& call : game.serviceCalls("amazon_leaderboardSubmitScore"))
        boards.insert(call.at(0));
    EXPECT_THAT(boards, testing::IsSupersetOf({"global_top_closet_values", "global_top_friends"}));
    EXPECT_TRUE(boards.contains(""));
    test::scrollToTopOf(game, "affiliate.btn_action");
    game.screenshot("WhatsHotLevelOne.gamecircle");
    game.tap("affiliate.btn_action");
    game.settle();
    EXPECT_EQ(game.serviceCalls("amazon_leaderboardShowAll").size(), 1u);

    // With the service failing, the same button falls to the overview: that call is made once,
    // while the count of opened boards stays at 1 from the tap before.
    game.script(test::OutsideService::GameCircle, test::Outcome::Failure);
    game.tap("affiliate.btn_action");
    game.settle();
    EXPECT_EQ(game.serviceCalls("amazon_show_gamecircle").size(), 1u);
    EXPECT_EQ(game.serviceCalls("amazon_leaderboardShowAll").size(), 1u);
}

} // namespace
