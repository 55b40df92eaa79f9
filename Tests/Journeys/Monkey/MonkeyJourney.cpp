// A long random game on a failing network. TIVRO_MONKEY_STEPS sets how long, and TIVRO_MONKEY_SEED the seed of the
// first run; each further run takes the next seed.

#include "Data/Json/JsonBuilder.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Monkey/Monkey.h"
#include "Tests/Support/EventEntries.h"
#include "Tests/Support/Journey.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace velloquin {
namespace {

constexpr int kDefaultSteps = 600;
constexpr std::uint64_t kDefaultSeed = 1;
/// Enough to buy what the shop sells, so that the purchases are part of the game; or too little for most of it, so
/// that the shortfalls and the offers that make up for them are part of it too.
constexpr const char* kFullWallet = R"("cash": 40000, "diamonds": 400, "tickets": 40)";
constexpr const char* kThinWallet = R"("cash": 60, "diamonds": 3, "tickets": 2)";
/// A sale of a diamond pack that runs for the whole game.
constexpr const char* kSale = R"({"package_name": "diamonds_t5", "sale_package_name": "diamonds_t5_t3",
    "seconds": 2592000})";
/// The older interface's screens.
constexpr const char* kClassicInterface = R"("is_classic_ui": true, "is_classic_layout": true,
    "is_classic_style": true, "style_screen_version": 2, "multiple_persons_enabled": false)";
/// The newer interface's flags and its login flow, which a player of it has from her own start, also on a server that
/// gives new players the older ones.
constexpr const char* kNewerInterface = R"("is_classic_ui": false, "is_classic_layout": false,
    "is_classic_style": false, "style_screen_version": 4, "multiple_persons_enabled": true,
    "uses_old_login_flow": false)";
/// The sample house, its mate who talks in its room, and the events of the sample world that the start uses.
constexpr int kSampleHouse = 1;
constexpr int kMate = 2;
constexpr int kClosedEvent = 1;
constexpr int kVotingEvent = 2;
constexpr double kClosedRating = 4.5;

/// The tab scenes that the server sends a launch to, in each interface; the older one has no house scene.
const std::vector<std::string> kClassicLandings{"WhatsHotLevelOne", "EventLevelOne",  "ProfileLevelOne",
                                                "InboxLevelOne",    "JudgeLevelOne",  "ShopLevelOne",
                                                "DealsLevelOne",    "StoriesLevelOne"};
const std::vector<std::string> kLandings{"WhatsHotLevelOne", "EventsScene",     "ProfileScene",
                                         "InboxLevelOne",    "JudgeLevelOne",   "ShopLevelOne",
                                         "DealsLevelOne",    "StoriesLevelOne", "ClanScene"};

