#include "Data/Json/GameJSONDocument.h"
#include "Engine/Input/Event.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Events/EventCardFixture.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "Tests/Support/SlidingOut.h"
#include "Tests/Support/TutorialEvents.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <set>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class EventEntry : public test::EventCardJourney {
protected:
    static const EventStyleSceneData* room()
    {
        return dynamic_cast<const EventStyleSceneData*>(test::RoomStandIn::lastData.get());
    }

    void tapStyleLook()
    {
        game.tap("btn_action_3");
        game.settle();
    }

    static engine::Ref<EventDetailsPopupData> entryData()
    {
        auto data = detailsData();
        data->prefetchEntryData = true;
        return data;
    }
};

TEST_F(EventEntry, TheRoomWaitsForTheClanClosetThatAnswersLast)
{
    server.setToggle("garment_restrictions", true);
    server.setToggle("clan_borrow", true);
    server.reply("GetRestrictedGarments", "{}");
    game.launch({.account = R"({"clan_id": 1})"});
    storeEvent();
    game.holdReply("Clan");
    openCard(entryData());

    // The server has allowed the entry while the clan's closet is still on its way.
    auto* card = sceneStack().currentPopupAs<EventDetailsPopup>();
    card->InitializeEventSuccess(parseJson(R"({"valid_garments": ["2001"]})"), true, false);
    game.settle();
    EXPECT_EQ(room(), nullptr);

    game.releaseReplies();
    game.waitUntil([] { return room() != nullptr; }, "the room");
    EXPECT_EQ(room()->eventId, kEventId);
    // What the entry allowed came before the closet, and is not kept.
    EXPECT_THAT(room()->validGarmentIds, IsEmpty());
    const auto clan = server.calls("Clan");
    ASSERT_THAT(clan, SizeIs(1));
    EXPECT_EQ(clan[0]["operation"], "getinfo");
    EXPECT_EQ(clan[0]["get_borrowable_closet"], "true");
    EXPECT_EQ(clan[0]["event_id"], std::to_string(kEventId));
    EXPECT_EQ(clan[0]["clan_id"], "1");
}

TEST_F(EventEntry, AClanClosetRefusedThreeTimesIsGivenUpAndTheRoomOpens)
{
    server.setToggle("garment_restrictions", false);
    server.setToggle("clan_borrow", true);
    server.reply("Clan", R"({"ResponseMetadata": {"status": 1}})", 3);
    server.reply("InitializeEvent", R"({"valid_garments": []})");
    game.launch({.account = R"({"clan_id": 1})"});
    storeEvent();
    openCard(entryData());
    game.settle();
    EXPECT_THAT(server.calls("Clan"), SizeIs(3));
    EXPECT_THAT(server.calls("GetRestrictedGarments"), IsEmpty());

    tapStyleLook();
    game.waitUntil([] { return room() != nullptr; }, "the room");
}

