// What follows an event for a player: the results in the mail and what closing them offers, the closet's level-ups,
// and the tiers of the tour still to unlock.

#include "Data/Json/GameJSONValue.h"
#include "Data/Json/JsonBuilder.h"
#include "Engine/Scene/Node.h"
#include "Tests/Journeys/Monkey/Monkey.h"
#include "Tests/Support/EventEntries.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Scroll/ScrollCell.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

using Stops = std::vector<Monkey::Stop>;

/// A fashion fix's look and a daily event's, each judged behind three others' looks.
constexpr double kFixRating = 3.6;
constexpr double kDailyRating = 2.8;
constexpr int kLooksAhead = 3;
/// The title of the charity's event, as its card in the hub reads.
constexpr const char* kCharityTitle = "Style for Good";
/// The subject of the studio's note on an instant event.
constexpr const char* kInstantNote = "Five minutes, one reward";
/// The subject of the studio's message that asks the player to follow the game's pages.
constexpr const char* kFollowUs = "Follow the studio";
/// Level 3 of the closet begins at 15,000: a player a little below it reaches it with the next piece she gets.
constexpr int kJustBelowALevel = 14900;
/// Enough for two results and the popups that may follow each: an offer, a share, a rating, a level-up.
constexpr int kMovesAmongTheResults = 10;

Stops anyWidgetOf(std::initializer_list<const char*> screens)
{
    Stops stops;
    for (const char* screen : screens)
        stops.push_back({screen, "*"});
    return stops;
}

/// The closet's level-ups and what they lead to: the plain one's way to the story of the levels, the animated one's
/// footer, the progression of the levels, and the story.
const Stops kLevelUps{{"LevelUpPopupScene", "*btn_action_1"},
                      {"ModularLevelUpPopup", "*footer*"},
                      {"LevelProgressionPopup", "*"},
                      {"RewardsLevelTwoPopup", "*"}};

/// Whether the row of the list that holds the widget shows the text, in any letter case: the message of one event
/// among the mail, say.
std::function<bool(const engine::Node&)> rowShowing(const std::string& text)
{
    return [wanted = velloquin::StringUtil::getUpperString(text)](const engine::Node& widget) {
        auto* row = const_cast<engine::Node&>(widget).findAncestor<velloquin::ScrollCell>();
        if (!row)
            return false;
        const std::vector<std::string> texts = widgets::textsBelow(*row);
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& shown) {
            return velloquin::StringUtil::getUpperString(shown).find(wanted) != std::string::npos;
        });
    };
}

/// The way into the events hub: the older interface's menu row, or the newer one's bottom bar.
std::vector<Stops> intoTheHub(bool classic)
{
    if (classic)
        return {{{"HudTopLayout3", "HudTopLayout3.menu.btn"}}, {{"SettingsLayout", "*settings_item_ticket.btn"}}};
    return {{{"HudBottomLayout", "HudBottomLayout.nav_3.btn"}}};
}

/// Enters a look of the player's in the event and closes it with that many strangers' looks ahead of hers, so that
/// its result is no top look.
void enterBehindOthers(const TestServer& server, std::int64_t eventId, double rating)
{
    const auto dress = server.product(R"({"type": "Dresses", "owned": true})");
    const auto shoes = server.product(R"({"type": "Shoes", "owned": true})");
    const std::int64_t look = enterLook(server, eventId, dress.id, shoes.id);
    velloquin::JsonObject ratings;
    ratings.add(std::to_string(look), rating);
    const velloquin::GameJSONValue ahead = server.control(
        "add_entries", fmt::format(R"({{"event_id": {}, "count": {}, "relation": "stranger"}})", eventId, kLooksAhead));
    for (const auto& other : ahead["look_ids"].elements())
        ratings.add(std::to_string(other.GetInt64()), rating + 1);
    server.control("close_event",
                   velloquin::JsonObject().add("event_id", eventId).add("voting_ratings", ratings).text());
}

