// The errands of a player who enters her looks in the events, and of a new player whom the tutorial leads.

#include "Data/Json/JsonBuilder.h"
#include "Engine/Scene/Node.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Journeys/Monkey/Monkey.h"
#include "Tests/Support/EventEntries.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Layout/PlacableLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

using Stops = std::vector<Monkey::Stop>;

/// Enough for a few pieces, an entry refused and a second one, and the questions after it.
constexpr int kMovesInTheRoom = 12;
/// An entry leads to the most screens of all a player's roads: its thanks, the rating, the unworn bonus, and later
/// the results and level-ups. A player runs it more often than the others.
constexpr int kEntryWeight = 3;
/// Enough for a mail on a loan, a thank-you to its borrower, and the questions on the way.
constexpr int kMovesInTheMail = 4;
/// Enough for a hair style, an accessory and the refined list, each with its overlay.
constexpr int kMovesInTheHairTab = 6;
/// Enough for one of the tutorial's events, from its tip in the hub to its card after the entry.
constexpr int kMovesInTheTutorial = 30;
/// An event of the sample world whose result waits besides the first one's, and a rating below its top prize.
constexpr int kMissedPrizeEvent = 3;
constexpr double kBelowTheTopPrize = 3.2;
/// The highest rating that votes give, which a borrower's look needs for the lender to congratulate her on it.
constexpr double kHighestRating = 5.0;
/// A mate of the sample house, and an event of the sample world in voting, in which she wears a piece of the player's.
constexpr std::int32_t kLendingMate = 2;
constexpr std::int32_t kLoanEvent = 2;
/// A gown that no dressing of the errands picks, as its name reads neither as a dress nor as shoes.
constexpr const char* kUnwornGown = R"({"owned": false, "name": "Lilac Sweetheart Ball Gown"})";

/// What the names of pieces say of them, as a player reads them on the room's tiles: a dress or a jumpsuit dresses the
/// whole body, shoes go by their kinds, and a jacket or a blazer is what some events ask for over either.
const std::vector<std::string> kWholeBodyWords{"Dress", "Jumpsuit"};
const std::vector<std::string> kShoeWords{"Sandals", "Boots", "Heels", "Pumps",     "Sneakers",
                                          "Loafers", "Flats", "Mules", "Mary Janes"};
const std::vector<std::string> kJacketWords{"Jacket", "Blazer"};
/// What the tutorial room's entry button reads once the look may be entered.
constexpr const char* kReadyToEnter = "I'M READY";
/// The piece that the tutorial has a new player buy for its first event, which asks for something pink.
const std::vector<std::string> kTutorialPieceWords{"Wristlet"};
/// What the rows of the studio's note on voting, and of the mail on the player's borrowed pieces, read.
const std::vector<std::string> kVotingMail{"How voting works"};
const std::vector<std::string> kLoanMail{"borrowed"};
/// What the look's card reads when the look lacks shoes, or a dress or a top and a bottom: the player closes it and
/// dresses on.
const std::vector<std::string> kUnfinishedLook{"THIS LOOK IS NOT FINISHED"};

/// Whether the layout that holds the widget, such as a tile of the room's list, reads one of the words.
std::function<bool(const engine::Node&)> reads(const std::vector<std::string>& words)
{
    return [&words](const engine::Node& widget) {
        auto* layout = const_cast<engine::Node&>(widget).findAncestor<velloquin::PlacableLayout>();
        if (!layout)
            return false;
        const std::vector<std::string> texts = widgets::textsBelow(*layout);
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return std::any_of(words.begin(), words.end(),
                               [&](const std::string& word) { return text.find(word) != std::string::npos; });
        });
    };
}

/// A row of the inbox that reads one of the words, scrolled to where none shows: the older interface's inbox is a
/// scene of its own, the newer one's a tab of the profile's scene.
Stops mailReading(const std::vector<std::string>& words)
{
    Stops rows;
    for (const char* list : {"InboxLevelOne.content", "ProfileScene.content"})
        rows.push_back(
            {.screen = "InboxModuleLayout", .widget = "*btn_action", .passes = reads(words), .scrolling = list});
    return rows;
}

