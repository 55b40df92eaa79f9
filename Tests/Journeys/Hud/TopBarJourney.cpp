/*
 * Covers the top bar in its modern and classic forms: the line of balances, the sign-in link, the
 * help, store and badge controls, and the questions that other screens put to it about sales,
 * boosts, downloads and the closet. Changes come through serverChanges, or by writing to the
 * cached player model when no server call is wanted, and are read back from the shown text or from
 * hud(). Some journeys set state that outlives a scene, such as serverNufState and the kind of
 * network, and put it back by hand.
 */
#include "Avatar/Garment.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/TourPopupData.h"
#include "Network/ActionManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Connectivity.h"
#include "Tests/Journeys/Hud/HudJourney.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tutorials/GuidedFlowManager.h"

#include <set>

namespace test {
namespace {

using namespace velloquin;

class TopBarJourney : public HudJourney {
protected:
    /// The amounts that the bar shows on its way to `cash`, the first and the last included.
    std::set<int> watchCashReach(int cash)
    {
        std::set<int> seen;
        // Each turn records the amount now on show; insert points at that amount whether or not it
        // was new, so the comparison is with the present one. The banner must be up as well, so
        // this serves for gains and would wait in vain on a loss.
        game.waitUntil([&] { return *seen.insert(game.cashShown()).first == cash && isBannerShowing(); });
        // Runs on a little to see that the amount stays at its goal and does not count past it.
        game.advance(0.6);
        EXPECT_EQ(game.cashShown(), cash);
        return seen;
    }

