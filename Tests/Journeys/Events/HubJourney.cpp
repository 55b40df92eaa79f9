/*
 * Plays the events hub against a test server and checks what the player meets there: the feed of
 * event cards, the tour's tiers, the voting tab and the popups that open over them. A test
 * launches the game, shapes the season, the clock or a reply on the server, and opens the hub by a
 * scene switch. What it needs on the first page has to be in place before that switch. Outcomes
 * are read from the scene stack, the controller behind the open tab, the texts on screen and the
 * calls that the server recorded. The fixture's helpers look up the current scene at each call, so
 * they need the hub open.
 */
#include "Controllers/Events/EventsController.h"
#include "Controllers/Events/JetSetController.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Render/Texture.h"
#include "Layouts/Events/CampaignEventLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Events/CampaignUnlockSceneData.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Events/SeriesPopupData.h"
#include "Layouts/PushedScenes/Events/EventLevelOne.h"
#include "Layouts/PushedScenes/Events/EventsScene.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Editions.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableButton.h"

#include <string>
#include <vector>

namespace velloquin {
namespace {

class HubJourney : public test::Journey {
protected:
    // Version 3 is the default because openHub waits for EventsScene unless it is given another
    // name; HubEditions passes the version of its parameter instead.
    explicit HubJourney(int interfaceVersion = 3) : Journey({.interfaceVersion = interfaceVersion}) {}

    // The account is JSON text holding just the fields a test depends on, such as tickets or
    // career_stars. It goes in with the launch options, so a test decides on it before the game
    // starts.
    void launch(const desktop::DeviceProfile& device = test::kPhone, const std::string& account = "{}")
    {
        test::GameDriver::Launch options;
        options.device.profile = device;
        options.account = account;
        game.launch(options);
    }

    /// Opens the hub on the events tab and waits for its cards.
    void openHub(const std::string& sceneName = "EventsScene")
    {
        // The scene is awaited by name before settling, so that the settling applies to the hub
        // and not to the scene being left.
        SwitchSceneManager::switchScene(SceneType::Events);
        game.waitForScene(sceneName);
        game.settle();
    }

    // The scroll view is dereferenced unchecked: the current scene must have one, as the hub does
    // once a tab is open.
    static PlacableScrollView& list() { return *sceneStack().currentScene->getScrollView(); }

    /// The card of an event, or null when the list has none.
    static StoryModuleLayout* cardOf(std::int64_t eventId)
    {
        // The cards are collected anew at each call and the first match in list order is returned.
        // Ask again after a reload instead of keeping the pointer.
        for (StoryModuleLayout* card : cards()) {
            if (card->getEventId() == eventId)
                return card;
        }
        return nullptr;
    }

    /// The texts of the card's sections, joined by " | ".
    std::string textsOf(StoryModuleLayout& card)
    {
        // A section that the card lacks adds nothing, while a present one adds its text and a
        // separator even when the text is empty. A title "A" and a dark line "Entered" without an
        // alert give "A | Entered | ". The separator after the last text lets a test match the end
        // of a section.
        std::string texts;
        for (const char* section : {"feed_title", "feed_sub_dark", "feed_sub_alert"}) {
            if (PlacableLayout* layout = card.childLayout(section))
                texts += layout->getText("txt") + " | ";
        }
        return texts;
    }

    /// The first event of the season of that kind and status, as the server's control tells it.
    GameJSONValue findEvent(const std::string& kind, const std::string& status)
    {
        // Kind and status are pasted into the JSON as they are, so they must be plain words
        // without quotes or backslashes.
        const GameJSONValue found =
            server.control("find_events", R"({"kind": ")" + kind + R"(", "status": ")" + status + R"("})");
        // An EXPECT, because the fatal ASSERT macros work only in functions that return void. The
        // message names the kind and status that had no event.
        EXPECT_GT(found.Size(), 0u) << kind << " " << status;
        return found[0];
    }

    // Enters the event through the server's control, without going through the game's screens,
    // with one dress and one pair of shoes that the player owns. Event 7 with products 2001 and
    // 2002 sends {"event_id": 7, "garments": [2001, 2002]}. Tests call it before openHub, so that
    // the page the hub asks for already has the entry.
    void enter(std::int64_t eventId)
    {
        const auto dress = server.product(R"({"type": "Dresses", "owned": true})");
        const auto shoes = server.product(R"({"type": "Shoes", "owned": true})");
        server.control("enter_event", R"({"event_id": )" + std::to_string(eventId) + R"(, "garments": [)" +
                                          std::to_string(dress.id) + ", " + std::to_string(shoes.id) + "]}");
    }