/// A piece of the room's list that reads one of the words, scrolled to where none shows. The room greys the tile of
/// a piece that the figure wears, which a tap would take off again: the player passes those by.
Monkey::Stop pieceReading(const char* room, const std::vector<std::string>& words)
{
    return {.screen = room,
            .widget = "*.img",
            .passes =
                [readsAWord = reads(words)](const engine::Node& widget) {
                    const auto* tile = const_cast<engine::Node&>(widget).findAncestor<velloquin::GarmentIconLayout>();
                    return tile && !tile->selectionGreyed && readsAWord(widget);
                },
            .scrolling = std::string(room) + ".content"};
}

/// In the room, until the look is in: the entry, and on the look's card an unmet requirement that shows the pieces
/// meeting it, the card closed where it finds the look unfinished, a piece not owned yet bought or taken off, tickets
/// short bought, the entry confirmed, the unworn bonus taken or declined, the questions on the way answered and the
/// thanks read. Between entries a piece is tried on now and then, as its name reads: a dress, shoes or a jacket. Each
/// name that shows is as likely as the others, so the room's tiles and its entry button take turns.
Stops inTheRoom(const char* room)
{
    return {
        pieceReading(room, kWholeBodyWords),
        pieceReading(room, kShoeWords),
        pieceReading(room, kJacketWords),
        {room, "*footer.btn_set_2.btn_right"},
        {room, "*footer.btn_set_1.btn"},
        {"EventDetailsPopup", "*event_details_requirement.no.btn"},
        {.screen = "EventDetailsPopup", .widget = "*header.btn_close", .passes = reads(kUnfinishedLook)},
        {"EventDetailsPopup", "*alert_container.footer.btn_1"},
        {"EventDetailsPopup", "*alert_container.footer.btn_2"},
        {"EventDetailsPopup", "EventDetailsPopup.container.footer.btn_action_1"},
        {"FashionFixStoryPopup", "FashionFixStoryPopup.container.footer.btn_action_1"},
        {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"},
        {"BurnUnwornPopup", "*footer.btn"},
        {"BurnUnwornPopup", "*.img"},
        {"EventSuccessPopup", "EventSuccessPopup.*"},
        {"EventRatingPopup", "EventRatingPopup.*"},
    };
}

/// Whether the tutorial's own entry button says that the look is ready. Until the look is dressed and meets the event's
/// rules, the button reads the hint to enter, and a tap only shows what the look lacks: a player who reads it dresses
/// on, looking through the room's list for the piece, instead of pressing it again.
bool readsReady(const engine::Node& button)
{
    const std::vector<std::string> texts = widgets::textsBelow(const_cast<engine::Node&>(button));
    return std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return velloquin::StringUtil::getUpperString(text) == kReadyToEnter;
    });
}