    /// Puts the player in the tutorial and has the bar enter the scene again, since it asks only when it enters.
    void reenterTheBarInTheTutorial()
    {
        GuidedFlowManager::serverNufState = 1;
        // Holds the bar while it is out of the tree, since removeFromParent gives up the parent's
        // hold on it. Parent and order are read first, because they are needed to put it back in
        // the same place.
        const engine::Ref<HudTopLayout> bar = &hud();
        engine::Node* layer = bar->getParent();
        const int order = bar->getLocalZOrder();
        bar->removeFromParent();
        layer->addChild(bar, order);
        game.settle();
    }
};

/// A server notice on another call drops the player's data on its way, and no return follows whose hook would ask
/// again: the bar asks again there, and what waited for the data goes on, where it waited for good.
TEST_F(TopBarJourney, ThePlayersDataThatANoticeOnAnotherCallDroppedIsAskedForAgain)
{
    game.launch();
    const size_t asked = server.calls("GetUserData").size();
    bool loaded = false;
    // The callback given to the first request is the one that must run in the end, although that
    // request's own data was dropped.
    noticeOnAnotherCallDuring(game, server, [&] { hud().loadUserData(FastDelegate0([&] { loaded = true; })); });
    // Two more calls: the one that was dropped and the one that replaced it.
    EXPECT_EQ(server.calls("GetUserData").size(), asked + 2);
    // No request may be left marked as running once the data has arrived.
    EXPECT_FALSE(hud().getRunningGetUserData());
    EXPECT_TRUE(loaded);
}

TEST_F(TopBarJourney, TheModernLineJumpsAndCarriesThePromotion)
{
    game.launch({.account = R"({"cash": 1234567, "tickets": 5, "diamonds": 30, "closet_level": 1})"});
    const auto icon = HudTopLayout::getFontSymbol;
    const std::string figures =
        icon("cash") + " 1,234,567  " + icon("ticket") + " 5/150  " + icon("diamond") + " 30 " + icon("plus_btn");
    EXPECT_EQ(hud().getText("txt"), figures);

    hud().setIapPromoText("50% MORE");
    hud().setFakeCashValue(7);
    // The promotion follows the figures in its own colour markup. The modern line ignores the fake
    // cash value and goes on showing 1,234,567; the classic line further down does show it.
    EXPECT_EQ(hud().getText("txt"), figures + " <blue_1>50% MORE</>");
    // A value of -1 switches the fake amount off again.
    hud().setFakeCashValue(-1);

    serverChanges(R"({"cash": 2000000})");
    // Exactly two amounts, the old and the new: the modern line has no steps in between.
    EXPECT_THAT(watchCashReach(2000000), testing::ElementsAre(1234567, 2000000));
}

TEST_F(TopBarJourney, TheClassicLineCountsUpAndOnlyAGainRaisesABanner)
{
    game.launch({.account = kClassicPlayer});
    serverChanges(R"({"cash": 250000})");
    // The classic line passes through many amounts between 1,000 and 250,000. How many depends on
    // the frames, so just a lower bound is asked for.
    EXPECT_GT(watchCashReach(250000).size(), 10U);
    // The banner of the gain has to leave first, or it would be taken for one raised by the loss.
    game.waitUntil([] { return !isBannerShowing(); });

    serverChanges(R"({"cash": 100})");
    game.waitUntil([&] { return game.cashShown() == 100; });
    EXPECT_FALSE(isBannerShowing());

    // While a fake amount is set it hides the real one: the rise from 100 to 900 neither moves the
    // line nor raises a banner.
    hud().setFakeCashValue(7);
    serverChanges(R"({"cash": 900})");
    game.settle();
    EXPECT_EQ(game.cashShown(), 7);
    EXPECT_FALSE(isBannerShowing());
}

TEST_F(TopBarJourney, TheClassicBarCarriesTheTeamsMessageUnderTheBalances)
{
    constexpr const char* kMessage = "Double cash for every look entered today";
    const auto launchWithMessage = [&](desktop::DeviceProfile profile) {
        // The message is pasted into the JSON as it stands, so it must not contain quotes or
        // backslashes.
        game.launch(
            {.device = {.profile = profile},
             .account = R"({"is_classic_ui": true, "cash": 1000, "hud_message": ")" + std::string(kMessage) + R"("})"});
        EXPECT_TRUE(game.isShown("hud.stats.txt_alert"));
        EXPECT_EQ(game.text("hud.stats.txt_alert"), kMessage);
        game.screenshot("ClassicBarWithMessage");
    };
    // The tablet comes first, in a run of its own; the phone's run is the one that the rest of the
    // journey goes on with.
    game.inEarlierRun([&] { launchWithMessage(kTablet); });
    launchWithMessage(kPhone);

    // Without a message the line moves down into the middle of the bar.
    const float withMessage = game.find("hud.txt")->getPositionY();
    serverChanges(R"({"hud_message": ""})");
    game.settle();
    hud().updateAlertTxt();
    EXPECT_FALSE(game.isShown("hud.stats.txt_alert"));
    // y grows upwards, so a smaller value is lower on the screen.
    EXPECT_LT(game.find("hud.txt")->getPositionY(), withMessage);
}

TEST_F(TopBarJourney, AGuestInTheTutorialIsAskedWhetherTheyHaveAnAccount)
{
    const auto enterTheTutorial = [&](desktop::DeviceProfile profile) {
        game.launch({.device = {.profile = profile}});
        // A plain launch is outside the tutorial, so the link must not be there until the bar has
        // entered again with the state set.
        EXPECT_FALSE(game.isShown("btn_signin"));
        reenterTheBarInTheTutorial();
        const engine::Ref<HudTopLayout> bar = &hud();
        EXPECT_EQ(game.text("btn_signin"), "Already have an account?");
        // World boxes are compared, because positions within different parents could not be.
        const engine::Rect link = game.find("btn_signin")->getWorldBoundingBox();
        const engine::Rect currencyLine = bar->find("txt")->getWorldBoundingBox();
        // The whole link lies left of the whole line: its right edge comes before the line's left
        // edge.
        EXPECT_LT(link.maxX(), currencyLine.minX()) << "however long the balances, they shrink before the link";
        game.screenshot("ModernBarSignIn");
    };
    game.inEarlierRun([&] { enterTheTutorial(kTablet); });
    enterTheTutorial(kPhone);

    game.tap("btn_signin");
    game.settle();
    const auto pixels = server.pixels("Event");
    // Counts just the event of this link, as other events arrive beside it; one tap must report
    // once.
    const auto asked = std::count_if(pixels.begin(), pixels.end(), [](const TestServer::Request& pixel) {
        return pixel["action_item"] == "user_login" && pixel["status"] == "login_have_ac_nuf";
    });
    EXPECT_EQ(asked, 1);
    // The state is static and would otherwise carry over into the next journey.
    GuidedFlowManager::serverNufState = 0;
}

TEST_F(TopBarJourney, TheOfferToSignInMakesWayForTheBackButton)
{
    game.launch();
    const std::string first = sceneStack().currentScene->getObjectType();
    reenterTheBarInTheTutorial();
    // The bar asks for the tutorial only on entering, so the link stays although the state is
    // already back to 0. It also keeps the later journeys clear of the tutorial.
    GuidedFlowManager::serverNufState = 0;
    ASSERT_TRUE(game.isShown("btn_signin"));

    // A scene under the back button: the button takes the corner, and a tap there goes back.
    SwitchSceneManager::switchScene(SceneType::ShopPage);
    game.waitForScene("ShopLevelTwo");
    EXPECT_FALSE(game.isShown("btn_signin"));
    game.tap("btn_back");
    game.waitForScene(first);
    EXPECT_TRUE(sceneStack().getPopupStack().empty()) << "the tap asked for no sign-in";
    // The link was merely hidden, not given up: it returns even though the tutorial state is 0 by
    // now.
    EXPECT_TRUE(game.isShown("btn_signin")) << "the offer is back with the back button gone";
}

TEST_F(TopBarJourney, TheButtonsOpenTheHelpAndTheStoreUnlessATutorialHoldsThem)
{
    standInForPopup("IAPPlusEarnPopup");
    game.launch();
    // Taps on both buttons are swallowed while this is off. The single help call counted below
    // also covers the tap made here.
    hud().setIsHudButtonsEnabled(false);
    game.tap("base_header.btn_help");
    game.tap("base_header.btn");
    EXPECT_EQ(standInsOpened, 0);

    hud().setIsHudButtonsEnabled(true);
    // Two quick taps open the help once. After 0.6 seconds the button takes a tap again, which
    // brings the total to 2.
    game.doubleTap("base_header.btn_help");
    EXPECT_EQ(game.serviceCalls("showFaq").size(), 1U);
    game.advance(0.6);
    game.tap("base_header.btn_help");
    EXPECT_EQ(game.serviceCalls("showFaq").size(), 2U);

    game.tap("base_header.btn");
    EXPECT_EQ(standInsOpened, 1);
}

TEST_F(TopBarJourney, TheBadgesCountAlertsAndUnreadMessages)
{
    game.launch({.account = R"({"is_classic_ui": true, "new_messages": true})"});
    game.waitFor("hud.menu.notify");
    // The launch may have set alerts of its own, so the count starts from what is there instead of
    // from 0.
    const int alerts = SettingsLayout::alertCount;
    hud().setAlert(kMenuInbox, true);
    hud().setAlert(kMenuPerfectLook, false);
    hud().setAlert(kMenuVip, true);
    // Of the three calls just one may change the count; setting an alert to the state it already
    // has adds nothing.
    EXPECT_EQ(game.text("hud.menu.notify.txt"), std::to_string(alerts + 1));

    // An alert without a count shows "!", and one with a count shows the number.
    hud().showChatAlert(true, 0, false);
    EXPECT_EQ(game.text("hud.chat.notify.txt"), "!");
    hud().showChatAlert(true, 250, false);
    // With the last argument true, a call that would otherwise clear the badge leaves the 250
    // standing; with false, below, it goes.
    hud().showChatAlert(false, 0, true);
    EXPECT_EQ(game.text("hud.chat.notify.txt"), "250");
    game.screenshot("ClassicBarWithBadges");

    hud().showChatAlert(false, 0, false);
    EXPECT_FALSE(game.isShown("hud.chat.notify"));
    // A pending rally outranks the chat: the badge stays up with "!" although the call says off,
    // and the 5 is not shown.
    hud().setRallyPendingAlert(true);
    hud().showChatAlert(false, 5, false);
    EXPECT_TRUE(game.isShown("hud.chat.notify"));
    EXPECT_EQ(game.text("hud.chat.notify.txt"), "!");

    hud().showBackBtn(true);
    // With the back button in place the badge of the menu must stay hidden, even when a new alert
    // arrives.
    hud().setAlert(kMenuDeals, true);
    EXPECT_FALSE(game.isShown("hud.menu.notify"));
}

TEST_F(TopBarJourney, AMessageFromSupportIsAnsweredToTheServer)
{
    constexpr const char* kMessage = R"({"toolbox": {"message": "Please reload.", "type": 1}})";
    // Set before the launch, because the launch itself fetches the inbox and raises the alert.
    server.reply("GetUserInbox", kMessage);
    game.launch();
    EXPECT_EQ(game.waitForAlert().message, "Please reload.");
    game.answerAlert("Not now");
    game.settle();
    ASSERT_EQ(server.calls("LogToolbox").size(), 1U);
    // "Not now" is reported to the server as status 0, and "Go ahead", further down, as status 1
    // followed by a reload.
    EXPECT_EQ(server.calls("LogToolbox")[0]["status"], "0");

    // Taken before the answer, so that the reload can be recognised by one more call for the
    // player's data.
    const size_t loads = server.calls("GetUserData").size();
    server.reply("GetUserInbox", kMessage);
    hud().refreshUserInbox();
    game.answerAlert("Go ahead");
    game.waitUntil([&] { return server.calls("GetUserData").size() > loads; }, "the reload");
    game.waitForScene("ShopLevelOne");
    EXPECT_EQ(server.calls("LogToolbox").back()["status"], "1");
    EXPECT_EQ(game.cashShown(), server.account()["cash"].GetInt());
    // The reload builds the bars anew; opening the flyout shows that they take taps again.
    game.tap("base_footer.nav_5.btn");
    game.waitForPopup("MenuFlyout");
}

TEST_F(TopBarJourney, TheAnswerToThePushQuestionIsStoredBeforeTheCallerHearsIt)
{
    standInForPopup("TourPopup");
    game.launch();
    std::vector<std::string> heard;
    auto data = engine::make<TourPopupData>();
    // Each callback notes what is stored at the moment it runs, so "yes, on" can only be heard if
    // the answer was stored first.
    data->setBtn1Delegate([&](engine::Node*) { heard.push_back(loadNotificationStatus() ? "no, on" : "no, off"); });
    data->setBtn2Delegate([&](engine::Node*) { heard.push_back(loadNotificationStatus() ? "yes, on" : "yes, off"); });
    // Puts its own steps around the caller's two callbacks inside the same data, which is why the
    // buttons are worked below through the data's getters.
    hud().showNotificationPopup(data, false);
    game.settle();
    EXPECT_EQ(standInsOpened, 1);
    EXPECT_EQ(data->buttonText1, "No");
    EXPECT_EQ(data->buttonText2, "Yes");

    data->getBtn2Delegate()(nullptr);
    data->getBtn2Delegate()(nullptr);
    data->getBtn1Delegate()(nullptr);
    // The second "yes" is dropped, so three presses are heard as two answers. The "no" still
    // counts after the "yes" and stores off.
    EXPECT_THAT(heard, testing::ElementsAre("yes, on", "no, off")) << "each once, after the answer was stored";

    const auto pixels = server.pixels("Event");
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const TestServer::Request& pixel) {
        return pixel["action_item"] == "funnel_tracking" && pixel["item_type"] == "pushnotification_popup_reprompt";
    }));

    // Without the caller's data either answer only closes the question.
    sceneStack().popAllPopup();
    game.waitForNoPopup();
    // With no data given, the popup gets its own, including the localized title.
    hud().showNotificationPopup(nullptr, false);
    game.settle();
    ASSERT_EQ(standInsOpened, 2);
    const auto* question = sceneStack().currentPopup->sceneDataAs<TourPopupData>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title, localized("notification_reminder_title"));
    question->getBtn2Delegate()(nullptr);
    game.settle();
    // The last answer above stored off, so finding it on comes from this "yes".
    EXPECT_TRUE(loadNotificationStatus());
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(TopBarJourney, ChatMessagesWaitOnTheDeviceUntilTheClansRoomIsJoined)
{
    game.launch();
    // The queue is kept in the preferences under the player's id, its messages joined by "#".
    const std::string queue = "chat_messages_" + HudTopLayout::getCachedUserIDAsString();
    hud().setShouldSendChatMessageWhenConnected(true, "joined");
    hud().setShouldSendChatMessageWhenConnected(true, "hello");
    EXPECT_EQ(getPrefsString(queue), "joined#hello");

    game.advance(0.5); // The chat ticks, but there is no room to send to.
    EXPECT_TRUE(hud().getShouldSendChatMessageWhenConnected());
    EXPECT_EQ(getPrefsString(queue), "joined#hello");

    // Turning the flag off with an empty message also empties the stored queue.
    hud().setShouldSendChatMessageWhenConnected(false, "");
    EXPECT_FALSE(hud().getShouldSendChatMessageWhenConnected());
    EXPECT_EQ(getPrefsString(queue), "");
}