/// The first event of that kind open for entries.
std::optional<std::int64_t> openEvent(const TestServer& server, const char* kind)
{
    const velloquin::GameJSONValue found =
        server.control("find_events", fmt::format(R"({{"kind": "{}", "status": "available"}})", kind));
    if (found.Size() == 0)
        return std::nullopt;
    return found[0]["id"].GetInt64();
}

} // namespace

void prepareTheResults(TestServer& server, bool levelUpsReward)
{
    // The closet levels' perks and story, which the level-up offers to read; and either the animated level-up with
    // its rewards or the plain one.
    server.setGameData(R"({"closet_level_bonus_flag": true})");
    server.setToggle("level_up_rewards", levelUpsReward);
}

std::vector<std::string> furnishTheResults(TestServer& server, bool judgesTheDaysFix)
{
    // A fashion fix's result, whose own results screen opens from its message, and a daily event's; neither look is
    // among the top three, so that a player who has read both is asked to rate the game. The day has one fashion
    // fix, which is closed then.
    if (const auto fix = judgesTheDaysFix ? openEvent(server, "fashion_fix") : std::nullopt)
        enterBehindOthers(server, *fix, kFixRating);
    if (const auto daily = openEvent(server, "daily"))
        enterBehindOthers(server, *daily, kDailyRating);
    // The studio's note on an instant event, whose link leads to its room: its reward comes as soon as the look is in.
    if (const auto instant = openEvent(server, "instant")) {
        server.control(
            "send_message",
            velloquin::JsonObject()
                .add("message", velloquin::JsonObject()
                                    .add("subject", kInstantNote)
                                    .add("event_id", *instant)
                                    .add("link_type", "scene")
                                    .add("link_text", "Style it")
                                    .add("deep_link", velloquin::JsonObject()
                                                          .add("SecondaryScene", "EventStyle")
                                                          .add("DataObjectNumber", std::to_string(*instant))))
                .text());
    }
    // The studio asks the player to follow the game's pages.
    server.control("send_message", fmt::format(R"({{"message": {{"message_type": "social_links_popup",
                                                                "subject": "{}"}}}})",
                                               kFollowUs));
    // A level-up told in the mail, which the plain level-up popup shows.
    server.control("send_message", R"({"message": {"message_type": "closet_level", "closet_value_tier_id": 3,
                                                   "subject": "Your closet reached level 3"}})");
    server.setAccount(fmt::format(R"({{"closet_value": {}}})", kJustBelowALevel));

    std::vector<std::string> titles;
    for (const auto& message : server.control("messages_of").elements()) {
        if (message["message_type"].GetString() == "event")
            titles.push_back(message["subject"].GetString());
    }
    return titles;
}

