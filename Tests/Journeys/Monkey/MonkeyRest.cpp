// The errands of a player who reads her messages and follows what they offer, looks at the pictures that her house's
// mates post in its chat, buys half of a pair in the shop, looks for a house by the quiz and the refined search, and
// logs in again after logging out; and what the world holds for them.

#include "Data/Json/JsonBuilder.h"
#include "Engine/Scene/Node.h"
#include "Tests/Journeys/Monkey/Monkey.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Widgets/TextEditBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {
namespace {

using velloquin::JsonObject;
using Stops = std::vector<Monkey::Stop>;

/// The subjects of the messages whose rows open a screen of their own, or whose link does: what the allowance brought,
/// an offer to unlock, the rules of voting, the quiz that matches houses, the studio's note, the unlocked tier, the
/// members found for a house, the player's pieces borrowed, the allowance to claim, a top look to borrow from and the
/// word on the rally, which leads to the house. The studio's question whether to log out is left to an errand of its
/// own, which only a player who may log out runs: one who logs out leaves her world behind.
constexpr const char* kSubjects[] = {
    "Your allowance",         "Something to unlock", "How voting works", "Houses that match you",
    "A note from the studio", "A new tier",          "Find members",     "Your pieces were borrowed",
    "Your ticket allowance",  "A top look",          "The rally",
};

/// What the messages open: the message itself with its link, and the screens behind the links and the rows.
constexpr const char* kWhatMessagesOpen[] = {
    "AllowanceClaimedPopup",
    "UnlockerPopupScene",
    "VoteInfoPopup",
    "MatchMeQuizPopup",
    "InboxMessage",
    "CampaignUnlockPopup",
    "SendMembersInboxMessage",
    "BorrowActivityMailPopup",
    "CongratulateMessagePopup",
    "BorrowMessagePopupScene",
    "LogoutPopupScene",
    "FreeDiamondOfferPopup",
    "GenericSimpleTextPopup",
};

/// Each round of reading: the row of one of the messages, scrolled to where it is out of view.
Stops messageRows()
{
    Stops rows;
    for (const char* subject : kSubjects)
        rows.push_back({.screen = "InboxModuleLayout", .widget = "*btn_action", .showing = subject});
    return rows;
}

/// In the message that opened: its link, or the popup's own way on; and, on what the link or the row opened, any way
/// on. A question on the way (the tickets that would pass the cap) is answered.
Stops whatTheMessageOffers()
{
    Stops stops{{"InboxMessagePopup", "*btn_1"},
                {"SendMembersInboxMessage", "*btn_1"},
                {"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"}};
    for (const char* screen : kWhatMessagesOpen)
        stops.push_back({screen, "*"});
    return stops;
}

/// Enough for the flyout's groups to be opened and a few of their choices to be made.
constexpr int kChoicesInTheFlyout = 4;
/// Enough for the quiz's questions (about twenty taps), the settings of the house, its name and the end.
constexpr int kStepsThroughTheQuiz = 32;
/// Founding a house after the quiz is the longest road of a player in no house, and only one world in twenty has it:
/// she takes it twice as often as a search.
constexpr int kFoundingWeight = 2;
/// Enough for the question whether to buy, the pair's offer and its own question.
constexpr int kStepsThroughABundle = 3;
/// The messages lead to a dozen screens, more than any other errand of the store or the houses.
constexpr int kMessageWeight = 3;
/// Enough for a message, its link and two screens behind it.
constexpr int kStepsIntoAMessage = 4;

/// Whether the tile that holds the widget names a bikini's half, which the shop sells in pairs.
bool readsBikini(const engine::Node& widget)
{
    auto* tile = const_cast<engine::Node&>(widget).findAncestor<velloquin::PlacableLayout>();
    if (!tile)
        return false;
    const std::vector<std::string> texts = widgets::textsBelow(*tile);
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string& text) { return text.find("Bikini") != std::string::npos; });
}

/// Whether the widget is a text box, such as the new house's name.
bool isATextBox(const engine::Node& widget)
{
    return dynamic_cast<const velloquin::TextEditBox*>(&widget) != nullptr;
}

} // namespace

void furnishTheChat(const TestServer& server, std::int32_t mate, const std::string& pictureUrl)
{
    // A picture that a mate posted before the player came, besides those that the mates post while she plays.
    server.control(
        "chat_say",
        JsonObject().add("user_id", mate).add("kind", 2).add("text", "").add("image_url", pictureUrl).text());
}