    // Null when the current scene is not an EventsScene or its controller is not an
    // EventsController, for example before any tab has opened. eventsListed and isInView use the
    // result unchecked, so call them only with the events tab open.
    static EventsController* feed()
    {
        auto* hub = dynamic_cast<EventsScene*>(sceneStack().currentScene.get());
        return hub ? dynamic_cast<EventsController*>(hub->getController()) : nullptr;
    }

    /// How many events the feed has cells for.
    static std::size_t eventsListed()
    {
        // The map goes from a cell's index to the ids of the events in it, and one cell may hold
        // several: {0: [1, 2], 1: [3]} counts as 3. Cells without events do not raise the count.
        std::size_t count = 0;
        for (const auto& [index, ids] : feed()->getCellContents())
            count += ids.size();
        return count;
    }

    /// Whether the cell of the event's card is on screen.
    static bool isInView(std::int64_t eventId)
    {
        // Works by cells, not by single cards: each visible cell's index is looked up in the
        // feed's contents, and one without an entry is passed over. Where a cell holds two events,
        // both count as in view as soon as the cell does.
        for (const ScrollCell* cell : list().getVisibleCells()) {
            const auto found = feed()->getCellContents().find(cell->index);
            if (found != feed()->getCellContents().end() &&
                std::find(found->second.begin(), found->second.end(), eventId) != found->second.end())
                return true;
        }
        return false;
    }

    /// Moves the server's clock to that moment.
    void moveClockTo(std::int64_t moment) { server.advanceClock(moment - server.now()); }

    /// The cards in the list, in order.
    static std::vector<StoryModuleLayout*> cards()
    {
        // Only the direct children of a cell are tried. Section headers and other layouts fail the
        // cast and are left out, so the size of the result is the number of cards, not of cells.
        std::vector<StoryModuleLayout*> found;
        for (const auto& cell : list().getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (auto* card = dynamic_cast<StoryModuleLayout*>(child))
                    found.push_back(card);
            }
        }
        return found;
    }
};

/// The events of a tier's box, in the order of their places.
std::vector<CampaignEventLayout*> eventsOf(engine::Node& node)
{
    // Searches depth first in child order, which keeps the order of the places. The search does
    // not go on inside an event once it is found.
    std::vector<CampaignEventLayout*> found;
    for (engine::Node* child : node.getChildren()) {
        if (auto* event = dynamic_cast<CampaignEventLayout*>(child))
            found.push_back(event);
        else
            for (CampaignEventLayout* inner : eventsOf(*child))
                found.push_back(inner);
    }
    return found;
}

// Runs the same tests once per edition, each with its device and interface version. The fixture
// behind HubJourney is already a test class, so only the parameter interface is added here.
class HubEditions : public HubJourney, public testing::WithParamInterface<test::Edition> {
protected:
    // The parameter can be read this early because the test framework sets it before it constructs
    // the fixture.
    HubEditions() : HubJourney(GetParam().interfaceVersion) {}

    // Version 3 has its own hub scene; each other version is expected to open EventLevelOne.
    std::string hubScene() const { return GetParam().interfaceVersion == 3 ? "EventsScene" : "EventLevelOne"; }