TEST_F(EventEntry, ARulesPreloadCutOffByAServerNoticeIsAskedAgainOnceTheEntryIsAllowed)
{
    server.setToggle("garment_restrictions", true);
    server.setToggle("clan_borrow", false);
    // A notice ends every call still waiting for its reply, the preload among them, and restarts nothing.
    server.order("GetRestrictedGarments", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    server.reply("InitializeEvent", R"({"valid_garments": []})");
    game.launch();
    storeEvent();
    openCard(entryData());
    game.answerAlert("OK");
    game.settle();
    EXPECT_THAT(server.calls("GetRestrictedGarments"), SizeIs(1));

    tapStyleLook();
    game.waitUntil([] { return room() != nullptr; }, "the room");
}

TEST_F(EventEntry, AnEntryThatAServerNoticeAnsweredCanBeTriedAgain)
{
    server.order("InitializeEvent", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    server.reply("InitializeEvent", R"({"valid_garments": []})");
    game.launch();
    storeEvent();
    openCard(detailsData());
    tapStyleLook();
    game.answerAlert("OK");
    game.settle();
    EXPECT_EQ(room(), nullptr);

    tapStyleLook();
    game.waitUntil([] { return room() != nullptr; }, "the room");
}

TEST_F(EventEntry, AfterTheEntriesEndOnlyAnEventWithoutAClockIsEntered)
{
    server.reply("InitializeEvent", R"({"valid_garments": []})");
    game.launch();
    const std::string ended = std::to_string(server.now() - 60);
    storeEvent({{"entry_end_date", ended}});
    openCard(detailsData());
    tapStyleLook();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Entries for this challenge have closed"));
    EXPECT_THAT(server.calls("InitializeEvent"), IsEmpty());

    // The look saved for an instant event, with a trailing comma too many and no loan.
    saveLocalEventData(
        static_cast<std::int32_t>(kEventId),
        {.garments = "2001,2002,,", .borrowedGarmentId = "-1", .borrowedUserId = "", .borrowedClanId = "1"});
    storeEvent({{"entry_end_date", ended}, {"event_type", R"("instant")"}});
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();
    openCard(detailsData());
    tapStyleLook();
    game.waitUntil([] { return room() != nullptr; }, "the room");
    const auto sent = server.calls("InitializeEvent");
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0]["garments"], "2001,2002");
    EXPECT_EQ(sent[0]["clan_id"], "1");
    EXPECT_FALSE(sent[0].has("borrow_garment_id"));
    EXPECT_FALSE(sent[0].has("borrow_user_id"));
}

TEST_F(EventEntry, OnlyTheSavedGarmentsThatMayStillBeWornComeBackInTheRoom)
{
    game.launch();
    const auto owned = server.product(R"({"type": "Dresses", "owned": true})");
    const auto prize = server.product(R"({"prize": "event_only"})");
    const std::int32_t eventId =
        server.control("find_events", R"({"kind": "limited", "status": "available"})")[0]["id"].GetInt();
    SwitchSceneManager::switchScene(SceneType::Events);
    game.waitForScene("EventsScene");
    saveLocalEventData(eventId, {.garments = fmt::format("{},{},", owned.id, prize.id)});

    auto data = detailsData();
    data->eventId = eventId;
    openCard(data);
    tapStyleLook();
    game.waitUntil([] { return room() != nullptr; }, "the room");
    // The prize that the player has not won may not be worn, and the room does not put it back on.
    EXPECT_EQ(room()->validGarmentIds, std::to_string(owned.id));
}

/// The notice replaces the card, which has gone by the time the notice is answered: the answer still leads to the hub.
TEST_F(EventEntry, TheNoticeThatEntriesHaveClosedLeadsToTheHubAfterTheCardHasGone)
{
    game.launch();
    storeEvent({{"entry_end_date", std::to_string(server.now() - 60)}});
    openCard(detailsData());
    tapStyleLook();
    game.waitForPopup("ConfirmationPopup");
    game.settle();
    ASSERT_THAT(sceneStack().getPopupStack(), SizeIs(2));
    ASSERT_TRUE(sceneStack().getPopupStack().front().destroyed()) << "the card has been replaced";

    game.tapText(localized("challenge_timer_confirm_ok"));
    game.waitUntil(
        [] { return SwitchSceneManager::getSceneTypeFromName(sceneStack().currentSceneName) == SceneType::Events; },
        "the events hub");
}

TEST_F(EventEntry, ALookEnteredInTheOtherInterfaceIsNotEdited)
{
    server.reply("InitializeEvent", R"({"valid_garments": []})");
    game.launch();
    test::FrameworkRig::storeModels(
        R"([{"$": "UserOutfitData", "id": 555, "is_classic_layout": true, "garments": [2001]}])");
    storeEvent({{"status", R"("entered")"}, {"is_entered", "1"}, {"entered_outfit", "555"}});
    openCard(detailsData());
    EXPECT_THAT(game.text("btn_action_3"), HasSubstr("EDIT LOOK"));
    // Entering again is free.
    EXPECT_EQ(rowTexts("event_details_title_1", "txt_cost"), std::vector<std::string>{""});

    tapStyleLook();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("made in the other style"));
    EXPECT_EQ(room(), nullptr);
}