/// Registered screens that no player meets, and why.
struct Unmet {
    const char* screen;
    const char* reason;
};
constexpr Unmet kUnmet[] = {
    {"LevelOne", "the base of the tab scenes, which shows only as one of them"},
    {"LevelTwo", "the base of the second-level scenes, which shows only as one of them"},
    {"PopupScene", "the base of the popups, which shows only as one of them"},
    {"GenericPopup", "the base of the standard dialogs, which shows only as one of them"},
    {"DynamicSizePopup", "the base of the tutorial's requirements popup, which nothing opens on its own"},
    {"SelectionPopup", "the base of the language choice, which nothing opens on its own"},
    {"ClaimPieceBasePopup", "the base of the rally's three claim popups, which nothing opens on its own"},
    {"ChatAdviceEditPopup", "the advice composer on its own: the garment detail popup that would open it has no "
                            "share-to-chat button, so a player meets it only as the dressing room's advice overlay"},
    {"EventPrizePopup", "the prizes of one line of an event's modules, which no screen of the game opens"},
    {"EventResultSingleViewPopup", "the single-column result of a look, which no screen of the game opens: the "
                                   "results show in their own scene"},
    {"EventLooksPopup", "the paged top looks behind the show-all links of the single-column result, which no screen "
                        "of the game opens: the results screen's own lists have no such link"},
    {"EventResultPopupScene", "the timed result of an event, which only the article's create-look button opens, and "
                              "only for an event whose results are in: the button shows for an event open for "
                              "entries, and the local server names a closed event \"completed\", never "
                              "\"results\""},
    {"InstantEventCompletePopupScene", "the outcome of an instant event, which no screen of the game opens: an "
                                       "instant event ends in the judging results popup"},
    {"RestrictionPopup", "the list of an event's rules, which no screen of the game opens: the look's card shows "
                         "them in the room"},
    {"VideoPlayerPopup", "the base of the tutorial's video popups: no screen or flow of the game opens it on its own, "
                         "and a link, which gives it no clip to play, would show an empty frame"},
    {"AnimationLevelOne", "a designers' tool for replaying animations, which no screen or link of the game opens"},
    {"ServerInfoPopup", "the team's choice of server, which only a script opens"},
    {"OutOfTicketsPopup", "the out-of-tickets alert, whose message its opener must give: no screen of the game opens "
                          "it, and a link, which gives no message, leaves it shut"},
    {"FrenzyRewardClaimPopup",
     "the rally's prize claim, which no screen of the game opens: what it shows and the claim "
     "popup that its close button moves on are in data that a link cannot give"},
};
/// Screens of one interface alone: the other shows its own in their place. A profile opens as ModalProfilePopup in the
/// older interface and as ProfilePopup, whose garments open ModalModuleItemPopup, in the newer one; the menu flyout
/// belongs to the newer interface's bottom bar. The house options (and the quiz's introduction behind them), the end
/// of the quiz for a new house and the refined search of houses open only in the newer interface, too; and so does the
/// dressing room's refine flyout, whose button is in the header of the one-touch filters, which the older interface's
/// rooms do not have. The accessory overlay opens from the picture of an accessory's row in the sectioned hair tab,
/// which a room shows only with its featured hair-accessory presentation, and that is set exactly when the interface
/// version is 3: the older interface's hair tab lists the styles alone, and their accessories show in the hair
/// overlay, where a tap tries them on.
constexpr const char* kClassicOnly[] = {"CreateLook",    "EventStyle",    "EventLevelOne",    "ProfileLevelOne",
                                        "InboxLevelOne", "JudgeLevelOne", "ModalProfilePopup"};
constexpr const char* kModernOnly[] = {"CreateLookUltra",
                                       "EventStyleUltra",
                                       "EventsScene",
                                       "ProfileScene",
                                       "ClanScene",
                                       "ClanStartScene",
                                       "AdvancedHouseSearchScene",
                                       "ProfilePopup",
                                       "ModalModuleItemPopup",
                                       "MenuFlyout",
                                       "ClanOptionPopup",
                                       "ClanCreateQuizInfoPopup",
                                       "ClanCreateQuizCompletePopup",
                                       "RefineClanSearchPopup",
                                       "RefineFiltersOverlay",
                                       "AccessoryOverlay"};

/// The registered screens that a player of that interface can meet.
std::set<std::string> meetableScreens(bool classic)
{
    std::set<std::string> screens;
    for (const auto& [name, factory] : *getClassMap())
        screens.insert(name);
    // A name that no longer stands for a registered screen would hide a screen from the count.
    for (const Unmet& unmet : kUnmet) {
        if (!screens.erase(unmet.screen))
            ADD_FAILURE() << unmet.screen << " is no registered screen";
    }
    for (const char* other :
         classic ? std::span<const char* const>(kModernOnly) : std::span<const char* const>(kClassicOnly)) {
        if (!screens.erase(other))
            ADD_FAILURE() << other << " is no registered screen";
    }
    return screens;
}

/// Where a run's player stands in the sample house. Outside the tutorial, each interface meets all three over twelve
/// seeds.
enum class House { Member, Leader, Houseless };