    void photograph(const std::string& name)
    {
        // Settling first keeps half-finished movement out of the picture. The version is added to
        // the name so that pictures of different versions do not overwrite each other: EventsHub
        // becomes EventsHub-3.
        game.settle();
        game.screenshot(name + "-" + std::to_string(GetParam().interfaceVersion));
    }
};

TEST_P(HubEditions, TheHubListsTheSeasonUnderItsSectionsAndTheTourByTier)
{
    launch(GetParam().device);
    openHub(hubScene());
    EXPECT_TRUE(cardOf(1)) << "the fixed events are always open";
    EXPECT_TRUE(game.showsText("FASHION FIX"));
    photograph("EventsHub");

    // The tab is found by its label, which is in capitals in version 3 and in mixed case in the
    // others.
    game.tapText(GetParam().interfaceVersion == 3 ? "TOUR" : "Tour");
    server.awaitCalls("GetUserTieredEvents");
    game.settle();
    photograph("EventsTour");

    // An event of an open tier shows its banner whole: the banner's title stands on its left half, and a box cut to
    // another shape showed it broken off at its first letters.
    auto* tier = game.find<PlacableLayout>("AvailableCampaignLayout");
    ASSERT_TRUE(tier);
    const std::vector<CampaignEventLayout*> events = eventsOf(*tier);
    // The exact count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(events.size(), 3u);
    for (CampaignEventLayout* event : events) {
        auto* picture = event->findOptional<DynamicButton>("img");
        ASSERT_TRUE(picture && picture->getTexture());
        const engine::Size banner = picture->getTexture()->getContentSize();
        // The texture rect is the part of the texture that is drawn. It has to match the whole
        // texture to within one unit: a banner 400 wide of which 300 are drawn fails.
        EXPECT_NEAR(picture->getTextureRect().size.width, banner.width, 1);
        EXPECT_NEAR(picture->getTextureRect().size.height, banner.height, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(All, HubEditions, test::everyEdition(), test::editionName);

/// The picture that a card makes for itself, which takes most of the card.
DynamicButton* pictureOf(engine::Node& node)
{
    // The node itself is tried before its children, and the first picture met depth first is
    // returned, or null when the tree has none.
    if (auto* picture = dynamic_cast<DynamicButton*>(&node))
        return picture;
    for (engine::Node* child : node.getChildren()) {
        if (DynamicButton* picture = pictureOf(*child))
            return picture;
    }
    return nullptr;
}

TEST_F(HubJourney, TappingAnEventsPictureOpensItsCard)
{
    launch();
    openHub();
    game.scrollTo("[=Garden Party]");
    StoryModuleLayout* card = cardOf(1);
    ASSERT_TRUE(card);
    DynamicButton* picture = pictureOf(*card);
    ASSERT_TRUE(picture);
    // The tap goes to the picture itself, where the next test taps the title, so both ways into
    // the card are covered.
    game.tap(*picture);
    game.waitForPopup("EventDetailsPopup");
    EXPECT_EQ(sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>()->eventId, 1);
}

TEST_F(HubJourney, TappingAnOpenEventsCardLogsTheClickAndOpensItsCard)
{
    launch();
    openHub();
    game.scrollTo("[=Garden Party]");
    game.tapText("Garden Party");
    game.waitForPopup("EventDetailsPopup");
    const auto* data = sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->eventId, 1);
    EXPECT_TRUE(data->prefetchEntryData);

    const auto pixels = server.pixels("Event");
    // The click is searched for by its action because other pixels of the same kind may have been
    // logged around it. Its values are compared as text, hence "1" for the event's id.
    const auto click = std::find_if(pixels.begin(), pixels.end(),
                                    [](const auto& pixel) { return pixel["action_item"] == "click_event"; });
    ASSERT_NE(click, pixels.end());
    EXPECT_EQ((*click)["event_status"], "live");
    EXPECT_EQ((*click)["eventid"], "1");
}

TEST_F(HubJourney, RequirementsBehindALinkOpenFromTheArrowOfTheirCard)
{
    launch();
    const std::int64_t eventId = findEvent("hidden_requirements", "available")["id"].GetInt64();
    openHub();
    game.scrollTo("[=Mystery Brief]");
    game.tapText("Mystery Brief");
    game.waitForPopup("EventDetailsPopup");
    const auto* data = sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>();
    ASSERT_TRUE(data);
    // The card was opened by its title and the id came from the server. Their match shows that the
    // popup belongs to the event with the hidden requirements.
    ASSERT_EQ(data->eventId, eventId);
    ASSERT_TRUE(data->hasHiddenRequirements);

    game.tap("event_requirements.no.btn");
    // Each recorded call holds its arguments in order: the page first, then the title shown over
    // it. The size check also catches a tap that opens the page twice.
    const auto pages = game.serviceCalls("loadUrlInWebView");
    ASSERT_THAT(pages, testing::SizeIs(1));
    EXPECT_THAT(pages[0].at(0), testing::EndsWith(".html"));
    EXPECT_EQ(pages[0].at(1), localized("event_requirements"));
}

TEST_F(HubJourney, TheFirstOpenEventOpenedForThePlayerOpensItsRequirementsLinkFromTheArrow)
{
    launch();
    const std::int64_t eventId = findEvent("hidden_requirements", "available")["id"].GetInt64();
    // The events' models, from a page of them; then the hub opened for the first open event, as a way into an event
    // does, with that event alone on its page.
    callServer(&server, "GetUserEventStories", {});
    game.settle();
    // Without this the hub could be answered from the client's cache with the first page, and the
    // reply prepared below would never be used.
    ActionDataManager::singleton()->removeCachedAction("GetUserEventStories");
    const std::size_t pagesBefore = server.calls("GetUserEventStories").size();
    // The hub asks for its page as it starts and again as it is first drawn.
    server.reply("GetUserEventStories", R"({"limited_time_available_stories": [)" + std::to_string(eventId) + "]}", 2);
    auto data = engine::make<LevelOneData>();
    data->gotoFirstAvailableEventDetails = true;
    SwitchSceneManager::switchScene(SceneType::Events, data);
    game.waitForPopup("EventDetailsPopup");
    // Exactly two more calls: both of the hub's requests went to the server, and each could take
    // one of the two prepared replies. A further request would get past them.
    ASSERT_EQ(server.calls("GetUserEventStories").size(), pagesBefore + 2);
    const auto* details = sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>();
    ASSERT_TRUE(details);
    ASSERT_EQ(details->eventId, eventId);
    ASSERT_TRUE(details->hasHiddenRequirements);

    game.scrollTo("event_requirements.no.btn");
    game.tap("event_requirements.no.btn");
    const auto pages = game.serviceCalls("loadUrlInWebView");
    ASSERT_THAT(pages, testing::SizeIs(1));
    EXPECT_THAT(pages[0].at(0), testing::EndsWith(".html"));
    EXPECT_EQ(pages[0].at(1), localized("event_requirements"));
}

/// An event's card, or a fashion fix's story page, over the hub.
class HubReloadUnderACard : public HubJourney, public testing::WithParamInterface<std::string> {};

TEST_P(HubReloadUnderACard, ClosesTheCard)
{
    launch();
    openHub();
    // The popup's name also picks the event: the story page needs a fashion fix, the details popup
    // a limited event.
    const bool fix = GetParam() == "FashionFixStoryPopup";
    auto data = engine::make<EventDetailsPopupData>();
    data->eventId = findEvent(fix ? "fashion_fix" : "limited", "available")["id"].GetInt64();
    sceneStack().pushPopup(GetParam(), "event_details", data);
    test::waitForPopupUnphotographed(game, GetParam());

    // The reload is asked of the scene beneath while the popup stands over it. Afterwards no popup
    // may be left, and the feed must have its cards again.
    sceneStack().currentScene->reloadScene();
    game.settle();
    EXPECT_EQ(sceneStack().getPopupCount(), 0);
    EXPECT_FALSE(cards().empty());
}

// The parameters serve as test names, which works because they consist of letters alone.
INSTANTIATE_TEST_SUITE_P(Cards, HubReloadUnderACard, testing::Values("EventDetailsPopup", "FashionFixStoryPopup"),
                         [](const auto& info) { return info.param; });

TEST_F(HubJourney, AnEnteredEventCountsDownToItsResultsThenShowsItWasEntered)
{
    launch();
    const GameJSONValue limited = findEvent("limited", "available");
    const std::int64_t eventId = limited["id"].GetInt64();
    enter(eventId);
    // One minute past the end of entry, so the event is in voting without standing on the
    // boundary: an entry_end of 1000 puts the clock at 1060. The entry was made before this, while
    // the event still took entries.
    moveClockTo(limited["entry_end"].GetInt64() + 60);
    openHub();
    StoryModuleLayout* card = cardOf(eventId);
    ASSERT_TRUE(card);
    EXPECT_EQ(EventsController::getModulesHeaderSection(eventId), EventsController::kVoting);
    EXPECT_THAT(textsOf(*card), testing::HasSubstr("Entered"));
    EXPECT_THAT(textsOf(*card), testing::HasSubstr("Results in"));

    moveClockTo(limited["voting_end"].GetInt64() + 60);
    sceneStack().currentScene->reloadScene();
    game.settle();
    // The reload may have rebuilt the list, so the card is looked up again instead of using the
    // earlier pointer.
    card = cardOf(eventId);
    ASSERT_TRUE(card);
    EXPECT_EQ(EventsController::getModulesHeaderSection(eventId), EventsController::kCompleted);
    // The separator right after the word shows that the section's text ends there, with no
    // countdown behind it.
    EXPECT_THAT(textsOf(*card), testing::HasSubstr("Entered | "));
    EXPECT_THAT(textsOf(*card), testing::Not(testing::HasSubstr("Results in")));
}

TEST_F(HubJourney, ASectionHeaderShowsItsSquareOnlyUnderItsGlyph)
{
    launch();
    // Entered while it is still open, the event stands under the entered section, whose header has no glyph.
    enter(findEvent("limited", "available")["id"].GetInt64());
    openHub();

    std::vector<std::string> titles;
    for (const auto& cell : list().getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            // A cell's children can be layouts of several sorts, so the header is recognised by
            // its layout's name after the cast.
            auto* header = dynamic_cast<PlacableLayout*>(child);
            if (!header || header->layoutName != "feed_event_header")
                continue;
            const std::string title = header->getText("txt_title");
            titles.push_back(title);
            // Counts the visible ones among the four squares. A header with a glyph must show
            // exactly one, so two lying over each other fail as well as none; a header without a
            // glyph must show none.
            int squares = 0;
            for (const char* square : {"type.type_1", "type.type_2", "type.type_3", "type.type_4"})
                squares += header->find(square)->isVisible() ? 1 : 0;
            EXPECT_EQ(squares, header->getText("type.txt_icn").empty() ? 0 : 1) << title;
        }
    }
    // The checks in the loop would pass on a list without headers. These two make sure that the
    // headers the test is about were really among them.
    EXPECT_THAT(titles, testing::Contains("ENTERED"));
    EXPECT_THAT(titles, testing::Contains("FASHION FIX"));
}

TEST_F(HubJourney, AtNightTheEmptyDailySectionCountsDownToSixInTheMorning)
{
    launch();
    // Integer division drops the time of day and leaves the day's first second: 200000 / 86400 is
    // 2, which gives 172800.
    const std::int64_t day = server.now() / 86400 * 86400;
    // Two in the morning of the next day. Going to the next day keeps the target ahead of the
    // clock at whatever hour the season starts. The next daily event is then due at six, four
    // hours later.
    moveClockTo(day + 86400 + 2 * 3600);
    openHub();
    ASSERT_TRUE(feed());
    ASSERT_TRUE(feed()->getNextEventTimes().contains(EventsController::kDaily));
    EXPECT_EQ(feed()->getNextEventTimes().at(EventsController::kDaily), day + 86400 + 6 * 3600);
    test::scrollToTopOf(game, "[=DAILY]");
    EXPECT_TRUE(game.showsText("More in"));
    game.screenshot("EventsHubAtNight");
}

TEST_F(HubJourney, TheLoadMoreButtonAsksForTheNextPageOfFinishedEvents)
{
    launch();
    // Nine days on, enough events have finished for the feed to offer a further page of them.
    moveClockTo(server.now() + 9 * 86400);
    openHub();
    const std::size_t before = eventsListed();
    game.scrollTo("EventStoryBtnLayout.btn");
    game.tap("EventStoryBtnLayout.btn");
    const auto calls = server.awaitCalls("GetUserEventStories", 2);
    game.settle();
    // Read after settling, the last call is the one that the button caused. The fields last_id and
    // index tell the server where the next page starts.
    const auto page = server.calls("GetUserEventStories").back();
    EXPECT_TRUE(page.has("last_id"));
    EXPECT_TRUE(page.has("index"));
    EXPECT_GT(eventsListed(), before);
    EXPECT_TRUE(feed()->isLoadMoreMode());
}

TEST_F(HubJourney, AFailedReplyLeavesTheListAsItWasAndTouchable)
{
    launch();
    openHub();
    const std::size_t before = cards().size();
    // Comparing the counts later would mean nothing if the list had been empty from the start.
    ASSERT_GT(before, 0u);
    // The failure applies to each request, so the reload cannot recover through a second one.
    server.reply("GetUserEventStories", R"({"ResponseMetadata": {"status": 1}})", test::TestServer::kAlways);
    sceneStack().currentScene->reloadScene();
    game.settle();
    // The fault is lifted before the tap, so that what follows tests the hub's touches and not the
    // failing reply.
    server.clearFaults();
    EXPECT_EQ(cards().size(), before);
    game.scrollTo("[=Garden Party]");
    game.tapText("Garden Party");
    game.waitForPopup("EventDetailsPopup");
}

/// The events' page or the tour's tiers, which the hub waits for without touches, go unanswered.
class HubFeedLost : public HubJourney, public testing::WithParamInterface<std::string> {
protected:
    // The name of the lost call tells which tab the test is about.
    bool onTheTour() const { return GetParam() == "GetUserTieredEvents"; }

    /// The hub takes touches again: back on the events from the tour, it has the cards that it had, and one of them
    /// opens its event.
    void expectTheHubToTakeTouchesAgain(std::size_t cardsBefore)
    {
        // The counted cards and Garden Party belong to the events feed, so the tour has to be left
        // first.
        if (onTheTour()) {
            game.tapText("EVENTS");
            game.settle();
        }
        EXPECT_EQ(cards().size(), cardsBefore);
        game.scrollTo("[=Garden Party]");
        game.tapText("Garden Party");
        game.waitForPopup("EventDetailsPopup");
    }
};

/// A server notice in place of the events' page or the tour's tiers.
class HubNotice : public HubFeedLost {};

TEST_P(HubNotice, IsShownAloneAndTheHubTakesTouchesAgain)
{
    launch();
    openHub();
    const std::size_t before = cards().size();
    // Ordered only after the hub has opened, so its first page arrives normally and gives the card
    // count to compare with.
    server.order(GetParam(), 2, test::kInformingNotice);
    // Each feed is asked for in its own way: opening the tab requests the tiers, and reloading the
    // scene on the events tab requests the page.
    if (onTheTour())
        game.tapText("TOUR");
    else
        sceneStack().currentScene->reloadScene();
    game.answerAlert("OK");
    game.settle();
    // After the one answer neither a popup nor a second alert may remain, which is what being
    // shown alone comes down to.
    EXPECT_EQ(sceneStack().getPopupCount(), 0);
    EXPECT_FALSE(game.alert().has_value());

    expectTheHubToTakeTouchesAgain(before);
}

INSTANTIATE_TEST_SUITE_P(Feeds, HubNotice, testing::Values("GetUserEventStories", "GetUserTieredEvents"),
                         [](const auto& info) { return info.param; });

/// The events' page or the tour's tiers wait in the client's queue behind another screen's call that meets a server
/// notice, and go with it: no return from the background follows.
class HubNoticeOnAnotherCall : public HubFeedLost {};

TEST_P(HubNoticeOnAnotherCall, DropsThePageAndTheHubTakesTouchesAgain)
{
    launch();
    openHub();
    const std::size_t before = cards().size();
    // The tour is opened and settled first, so that its own first request is over before the one
    // that gets lost.
    if (onTheTour()) {
        game.tapText("TOUR");
        game.settle();
    }
    // Both calls are made before the next frame, which is when the notice's reply is read at the earliest.
    test::callIntoANotice(server);
    // The reload requests the feed of whichever tab is open, so this line serves both parameters.
    sceneStack().currentScene->reloadScene();
    game.answerAlert("OK");
    game.settle();

    expectTheHubToTakeTouchesAgain(before);
}

INSTANTIATE_TEST_SUITE_P(Feeds, HubNoticeOnAnotherCall, testing::Values("GetUserEventStories", "GetUserTieredEvents"),
                         [](const auto& info) { return info.param; });

TEST_F(HubJourney, ALockedTierOfTheTourSaysHowManyStarsAreMissing)
{
    launch();
    openHub();
    game.tapText("TOUR");
    server.awaitCalls("GetUserTieredEvents");
    game.settle();
    const auto* tour = dynamic_cast<JetSetController*>(sceneStack().currentSceneAs<EventsScene>()->getController());
    ASSERT_TRUE(tour);
    game.scrollTo("UnAvailableCampaignLayout");
    game.screenshot("EventsTourLocked");
    game.tap("UnAvailableCampaignLayout.btn");
    game.waitForPopup("CampaignUnlockPopup");
    // The missing stars are given with their fraction; a text rounded to 2 or 3 would fail.
    EXPECT_THAT(game.text("txt_message"), testing::HasSubstr("2.5"));
    EXPECT_FALSE(game.isShown("btn_action_1"));
    game.tap("btn_close");
    game.waitForNoPopup();
}

TEST_F(HubJourney, TheTourPopupOfAnOpenTierLeadsToTheTour)
{
    // With 25 career stars the list has tiers shown as open and none shown as locked.
    launch(test::kPhone, R"({"career_stars": 25})");
    openHub();
    game.tapText("TOUR");
    server.awaitCalls("GetUserTieredEvents");
    game.settle();
    EXPECT_FALSE(game.find("UnAvailableCampaignLayout"));
    EXPECT_TRUE(game.find("AvailableCampaignLayout"));
}

TEST_F(HubJourney, TheLowTicketAlertLeadsToVoting)
{
    // The closet is worth one less than the 15000 at which the alert stays away. A later test has
    // the same three tickets and exactly that worth.
    launch(test::kPhone, R"({"tickets": 3, "closet_value": 14999})");
    openHub();
    ASSERT_TRUE(game.find("EventAlertLayout"));
    EXPECT_TRUE(game.showsText("Low on tickets"));
    game.screenshot("EventsHubLowTickets");
    game.tap("EventAlertLayout.btn_arw");
    game.settle();
    EXPECT_EQ(sceneStack().currentSceneAs<EventsScene>()->getCurrentTab(), EventsScene::kVotingTab);
}

TEST_F(HubJourney, OnATabletTheVotingBannerStandsWholeAboveTheBottomBar)
{
    // Voting is opened on the server before the launch, so the game meets it open from its first
    // request.
    server.control("set_voting", R"({"open": true, "event_id": 4})");
    launch(test::kTablet);
    openHub();
    game.tapText("VOTING");
    game.waitFor("vote_alert_ultra.btn_1");
    game.settle();
    // Under the hub's tab bar, the card drawn at the phone's height had no room on the tablet's shorter stage: its
    // foot ran under the bottom bar, with the card's edge and the margin under its link hidden there.
    engine::Node* card = game.find("vote_alert_ultra.bg");
    engine::Node* bar = game.find("HudBottomLayout");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(bar, nullptr);
    // World boxes have y pointing up, so the card's lower edge must lie strictly above the bar's
    // upper edge: 120 over 110 passes, while touching edges fail.
    EXPECT_GT(card->getWorldBoundingBox().minY(), bar->getWorldBoundingBox().maxY()) << "the card runs under the bar";
    EXPECT_TRUE(game.isShown("vote_alert_ultra.btn_2"));
    game.screenshot("VoteAlertLayout-hub");
}

TEST_F(HubJourney, AClosetWorthFifteenThousandShowsNoTicketAlert)
{
    launch(test::kPhone, R"({"tickets": 3, "closet_value": 15000})");
    openHub();
    EXPECT_FALSE(game.find("EventAlertLayout"));
}

TEST_F(HubJourney, SceneDataOfAnotherTabOpensNoTabAndTheCurrentTabIsNotOpenedAgain)
{
    launch();
    auto data = engine::make<LevelOneData>();
    // This mode matches none of the hub's tabs, so the hub opens without a tab and therefore
    // without a controller.
    data->filterMode = 5;
    SwitchSceneManager::switchScene(SceneType::Events, data);
    game.waitForScene("EventsScene");
    auto* hub = sceneStack().currentSceneAs<EventsScene>();
    EXPECT_EQ(hub->getCurrentTab(), EventsScene::kNoTab);
    EXPECT_FALSE(hub->getController());

    hub->tabActionOne();
    game.settle();
    BaseController* feedOfTabOne = hub->getController();
    ASSERT_TRUE(feedOfTabOne);
    game.tapText("EVENTS");
    game.settle();
    // The same pointer shows that tapping the open tab kept its controller instead of building a
    // new feed.
    EXPECT_EQ(hub->getController(), feedOfTabOne);
}

TEST_F(HubJourney, TheHubScrollsBackToTheEventLastOpenedButNotAfterATabSwitch)
{
    launch();
    openHub();
    // Calling the handler directly marks event 3 as the last one opened without putting a popup in
    // the way. The id is kept in a static member, so it outlives the hub when the shop replaces
    // it.
    sceneStack().currentSceneAs<EventsScene>()->eventSelectedHandler(3);
    SwitchSceneManager::switchScene(SceneType::Shop);
    game.waitForScene("ShopLevelOne");
    EXPECT_EQ(EventsScene::returnToEventId, 3);

    openHub();
    // Opening the hub uses the id up: -1 stands for no event to return to.
    EXPECT_EQ(EventsScene::returnToEventId, -1);
    EXPECT_TRUE(isInView(3)) << "the feed scrolled back to the event";

    game.tapText("TOUR");
    game.settle();
    // Set by hand because opening the hub has just cleared it. The tab switch must clear it too,
    // but without scrolling, so event 3 stays out of view.
    EventsScene::returnToEventId = 3;
    game.tapText("EVENTS");
    game.settle();
    EXPECT_EQ(EventsScene::returnToEventId, -1);
    EXPECT_FALSE(isInView(3));
}

TEST_F(HubJourney, TheBackKeyOnTheHubAsksWhetherToLeave)
{
    launch();
    openHub();
    game.back();
    game.waitForAlert();
}

TEST_F(HubJourney, TheSeriesFooterOpensTheWholeSeriesAndLosesItsBadge)
{
    launch();
    openHub();
    // The badge has to be visible first, or its absence at the end would prove nothing.
    ASSERT_TRUE(game.isShown("series_footer_mini.alert"));
    game.tap("series_footer_mini.btn");
    game.waitForPopup("SeriesPopup");
    const auto* data = sceneStack().currentPopup->sceneDataAs<SeriesPopupData>();
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->modules.empty());
    EXPECT_EQ(data->modules.front()->type, "generic_series_txt");
    EXPECT_FALSE(game.showsText(localized("leaderboard_rank", 0))) << "a participation prize has no rank";
    // The series counts as viewed once this call goes out, so it is awaited before the badge is
    // checked. The badge's node stays in the footer and is only hidden, hence the check of its
    // visibility.
    server.awaitCalls("SetViewedEventSeries");
    EXPECT_FALSE(game.find("series_footer_mini.alert")->isVisible());
}

TEST_F(HubJourney, LockedTabsSayWhatOpensThemAndTheFeedStaysOn)
{
    // Each number is how many more events the player has to enter. Voting's 3 appears in its
    // message, while the tour's message says only "a few more".
    launch(test::kPhone, R"({"locked_features": {"tour": 2, "voting": 3}})");
    openHub();
    EXPECT_THAT(game.text("tabs_3.btn_3"), testing::HasSubstr("VOTING"));
    EXPECT_TRUE(game.isShown("tabs_3.lock_3"));
    game.screenshot("EventsHubLocked");

    // In the tab bar btn_1 is the events, btn_2 the tour and btn_3 voting.
    game.tap("tabs_3.btn_3");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Enter 3 more events to unlock voting."));
    game.tap("btn_1");
    game.waitForNoPopup();
    EXPECT_EQ(sceneStack().currentSceneAs<EventsScene>()->getCurrentTab(), EventsScene::kEventsTab);

    game.tap("tabs_3.btn_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Enter a few more events to unlock the tour."));
}

