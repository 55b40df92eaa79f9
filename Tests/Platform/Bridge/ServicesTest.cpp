/*
 * Tests the services that the game reaches through the activity: alerts, back key, links,
 * Facebook, pictures, location, sharing, web pages, support, reminders, purchases, video ads and
 * push settings. A test scripts how an outside service will answer, calls the game's function and
 * lets the game step, which delivers the answer. It then compares the words that delegates and
 * listeners noted, in order, and the arguments recorded for each Java call. Many cases check that
 * a callback runs once and is then forgotten.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Input/Event.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Render/Image.h"
#include "Network/ActionDataManager.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/ScreenListeners.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/AppStore.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/Location.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/Services/Notifications.h"
#include "Platform/Services/Pictures.h"
#include "Platform/Services/Support.h"
#include "Platform/Services/System.h"
#include "Platform/Services/Web.h"
#include "Platform/StoreHost.h"
#include "Tests/Platform/Bridge/BridgeFixture.h"
#include "Tests/Support/Journey.h"
#include "Utilities/Base64.h"

#include <sys/resource.h>

using namespace velloquin;
using namespace testing;
using test::Outcome;
using test::OutsideService;

namespace {

using Log = std::vector<std::string>;

struct ServicesTest : test::BridgeFixture {
    // The delegate keeps a pointer to the fixture, so it must not be run after the test has ended.
    FastDelegate0 note(std::string word)
    {
        return [this, word] { heard.push_back(word); };
    }

    static void storeModels(const std::string& json) { ModelsCache::singleton()->storeModels(parseJson(json)); }

    Log heard;
};

TEST_F(ServicesTest, AnAlertIsAnsweredByTouchEvenWhileTheGameTakesNone)
{
    // Stops the game's own touch events; the alert still has to take its answer.
    engine::eventDispatcher().setEnabled(false);
    // The confirming label comes before the cancelling one, but the delegates are passed the other
    // way round: cancel first, then confirm.
    showConfirmAlert("Log out?", "Your closet stays safe with your account, and you can come back to it at any time.",
                     "Log out", "Cancel", note("cancel"), note("confirm"), nullptr, "confirm_order");
    game.waitForAlert();
    game.screenshot("StageNativeAlert");
    // A touch beside the alert must neither close it nor run a delegate.
    game.tapAt({10, 10});
    EXPECT_TRUE(game.alert());

    game.answerAlert("Log out");
    game.settle();
    EXPECT_THAT(heard, ElementsAre("confirm"));
    EXPECT_FALSE(game.alert());

    showConfirmAlert("Log out?", "", "Log out", "Cancel", note("cancel"), note("confirm"));
    game.waitForAlert();
    // The back key counts as cancelling, even for an alert without a message.
    game.back();
    EXPECT_THAT(heard, ElementsAre("confirm", "cancel"));
}

TEST_F(ServicesTest, OnlyAForcedExitDoesNotAsk)
{
    android_exitGame(false);
    game.answerAlert("Stay");
    EXPECT_FALSE(game.hasExited());
    android_exitGame(true);
    EXPECT_TRUE(game.hasExited());
}

TEST_F(ServicesTest, TheBackKeyGoesToOneScreen)
{
    shell.scene = engine::make<engine::Node>();
    const auto popup = engine::make<engine::Node>();
    // Offers a fresh event to every kind of asker and lists those that both accept it and stop it.
    const auto takers = [&] {
        Log names;
        const std::tuple<const char*, BackKeyKind, engine::Node*> askers[] = {
            {"dressing", BackKeyKind::DressingScene, shell.scene},
            {"scene", BackKeyKind::Scene, shell.scene},
            {"uncovered", BackKeyKind::Uncovered, nullptr},
            {"popup", BackKeyKind::Popup, popup},
            {"banner", BackKeyKind::Banner, nullptr}};
        for (const auto& [name, kind, layer] : askers) {
            engine::Event event;
            if (handleBackKey(kind, &event, layer) && event.isStopped())
                names.push_back(name);
        }
        return names;
    };
    // With no popup set, the popup that asks is not the current one and is refused. Once it is
    // set, the scene and the uncovered asker drop out, and a visible banner leaves only itself.
    // The banner's own claim is accepted even when none shows.
    EXPECT_THAT(takers(), ElementsAre("scene", "uncovered", "banner"));
    shell.popup = popup;
    EXPECT_THAT(takers(), ElementsAre("popup", "banner"));
    shell.bannerShows = true;
    EXPECT_THAT(takers(), ElementsAre("banner"));
}

TEST_F(ServicesTest, EachWayOfOpeningTheGameGivesALinkAndAPixel)
{
    game.openLink("Scene=Shop&Web=a%20b");
    // The escaped value stays as it was written; it is not decoded at this point.
    EXPECT_THAT(shell.link, ElementsAre(Pair("Scene", "Shop"), Pair("Web", "a%20b")));
    EXPECT_THAT(shell.linkPixel, Contains(Pair("source", "1")));

    // The id needs more than 32 bits and must arrive as text with all its digits. The flag becomes
    // "true", and the list, which has no plain text form, is left out.
    game.phone().openPushNotification(R"({"deep_link":{"GoToId":5000000000,"popPrevious":true,"list":[1]}})");
    EXPECT_THAT(shell.link, ElementsAre(Pair("GoToId", "5000000000"), Pair("popPrevious", "true")));
    EXPECT_THAT(shell.linkPixel, Contains(Pair("source", "2")));

    game.phone().openLocalNotification("InboxLevelOne", "7");
    // The unreadable push must leave the link and pixel of the reminder before it in place.
    game.phone().openPushNotification("{damaged");
    EXPECT_THAT(shell.link, ElementsAre(Pair("GoToId", "7"), Pair("Scene", "InboxLevelOne")));
    EXPECT_THAT(shell.linkPixel,
                ElementsAre(Pair("Scene", "InboxLevelOne"), Pair("notification_type", "1"), Pair("source", "3")));
}

// A cancelled login runs the failure delegate and keeps the success delegate, which the next login
// then uses. That success also drops the unused failure delegate, so the last failed login is
// silent.
TEST_F(ServicesTest, AFacebookLoginRunsExactlyOneDelegate)
{
    const auto logIn = [&](Outcome outcome) {
        game.script(OutsideService::Facebook, outcome);
        loginToFacebook();
        game.step();
    };
    // Nobody is logged in yet, so this request must not reach Java; the only one recorded is the
    // later one.
    sendFacebookRequest("while logged out", 1);
    setFBLoginCallback(note("in"));
    setFBLoginFailCallback(note("failed"));
    logIn(Outcome::Cancel);
    setFBLoginFailCallback(note("failed"));
    logIn(Outcome::Success);
    EXPECT_NE(getFBId(), "");

    setRequestSentCallback(note("sent"));
    sendFacebookRequest("Join me", 5000000000);
    game.step();
    logIn(Outcome::Failure);

    EXPECT_THAT(heard, ElementsAre("failed", "in", "sent"));
    EXPECT_THAT(game.serviceCalls("facebookSendRequestDialog"), ElementsAre(ElementsAre("Join me", "5000000000")));
    EXPECT_EQ(getFBUserAccessToken(), "");
}

TEST_F(ServicesTest, AFeedShareFillsInTheGamesOwnTextsAndAnEmptyPictureIsNotSent)
{
    LocalizationManager::mgr.setString("default_viral_invite_text", "Dress up with me", "", false);
    LocalizationManager::mgr.setString("facebook_url_to_share", "tivro.example/share", "", false);
    openFacebookInviteDialog("", "data");
    EXPECT_THAT(game.serviceCalls("facebookSendInviteDialog"), IsEmpty()) << "only while logged in";

    sendFBImageShareRequestWithURL("", "look.png", "");
    sendFBImageShareRequestWithURL("Mine", "", "https://tivro.example/a");
    // An image without width has no pixels to share, so only the image of 2 by 1 arrives.
    shareFBiOS6("Look", engine::make<engine::Image>(0, 4));
    shareFBiOS6("Look", engine::make<engine::Image>(2, 1));
    game.step();

    EXPECT_THAT(
        game.serviceCalls("facebookPublishFeedDialog"),
        ElementsAre(ElementsAre("Tivro Fashion", "Dress up with me", "", "http://tivro.example/share", "look.png"),
                    ElementsAre("Tivro Fashion", "Mine", "", "https://tivro.example/a", "")));
    EXPECT_THAT(game.serviceCalls("facebookPublishFeedDialogImage"), ElementsAre(ElementsAre("2", "1", "Look")));
    EXPECT_EQ(getFBUserEmail(), "");
}

TEST_F(ServicesTest, TheInviteSheetOnlyRunsTheRememberedCallbackOnce)
{
    // No callback is remembered yet, so nothing may happen. Once one is set, two more calls
    // follow, and just one of them may run it.
    showInviteOptions();
    setFBCustomDelegate(note("invited"));
    showInviteOptions();
    fbCustomCallback();
    EXPECT_THAT(heard, ElementsAre("invited"));
}

// Notes "picture" only if the text decodes to an image of the width announced with it, which
// checks encoding and size together.
struct Picker : ImagePickerDelegate {
    explicit Picker(Log& heard) : heard(heard) {}
    void imageSelected(const std::string& picture, int width, int) override
    {
        const auto image = engine::Image::decode(base64_decode(picture));
        heard.push_back(image && image->getWidth() == width ? "picture" : "garbage");
    }
    void imageSelectionCancelled() override { heard.push_back("cancelled"); }
    Log& heard;
};

TEST_F(ServicesTest, ThePickerAnswersOnceAndNeverAScreenThatIsGone)
{
    auto picker = std::make_unique<Picker>(heard);
    launchMediaPicker(picker.get());
    // A second request before the first is answered; the delegate still hears of one picture.
    android_imagePicker();
    game.step();

    // Leaves the picker open, so that its answer comes after the delegate has been destroyed.
    game.script(OutsideService::Picker, Outcome::Pending);
    launchMediaPicker(picker.get());
    game.step();
    picker.reset();
    game.script(OutsideService::Picker, Outcome::Cancel);
    game.step();

    EXPECT_THAT(heard, ElementsAre("picture"));
}

// Each delegate is used up by its first answer. Unlike a Facebook login, a success here leaves the
// failure delegate in place, so the first failure is still heard and the second is not.
TEST_F(ServicesTest, ALocationRequestIsAnsweredOnce)
{
    setLocationUpdateDelegate(
        [&](double latitude, double) { heard.push_back(std::to_string(static_cast<int>(latitude))); });
    setLocationFailDelegate(note("failed"));
    for (const Outcome outcome : {Outcome::Success, Outcome::Success, Outcome::Failure, Outcome::Failure}) {
        game.script(OutsideService::Location, outcome);
        startLocationUpdates();
        game.step();
    }
    EXPECT_THAT(heard, ElementsAre("48", "failed"));
}

// The shell hands this popup out as a plain node, so the services have to find the listener
// interfaces on it by themselves.
struct VideoPopup : engine::Node, FreeDiamondOfferListener, ShareSheetListener {
    explicit VideoPopup(Log& heard) : heard(heard) {}
    void fyberResponse(bool available) override { heard.push_back(available ? "ready" : "none"); }
    void showCancelOfferPopup() override { heard.push_back("cancelled"); }
    void updatePopup() override { heard.push_back("watched"); }
    void onAdUnavailable() override { heard.push_back("error"); }
    std::string videoSourceName() const override { return "FreeDiamondOfferPopup"; }
    void shareSheetClosed() override { heard.push_back("shared"); }
    Log& heard;
};

TEST_F(ServicesTest, TheShareSheetOpensOnlyWithAPictureAndTellsThePopupOnTop)
{
    shell.popup = engine::make<VideoPopup>(heard);
    const ShareTexts texts{"post", "facebook", "twitter", "message", "email", "extra"};
    // A missing image and one without pixels open no sheet and use up no file name: the third call
    // still writes share-1.
    showShareOptions(ShareKind::Image, texts, nullptr);
    showShareOptions(ShareKind::Image, texts, engine::make<engine::Image>(0, 0));
    showShareOptions(ShareKind::Image, texts, engine::make<engine::Image>(3, 2));
    game.step();

    // Java receives the texts in another order than ShareTexts holds them: "extra" moves up to
    // follow the picture's width and height.
    EXPECT_THAT(game.serviceCalls("showShareOptions"),
                ElementsAre(ElementsAre("2", "post", "3", "2", "extra", "facebook", "twitter", "message", "email",
                                        "shares/share-1.png")));
    EXPECT_THAT(heard, ElementsAre("shared"));
}

TEST_F(ServicesTest, TheWebViewPromotesEmailsOnlyWhenThatIsDue)
{
    LocalizationManager::mgr.setString("email_promotion_message_text", "Sign up", "", false);
    // Opens a page and returns the third argument of that newest call, the promotion text.
    const auto promotion = [&] {
        loadUrlInWebView("example.com", "Title", true);
        return game.serviceCalls("loadUrlInWebView").back().at(2);
    };
    // An address that reads "null" gets no promotion. That call does not count as having shown one
    // either, since the next player's first page still carries it.
    storeModels(R"([{"$":"UserDetailsData","id":7,"user_email":"null"}])");
    EXPECT_EQ(promotion(), "");
    storeModels(R"([{"$":"UserDetailsData","id":7,"user_email":"ann@example.com"}])");
    EXPECT_EQ(promotion(), "Sign up");
    EXPECT_EQ(promotion(), "") << "it has just been seen";
    EXPECT_EQ(game.serviceCalls("loadUrlInWebView").at(0).at(0), "http://example.com");
}

TEST_F(ServicesTest, SupportAndSegmentationHearWhoThePlayerIs)
{
    // No user is stored yet, so this call must send nothing; one call is expected in all.
    batchTagging();
    storeModels(
        R"([{"$":"UserData","id":7,"user_name":"Zoë","isw":1,"tags":["a","b"],"closet_level":4,"install_time":"1592222400"}])");
    batchTagging();
    showFaq();

    // The install time is noon UTC on 15 June 2020, which is already the 16th in time zones twelve
    // or more hours ahead.
    EXPECT_THAT(game.serviceCalls("batchTagging"),
                ElementsAre(ElementsAre("7", "", "twinkle", "false", "a,b", AnyOf("06/15/20", "06/16/20"), "", "4")));
    // Opening the help pages also sends the player's tag and user details.
    EXPECT_THAT(game.serviceCalls("addHelpshiftTag"), ElementsAre(ElementsAre("Twinkle,a,b")));
    EXPECT_THAT(game.serviceCalls("setHSUserInfo"), ElementsAre(ElementsAre("Zoë", "7", "")));
    EXPECT_THAT(game.serviceCalls("showFaq"), ElementsAre(ElementsAre("true")));
}

TEST_F(ServicesTest, AReminderLeadsToItsEvent)
{
    setPushNotification(3600, "Soon", "EventReminderNotification12.plist");
    // Thirty days are 2,592,000,000 ms, more than a signed 32-bit integer holds, so the delay is
    // limited to 2147483647 instead of turning negative.
    setPushNotification(30 * 86400, "Cash", "allowanceNotification.plist");
    // Seconds become milliseconds. What follows "EventReminderNotification" in the file name,
    // ending included, is passed on as the event's id.
    EXPECT_THAT(game.serviceCalls("setPushNotification"),
                ElementsAre(ElementsAre("2", "3600000", "Tivro Fashion", "Soon", "EventLevelOne", "12.plist"),
                            ElementsAre("1", "2147483647", "Tivro Fashion", "Cash", "InboxLevelOne", "")));
}

TEST_F(ServicesTest, StartingAThreadLeavesTheCallersPriorityAlone)
{
    // On Linux this reads the nice value of the calling thread, so a change made to the wrong
    // thread would show.
    const int before = getpriority(PRIO_PROCESS, 0);
    bool ran = false;
    // The lambda captures nothing and so converts to a plain function pointer; the flag travels
    // through the void pointer.
    runFunctionInBackground([](void* flag) -> void* { return &(*static_cast<bool*>(flag) = true); }, &ran);
    game.step();
    EXPECT_TRUE(ran);
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), before);
}

// Records each delivery with its receipt and returns one product for any id, so a price can be
// read back whatever was updated.
struct Checkout : StoreHost {
    Checkout() { install(this); }
    ~Checkout() override { install(nullptr); }
    void completedTransactionAmazon(StoreResult, const Purchase& purchase) override
    {
        heard.push_back(purchase.sku + (purchase.deferred ? " pending" : ""));
        receipts.push_back(purchase.receipt);
    }
    void enableIAPBtns() override { heard.push_back("unlocked"); }
    ProductPrice* getCurrencyProduct(const std::string&) override { return &product; }
    Log heard;
    std::vector<std::string> receipts;
    ProductPrice product;
};

TEST(AmazonStore, DeliversAPurchaseUntilItIsConsumed)
{
    // Installed before the game starts and destroyed after it, so the game has a store throughout.
    Checkout checkout;
    test::GameDriver game;
    game.start({.javaOptions = {"-Dtivro.amazon=true"}});

    android_startIAP("diamonds_t5");
    game.step();
    // The first purchase has not been consumed, so it is delivered again, with the same receipt.
    processIncompletePurchases();
    game.step();
    game.script(OutsideService::Billing, Outcome::Cancel);
    android_startIAP("diamonds_t10");
    game.step();
    // The cancelled purchase delivers nothing but still unlocks the buttons.
    EXPECT_THAT(checkout.heard, ElementsAre("diamonds_t5", "diamonds_t5", "unlocked"));
    ASSERT_THAT(checkout.receipts, ElementsAre(checkout.receipts[0], checkout.receipts[0]));
    EXPECT_TRUE(hasPendingTransactions());
    // Consuming by receipt ends the repeats; until then the purchase counts as pending.
    consumeCompletePurchase(checkout.receipts[0]);
    EXPECT_FALSE(hasPendingTransactions());

    // Amazon reports only the price's text: the local price is read from it, whatever marks its cents.
    const std::pair<const char*, double> prices[] = {
        {"$4.99", 4.99},        {"4,99 €", 4.99}, {"R$ 19,90", 19.9}, {"1.234,56 €", 1234.56},
        {"$1,234.56", 1234.56}, {"¥1,200", 1200}, {"£10", 10},
    };
    for (const auto& [text, price] : prices) {
        updateCurrencyProduct("gems", "USD", text, "1", "");
        EXPECT_DOUBLE_EQ(checkout.product.localPrice, price) << text;
    }
}

// The members exist before the constructor's body runs, so the shell is installed by the time the
// game starts.
struct ServicesWithServer : test::Journey {
    ServicesWithServer() { game.start(); }

    test::Shell shell;
};

TEST_F(ServicesWithServer, AVideosEndReachesThePopupOnTopAndThePixelLog)
{
    Log heard;
    shell.popup = engine::make<VideoPopup>(heard);
    prepareFyberAd();
    for (const Outcome outcome : {Outcome::Success, Outcome::Cancel, Outcome::Failure}) {
        game.script(OutsideService::Fyber, outcome);
        playFyberAd();
        game.step();
    }

    EXPECT_THAT(heard, ElementsAre("ready", "watched", "cancelled", "error"));
    Log sources;
    for (const auto& pixel : server.pixels("Event")) {
        if (pixel["action_item"] == "VID_FYBER_CACHE_requested")
            sources.push_back(pixel["source"]);
    }
    // One preparation and three plays log three requests. The first names no source although the
    // popup is already up; the other two carry the name that the popup gives.
    EXPECT_THAT(sources, ElementsAre("", "FreeDiamondOfferPopup", "FreeDiamondOfferPopup"));
}

TEST_F(ServicesWithServer, TheNotificationOptInIsStoredAndSent)
{
    ActionDataManager::singleton()->startPolling(ActionDataManager::kDefaultPollSeconds, false);
    // With a popup set, the shell answers that it offers the notification settings.
    shell.popup = engine::make<engine::Node>();
    game.script(OutsideService::Notifications, Outcome::Failure);
    server.reply("SetPushToken", "{}", 2);

    EXPECT_TRUE(saveNotificationStatus(true, true, false, true));
    game.settle();
    EXPECT_TRUE(game.alert()) << "the system forbids notifications, so its settings are offered";
    // The player's choice is stored as made, even though the system does not permit notifications.
    EXPECT_TRUE(loadNotificationStatus());

    addNotification("allowanceNotification.plist", "Cash", 1);
    // Opting out also removes the reminder just added and returns the new status, false.
    EXPECT_FALSE(saveNotificationStatus(false, true, false, true));
    game.settle();
    EXPECT_THAT(getAllNotifications(), IsEmpty());

    const auto calls = server.calls("SetPushToken");
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0]["token"], getDeviceToken());
    // The opt-out sends a placeholder in place of the device token.
    EXPECT_THAT(calls[1].params, IsSupersetOf({Pair("token", "no_token"), Pair("status", "disabled")}));
}

} // namespace