/// Each tip, clip, brief and card of the tutorial, answered as it asks; in its rooms, the entry, and a dress, shoes or
/// the piece that the tutorial has her buy tried on, as their names read. The newer room enters by the tutorial's own
/// button once it reads that the look is ready, the classic one by the right button of its footer's pair: each room
/// shows only its own.
Stops inTheTutorial(const char* room)
{
    return {
        {"GenericTipPopup", "GenericTipPopup.tip.tip_btn"},
        {"GenericTipPopup", "GenericTipPopup.tip.footer*"},
        {"NufLaunchPopup", "NufLaunchPopup.container.footer*"},
        {"RestrictionTutorialPopup", "*btn_1"},
        {"RestrictionTutorialPopup", "*btn_2"},
        pieceReading(room, kWholeBodyWords),
        pieceReading(room, kShoeWords),
        pieceReading(room, kTutorialPieceWords),
        {.screen = room, .widget = "*footer.btn_set_nuf.btn", .passes = readsReady},
        {room, "*footer.btn_set_2.btn_right"},
        {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"},
        {"NufEventSubmitPopup", "*btn_1"},
        {"NufChangeNamePopup", "*btn_1"},
        {"NufChangeNamePopup", "*btn_2"},
        {"NufGiftPopup", "*btn_1"},
        {"NufQuenbryPopup", "*btn_1"},
    };
}

/// A gown of this season, bought for an evening still to come and not worn yet: dear enough that an entry in a look
/// without it offers to wear it for the unworn bonus. The closet keeps which of its pieces have been worn.
void giveAnUnwornGown(const TestServer& server)
{
    const velloquin::GameJSONValue account = server.account();
    std::vector<std::int32_t> unworn;
    for (const auto& garment : account["unworn_garments"].elements())
        unworn.push_back(garment.GetInt());
    std::vector<std::int32_t> worn;
    for (const auto& garment : account["garments"].elements()) {
        if (std::find(unworn.begin(), unworn.end(), garment.GetInt()) == unworn.end())
            worn.push_back(garment.GetInt());
    }
    const TestServer::Product gown = server.product(kUnwornGown);
    unworn.push_back(gown.id);
    server.control("set_account",
                   velloquin::JsonObject()
                       .add("state", velloquin::JsonObject()
                                         .add("garments", velloquin::JsonArray::of(unworn))
                                         .add("worn_garments", velloquin::JsonArray::of(worn))
                                         .add("closet_value", account["closet_value"].GetInt() + gown.price))
                       .text());
}

/// A road on which one may come to a stop's screen without the one before it: the bottom bar leads to the hub where
/// the menu leads to its list first. Each stop but the last takes the next one's widgets too; after such a shortcut
/// the player goes on a stop behind, where the last stop (the first piece she puts on) comes twice.
void takeTheShortcuts(std::vector<Stops>& road)
{
    for (std::size_t stop = 0; stop + 1 < road.size(); ++stop)
        road[stop].insert(road[stop].end(), road[stop + 1].begin(), road[stop + 1].end());
}

/// A mate of the house wears one of the player's dresses in the event's look: the player is mailed that her piece was
/// borrowed, on its own and in the day's mail of the looks that wear her pieces. Returns the mate's look.
std::int64_t lendADressToAMate(const TestServer& server, std::int64_t eventId)
{
    const TestServer::Product dress = server.product(R"({"type": "Dresses", "owned": true})");
    const TestServer::Product shoes = server.product(R"({"type": "Shoes", "owned": true})");
    const std::int32_t player = server.account()["id"].GetInt();
    return server
        .control("enter_event", velloquin::JsonObject()
                                    .add("event_id", eventId)
                                    .add("garments", velloquin::JsonArray::of(std::vector{dress.id, shoes.id}))
                                    .add("user_id", kLendingMate)
                                    .add("borrowed_garment_id", dress.id)
                                    .add("borrowed_user_id", player)
                                    .text())["look_id"]
        .GetInt64();
}

/// The events' hub of the older or the newer interface.
const char* hubOf(bool classic)
{
    return classic ? "EventLevelOne" : "EventsScene";
}

/// The events are behind the older interface's menu, or the bottom bar's button, which some of the older interface's
/// screens show too.
std::vector<Stops> wayToTheEvents(bool classic)
{
    if (classic) {
        return {{{"HudTopLayout3", "HudTopLayout3.menu.btn"}, {"HudBottomLayout", "HudBottomLayout.nav_3.btn"}},
                {{"SettingsLayout", "*settings_item_ticket.btn"}}};
    }
    return {{{"HudBottomLayout", "HudBottomLayout.nav_3.btn"}}};
}

/// An event's card in the hub: an event's, a campaign's, or the day's fashion fix.
Stops anEventsCard(bool classic)
{
    const char* hub = hubOf(classic);
    return {{.screen = hub, .widget = "*feed_event_available.btn", .scrolling = std::string(hub) + ".content"},
            {hub, "CampaignEventLayout*"}};
}

/// The card's way into the room.
const Stops kIntoTheRoom{{"EventDetailsPopup", "EventDetailsPopup.container.footer.btn_action_3"},
                         {"FashionFixStoryPopup", "FashionFixStoryPopup.container.footer.btn_action_3"}};

} // namespace

