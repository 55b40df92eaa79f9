// The errands of a player who enters her looks in the events, and of a new player whom the tutorial leads.

#include "Data/Json/JsonBuilder.h"
#include "Engine/Scene/Node.h"
#include "Tests/Journeys/Monkey/Monkey.h"
#include "Tests/Support/EventEntries.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Layout/PlacableLayout.h"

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
/// Enough for one of the tutorial's events, from its tip in the hub to its card after the entry.
constexpr int kMovesInTheTutorial = 30;
/// An event of the sample world whose result waits besides the first one's, and a rating below its top prize.
constexpr int kMissedPrizeEvent = 3;
constexpr double kBelowTheTopPrize = 3.2;
/// A gown that no dressing of the errands picks, as its name reads neither as a dress nor as shoes.
constexpr const char* kUnwornGown = R"({"owned": false, "name": "Lilac Sweetheart Ball Gown"})";

/// What the names of pieces say of them, as a player reads them on the room's tiles: a dress or a jumpsuit dresses the
/// whole body, shoes go by their kinds, and a jacket or a blazer is what some events ask for over either.
const std::vector<std::string> kWholeBodyWords{"Dress", "Jumpsuit"};
const std::vector<std::string> kShoeWords{"Sandals",  "Boots",   "Heels", "Pumps",
                                          "Sneakers", "Loafers", "Flats", "Mules"};
const std::vector<std::string> kJacketWords{"Jacket", "Blazer"};
/// What the hub's card of a fashion fix reads.
const std::vector<std::string> kFashionFixWords{"FASHION FIX", "Fashion Fix"};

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

/// A piece of the room's list that reads one of the words, scrolled to where none shows.
Monkey::Stop pieceReading(const char* room, const std::vector<std::string>& words)
{
    return {.screen = room, .widget = "*.img", .passes = reads(words), .scrolling = std::string(room) + ".content"};
}

/// In the room, until the look is in: the entry, and on the look's card an unmet requirement that shows the pieces
/// meeting it, a piece not owned yet bought or taken off, tickets short bought, the entry confirmed, the unworn bonus
/// taken or declined, the questions on the way answered and the thanks read. Between entries a piece is tried on now
/// and then: a dress, shoes, a jacket, or any piece of the list, which a requirement's row may have narrowed to those
/// meeting it. Each name that shows is as likely as the others, so the room's tiles and its entry button take turns.
Stops inTheRoom(const char* room)
{
    return {
        pieceReading(room, kWholeBodyWords),
        pieceReading(room, kShoeWords),
        pieceReading(room, kJacketWords),
        {room, "*footer.btn_set_2.btn_right"},
        {room, "*footer.btn_set_1.btn"},
        {"EventDetailsPopup", "*event_details_requirement.no.btn"},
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

/// Each tip, clip, brief and card of the tutorial, answered as it asks; in its rooms, pieces tried on and the entry.
Stops inTheTutorial(const char* room)
{
    return {
        {"GenericTipPopup", "GenericTipPopup.tip.tip_btn"},
        {"GenericTipPopup", "GenericTipPopup.tip.footer*"},
        {"NufLaunchPopup", "NufLaunchPopup.container.footer*"},
        {"RestrictionTutorialPopup", "*btn_1"},
        {"RestrictionTutorialPopup", "*btn_2"},
        {room, "*.img"},
        {room, "*footer.btn_set_nuf.btn"},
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

} // namespace

void furnishTheEvents(const TestServer& server)
{
    // A second result: its look missed the event's top prize, which closing the result offers once; and a player who
    // has read two results is asked to rate the game.
    enterAndClose(server, kMissedPrizeEvent, kBelowTheTopPrize);
    giveAnUnwornGown(server);
}

std::vector<Monkey::Errand> eventErrands(bool classic)
{
    const char* hub = classic ? "EventLevelOne" : "EventsScene";
    // The events are behind the older interface's menu, or the bottom bar's button.
    std::vector<Stops> wayIn;
    if (classic) {
        wayIn.push_back({{"HudTopLayout3", "HudTopLayout3.menu.btn"}});
        wayIn.push_back({{"SettingsLayout", "*settings_item_ticket.btn"}});
    } else {
        wayIn.push_back({{"HudBottomLayout", "HudBottomLayout.nav_3.btn"}});
    }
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
    const Stops card{{"EventDetailsPopup", "EventDetailsPopup.container.footer.btn_action_3"},
                     {"FashionFixStoryPopup", "FashionFixStoryPopup.container.footer.btn_action_3"}};

    // An event's card in the hub, or one of the tour's on its tab, and its way into the room.
    // The hub's first cards are the series' and the day's fashion fix; the player looks further down for an event.
    Monkey::Errand hubEvent{"enter a look", "", wayIn, kEntryWeight};
    hubEvent.stops.push_back(
        {{.screen = hub,
          .widget = "*feed_event_available.btn",
          .passes = [readsAFix = reads(kFashionFixWords)](const engine::Node& card) { return !readsAFix(card); },
          .scrolling = std::string(hub) + ".content"},
         {hub, "CampaignEventLayout*"}});
    Monkey::Errand fixEvent{"enter a fashion fix", "", wayIn};
    fixEvent.stops.push_back({{hub, "*feed_event_available.btn"}});
    Monkey::Errand tourEvent{"enter a look in the tour", "", wayIn, kEntryWeight};
    tourEvent.stops.push_back({{hub, "TabbedLayout.btn_2"}});
    tourEvent.stops.push_back({{hub, "CampaignEventLayout*"}, {hub, "AvailableCampaignLayout*"}});
    std::vector<Monkey::Errand> errands{hubEvent, fixEvent, tourEvent};
    for (Monkey::Errand& errand : errands) {
        errand.stops.push_back(card);
        errand.stops.push_back(dressing(kWholeBodyWords));
        errand.stops.push_back(dressing(kShoeWords));
        for (int stop = 0; stop < kMovesInTheRoom; ++stop)
            errand.stops.push_back(room);
    }
    return errands;
}

std::vector<Monkey::Errand> tutorialErrands(bool classic)
{
    Monkey::Errand follow{"follow the tutorial", "", {}};
    for (int stop = 0; stop < kMovesInTheTutorial; ++stop)
        follow.stops.push_back(inTheTutorial(classic ? "EventStyle" : "EventStyleUltra"));
    return {follow};
}

} // namespace test