/// Mail of every kind that opens a screen of its own, so that the inbox leads somewhere.
constexpr const char* kMail[] = {
    R"({"message_type": "allowance", "subject": "Your ticket allowance", "item_type": "tickets", "item_value": "5"})",
    R"({"message_type": "generic", "subject": "A gift", "item_type": "diamonds", "item_value": "20"})",
    R"({"message_type": "account_reminder", "subject": "Keep your looks safe"})",
    R"({"message_type": "social_links_popup", "subject": "Follow us"})",
    R"({"message_type": "best_look", "subject": "Your best look", "closet_value_tier_id": 2})",
    R"({"message_type": "closet_level_v2", "subject": "Level up", "closet_value_tier_id": 2})",
    R"({"message_type": "borrow_top_look", "event_id": 2, "content": "4711", "subject": "A top look"})",
    R"({"message_type": "combined_borrowed_garment", "subject": "Your pieces were borrowed"})",
    R"({"message_type": "rally_first_10_leader", "subject": "The rally"})",
    R"({"message_type": "match_me_quiz_clan", "subject": "Find members", "content": "Three players match"})",
    R"({"message_type": "unlock_tier", "event_id": 7, "subject": "A new tier", "content": "The Tour, tier 2"})",
    // Messages whose link opens what only a link followed in the game opens: the popups that nothing else shows, with
    // the layouts that their links name, and the second scenes that a link from outside leaves for later.
    R"({"subject": "Your allowance", "link_type": "scene", "link_text": "See it",
        "deep_link": {"SecondaryScene": "AllowanceClaimedPopup", "LayoutName": "allowance_claimed"}})",
    R"({"subject": "Something to unlock", "link_type": "scene", "link_text": "Unlock",
        "deep_link": {"SecondaryScene": "UnlockerPopupScene", "LayoutName": "unlocker"}})",
    R"({"subject": "How voting works", "link_type": "scene", "link_text": "Read",
        "deep_link": {"SecondaryScene": "VoteInfoPopup", "LayoutName": "vote_info"}})",
    R"({"subject": "Houses that match you", "link_type": "scene", "link_text": "Take the quiz",
        "deep_link": {"SecondaryScene": "MatchMeQuizPopup"}})",
    R"({"subject": "No rules tonight", "link_type": "scene", "link_text": "Dress now",
        "deep_link": {"SecondaryScene": "EventStyle", "DataObjectNumber": "4"}})",
    R"({"subject": "Soft shoulders", "link_type": "scene", "link_text": "Read it",
        "deep_link": {"SecondaryScene": "ArticleLevelTwoPopup", "DataObjectNumber": "9004"}})",
    R"({"subject": "A player to follow", "link_type": "scene", "link_text": "Visit",
        "deep_link": {"SecondaryScene": "Profile", "GoToId": "3"}})",
    R"({"subject": "News by e-mail", "link_type": "scene", "link_text": "Choose",
        "deep_link": {"SecondaryScene": "EmailPermissionPopup"}})",
    R"({"subject": "A note from the studio", "link_type": "scene", "link_text": "Open",
        "deep_link": {"SecondaryScene": "InboxMessage", "LayoutName": "inbox_message"}})",
    // A message laid out in modules, as the studio sends its news.
    R"({"message_type": "cms_message", "subject": "Behind the scenes", "layout": [
        {"element_name": "header", "title": "BEHIND THE SCENES"},
        {"element_name": "title", "text": "This season's studio"},
        {"element_name": "body", "text": "A first look at the pieces arriving in the shop this fall."},
        {"element_name": "footer", "button": {"text": "SHOP NOW", "deep_link": {"Scene": "ShopLevelOne"}}}]})",
};

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

/// The seed of the run that the test being set up makes: the first seed, and the test's parameter after it.
std::uint64_t seedOfTheRun()
{
    const char* parameter = testing::UnitTest::GetInstance()->current_test_info()->value_param();
    return fromEnvironment("TIVRO_MONKEY_SEED", kDefaultSeed) + std::strtoull(parameter, nullptr, 10);
}

bool playsTheOlderInterface(std::uint64_t seed)
{
    return seed % 2 == 1;
}

/// The e-mail address that the account is linked to, if any. Only such a player logs out: a new player takes the
/// device's place then, in a world without the run's mail, house or entries.
std::string addressOf(std::uint64_t seed)
{
    return seed / 2 % 2 == 1 ? "stylist" + std::to_string(seed) + "@tivro.test" : "";
}

bool startsInTheTutorial(std::uint64_t seed)
{
    return seed % 6 == 3 || seed % 6 == 4;
}

/// The tutorial's first event asks for a piece that a new player buys in its room, which a thin wallet would not pay
/// for: she would never get past the tutorial's first entry. Outside it, the twelve seeds from any one on give each
/// interface, with an address and without, both wallets: the seeds of one such world differ by four or eight, and the
/// sum of the thirds and sixths tells them apart. Only a thin wallet meets the shortfalls of cash and tickets, and
/// the offers and conversions that answer them.
bool startsShortOfMoney(std::uint64_t seed)
{
    return !startsInTheTutorial(seed) && (seed / 3 + seed / 6) % 2 == 1;
}