TEST_F(TopBarJourney, TheStoreLearnsOfSalesBoostsAndTicketsFromThePlayersModel)
{
    game.launch({.account = R"({"tickets": 8})"});
    // Writes to the cached player with no call to the server. The assertion inside leaves just
    // this lambda, not the whole journey.
    const auto changePlayer = [](auto change) {
        auto user = writeModel<UserDataObject>(HudTopLayout::getCachedUserID());
        ASSERT_TRUE(user);
        change(*user);
    };
    EXPECT_TRUE(hud().ticketsLow());
    EXPECT_EQ(hud().getTickets(), 8);

    const auto now = static_cast<std::int32_t>(ActionManager::singleton()->getServerTime());
    // A sale needs all of it: the flag, a start that is not 0 and has passed, and an end still to
    // come. The margins are an hour or more, so the seconds that pass during the loop cannot tip a
    // case.
    const struct {
        const char* what;
        bool flag;
        std::int32_t started;
        std::int32_t ending;
        bool active;
    } sales[] = {
        {"running", true, now - 3600, now + 3600, true},      {"not flagged", false, now - 3600, now + 3600, false},
        {"without a start", true, 0, now + 3600, false},      {"over", true, now - 7200, now - 3600, false},
        {"yet to come", true, now + 3600, now + 7200, false},
    };
    for (const auto& [what, flag, started, ending, active] : sales) {
        changePlayer([&](UserDataObject& user) {
            user.isSaleActive = flag;
            user.saleData.timeStarted = started;
            user.saleData.timeEnding = ending;
        });
        EXPECT_EQ(hud().getIsSaleActive(), active) << what;
    }

    // The boost is measured against the time of the server's last reply, which stands still
    // between replies; that is why exactly 90 seconds can be expected.
    const std::int32_t lastReply = ActionManager::singleton()->getLastServerTime();
    changePlayer([&](UserDataObject& user) { user.buff1Expiration = lastReply + 90; });
    EXPECT_EQ(hud().userBuffRemainingTime(), 90);
    EXPECT_TRUE(hud().isUserBuffActive());
    // The end itself no longer counts: a boost that expires at the very time of the last reply is
    // over.
    changePlayer([&](UserDataObject& user) { user.buff1Expiration = lastReply; });
    EXPECT_FALSE(hud().isUserBuffActive());

    changePlayer([&](UserDataObject& user) { user.walletBuffExpireTs = lastReply + 90; });
    EXPECT_TRUE(hud().isWalletBuffActive()) << "the first question, before any time was remembered";
    // The order of these steps matters: the bar remembers a time once it has been asked, and it
    // must still follow the model when the expiry falls into the past and then moves ahead again.
    changePlayer([&](UserDataObject& user) { user.walletBuffExpireTs = lastReply - 1; });
    EXPECT_FALSE(hud().isWalletBuffActive());
    changePlayer([&](UserDataObject& user) { user.walletBuffExpireTs = lastReply + 90; });
    EXPECT_TRUE(hud().isWalletBuffActive());
}