std::vector<Monkey::Errand> messageAndChatErrands(bool inAHouse)
{
    std::vector<Monkey::Errand> errands;
    // The inbox of either interface, whose rows are the same: the newer one shows it in the profile's second tab.
    Monkey::Errand read{"follow a message", "Scene=InboxLevelOne", {messageRows()}};
    for (int step = 0; step < kStepsIntoAMessage; ++step)
        read.stops.push_back(whatTheMessageOffers());
    read.weight = kMessageWeight;
    errands.push_back(std::move(read));
    if (inAHouse) {
        // The house's chat tab, a mate's picture in its list, and the picture at full size. Where the newer
        // interface's house scene opens on another tab, its player goes to the chat's tab first.
        const Monkey::Stop picture{"ChatImgLayout", "avatar_placeholder", true};
        errands.push_back({"look at a picture in the chat",
                           "SecondaryScene=Clan&GoToId=2",
                           {{picture, {"ClanScene", "TabbedLayout.btn_3"}},
                            {picture, {"ChatZoomPopup", "*btn_close"}},
                            {{"ChatZoomPopup", "*btn_close"}}}});
    }
    return errands;
}

std::vector<Monkey::Errand> bundleErrands()
{
    // The shop by type, its swimwear, a bikini's half among them, and its page's buy: a piece sold in a pair is offered
    // with its other half, and the question whether to buy it comes on the way.
    Monkey::Errand pair{"buy half of a pair", "Scene=ShopLevelOne&Tab=2", {}};
    pair.stops.push_back({{.screen = "ShopLevelOne", .widget = "*", .showing = "Swimwear"}});
    pair.stops.push_back(
        {{.screen = "ShopLevelTwo", .widget = "*.img", .passes = readsBikini, .scrolling = "ShopLevelTwo.content"}});
    pair.stops.push_back({{"ModalItemPopupScene", "*btn_buy"}});
    for (int step = 0; step < kStepsThroughABundle; ++step) {
        pair.stops.push_back(
            {{"ConfirmationPopup", "ConfirmationPopup.container.buttons.btn_set_*"}, {"BundlePopup", "*"}});
    }
    return {pair};
}

std::vector<Monkey::Errand> quizAndRefinedSearchErrands()
{
    // The house tab of a player in no house, and its offer to find one: the options of the quiz, the search and the
    // making of a house. A link from outside cannot name the newer interface's house scene, so the player starts at
    // home, under the bottom bar.
    const char* home = "Scene=WhatsHotLevelOne";
    const std::vector<Stops> wayIn{{{"HudBottomLayout", "HudBottomLayout.nav_2.btn"}},
                                   {{.screen = "ClanStartScene", .widget = "*btn", .showing = "Find a house"}}};
    // The search of every house, narrowed by the refine flyout's regions, languages and privacy.
    Monkey::Errand search{"search the houses, refined", home, wayIn};
    search.stops.push_back({{.screen = "ClanOptionPopup", .widget = "*", .showing = "Browse houses"}});
    search.stops.push_back({{"AdvancedHouseSearchScene", "*btn_refine"}});
    for (int step = 0; step < kChoicesInTheFlyout; ++step)
        search.stops.push_back({{"RefineClanSearchPopup", "*"}});
    // A house made after the quiz that matches its members: the quiz's introduction, its questions, the house's
    // settings with a name typed in, and the word that it is made.
    Monkey::Errand make{"make a house after the quiz", home, wayIn};
    make.stops.push_back({{.screen = "ClanOptionPopup", .widget = "*", .showing = "Create a house"}});
    make.stops.push_back({{"ClanCreateQuizInfoPopup", "*btn_1"}});
    for (int step = 0; step < kStepsThroughTheQuiz; ++step) {
        make.stops.push_back({{"MatchMeQuizPopup", "*"},
                              {.screen = "GenericClanSettingsPopup", .widget = "*", .passes = isATextBox},
                              {"GenericClanSettingsPopup", "*footer.buttons.btn_set_1.btn_1"},
                              {"ClanCreateQuizCompletePopup", "*"}});
    }
    make.weight = kFoundingWeight;
    return {search, make};
}

void logInAgainAfterLoggingOut(std::vector<Monkey::Errand>& errands)
{
    // On a server of the older login flow, the welcome of a device without a player offers the login, with an address
    // and a password or by the social network.
    for (Monkey::Errand& errand : errands) {
        if (errand.name == kLogOut) {
            errand.stops.push_back({{"WelcomeScene", "*footer.btn_3.btn"}});
            errand.stops.push_back({{"LoginPopupScene", "*"}});
        }
    }
}

} // namespace test
