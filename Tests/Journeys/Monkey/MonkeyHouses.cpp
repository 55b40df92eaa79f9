// The errands of a player who looks for a house, runs one or takes part in its rally, shops in the store and looks
// after the account.

#include "Tests/Journeys/Monkey/Monkey.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace test {
namespace {

using Stops = std::vector<Monkey::Stop>;

/// Any widget of these screens that leads on: not one that closes or goes back.
Stops anyWayOn(std::initializer_list<const char*> screens)
{
    Stops stops;
    for (const char* screen : screens)
        stops.push_back({screen, "*"});
    return stops;
}

Stops join(Stops first, const Stops& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// The screens of a search for a house and of the quiz that matches a player to one, and of the making of a house.
const Stops kHouseSearch =
    anyWayOn({"ClanOptionPopup", "MatchMeQuizPopup", "ClanCreateQuizInfoPopup", "AdvancedHouseSearchScene",
              "RefineClanSearchPopup", "ClanSearchPopup", "JoinClanPopup", "ClanCreateEditPopup",
              "GenericClanSettingsPopup", "ClanSubSettingsPopup", "ClanCreateQuizCompletePopup"});

/// The popups of a claim of the rally's pieces, whose footer moves the claim on.
const Stops kClaims{{"ClaimStartBonusPopup", "ClaimStartBonusPopup.container.footer.*"},
                    {"ClaimPieceResultPopup", "ClaimPieceResultPopup.container.footer.*"},
                    {"ClaimPiecesCompletedPopup", "ClaimPiecesCompletedPopup.container.footer.*"},
                    {"FrenzyPrizeSummaryPopup", "FrenzyPrizeSummaryPopup.container.footer.*"}};

/// The houses' errands come up twice as often as the others, since a house has more screens to go through.
constexpr int kHouseWeight = 2;

std::vector<Stops> times(const Stops& stop, int count)
{
    return std::vector<Stops>(count, stop);
}

} // namespace

std::vector<Monkey::Errand> houseStoreAndAccountErrands(bool classic, bool inAHouse, bool leads, bool mayLogOut)
{
    std::vector<Monkey::Errand> errands;
    if (!inAHouse) {
        // A player in no house finds the search, or the start of one, behind the chat's button, which invites her to
        // join one, or behind the house's tab of the newer interface's bottom bar.
        Monkey::Errand find{"find a house", "", {}};
        Stops ways{{"HudTopLayout3", "HudTopLayout3.chat.btn"}};
        if (!classic)
            ways.push_back({"HudBottomLayout", "HudBottomLayout.nav_2.btn"});
        find.stops.push_back(ways);
        for (const Stops& stop :
             times(join(anyWayOn({"ClanStartScene", "ClanScene", "ClanPopup", "ClanFrenzyUpsellPopup"}), kHouseSearch),
                   12))
            find.stops.push_back(stop);
        find.weight = kHouseWeight;
        errands.push_back(std::move(find));
    } else {
        // The house's about tab: its leader edits it, a member searches for another.
        Monkey::Errand about{"look after the house", "SecondaryScene=Clan&GoToId=0", {}};
        for (const Stops& stop : times(join(anyWayOn({"ClanPopup", "ClanScene"}), kHouseSearch), 10))
            about.stops.push_back(stop);
        about.weight = kHouseWeight;
        errands.push_back(std::move(about));
        // The rally's tab: a leader starts the rally, a member claims the pieces that the rally brought; both look at
        // its prizes.
        Monkey::Errand rally{
            leads ? "start the rally" : "claim the rally's pieces", "SecondaryScene=Clan&GoToId=1", {}};
        rally.stops.push_back(
            join({{"ClanPopup", "TabbedLayout[#0].btn_2"}, {"ClanScene", "TabbedLayout.btn_2"}}, kClaims));
        const Stops onTheTab = join({{"ClanPopup", "ClanPopup.footer.*"},
                                     {"ClanScene", "PlacableLayout*"},
                                     {"StartFrenzyPopup", "*"},
                                     {"FrenzyRewardPopup", "*"}},
                                    kClaims);
        for (const Stops& stop : times(onTheTab, 10))
            rally.stops.push_back(stop);
        rally.weight = kHouseWeight;
        errands.push_back(std::move(rally));
    }
    // The store's offers, and the deals of the day.
    Monkey::Errand store{"look through the store", "SecondaryScene=IAPPlusEarnPopup", {}};
    for (const Stops& stop :
         times(anyWayOn({"IAPPlusEarnPopup", "IAPTicketBoostPopup", "IAPClanGiftPopup", "GarmentPackPopup",
                         "FirstIAPPopup", "ConversionPopup", "FreeDiamondOfferPopup", "DiamondRewardsProgramPopup"}),
               5))
        store.stops.push_back(stop);
    errands.push_back(std::move(store));
    Monkey::Errand deals{"look through the deals", "Scene=DealsLevelOne", {}};
    for (const Stops& stop : times(anyWayOn({"DealsLevelOne", "DiamondRewardsProgramPopup", "BundlePopup",
                                             "GarmentPackPopup", "IAPPlusEarnPopup", "ModalItemPopupScene"}),
                                   5))
        deals.stops.push_back(stop);
    errands.push_back(std::move(deals));
    // The mail, and what its messages open: a borrowed look, a thank-you to write, a studio's note or offer. The
    // newer interface shows the mail on a tab of the profile's scene, so its rows go by their own name.
    Monkey::Errand mail{"read the mail", "Scene=InboxLevelOne", {}};
    for (const Stops& stop :
         times(anyWayOn({"InboxLevelOne", "InboxModuleLayout", "InboxMessagePopup", "InboxMessage", "ModularPopup",
                         "BorrowActivityMailPopup", "BorrowMessagePopupScene", "CongratulateMessagePopup",
                         "LookMessagePopup", "UnlockerPopupScene", "FreeDiamondOfferPopup", "LogoutPopupScene"}),
               5))
        mail.stops.push_back(stop);
    errands.push_back(std::move(mail));
    // The account's settings.
    Monkey::Errand account{"look after the account", "SecondaryScene=AccountInfoPopup", {}};
    for (const Stops& stop : times(anyWayOn({"AccountInfoPopup", "BandwidthOptionPopup", "EmailPermissionPopup"}), 3))
        account.stops.push_back(stop);
    errands.push_back(std::move(account));
    // Logging out makes a new player of the device, who starts afresh: the account's link offer, or the question
    // whether she is sure, comes first.
    if (mayLogOut) {
        // The studio's message that asks whether she is switching devices, whose link asks whether to log out; she
        // answers as she likes.
        errands.push_back(
            {"read whether to log out",
             "Scene=InboxLevelOne",
             {{{.screen = "InboxModuleLayout", .widget = "*btn_action", .showing = kSwitchingDevices}},
              {{"InboxMessagePopup", "*btn_1"}},
              {{"LogoutPopupScene", "*"}, {"ConfirmationPopup", "*btn_2"}, {"LayoutGenericLinkAccountAlert", "*"}}}});
        errands.push_back({kLogOut,
                           "SecondaryScene=AccountInfoPopup",
                           {{{"generic_option_sub_txt_logout", "btn", true}},
                            {{"ConfirmationPopup", "*btn_2"}, {"LayoutGenericLinkAccountAlert", "*"}}}});
    }
    return errands;
}

} // namespace test