TEST_F(TopBarJourney, DownloadsFollowTheBandwidthChoiceByTheKindOfNetwork)
{
    using Setting = UserDetailsDataObject::UserDownloadSettings;
    game.launch();
    // The kind of network is kept and put back at the end, because the loop overwrites it for the
    // whole game.
    const int deviceKind = getConnectivityType();
    // Kind 1 answers to Wi-Fi and kind 2 to cellular. Any other kind matches neither, and so not
    // the combined setting either, even though the device is connected.
    const struct {
        int kind;
        bool onWifi;
        bool onCellular;
        bool onEither;
    } cases[] = {
        {1, true, false, true},
        {2, false, true, true},
        {0, false, false, false}, // connected, by a kind that the platform does not name
        {7, false, false, false},
    };
    for (const auto& [kind, onWifi, onCellular, onEither] : cases) {
        setConnectivityStatus(true, kind);
        EXPECT_EQ(HudTopLayout::isConnectedWithTheType(Setting::Wifi), onWifi) << kind;
        EXPECT_EQ(HudTopLayout::isConnectedWithTheType(Setting::Cellular), onCellular) << kind;
        EXPECT_EQ(HudTopLayout::isConnectedWithTheType(Setting::WifiAndCellular), onEither) << kind;
        // Neither None nor a value of 4 cast to the type permits downloads on any kind tried here.
        EXPECT_FALSE(HudTopLayout::isConnectedWithTheType(Setting::None)) << kind;
        EXPECT_FALSE(HudTopLayout::isConnectedWithTheType(static_cast<Setting>(4))) << kind;
    }
    setConnectivityStatus(true, deviceKind);
    game.settle();
    EXPECT_EQ(game.popupName(), "") << "being connected raises no dialog";
}