void furnishTheEvents(const TestServer& server)
{
    // A second result: its look missed the event's top prize, which closing the result offers once; and a player who
    // has read two results is asked to rate the game. A mate wore the player's dress in that event, and her look took
    // the highest rating: the mail of the loan offers to congratulate her, which it offers only for a look rated so.
    const TestServer::Product dress = server.product(R"({"type": "Dresses", "owned": true})");
    const TestServer::Product shoes = server.product(R"({"type": "Shoes", "owned": true})");
    const std::int64_t look = enterLook(server, kMissedPrizeEvent, dress.id, shoes.id);
    const std::int64_t matesLook = lendADressToAMate(server, kMissedPrizeEvent);
    server.control("close_event", velloquin::JsonObject()
                                      .add("event_id", kMissedPrizeEvent)
                                      .add("voting_ratings", velloquin::JsonObject()
                                                                 .add(std::to_string(look), kBelowTheTopPrize)
                                                                 .add(std::to_string(matesLook), kHighestRating))
                                      .text());
    giveAnUnwornGown(server);
    // And one in an event still in voting, whose look has no rating yet.
    lendADressToAMate(server, kLoanEvent);
}

std::vector<Monkey::Errand> eventErrands(bool classic)
{
    const char* hub = hubOf(classic);
    const std::vector<Stops> wayIn = wayToTheEvents(classic);
    // The room of an event, or of a fashion fix, which takes its entry from the same buttons. In an event's room the
    // player first dresses as the card asks of every look, in shoes and a dress or a jumpsuit; a fashion fix she tries
    // as it stands. She changes her look where its card finds fault.
    const char* eventRoom = classic ? "EventStyle" : "EventStyleUltra";
    const Stops fixRoom{{"FashionFixStyleScene", "*.img"},
                        {"FashionFixStyleScene", "*footer.btn_set_2.btn_right"},
                        {"FashionFixStyleScene", "*footer.btn_set_1.btn"},
                        {"FashionFixStoryPopup", "FashionFixStoryPopup.container.footer.btn_action_1"},
                        {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"}};
    Stops room = inTheRoom(eventRoom);
    room.insert(room.end(), fixRoom.begin(), fixRoom.end());
    const auto dressing = [&](const std::vector<std::string>& words) {
        Stops stop{pieceReading(eventRoom, words)};
        stop.insert(stop.end(), fixRoom.begin(), fixRoom.end());
        return stop;
    };
    const Stops& card = kIntoTheRoom;

    // An event's card in the hub, or one of the tour's on its tab, and its way into the room.
    // The hub's cards: an event's, a campaign's, or the day's fashion fix, which is also an errand of its own.
    Monkey::Errand hubEvent{"enter a look", "", wayIn, kEntryWeight};
    hubEvent.stops.push_back(anEventsCard(classic));
    Monkey::Errand fixEvent{"enter a fashion fix", "", wayIn};
    fixEvent.stops.push_back({{hub, "*feed_event_available.btn"}});
    Monkey::Errand tourEvent{"enter a look in the tour", "", wayIn, kEntryWeight};
    tourEvent.stops.push_back({{hub, "TabbedLayout.btn_2"}});
    tourEvent.stops.push_back({{hub, "CampaignEventLayout*"}, {hub, "AvailableCampaignLayout*"}});
    // Before she dresses, a player may do her hair: a style of the hair tab, an accessory, or one still to buy, or
    // refine the closet's list; then she goes back to the garments.
    Monkey::Errand hairDone{"do her hair, then enter the look", "", hubEvent.stops};
    hairDone.stops.push_back(card);
    hairDone.stops.push_back({{eventRoom, "PlacableLayout.btn_2"}, {eventRoom, "PlacableLayout.btn_config"}});
    takeTheShortcuts(hairDone.stops);
    for (int stop = 0; stop < kMovesInTheHairTab; ++stop) {
        hairDone.stops.push_back({{eventRoom, "StoreTypeLayout*"},
                                  {eventRoom, "*item_accessory.img"},
                                  {eventRoom, "*item_accessory.btn_buy"},
                                  {eventRoom, "PlacableLayout.btn_config"},
                                  {"HairOverlay", "*"},
                                  {"AccessoryOverlay", "*"},
                                  {"RefineFiltersOverlay", "*"},
                                  {"HairAccessoryPopup", "*"},
                                  {"IAPHairAccessoryPopup", "*"},
                                  {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"}});
    }
    hairDone.stops.push_back({{eventRoom, "PlacableLayout.btn_1"},
                              {"HairOverlay", "*btn_close"},
                              {"AccessoryOverlay", "*btn_close"},
                              {"RefineFiltersOverlay", "*btn_close"}});

    std::vector<Monkey::Errand> errands{hubEvent, fixEvent, tourEvent};
    for (Monkey::Errand& errand : errands) {
        errand.stops.push_back(card);
        errand.stops.push_back(dressing(kWholeBodyWords));
        takeTheShortcuts(errand.stops);
    }
    hairDone.stops.push_back(dressing(kWholeBodyWords));
    errands.push_back(hairDone);
    for (Monkey::Errand& errand : errands) {
        errand.stops.push_back(dressing(kShoeWords));
        for (int stop = 0; stop < kMovesInTheRoom; ++stop)
            errand.stops.push_back(room);
    }
    return errands;
}

std::vector<Monkey::Errand> adviceErrands(bool classic)
{
    // The room of an event, as for an entry, and its button that asks the house for advice on the look: the older
    // room has it in its footer, the newer one over the figure. The flyout that it opens leads on to the house's chat.
    const char* room = classic ? "EventStyle" : "EventStyleUltra";
    Monkey::Errand advice{"ask her house for advice", "", wayToTheEvents(classic)};
    advice.stops.push_back(anEventsCard(classic));
    advice.stops.push_back(kIntoTheRoom);
    advice.stops.push_back({{room, "*footer.btn_left*"}, {room, "*avatar_header.btn_advice*"}});
    takeTheShortcuts(advice.stops);
    advice.stops.push_back({{"StyleAdviceOverlayLayout", "*footer.btn_set_2.btn_2*"}});
    return {advice};
}

std::vector<Monkey::Errand> mailOfTheEventsErrands()
{
    const auto with = [](Stops stops, const Stops& more) {
        stops.insert(stops.end(), more.begin(), more.end());
        return stops;
    };
    // The studio's note on how voting works, and its link to the voting's introduction.
    Monkey::Errand voting{"read how voting works", "Scene=InboxLevelOne", {}};
    voting.stops.push_back(mailReading(kVotingMail));
    voting.stops.push_back(with(mailReading(kVotingMail), {{"InboxMessagePopup", "*footer.buttons.btn_set_1.btn_1"}}));
    voting.stops.push_back({{"InboxMessagePopup", "*footer.buttons.btn_set_1.btn_1"}, {"VoteInfoPopup", "*"}});
    voting.stops.push_back({{"VoteInfoPopup", "*"}});
    // The mail that a mate borrowed a piece, on the older interface's tab of the friends' news, or the day's mail of
    // the looks that wear her pieces, whose wearers she may congratulate.
    Monkey::Errand loans{"read who borrowed her pieces", "Scene=InboxLevelOne", {}};
    loans.stops.push_back(with(mailReading(kLoanMail), {{"InboxLevelOne", "TabbedLayout.btn_2"}}));
    loans.stops.push_back(mailReading(kLoanMail));
    for (int stop = 0; stop < kMovesInTheMail; ++stop) {
        loans.stops.push_back({{"BorrowMessagePopupScene", "*"},
                               {"BorrowActivityMailPopup", "*btn"},
                               {"CongratulateMessagePopup", "*"},
                               {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"}});
    }
    return {voting, loans};
}

std::vector<Monkey::Errand> tutorialErrands(bool classic)
{
    Monkey::Errand follow{"follow the tutorial", "", {}};
    for (int stop = 0; stop < kMovesInTheTutorial; ++stop)
        follow.stops.push_back(inTheTutorial(classic ? "EventStyle" : "EventStyleUltra"));
    return {follow};
}

} // namespace test