std::vector<Monkey::Errand> resultErrands(bool classic, const std::vector<std::string>& results)
{
    std::vector<Monkey::Errand> errands;
    // The mail's results of the events, read and closed one after another; closing one may offer the prize it missed,
    // ask to share a top look or, once a visit to the mail has claimed two, to rate the game, and a prize may lift the
    // closet a level. The player first opens any result, then those she has not read yet, and answers what comes up
    // on the way.
    if (!results.empty()) {
        Monkey::Errand read{"read the results", "Scene=InboxLevelOne", {}};
        Stops anyResult;
        Stops onTheWay{{"EventResults", "*btn_close"},
                       {"EventResultsFashionFix", "*btn_close"},
                       // The share popup's footer, not its preview of the card; and the answers to a purchase of the
                       // offer.
                       {"EventResultSharePopup", "*footer*"},
                       {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"}};
        for (const std::string& title : results) {
            anyResult.push_back({.screen = "InboxModuleLayout", .widget = "*btn_action", .passes = rowShowing(title)});
            onTheWay.push_back(
                {.screen = "InboxModuleLayout", .widget = "*inbox_item.btn_action", .passes = rowShowing(title)});
        }
        for (const char* popup : {"OneTimeOfferPopup", "RateAppPopup", "ConversionPopup", "IAPPlusEarnPopup"})
            onTheWay.push_back({popup, "*"});
        onTheWay.insert(onTheWay.end(), kLevelUps.begin(), kLevelUps.end());
        read.stops.push_back(anyResult);
        for (int move = 0; move < kMovesAmongTheResults; ++move)
            read.stops.push_back(onTheWay);
        read.weight = 2;
        errands.push_back(std::move(read));
    }
    // The closet's level-ups in the mail, and the story of the levels behind them.
    Monkey::Errand levels{"read the level-ups", "Scene=InboxLevelOne", {}};
    levels.stops.push_back({{.screen = "InboxModuleLayout", .widget = "*btn_action", .passes = rowShowing("level")}});
    levels.stops.push_back(kLevelUps);
    levels.stops.push_back(kLevelUps);
    errands.push_back(std::move(levels));
    // The studio's message that asks the player to follow the game's pages, which offers them.
    Monkey::Errand follow{"follow the studio's pages", "Scene=InboxLevelOne", {}};
    follow.stops.push_back({{.screen = "InboxModuleLayout", .widget = "*btn_action", .showing = kFollowUs}});
    follow.stops.push_back(anyWidgetOf({"SocialLinkPopup"}));
    errands.push_back(std::move(follow));
    // The charity's event, entered as any other, whose thanks offer to share its picture: its card reads the
    // charity's title.
    for (Monkey::Errand entry : eventErrands(classic)) {
        bool isTheHubs = false;
        for (std::vector<Monkey::Stop>& stop : entry.stops) {
            for (Monkey::Stop& each : stop) {
                if (each.widget != "*feed_event_available.btn")
                    continue;
                each.passes = rowShowing(kCharityTitle);
                each.scrolling = each.screen + ".content";
                isTheHubs = true;
            }
        }
        if (!isTheHubs)
            continue;
        entry.name = "enter a look for the charity";
        entry.weight = 1;
        errands.push_back(std::move(entry));
        break;
    }
    // The instant event, entered from the studio's note, whose link opens its room: the note first, and then the room
    // as for any entry, without the event's card in front of it. The reward shows once the look is in.
    for (const Monkey::Errand& entry : eventErrands(classic)) {
        const auto card =
            std::find_if(entry.stops.begin(), entry.stops.end(), [](const std::vector<Monkey::Stop>& stop) {
                return std::any_of(stop.begin(), stop.end(), [](const Monkey::Stop& each) {
                    return each.widget == "EventDetailsPopup.container.footer.btn_action_3";
                });
            });
        if (card == entry.stops.end())
            continue;
        Monkey::Errand instant{"enter the instant event from the studio's note", "Scene=InboxLevelOne", {}};
        instant.stops.push_back(
            {{.screen = "InboxModuleLayout", .widget = "*btn_action", .passes = rowShowing(kInstantNote)}});
        instant.stops.push_back({{"InboxMessagePopup", "*footer*"}});
        instant.stops.insert(instant.stops.end(), card + 1, entry.stops.end());
        instant.stops.push_back({{"JudgeResultPopupScene", "*"}});
        errands.push_back(std::move(instant));
        break;
    }
    // A tier of the tour still locked, which tells what it takes to unlock it.
    const char* hub = classic ? "EventLevelOne" : "EventsScene";
    Monkey::Errand tiers{"look at the tour's tiers", "", intoTheHub(classic)};
    tiers.stops.push_back({{hub, "TabbedLayout.btn_2"}});
    // The locked tiers follow the open ones, further down the list.
    tiers.stops.push_back({{"UnAvailableCampaignLayout", "btn", true}});
    tiers.stops.push_back(anyWidgetOf({"CampaignUnlockPopup"}));
    errands.push_back(std::move(tiers));
    return errands;
}

} // namespace test