/// The close button still closes the card while its entry is out, and the reply may come as the card slides out. It
/// opens nothing then: the dialog that tells of a look of the other interface came up over the game, and its button
/// called into the card once that was freed; the dressing scene took the player away from where the close had led.
class ClosedWhileEntering : public EventEntry {
protected:
    void tapStyleLookAndCloseAsTheEntryLands()
    {
        game.tap("btn_action_3");
        server.awaitCalls("InitializeEvent");
        closeAsTheReplyLands();
    }

    void closeAsTheReplyLands()
    {
        ASSERT_TRUE(test::answerAsThePopupSlidesOut(game, [this] { game.tap("event_details.btn_close"); }));
        EXPECT_EQ(game.popupName(), "");
        EXPECT_EQ(room(), nullptr);
    }
};

TEST_F(ClosedWhileEntering, ALookOfTheOtherInterfaceOpensNoDialog)
{
    game.launch();
    test::FrameworkRig::storeModels(
        R"([{"$": "UserOutfitData", "id": 555, "is_classic_layout": true, "garments": [2001]}])");
    storeEvent({{"status", R"("entered")"}, {"is_entered", "1"}, {"entered_outfit", "555"}});
    openCard(detailsData());
    game.holdReply("InitializeEvent", R"({"valid_garments": []})");
    tapStyleLookAndCloseAsTheEntryLands();
    EXPECT_FALSE(game.showsText("made in the other style"));
}

TEST_F(ClosedWhileEntering, AnAllowedEntryOpensNoRoom)
{
    game.launch();
    storeEvent();
    openCard(detailsData());
    game.holdReply("InitializeEvent", R"({"valid_garments": []})");
    tapStyleLookAndCloseAsTheEntryLands();
}

TEST_F(ClosedWhileEntering, TheClanClosetThatAnswersLastOpensNoRoom)
{
    server.setToggle("garment_restrictions", false);
    server.setToggle("clan_borrow", true);
    game.launch({.account = R"({"clan_id": 1})"});
    storeEvent();
    game.holdReply("Clan");
    openCard(entryData());
    // The server has allowed the entry while the clan's closet is still on its way.
    sceneStack().currentPopupAs<EventDetailsPopup>()->InitializeEventSuccess(parseJson(R"({"valid_garments": []})"),
                                                                             true, false);
    game.settle();
    closeAsTheReplyLands();
    EXPECT_THAT(server.calls("Clan"), SizeIs(1));
}

/// A request that failed once is tried again by the request layer: its button waits for that try, and the dressing
/// scene opens once.
TEST_F(EventEntry, AnEntryTriedAgainKeepsItsButtonOffAndOpensTheRoomOnce)
{
    game.launch();
    storeEvent();
    openCard(detailsData());
    int roomsOpened = 0;
    const auto listener = test::hearTutorialEvent("WILL_LOAD_SCENE", [&](const GuidedFlowPayload& payload) {
        roomsOpened += payload.text == SwitchSceneManager::getNameFromSceneType(SceneType::EventStyle);
    });
    server.fault("InitializeEvent", test::TestServer::Fault::HttpError);
    server.reply("InitializeEvent", R"({"valid_garments": []})");
    const engine::Ref<PlacableButton> button = game.find<PlacableButton>("btn_action_3");
    game.tap(*button);
    game.waitUntil([&] { return room() != nullptr || button->isEnabled(); }, "the room or the button");
    EXPECT_NE(room(), nullptr) << "the button came back while the entry was being tried again";
    game.settle();
    EXPECT_EQ(roomsOpened, 1);
    EXPECT_EQ(server.calls("InitializeEvent").size(), 2u);
    engine::eventDispatcher().removeListener(listener);
}

/// The entry button that the card offers, and what becomes of its "InitializeEvent".
struct LostEntry {
    bool withWebLink;
    bool answeredByANotice;
};

class LostEntryJourney : public EventEntry, public testing::WithParamInterface<LostEntry> {};