TEST_F(TopBarJourney, TheClosetIsCountedAndAViewedGarmentEarnsTheUnwornBonus)
{
    // The dress is owned but unworn, the top has been worn, and the bag does not belong to the
    // player at all.
    const auto dress = server.product(R"({"type": "Dresses", "season": "2026 Fall"})");
    const auto top = server.product(R"({"type": "Tops", "season": "2026 Spring"})");
    const auto bag = server.product(R"({"type": "Bags"})");
    server.setGameData(R"({"unworn_bonus_multipliers": {}, "borrowed_new_items_bonus_cap": 1})");
    game.launch({.account = R"({"garments": [)" + std::to_string(dress.id) + R"(], "worn_garments": [)" +
                            std::to_string(top.id) + "]}"});
    hud().setUserGarmentDataID(HudTopLayout::getCachedUserID());
    // Worn garments count as owned: one from each list makes 2, and the bag is left out.
    EXPECT_EQ(hud().getUserGarmentCountByType("Total"), 2);
    EXPECT_EQ(hud().getUserGarmentCountByType("Dresses"), 1);

    // The dress is of the current season, the top of an earlier one.
    FilterDataInfo previousSeasons;
    previousSeasons.category = filter_category::kSeason;
    previousSeasons.name = filter_value::kPreviousSeasons;
    filterData().addToCurrentFilters(previousSeasons.getFilterString(), &previousSeasons);
    // "All" respects the current filters, so just the top remains. The dress drops out of its own
    // type's count too, until the filter is cleared.
    EXPECT_EQ(hud().getUserGarmentCountByType("All"), 1);
    EXPECT_EQ(hud().getUserGarmentCountByType("Dresses"), 0);
    filterData().clearFromCurrentFilters(&previousSeasons);
    EXPECT_EQ(hud().getUserGarmentCountByType("All"), 2);

    // This array owns the garments, and look merely points at them, so it has to outlive the calls
    // below. The garment with id -3 matches no product and must add nothing.
    const engine::Ref<Garment> worn[] = {engine::make<Garment>(dress.id), engine::make<Garment>(top.id),
                                         engine::make<Garment>(bag.id), engine::make<Garment>(-3)};
    const std::vector<Garment*> look(std::begin(worn), std::end(worn));
    // The unworn dress earns its full price, the worn top nothing, and the bag, which is not
    // owned, no more than the cap of 1. With prices of 500 and 300 that would be 501.
    EXPECT_FLOAT_EQ(hud().calculateBonusNum(1, 1e6f, look, 0, -1), dress.price + 1);
    // Named as the last argument, the bag escapes the cap and earns its full price: 500 + 300 =
    // 800 with the same prices.
    EXPECT_FLOAT_EQ(hud().calculateBonusNum(1, 1e6f, look, 0, bag.id), dress.price + bag.price);
    EXPECT_EQ(hud().calculateSeasonNum(10, look, 987654, -1), 0) << "an event that is not cached";
}