/// The older interface's players who may log out meet a server of the older login flow, whose welcome offers the
/// login; on the newer one's, a device that has lost its player is given a new one at once. Half the newer interface's
/// players who may log out meet the older flow's server too: it gives the older flow to a device that asks how to
/// begin, as one does once its player has logged out, and the player signs in there to her own account, which keeps
/// the newer interface. The tutorial's worlds keep the newer flow's server.
bool meetsTheOlderLogin(std::uint64_t seed)
{
    return !addressOf(seed).empty() && !startsInTheTutorial(seed) &&
           (playsTheOlderInterface(seed) || seed / 6 % 2 == 1);
}

test::TestServer::Options serverOf(std::uint64_t seed)
{
    // A seed plays the same game in every run only on a clock that stands still between its frames.
    return {.interfaceVersion = meetsTheOlderLogin(seed) ? 2 : 3,
            .landingScene = "WhatsHotLevelOne",
            .chat = true,
            .stillClock = true};
}

/// Downloads that the server spoiled on purpose, and the game found unreadable.
bool isSpoiledDownload(const std::string& problem)
{
    return problem.starts_with("damaged file: ") && problem.find("/Assets/") != std::string::npos;
}

template <class Id>
std::vector<Id> sorted(std::vector<Id> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

/// Each run is a seed; odd ones play the classic screens of the older interface. The seed also chooses the world the
/// player starts in: in the sample house while its rally runs, leading it, or in no house; with a full wallet or a
/// thin one; and, for two seeds in six, in the new players' tutorial. A sale runs in every world, the
/// tutorial's too. Outside the tutorial, each new load of the game lands on another tab, as the server names it.
class MonkeyJourney : public test::Journey, public testing::WithParamInterface<int> {
protected:
    MonkeyJourney() : Journey(serverOf(seedOfTheRun())) {}

    std::uint64_t seed() const { return fromEnvironment("TIVRO_MONKEY_SEED", kDefaultSeed) + GetParam(); }
    int steps() const { return static_cast<int>(fromEnvironment("TIVRO_MONKEY_STEPS", kDefaultSteps)); }
    bool isClassic() const { return playsTheOlderInterface(seed()); }
    House house() const { return static_cast<House>((seed() / 2 + seed() / 6) % 3); }
    bool inTutorial() const { return startsInTheTutorial(seed()); }
    /// Where in the tutorial the server has the player: at its start, named after the first event, or with both
    /// events entered and the gift to come. Each interface meets all three over eighteen seeds.
    int tutorialState() const
    {
        constexpr int kStates[] = {1, 3, 4};
        return kStates[(seed() / 6 + seed() % 2) % 3];
    }
    bool isShortOfMoney() const { return startsShortOfMoney(seed()); }
    std::string address() const { return addressOf(seed()); }
    /// Whether the server matches players to houses by a quiz and offers the refined search of houses.
    bool housesMatchPlayers() const { return seed() / 4 % 2 == 0; }
    /// Whether a level-up of the closet brings its rewards, in the animated popup.
    bool levelUpsReward() const { return seed() / 5 % 2 == 1; }
    /// Whether the day's fashion fix has been entered and judged already, so that its result waits in the mail; in
    /// the other worlds it is still open, and its card, room and entry are part of the game.
    bool judgesTheDaysFix() const { return seed() % 4 < 2; }

    std::string account() const
    {
        std::string state = std::string("{") + (isShortOfMoney() ? kThinWallet : kFullWallet);
        if (isClassic())
            state += std::string(", ") + kClassicInterface;
        else if (meetsTheOlderLogin(seed()))
            state += std::string(", ") + kNewerInterface;
        if (house() != House::Houseless)
            state += ", \"clan_id\": " + std::to_string(kSampleHouse);
        if (!address().empty())
            state += ", \"email\": \"" + address() + "\"";
        if (inTutorial()) {
            state += StringUtil::format(R"(, "tutorial_id": %d, "tutorial_state": %d, "instruction_set_ids": [%d])",
                                        isClassic() ? 2 : 1, tutorialState(), isClassic() ? 905 : 904);
        } else {
            // A player just out of the tutorial, who has yet to take the tours of the top looks and the events hub.
            state += R"(, "instruction_set_ids": [901, 902, 903])";
        }
        return state + "}";
    }

    /// What the player finds once in: mail, launch popups, a result to claim, an event in voting, the house's rally or
    /// its lead, and a mate in the house's room.
    void furnishTheWorld()
    {
        for (const char* mail : kMail)
            server.control("send_message", std::string(R"({"message": )") + mail + "}");
        // Such a player is asked whether to log out by a link of the studio's, too.
        if (!address().empty()) {
            server.control("send_message", std::string(R"({"message": {"subject": ")") + test::kSwitchingDevices +
                                               R"(", "link_type": "scene", "link_text": "Log out", "deep_link":
                                               {"SecondaryScene": "LogoutPopupScene", "LayoutName": "logout"}}})");
        }
        // A launch popup announced once on the home screen, and once on the inbox's first page.
        server.control("set_news", R"({"launch_popup": {"title": "A new season", "body": "It begins today.",
                                                         "button_text": "GO", "deep_link": {"Scene": "ShopLevelOne"}}})");
        server.control("offer_in_inbox", R"({"launch_popup": {"id": 31, "title": "New in the shop",
                                             "body": "Twelve pieces we would wear now.", "button_text": "GO",
                                             "image": ""}})");
        test::enterAndClose(server, kClosedEvent, kClosedRating);
        test::furnishTheEvents(server);
        server.control("set_voting", JsonObject().add("open", true).add("event_id", kVotingEvent).text());
        if (house() == House::Member) {
            server.control("start_clan_rally", JsonObject().add("clan_id", kSampleHouse).add("user_id", 0).text());
            // Pieces to claim of four kinds, each with a claim popup or a title of its own: a start bonus, an event's
            // bonus, plain pieces (a completed board's) and gifts. The rally tab offers one kind at a time, the kind of
            // the first piece pending: the start bonus, which the rally's start gave, and then, by the seed, another,
            // whose claim a player seldom reaches as the third. The older interface's tab offers no claim of gifts,
            // which would stand there before every kind after them: its worlds give them last.
            std::vector<std::string> pieces{R"({"type": 0})",
                                            JsonObject().add("type", 1).add("event_id", kClosedEvent).text(),
                                            R"({"type": 2, "count": 2})"};
            const std::string gifts = R"({"type": 4, "count": 2})";
            if (!isClassic())
                pieces.push_back(gifts);
            const std::size_t first = seed() / 2 % pieces.size();
            for (std::size_t kind = 0; kind < pieces.size(); ++kind)
                server.control("give_rally_pieces", pieces[(kind + first) % pieces.size()]);
            if (isClassic())
                server.control("give_rally_pieces", gifts);
        } else if (house() == House::Leader) {
            server.control("set_clan_roles",
                           JsonObject().add("leader", 0).add("coleaders", JsonArray::of(std::vector{kMate})).text());
            // No rally runs yet, and the leader has signed up for the next, which she may start.
            const std::int32_t player = server.account()["id"].GetInt();
            server.control("set_rally", JsonObject()
                                            .add("clan_id", kSampleHouse)
                                            .add("frenzy_users", JsonArray::of(std::vector{player, kMate}))
                                            .text());
        }
        server.control("chat_mate", JsonObject().add("user_id", kMate).add("clan_id", kSampleHouse).text());
        test::furnishTheChat(server, kMate, server.control("sample_look")["url"].GetString());
    }

    /// The player whom the server serves the game's calls as, by the session that the game sends; 0 when the server
    /// knows no such session. After a log-out that is a new player, or the one whose e-mail or Facebook login the
    /// game signed in with, which need not be the player who came last.
    std::int32_t playerOnServer() const { return server.sessionHolder(ActionManager::singleton()->getSessionId()); }

    static std::vector<std::int32_t> closetOf(const GameJSONValue& account)
    {
        std::vector<std::int32_t> ids;
        for (const auto& garment : account["garments"].elements())
            ids.push_back(garment.GetInt());
        return sorted(ids);
    }

    /// What a player checks before closing the game: the events, the inbox and the house, each read afresh.
    void lookAround()
    {
        for (const char* link : {"Scene=EventsScene", "Scene=InboxLevelOne", "Scene=ClanLevelOne"}) {
            game.openLink(link);
            game.settle();
        }
    }

    static std::string ofPlayer(std::int64_t userId) { return JsonObject().add("user_id", userId).text(); }

    void expectEntriesAsOnServer(std::int64_t userId, const std::string& where)
    {
        std::map<std::int64_t, std::int64_t> entries;
        for (const auto& entry : server.control("entries_of", ofPlayer(userId)).elements())
            entries[entry["event_id"].GetInt64()] = entry["look_id"].GetInt64();
        for (const EventDataObject* event : LockedModels<EventDataObject>()) {
            const auto entry = entries.find(event->id);
            if (entry == entries.end()) {
                EXPECT_EQ(event->isEntered, 0) << "event " << event->id << " " << where;
            } else {
                EXPECT_NE(event->isEntered, 0) << "event " << event->id << " " << where;
                EXPECT_EQ(event->enteredOutfit, entry->second) << "event " << event->id << " " << where;
            }
        }
    }

    void expectVotesAsOnServer(const test::Monkey& monkey, std::int64_t userId, const std::string& where)
    {
        for (const auto& vote : server.control("votes_of", ofPlayer(userId)).elements()) {
            const test::Monkey::Vote counted{vote["event_id"].GetInt64(), vote["left_id"].GetInt64(),
                                             vote["right_id"].GetInt64()};
            EXPECT_TRUE(monkey.votesSent().contains(counted))
                << "the server counted a vote on " << counted.left << " and " << counted.right
                << " that the game never sent, " << where;
        }
    }

    /// A claim that the server paid is one that the inbox shows as read; an unread one is there to claim.
    void expectClaimsAsOnServer(std::int64_t userId, const std::string& where)
    {
        std::set<std::int64_t> claimed;
        for (const auto& id : server.control("claimed_messages", ofPlayer(userId)).elements())
            claimed.insert(id.GetInt64());
        std::map<std::int64_t, bool> readOnServer;
        for (const auto& message : server.control("messages_of", ofPlayer(userId)).elements())
            readOnServer[message["id"].GetInt64()] = message["is_read"].GetBool();
        for (const UserMessageDataObject* message : LockedModels<UserMessageDataObject>()) {
            const auto read = readOnServer.find(message->id);
            if (read == readOnServer.end())
                continue; // deleted on the server, as the game asked
            EXPECT_EQ(message->isRead, read->second) << "message " << message->id << " " << where;
            if (claimed.contains(message->id)) {
                EXPECT_TRUE(message->isRead) << "claimed message " << message->id << " " << where;
            }
        }
    }

    void expectHouseAsOnServer(const GameJSONValue& account, std::int64_t userId, const std::string& where)
    {
        const auto user = copyModel<UserDataObject>(userId);
        ASSERT_TRUE(user) << where;
        EXPECT_EQ(std::max(user->clanId, 0), account["clan_id"].GetInt()) << where;
        EXPECT_EQ(std::max(user->pendingClanId, 0), account["pending_clan_id"].GetInt()) << where;
    }
};