/// A card with a web page offers its entry on the main button, beside the link; without one, on the wide button.
TEST_P(LostEntryJourney, AnEntryThatNeverAnswersGivesItsButtonBack)
{
    game.launch();
    if (GetParam().withWebLink)
        storeEvent({{"sub_webpage_link", R"("https://example.invalid/week")"}});
    else
        storeEvent();
    openCard(detailsData());
    const std::string button = GetParam().withWebLink ? "btn_action_1" : "btn_action_3";
    ASSERT_TRUE(game.isShown(button));

    if (GetParam().answeredByANotice) {
        server.order("InitializeEvent", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
        game.tap(button);
        game.answerAlert("OK");
    } else {
        // The return from the background drops the request on its way.
        game.holdReply("InitializeEvent");
        game.tap(button);
        game.settle();
        game.background();
        game.foreground();
        game.releaseReplies();
    }
    game.settle();
    EXPECT_EQ(room(), nullptr);
    EXPECT_TRUE(game.find<PlacableButton>(button)->isEnabled());

    server.reply("InitializeEvent", R"({"valid_garments": []})");
    game.tap(button);
    game.waitUntil([] { return room() != nullptr; }, "the room");
}

INSTANTIATE_TEST_SUITE_P(Ways, LostEntryJourney,
                         testing::Values(LostEntry{false, false}, LostEntry{true, false}, LostEntry{true, true}),
                         [](const testing::TestParamInfo<LostEntry>& info) {
                             return std::string(info.param.withWebLink ? "BesideALink" : "Alone") +
                                    (info.param.answeredByANotice ? "AnsweredByANotice" : "DroppedByTheBackground");
                         });

TEST_F(EventEntry, ClosedCardsOfferOnlyToReadHowVotingWorks)
{
    game.launch();
    storeEvent({{"status", R"("vote")"}});
    openCard(detailsData());
    EXPECT_EQ(game.text("btn_action_3"), "HOW VOTING WORKS");
    EXPECT_FALSE(game.isShown("event_details.btn_action_1"));
    EXPECT_FALSE(game.isShown("event_details.btn_action_2"));
    game.screenshot("EventDetailsPopupVoting");

    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();
    storeEvent({{"status", R"("completed")"}});
    openCard(detailsData());
    EXPECT_EQ(game.text("tag_2.txt"), "ENDED");
    for (const char* button : {"btn_action_1", "btn_action_2", "btn_action_3"})
        EXPECT_FALSE(game.isShown(std::string("event_details.") + button)) << button;
}

TEST_F(EventEntry, AClosetWorthTooLittleIsToldOnceAndLedToTheShop)
{
    game.launch();
    storeEvent({{"min_closet_value", "999999"}, {"is_entered", "0"}});
    openCard(detailsData());
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("needs a closet worth $999,999"));
    game.tapText("Back");
    game.waitUntil([&] { return game.popupName() == "EventDetailsPopup"; }, "the card");
    // Without the closet, the card offers no way in.
    EXPECT_FALSE(game.isShown("event_details.btn_action_3"));
    EXPECT_FALSE(game.isShown("event_details.btn_action_1"));
    EXPECT_THAT(server.calls("InitializeEvent"), IsEmpty());
}

/// A card whose event takes no entry, beside a link to the event's page or alone.
struct NoWayIn {
    const char* name;
    const char* status;
    const char* closetMinimum;
    bool withWebLink;
};

void PrintTo(const NoWayIn& card, std::ostream* out)
{
    *out << card.name;
}

class NoWayInJourney : public EventEntry, public testing::WithParamInterface<NoWayIn> {};

TEST_P(NoWayInJourney, ShowsNoButtonToStyleALook)
{
    game.launch();
    std::map<std::string, std::string> changes{
        {"status", GetParam().status}, {"min_closet_value", GetParam().closetMinimum}, {"is_entered", "0"}};
    if (GetParam().withWebLink)
        changes["sub_webpage_link"] = R"("https://example.invalid/week")";
    storeEvent(changes);
    openCard(detailsData());
    game.settle();
    if (game.popupName() == "ConfirmationPopup") {
        game.tapText("Back");
        game.waitUntil([&] { return game.popupName() == "EventDetailsPopup"; }, "the card");
    }
    EXPECT_FALSE(game.showsText(StringUtil::getUpperString(localized("style_look"))));
    EXPECT_FALSE(game.isShown("event_details.btn_action_1"));
    EXPECT_FALSE(game.isShown("event_details.btn_action_3"));
    EXPECT_EQ(game.isShown("event_details.btn_action_2"), GetParam().withWebLink);
    EXPECT_THAT(server.calls("InitializeEvent"), IsEmpty());
    game.screenshot(std::string("EventDetailsPopup-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Events, NoWayInJourney,
                         testing::Values(NoWayIn{"ComingSoon", R"("coming_soon")", "0", false},
                                         NoWayIn{"FeaturedBesideALink", R"("featured")", "0", true},
                                         NoWayIn{"ClosetTooSmall", R"("available")", "999999", false},
                                         NoWayIn{"ClosetTooSmallBesideALink", R"("available")", "999999", true}),
                         [](const testing::TestParamInfo<NoWayIn>& info) { return std::string(info.param.name); });

/// A small panel over the card that leaves the rest of the screen, the card's close button among it, to the card.
struct CornerPanel : PopupScene {
    void onEnter() override
    {
        layoutName = "popup";
        PopupScene::onEnter();
        setIsOverlay(true);
        setContentSize({40, 40});
        setPosition({0, 0});
    }
};

TEST_F(EventEntry, TheCardClosesOnlyItselfAndStaysClosableWhileSomethingLiesOverIt)
{
    test::FrameworkRig::standIn<CornerPanel>({"CornerPanel"});
    game.launch();
    storeEvent();
    auto data = detailsData();
    const auto close = handler("close");
    data->closeHandler = close;
    openCard(data);
    sceneStack().pushPopup("CornerPanel", "popup", {}, {.hidePrevious = false, .animate = false});
    game.waitForPopup("CornerPanel");

    // The card is not the top popup: its close leaves the panel, and the card, where they are.
    game.tap("event_details.btn_close");
    game.settle();
    EXPECT_EQ(game.popupName(), "CornerPanel");
    EXPECT_EQ(sceneStack().getPopupCount(), 2);
    EXPECT_EQ(taps["close"], 0);

    sceneStack().popPopup();
    game.waitUntil([&] { return game.popupName() == "EventDetailsPopup"; }, "the card");
    game.tap("event_details.btn_close");
    game.waitForNoPopup();
    EXPECT_EQ(taps["close"], 1);
}

class SubmissionCard : public EventEntry {
protected:
    engine::Ref<EventDetailsPopupData> submission()
    {
        auto data = detailsData();
        data->isSubmission = true;
        data->requireAllRequirements = true;
        data->primaryButtonLabel = "ENTER";
        data->lookGarmentIds = std::to_string(dress.id);
        data->borrowedItemText = localized("localization_none");
        data->seasonName = "Fall";
        data->unwornBonus = 2;
        data->unwornBonusCap = 3;
        data->seasonBonus = 0.25f;
        data->seasonBonusCap = 0.25f;
        confirm = std::make_shared<EventDetailsPopupData::ConfirmHandler>(
            [this](engine::Node*, EventDetailsPopupData* card) { confirmed.push_back(card); });
        data->confirmHandler = confirm;
        return data;
    }

    void SetUp() override { dress = server.product(R"({"super_type": "garment", "type": "Dresses"})"); }

    static constexpr const char* kTwoRules = R"([
        {"id": 5, "text": "five", "display_text": "Two skirts", "type": "or_more", "value": 2,
         "user_filter_type": "Skirts"},
        {"id": 6, "text": "six", "display_text": "A pair of boots", "type": "exactly", "value": 1,
         "user_sub_filter_type": "Boots"}])";

    test::TestServer::Product dress;
    std::shared_ptr<EventDetailsPopupData::ConfirmHandler> confirm;
    std::vector<EventDetailsPopupData*> confirmed;
};

TEST_F(SubmissionCard, UnmetRulesWithholdTheConfirmButtonAndTellTheTutorials)
{
    game.launch();
    storeEvent({{"restriction_filters", kTwoRules}});
    std::string unmet;
    test::hearTutorialEvent("EVENT_DETAILS_FAILED_RESTRICTION", [&](const velloquin::GuidedFlowPayload& payload) {
        unmet = std::to_string(payload.integer);
    });
    openCard(submission());

    EXPECT_THAT(rowTexts("event_details_requirement", "no.txt_title"), ElementsAre("Two skirts", "A pair of boots"));
    EXPECT_EQ(unmet, "2");
    EXPECT_FALSE(game.isShown("event_details.btn_action_1"));
    EXPECT_TRUE(game.isShown("txt_warning"));
    // The bonuses: none borrowed, two of three unworn points, the season's whole cap.
    EXPECT_THAT(rowTexts("event_details_item", "yes.txt_num"), ElementsAre("", "", "+2", "+0.25"));
    game.screenshot("EventDetailsPopupSubmission");
    engine::eventDispatcher().removeCustomEventListeners("EVENT_DETAILS_FAILED_RESTRICTION");
}

TEST_F(SubmissionCard, TicketsShortOfferDiamondsAndTheBuyButtonConfirms)
{
    game.launch();
    storeEvent({{"ticket_cost", std::to_string(hud().getTickets() + 10)}});
    auto data = submission();
    data->showLowTicketsAlert = true;
    const auto vote = handler("vote");
    data->removeGarmentHandler = vote;
    openCard(data);

    EXPECT_EQ(game.text("alert_container.header_content.txt_title"), "NOT ENOUGH TICKETS");
    EXPECT_THAT(game.text("alert_container.header_content.txt_message"),
                HasSubstr(HudTopLayout::getFontSymbol("diamond") + " 11"));
    EXPECT_THAT(game.text("alert_container.header_content.txt_message"),
                HasSubstr(HudTopLayout::getFontSymbol("ticket") + " 10"));
    for (const char* button : {"btn_action_1", "btn_action_2", "btn_action_3"})
        EXPECT_FALSE(game.isShown(std::string("event_details.") + button)) << button;
    game.screenshot("EventDetailsPopupTicketsShort");
    // The two-line message grows its panel, not the card: the card's header stays at the top of the window, and the
    // message within the panel's background.
    PopupScene& card = *sceneStack().currentPopup;
    EXPECT_NEAR(card.find("header")->getWorldBoundingBox().maxY(), Placer::winHeight, 1);
    const engine::Rect message = card.find("alert_container.header_content.txt_message")->getWorldBoundingBox();
    const engine::Rect panel = card.find("alert_container.header_content.bg")->getWorldBoundingBox();
    EXPECT_GE(message.minY(), panel.minY());
    EXPECT_LE(message.maxY(), panel.maxY());

    game.tap("alert_container.footer.btn_1");
    EXPECT_EQ(taps["vote"], 1);
    game.tap("alert_container.footer.btn_2");
    ASSERT_THAT(confirmed, SizeIs(1));
    EXPECT_EQ(confirmed[0]->eventId, kEventId);
}

/// The alert about an unmet requirement tells the player to tap the requirement: on each device its row is drawn
/// beside the alert's panel, not under it, and leads to the pieces that meet it.
class UnmetRequirementAlert : public SubmissionCard, public testing::WithParamInterface<desktop::DeviceProfile> {};

TEST_P(UnmetRequirementAlert, ListsTheRequirementBesideItsPanelAndLeadsToThePiecesThatMeetIt)
{
    game.launch({.device = {.profile = GetParam()}});
    storeEvent({{"restriction_filters", kTwoRules}});
    auto data = submission();
    data->showRequirementNotMetAlert = true;
    const auto pieces = handler("pieces");
    data->requirementHandler = pieces;
    openCard(data);

    EXPECT_EQ(game.text("alert_container.header_content.txt_title"), "A REQUIREMENT IS NOT MET");
    EXPECT_FALSE(game.isShown("alert_container.footer"));
    for (const char* button : {"btn_action_1", "btn_action_2", "btn_action_3"})
        EXPECT_FALSE(game.isShown(std::string("event_details.") + button)) << button;
    EXPECT_THAT(rowTexts("event_details_requirement", "no.txt_title"), ElementsAre("Two skirts", "A pair of boots"));
    game.screenshot("EventDetailsPopupRequirementNotMet");

    // The alert tells the player to tap the requirement: its row must be drawn, not painted over, beside the panel.
    PopupScene& card = *sceneStack().currentPopup;
    const engine::Rect panel = card.find("alert_container")->getWorldBoundingBox();
    engine::Node* unmet = nullptr;
    for (const ScrollCell* cell : card.getScrollView()->getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            const auto* row = dynamic_cast<const PlacableLayout*>(child);
            if (!unmet && row && row->layoutName == "event_details_requirement")
                unmet = row->find("no.btn");
        }
    }
    ASSERT_NE(unmet, nullptr);
    // Nor does the panel lie over any other row: the list ends above it, and the rows below scroll into view.
    const engine::Rect shown = card.find("alert_container.header_content.bg")->getWorldBoundingBox();
    for (const ScrollCell* cell : card.getScrollView()->getCells()) {
        const engine::Rect row = test::widgets::visibleArea(*cell);
        EXPECT_FALSE(row.size.height > 0.5f && row.minY() < shown.maxY() - 0.5f)
            << "a row of the list lies under the alert's panel";
    }
    const engine::Rect button = unmet->getWorldBoundingBox();
    ASSERT_FALSE(button.intersects(panel)) << "the first requirement lies under the alert's panel";
    std::set<std::uint32_t> colours;
    for (float x = button.minX() + 2; x < button.maxX(); x += 4) {
        for (float y = button.minY() + 2; y < button.maxY(); y += 4) {
            const engine::Color4 pixel = game.engine().pixelAt({x, y});
            colours.insert(std::uint32_t{pixel.r} << 16 | std::uint32_t{pixel.g} << 8 | pixel.b);
        }
    }
    EXPECT_GT(colours.size(), 1u) << "the requirement's button is covered";

    game.tap(*unmet);
    EXPECT_EQ(taps["pieces"], 1);

    // The panel is as tall as its words: its paper ends as far under the message as it begins above the title. An
    // empty foot of paper under the message took the list's room, and on a tablet the panel's edge then cut through
    // the first bonus lines.
    const engine::Rect title = card.find("alert_container.header_content.txt_title")->getWorldBoundingBox();
    const engine::Rect message = card.find("alert_container.header_content.txt_message")->getWorldBoundingBox();
    EXPECT_NEAR(message.minY() - shown.minY(), shown.maxY() - title.maxY(), 1)
        << "the panel has an empty foot under its message";

    // The last bonus line, at the foot of the list, scrolls up whole above the panel.
    PlacableScrollView& list = *card.getScrollView();
    const float reach = test::widgets::visibleArea(list).size.height / 3;
    for (int drag = 0; drag < 6; ++drag)
        game.drag("event_details.content", {0, reach});
    game.settle();
    const ScrollCell* last = card.getScrollView()->getCells().back().get();
    const engine::Rect whole = last->getWorldBoundingBox();
    const engine::Rect seen = test::widgets::visibleArea(*last);
    EXPECT_NEAR(seen.size.height, whole.size.height, 1) << "the last bonus line is cut off by the alert's panel";
}

INSTANTIATE_TEST_SUITE_P(Devices, UnmetRequirementAlert, testing::Values(test::kPhone, test::kTablet),
                         [](const testing::TestParamInfo<desktop::DeviceProfile>& info) {
                             return std::string(info.param.isTablet ? "Tablet" : "Phone");
                         });

} // namespace
} // namespace velloquin