TEST_F(TopBarJourney, HairAndMakeupUnlockAtTheirTiersLevel)
{
    game.launch();
    // Counts the tiers that were really compared, so that the journey cannot pass with none.
    int checked = 0;
    // Walks up from level 1 and ends at the first level without a tier, so a gap in the levels
    // would hide those above it.
    for (int level = 1; const auto tier = copyModel<ClosetValueTierDataObject>(level); ++level) {
        if (tier->hair.empty() || tier->makeup.empty())
            continue;
        // The flags say which list to search, hair or makeup. A hair looked for among the makeup,
        // or with neither flag set, gives 0.
        EXPECT_EQ(hud().getHairMakeUpLevel(true, false, tier->hair.front()), level);
        EXPECT_EQ(hud().getHairMakeUpLevel(false, true, tier->makeup.front()), level);
        EXPECT_EQ(hud().getHairMakeUpLevel(false, true, tier->hair.front()), 0);
        EXPECT_EQ(hud().getHairMakeUpLevel(false, false, tier->hair.front()), 0);
        ++checked;
    }
    EXPECT_GT(checked, 0);

    const auto black = server.product(R"({"super_type": "hair", "secondary_title": "Black"})");
    // Finds the black variant by the name of the hair; a name that no product has gives 0.
    EXPECT_EQ(hud().getBlackIdForHairName(black.name), black.id);
    EXPECT_EQ(hud().getBlackIdForHairName("No such style"), 0);
}

TEST_F(TopBarJourney, AnEventsAdvicePicturesAreKeptOnTheDevice)
{
    game.launch();
    hud().adviceEventImgList[4] = {"a", "b", "c"};
    hud().saveAdviceEventImgList(4);
    // Both lists are overwritten in memory after the save. Loading must bring back what was stored
    // for event 4, and must empty the list of event 5, for which nothing was stored.
    hud().adviceEventImgList = {{4, {"stale"}}, {5, {"stale"}}};
    hud().loadAdviceEventImgList(4);
    hud().loadAdviceEventImgList(5);
    EXPECT_THAT(hud().adviceEventImgList[4], testing::ElementsAre("a", "b", "c"));
    EXPECT_THAT(hud().adviceEventImgList[5], testing::IsEmpty());
}

} // namespace
} // namespace test