TEST_P(MonkeyJourney, RandomPlayOnAFailingNetworkBreaksNothing)
{
    std::printf("The seed %s starts %s.\n", std::to_string(seed()).c_str(), account().c_str());
    server.control("start_store_sale", kSale);
    if (housesMatchPlayers())
        server.control("set_toggles", R"({"enable_match_me_user": true, "advanced_clan_search": true})");
    // A player in no house may found one: this server asks no level of her closet for it.
    if (house() == House::Houseless)
        server.setGameData(R"({"fashion_house_minimum_create_level": 1})");
    test::prepareTheResults(server, levelUpsReward());
    // A sale runs from the second after its start.
    server.advanceClock(1);
    // The balances tour looks first for the hub's tickets counter, which only some hubs have, and goes on without it.
    game.expectMissingTarget("->scene.header.tickets");
    // A hub whose events' page failed has no card for the tutorial's tip on it, which waits for the next page.
    game.expectMissingTarget("scroll_view.[#1]");
    game.expectMissingTarget("scroll_view.[#1].feed_event_available.content.feed_title");
    // The game's calendar starts where the server's stands.
    game.startRunsAt(server.now(), 0);
    game.launch({.account = account(), .waitForFirstScene = !inTutorial()});
    std::vector<std::string> results;
    if (!inTutorial()) {
        furnishTheWorld();
        results = test::furnishTheResults(server, judgesTheDaysFix());
    }
    const GameJSONValue look = server.control("sample_look");
    // The tutorial leads a new player from its hub, whatever the server names as the first scene.
    std::vector<std::string> landings;
    if (!inTutorial())
        landings = isClassic() ? kClassicLandings : kLandings;
    std::vector<test::Monkey::Errand> errands;
    if (!inTutorial()) {
        errands = test::houseStoreAndAccountErrands(isClassic(), house() != House::Houseless, house() == House::Leader,
                                                    !address().empty());
        for (test::Monkey::Errand& errand : test::eventErrands(isClassic()))
            errands.push_back(std::move(errand));
        for (test::Monkey::Errand& errand : test::resultErrands(isClassic(), results))
            errands.push_back(std::move(errand));
        for (test::Monkey::Errand& errand : test::messageAndChatErrands(house() != House::Houseless))
            errands.push_back(std::move(errand));
        if (house() != House::Houseless) {
            for (test::Monkey::Errand& errand : test::adviceErrands(isClassic()))
                errands.push_back(std::move(errand));
        }
        for (test::Monkey::Errand& errand : test::bundleErrands())
            errands.push_back(std::move(errand));
        if (!isClassic() && house() == House::Houseless && housesMatchPlayers()) {
            for (test::Monkey::Errand& errand : test::quizAndRefinedSearchErrands())
                errands.push_back(std::move(errand));
        }
        for (test::Monkey::Errand& errand : test::mailOfTheEventsErrands())
            errands.push_back(std::move(errand));
        if (meetsTheOlderLogin(seed()))
            test::logInAgainAfterLoggingOut(errands);
    } else {
        errands = test::tutorialErrands(isClassic());
    }
    test::Monkey monkey(game, server, seed(),
                        {.chat = true,
                         .mate = kMate,
                         .lookShareUrl = look["url"].GetString(),
                         .landings = landings,
                         .errands = errands});
    const std::string where = "the seed " + std::to_string(seed());
    try {
        monkey.play(steps());
        monkey.finish();
        lookAround();
    } catch (const std::exception& problem) {
        // What the server spoiled on purpose says nothing of the failure, and would only bury it.
        for (const std::string& asset : game.takeAssetProblems()) {
            if (!isSpoiledDownload(asset))
                ADD_FAILURE() << asset << ", by " << where;
        }
        FAIL() << problem.what() << " (" << where << ")";
    }

    std::printf("The monkey saw %s.\n", monkey.reach().c_str());
    const std::set<std::string> meetable = meetableScreens(isClassic());
    std::vector<std::string> missed;
    std::ranges::copy_if(monkey.screensNeverReached(), std::back_inserter(missed),
                         [&](const std::string& screen) { return meetable.contains(screen); });
    std::printf("It reached %d of the %d screens that a player of the %s interface can meet; never reached: %s.\n",
                static_cast<int>(meetable.size() - missed.size()), static_cast<int>(meetable.size()),
                isClassic() ? "older" : "newer", StringUtil::join(missed, " ").c_str());

    // A player who has logged out plays on as the new player that the device was given, or as one she signed in
    // to again, such as the account she left. The server says which, by the game's session; the game must show
    // that player, and all of hers.
    const std::int32_t player = playerOnServer();
    const std::string after =
        StringUtil::format("after %d steps of %s, as the player %d", monkey.stepsTaken(), where, player);
    std::printf("The game ends as the player %d; the newest player on the server is %d.\n", player,
                server.account()["id"].GetInt());
    ASSERT_NE(player, 0) << "the server knows no session of the game's, " << after;
    const GameJSONValue account = server.account(player);
    // While the first session still leads, the bar may show the tutorial's stand-in of nothing for cash and diamonds.
    const bool mayShowStandIns = GameApplication::isUserInTutorial();
    if (!mayShowStandIns || game.cashShown() != 0) {
        EXPECT_EQ(game.cashShown(), account["cash"].GetInt()) << after;
    }
    if (!mayShowStandIns || game.diamondsShown() != 0) {
        EXPECT_EQ(game.diamondsShown(), account["diamonds"].GetInt()) << after;
    }
    EXPECT_EQ(game.ticketsShown(), account["tickets"].GetInt()) << after;

    const std::int64_t userId = HudTopLayout::getCachedUserID();
    EXPECT_EQ(userId, player) << "the game shows another player than the one it plays as, " << after;
    const auto user = copyModel<UserDataObject>(userId);
    ASSERT_TRUE(user) << after;
    EXPECT_EQ(user->cash, account["cash"].GetInt()) << after;
    EXPECT_EQ(user->diamonds, account["diamonds"].GetInt()) << after;
    EXPECT_EQ(user->tickets, account["tickets"].GetInt()) << after;
    const auto closet = copyModel<UserGarmentsDataObject>(userId);
    ASSERT_TRUE(closet) << after;
    EXPECT_EQ(sorted(closet->garments), closetOf(account)) << after;
    expectEntriesAsOnServer(player, after);
    expectVotesAsOnServer(monkey, player, after);
    expectClaimsAsOnServer(player, after);
    expectHouseAsOnServer(account, userId, after);
    for (const std::string& problem : game.takeAssetProblems()) {
        if (!isSpoiledDownload(problem))
            ADD_FAILURE() << problem << ", " << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyJourney, testing::Range(0, 2));

class MonkeyAfterTheEnd : public test::Journey {};

TEST_F(MonkeyAfterTheEnd, PlaysOnOnceThePlayerHasClearedTheCacheAndSoEndedTheGame)
{
    game.launch();
    game.openLink("SecondaryScene=AccountInfoPopup");
    game.waitForPopup("AccountInfoPopup");
    PlacableButton* clear =
        sceneStack().currentPopupAs<AccountInfoPopup>()->buttonOf(AccountInfoPopup::AccountButton::ClearCache);
    ASSERT_NE(clear, nullptr);
    game.scrollTo(clear->getParent()->getName() + ".btn");
    game.tap(*clear);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(localized("localization_ok"));
    game.waitUntil([&] { return game.hasExited(); }, "the end of the game");

    test::Monkey monkey(game, server, kDefaultSeed, {});
    monkey.play(40);
    monkey.finish();
    EXPECT_FALSE(game.hasExited());
    EXPECT_THAT(monkey.reach(), testing::EndsWith("the game ended itself 1 times"));
    for (const std::string& problem : game.takeAssetProblems()) {
        if (!isSpoiledDownload(problem))
            ADD_FAILURE() << problem;
    }
}

/// What the monkey reads in the activity's journal when the game has ended: each end needs an exit of its own that the
/// game forced, among the calls since the end before.
TEST(MonkeyReadingOfAnEnd, EachEndNeedsAForcedExitOfItsOwn)
{
    const test::GameDriver::ServiceCall forced{"true"};
    const test::GameDriver::ServiceCall asked{"false"};
    std::size_t taken = 0;
    EXPECT_FALSE(test::Monkey::endedItself({}, taken)) << "an end with no exit";
    EXPECT_FALSE(test::Monkey::endedItself({asked}, taken)) << "the back key's question only asks";
    EXPECT_TRUE(test::Monkey::endedItself({asked, forced}, taken));
    EXPECT_FALSE(test::Monkey::endedItself({asked, forced}, taken)) << "a later end with no exit of its own";
    EXPECT_FALSE(test::Monkey::endedItself({asked, forced, asked}, taken)) << "a later end that was only asked";
    EXPECT_TRUE(test::Monkey::endedItself({asked, forced, asked, forced, asked}, taken))
        << "a forced exit, then a question that was answered with a stay";
    EXPECT_EQ(taken, 5u);
}

/// A campaign of twelve seeds meets every world of the wallets and the logins: each interface's players, with an
/// address and without, start with a full wallet and with a thin one, and the newer interface's players who may log
/// out meet the newer login flow and the older one.
TEST(MonkeyWorlds, TwelveSeedsGiveEachInterfaceBothWalletsAndTheNewerOneBothLogins)
{
    for (std::uint64_t first = 0; first < 24; ++first) {
        std::set<std::tuple<bool, bool, bool>> wallets;
        std::set<bool> newerLogins;
        for (std::uint64_t seed = first; seed < first + 12; ++seed) {
            if (startsInTheTutorial(seed))
                continue;
            wallets.insert({playsTheOlderInterface(seed), addressOf(seed).empty(), startsShortOfMoney(seed)});
            if (!playsTheOlderInterface(seed) && !addressOf(seed).empty())
                newerLogins.insert(meetsTheOlderLogin(seed));
        }
        EXPECT_EQ(wallets.size(), 8u) << "from the seed " << first;
        EXPECT_EQ(newerLogins.size(), 2u) << "from the seed " << first;
    }
}

} // namespace
} // namespace velloquin
