// The errands of a player who enters her looks in the events, and of a new player whom the tutorial leads.

#include "Tests/Journeys/Monkey/Monkey.h"
#include "Tests/Support/EventEntries.h"

#include <algorithm>
#include <iterator>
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
        {room, "*.img"},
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
    // The events are behind the older interface's menu, or the bottom bar's button.
    std::vector<Stops> wayIn;
    if (classic) {
        wayIn.push_back({{"HudTopLayout3", "HudTopLayout3.menu.btn"}});
        wayIn.push_back({{"SettingsLayout", "*settings_item_ticket.btn"}});
    } else {
        wayIn.push_back({{"HudBottomLayout", "HudBottomLayout.nav_3.btn"}});
    }
    // The room of an event, or of a fashion fix, which takes its entry from the same buttons. The player tries her
    // look as she wears it first, and changes it only where its card finds fault.
    const Stops room = [&] {
        Stops both = inTheRoom(classic ? "EventStyle" : "EventStyleUltra");
        const Stops fix = inTheRoom("FashionFixStyleScene");
        both.insert(both.end(), fix.begin(), fix.begin() + 3);
        return both;
    }();
    Stops asWorn;
    std::copy_if(room.begin(), room.end(), std::back_inserter(asWorn),
                 [](const Monkey::Stop& each) { return each.widget != "*.img"; });
    const Stops card{{"EventDetailsPopup", "EventDetailsPopup.container.footer.btn_action_3"},
                     {"FashionFixStoryPopup", "FashionFixStoryPopup.container.footer.btn_action_3"}};

    // An event's card in the hub, or one of the tour's on its tab, and its way into the room.
    Monkey::Errand hubEvent{"enter a look", "", wayIn};
    hubEvent.stops.push_back({{hub, "*feed_event_available.btn"}, {hub, "CampaignEventLayout*"}});
    Monkey::Errand tourEvent{"enter a look in the tour", "", wayIn};
    tourEvent.stops.push_back({{hub, "TabbedLayout.btn_2"}});
    tourEvent.stops.push_back({{hub, "CampaignEventLayout*"}, {hub, "AvailableCampaignLayout*"}});
    std::vector<Monkey::Errand> errands{hubEvent, tourEvent};
    for (Monkey::Errand& errand : errands) {
        errand.stops.push_back(card);
        errand.stops.push_back(asWorn);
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
