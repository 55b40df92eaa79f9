// The errands of a player who enters her looks in the events, and of a new player whom the tutorial leads.

#include "Tests/Journeys/Monkey/Monkey.h"
#include "Tests/Support/EventEntries.h"

#include <string>
#include <vector>

namespace test {
namespace {

using Stops = std::vector<Monkey::Stop>;

/// Enough for a few pieces, an entry refused and a second one, and the questions after it.
constexpr int kMovesInTheRoom = 12;
/// Enough for one of the tutorial's events, from its tip in the hub to its card after the entry.
constexpr int kMovesInTheTutorial = 30;
/// An event of the sample world whose result waits besides the first one's, and a rating below its top prize.
constexpr int kMissedPrizeEvent = 3;
constexpr double kBelowTheTopPrize = 3.2;

/// In the room, until the look is in: a piece tried on now and then, the entry, and on the look's card an unmet
/// requirement that shows the pieces meeting it, a piece not owned yet bought or taken off, tickets short bought, the
/// entry confirmed, the questions on the way answered and the thanks read. Each name that shows is as likely as the
/// others, so the room's tiles and its entry button take turns.
Stops inTheRoom(const char* room)
{
    return {
        {room, "GarmentIconLayout*"},
        {room, "*footer.btn_set_2.btn_right"},
        {room, "*footer.btn_set_1.btn"},
        {"EventDetailsPopup", "*event_details_requirement.no.btn"},
        {"EventDetailsPopup", "*alert_container.footer.btn_1"},
        {"EventDetailsPopup", "*alert_container.footer.btn_2"},
        {"EventDetailsPopup", "EventDetailsPopup.container.footer.btn_action_1"},
        {"FashionFixStoryPopup", "FashionFixStoryPopup.container.footer.btn_action_1"},
        {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"},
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
        {room, "GarmentIconLayout*"},
        {room, "*footer.btn_set_nuf.btn"},
        {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"},
        {"NufEventSubmitPopup", "*btn_1"},
        {"NufChangeNamePopup", "*btn_1"},
        {"NufChangeNamePopup", "*btn_2"},
        {"NufGiftPopup", "*btn_1"},
        {"NufQuenbryPopup", "*btn_1"},
    };
}

} // namespace

void furnishTheEvents(const TestServer& server)
{
    // A second result: its look missed the event's top prize, which closing the result offers once; and a player who
    // has read two results is asked to rate the game.
    enterAndClose(server, kMissedPrizeEvent, kBelowTheTopPrize);
}

std::vector<Monkey::Errand> eventErrands(bool classic)
{
    const char* hub = classic ? "EventLevelOne" : "EventsScene";
    Monkey::Errand enter{"enter a look", "", {}};
    // The events are behind the older interface's menu, or the bottom bar's button.
    if (classic) {
        enter.stops.push_back({{"HudTopLayout3", "HudTopLayout3.menu.btn"}});
        enter.stops.push_back({{"SettingsLayout", "*settings_item_ticket.btn"}});
    } else {
        enter.stops.push_back({{"HudBottomLayout", "HudBottomLayout.nav_3.btn"}});
    }
    // An event's card in the hub, or in a campaign's, and its way into the room.
    enter.stops.push_back({{hub, "*feed_event_available.btn"}, {hub, "CampaignEventLayout*"}});
    enter.stops.push_back({{"EventDetailsPopup", "EventDetailsPopup.container.footer.btn_action_3"},
                           {"FashionFixStoryPopup", "FashionFixStoryPopup.container.footer.btn_action_3"}});
    // The room of an event, or of a fashion fix, which takes its entry from the same buttons.
    const Stops room = [&] {
        Stops both = inTheRoom(classic ? "EventStyle" : "EventStyleUltra");
        const Stops fix = inTheRoom("FashionFixStyleScene");
        both.insert(both.end(), fix.begin(), fix.begin() + 3);
        return both;
    }();
    for (int stop = 0; stop < kMovesInTheRoom; ++stop)
        enter.stops.push_back(room);
    return {enter};
}

std::vector<Monkey::Errand> tutorialErrands(bool classic)
{
    Monkey::Errand follow{"follow the tutorial", "", {}};
    for (int stop = 0; stop < kMovesInTheTutorial; ++stop)
        follow.stops.push_back(inTheTutorial(classic ? "EventStyle" : "EventStyleUltra"));
    return {follow};
}

} // namespace test