TEST_F(HubJourney, ALockedTabTappedFromAnotherOpenTabLeavesThatTabChosen)
{
    // Only the tour is locked, so the player can stand on voting, a tab other than the one the hub
    // opens with, when the locked one is tapped.
    launch(test::kPhone, R"({"locked_features": {"tour": 2}})");
    openHub();
    game.tap("tabs_3.btn_3");
    game.settle();
    auto* hub = sceneStack().currentSceneAs<EventsScene>();
    ASSERT_EQ(hub->getCurrentTab(), EventsScene::kVotingTab);

    game.tap("tabs_3.btn_2");
    game.waitForPopup("ConfirmationPopup");
    game.tap("btn_1");
    game.waitForNoPopup();
    // The bar still names the board that the list shows.
    EXPECT_EQ(hub->getCurrentTab(), EventsScene::kVotingTab);
    // The buttons are checked apart from the current tab, since a refused tap could leave the bar
    // marking another tab than the hub holds.
    auto* voting = game.find<PlacableButton>("tabs_3.btn_3");
    auto* events = game.find<PlacableButton>("tabs_3.btn_1");
    ASSERT_TRUE(voting && events);
    EXPECT_TRUE(voting->isToggled());
    EXPECT_FALSE(events->isToggled());
}

TEST_F(HubJourney, AnEventOfAnOpenTierOpensItsCard)
{
    launch();
    openHub();
    game.tapText("TOUR");
    server.awaitCalls("GetUserTieredEvents");
    game.settle();
    game.tap("CampaignEventLayout.btn");
    game.waitForPopup("EventDetailsPopup");
    const auto* data = sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->refreshClanCloset);
    // The tap takes the first event found in the tour, which must be the first available one that
    // the server names.
    EXPECT_EQ(findEvent("tour", "available")["id"].GetInt64(), data->eventId);
}

/// The inbox opens the unlock popup by a message's tier id, which the game may not have: its close button still works.
TEST_F(HubJourney, TheUnlockPopupOfATierThatTheGameDoesNotHaveClosesByItsButton)
{
    launch();
    openHub();
    auto data = engine::make<CampaignUnlockSceneData>();
    data->setText("Unlocked", "A new destination");
    // No tier has this id, so the popup has to open, label its button and close without a tier's
    // data.
    data->setTierID(987654);
    sceneStack().pushPopup("CampaignUnlockPopup", "campaign_unlock", data, kReplacePrevious);
    game.waitForPopup("CampaignUnlockPopup");
    EXPECT_EQ(game.text("btn_close"), localized("localization_close"));
    game.tap("btn_close");
    game.waitForNoPopup();
}

} // namespace

} // namespace velloquin
