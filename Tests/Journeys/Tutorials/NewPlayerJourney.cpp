// A new player's first session as the server scripts it, played through the real screens in both interfaces: the
// clips, the first event (its card, its brief, a piece bought from the shop, the shoes, the entry and its picture
// shared or not), the first look's card, the name, the second event dressed from the tutorial's closet, and the gift;
// and the same picked up again after a relaunch at each state that the server records.
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Render/Image.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopup.h"
#include "Layouts/PopupScenes/Tutorials/GenericTipPopupData.h"
#include "Layouts/PopupScenes/Tutorials/NufEventSubmitPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/DressingList.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/TutorialEvents.h"
#include "Tutorials/BaseStep.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velloquin {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// The piece of the shop that the first event sends a new player to buy.
constexpr std::int32_t kWristlet = 2176;
constexpr int kFirstEvent = 5;
constexpr int kFirstEntered = 2;
constexpr int kNamed = 3;
constexpr int kSecondEntered = 4;
constexpr int kStartingCash = 1500;

/// What sets the two interfaces apart on this road.
struct Interface {
    const char* name;
    bool classic;
    const char* set;
    const char* hub;
    const char* room;
    const char* submit;
};

constexpr Interface kModern{"Modern", false, "nuf_main", "EventsScene", "EventStyleUltra", "footer.btn_set_nuf.btn"};
constexpr Interface kClassic{"Classic", true, "nuf_main_classic", "EventLevelOne", "EventStyle", "footer.btn_right"};

class NewPlayerJourney : public test::Journey {
protected:
    ~NewPlayerJourney() override
    {
        if (missedTargets_)
            engine::eventDispatcher().removeListener(missedTargets_);
    }

    /// A player at the given state of the tutorial of that interface.
    void launch(const Interface& ui, int tutorialState, const desktop::DeviceProfile& device = test::kPhone,
                bool clips = false)
    {
        ui_ = ui;
        const std::string classic = R"("is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true,
                                       "style_screen_version": 2, "multiple_persons_enabled": false, )";
        const std::string account =
            fmt::format(R"({{{}"tutorial_id": {}, "tutorial_state": {}, "instruction_set_ids": [{}],
                            "hide_nuf_videos": {}}})",
                        ui.classic ? classic : "", ui.classic ? 2 : 1, tutorialState, ui.classic ? 905 : 904,
                        clips ? "false" : "true");
        game.launch({.device = {.profile = device}, .account = account, .waitForFirstScene = false});
        missedTargets_ = test::hearTutorialEvent("TARGET_NODE_NOT_FOUND", [this](const GuidedFlowPayload& payload) {
            missedTargets.push_back(payload.text);
        });
        game.waitUntil([&] { return manager().getGuidedFlow(ui.set) != nullptr; }, "the tutorial's flow");
    }

    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    /// The top bar's balances, once a count-up has had its time, are the server's.
    void expectWalletShown()
    {
        game.advance(0.6);
        EXPECT_EQ(game.cashShown(), server.account()["cash"].GetInt());
        EXPECT_EQ(game.diamondsShown(), server.account()["diamonds"].GetInt());
    }
    static std::string label(const std::string& key) { return StringUtil::getUpperString(localized(key)); }
    static BaseDressScene& room() { return *BaseDressScene::current(); }
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }
    int state() const { return server.account()["tutorial_state"].GetInt(); }

    /// The bubble on top, which says the text of that key.
    void waitForTip(const std::string& textKey)
    {
        game.waitUntil(
            [&] {
                const auto* tip = sceneStack().currentPopupAs<GenericTipPopup>();
                return tip && static_cast<const GenericTipPopupData*>(tip->getSceneData())->text == localized(textKey);
            },
            "the tip " + textKey);
        game.settle();
    }
    /// Photographs the tip and taps the widget that it points at, which its tap area covers.
    void answerTip(const std::string& textKey, const engine::Node& target)
    {
        waitForTip(textKey);
        expectArrowOver(target, textKey);
        game.screenshot(std::string("GenericTipPopup.") + ui_.name + "." + textKey);
        game.tap(target);
        game.settle();
    }
    /// A bubble that keeps its arrow points it at the widget that it asks for, wherever the screen's edge moved it.
    void expectArrowOver(const engine::Node& target, const std::string& textKey)
    {
        if (!game.isShown("GenericTipPopup.arw"))
            return;
        const float arrow = game.find<engine::Node>("GenericTipPopup.arw")->getWorldBoundingBox().center().x;
        const engine::Rect box = target.getWorldBoundingBox();
        EXPECT_GE(arrow, box.minX()) << textKey;
        EXPECT_LE(arrow, box.maxX()) << textKey;
    }
    void answerTip(const std::string& textKey, std::string_view targetPath)
    {
        waitForTip(textKey);
        answerTip(textKey, game.waitFor(targetPath));
    }
    void answerTipButton(const std::string& textKey)
    {
        waitForTip(textKey);
        game.screenshot(std::string("GenericTipPopup.") + ui_.name + "." + textKey);
        game.tapText(label("tip_got_it"));
        game.settle();
    }

    /// From the hub to the event's room, by its card and the style button of its details.
    void openEventFromHub(const std::string& cardTip, const std::string& detailsTip)
    {
        game.waitForScene(ui_.hub);
        answerTip(cardTip, "content.[#1].feed_event_available.content.feed_title");
        game.waitUntil([] { return sceneStack().getPopupByName("EventDetailsPopup") != nullptr; }, "the details");
        answerTip(detailsTip, "btn_action_3");
        game.waitForScene(ui_.room);
    }

    /// Brings the garment's tile into view and returns it.
    GarmentIconLayout& showTile(std::int32_t garmentId)
    {
        return test::DressingList::showTile(game, room(), garmentId);
    }
    void tapGarment(std::int32_t garmentId) { test::DressingList::tapGarment(game, room(), garmentId); }
    std::int32_t owned(const std::string& type) const
    {
        return server.product(R"({"owned": true, "type": ")" + type + "\"}").id;
    }
    static std::vector<std::int32_t> listed() { return test::DressingList::listed(room()); }
    /// Once the room's short locks after a change of the outfit have lifted.
    void enterLook()
    {
        game.advance(0.5);
        game.tap(ui_.submit);
        game.settle();
    }

    /// A new player from the launch to the wristlet's buy tip, answered: the room asks her to confirm the purchase.
    void launchToTheWristletsConfirmation(const Interface& ui = kModern)
    {
        launch(ui, 1);
        openEventFromHub("nuf_tip_first_event", "nuf_tip_style_it");
        game.waitForPopup("RestrictionTutorialPopup");
        game.tapText(localized("nuf_rules_dress"));
        game.settle();
        answerTip("nuf_tip_shop", "content.[#1].style_refine.btn_refine_2");
        // From the tip that sends her to the shop on, the bar shows the wallet that the piece is paid from.
        expectWalletShown();
        answerTip("nuf_tip_pick", showTile(kWristlet));
        answerTip("nuf_tip_buy", showTile(kWristlet));
    }

    /// The first event from its card to the entry: the brief, the wristlet from the shop, a dress and shoes.
    void playFirstEvent()
    {
        openEventFromHub("nuf_tip_first_event", "nuf_tip_style_it");
        game.waitForPopup("RestrictionTutorialPopup");
        EXPECT_TRUE(game.showsText("A dress"));
        EXPECT_TRUE(game.showsText("Something pink"));
        game.screenshot(std::string("RestrictionTutorialPopup.") + ui_.name);
        game.tapText(localized("nuf_rules_dress"));
        game.settle();

        answerTip("nuf_tip_shop", "content.[#1].style_refine.btn_refine_2");
        // From the tip that sends her to the shop on, the bar shows the wallet that the piece is paid from.
        expectWalletShown();
        answerTip("nuf_tip_pick", showTile(kWristlet));
        EXPECT_EQ(room().outfit.unownedGarmentId, kWristlet) << "the wristlet is tried on";
        answerTip("nuf_tip_buy", showTile(kWristlet));
        answerTip("nuf_tip_confirm", showTile(kWristlet));
        const auto purchases = server.calls("BuyGarment");
        ASSERT_THAT(purchases, SizeIs(1));
        EXPECT_EQ(purchases[0]["garment_id"], std::to_string(kWristlet));
        expectWalletShown();
        answerTipButton("nuf_tip_dress");

        // Without shoes the look is not entered, and a tip says what it lacks.
        tapGarment(owned("Dresses"));
        if (ui_.classic) {
            tapGarment(owned("Jewelry"));
        } else {
            enterLook();
            EXPECT_THAT(server.calls("SubmitEvent"), IsEmpty());
        }
        answerTipButton("nuf_tip_shoes");
        tapGarment(owned("Shoes"));
        enterLook();
        EXPECT_THAT(server.calls("SubmitEvent"), SizeIs(1));
        EXPECT_EQ(state(), kFirstEntered);
    }

    /// The tip over the room once the first look is in: the player shares a picture of her look, or goes on to the
    /// hub without. The room stays until she has answered, so that its picture is taken from the look as entered.
    void answerShareTip(bool share)
    {
        waitForTip("nuf_tip_share");
        EXPECT_TRUE(sceneStack().currentScene && sceneStack().currentScene->objectType == ui_.room);
        game.screenshot(std::string("GenericTipPopup.") + ui_.name + ".nuf_tip_share");
        const std::size_t sheetsBefore = game.serviceCalls("showShareOptions").size();
        game.tapText(label(share ? "nuf_share_look" : "nuf_share_later"));
        if (!share) {
            game.waitForScene(ui_.hub);
            game.settle();
            EXPECT_EQ(game.serviceCalls("showShareOptions").size(), sheetsBefore) << "no share sheet unasked";
            return;
        }
        game.waitUntil([&] { return game.serviceCalls("showShareOptions").size() > sheetsBefore; }, "the share sheet");
        const test::GameDriver::ServiceCall sheet = game.serviceCalls("showShareOptions").back();
        ASSERT_GE(sheet.size(), 10u);
        EXPECT_EQ(sheet[0], "2") << "a sheet with a picture";
        EXPECT_EQ(sheet[1], "I styled a look for \u201cFirst Impressions\u201d. Come and vote!");
        EXPECT_GT(std::stoi(sheet[2]), 0);
        EXPECT_GT(std::stoi(sheet[3]), 0);
        // The figure stands dressed in the middle of the picture, against the room's backdrop.
        const engine::Ref<engine::Image> picture = engine::Image::load((game.dataFolder() / sheet[9]).string());
        ASSERT_TRUE(picture);
        const int row = picture->getHeight() / 2;
        EXPECT_NE(picture->getPixel(picture->getWidth() / 2, row), picture->getPixel(2, row)) << "the look is drawn";
        game.waitForScene(ui_.hub);
        game.settle();
        EXPECT_EQ(game.serviceCalls("showShareOptions").size(), sheetsBefore + 1);
    }

    /// The first look's card over the hub: its picture has come and sparkles; continuing reports it.
    void continueFromFirstLook()
    {
        game.waitForPopup("NufEventSubmitPopup");
        auto& card = *sceneStack().currentPopupAs<NufEventSubmitPopup>();
        game.waitUntil([&] { return card.isAvatarLoaded(); }, "the look's picture");
        game.settle();
        game.screenshot(std::string("NufEventSubmitPopup.") + ui_.name + ".first");
        game.tapText(label("nuf_first_look_continue"));
        game.settle();
        const auto pixels = server.pixels("Event");
        EXPECT_TRUE(std::ranges::any_of(pixels, [](const auto& pixel) {
            return pixel["action_item"] == "nuf_first_look" && pixel["item_id"] == std::to_string(kFirstEvent);
        }));
    }

    /// The second event, dressed from the tutorial's closet alone.
    void playSecondEvent()
    {
        openEventFromHub("nuf_tip_second_event", "nuf_tip_style_again");
        answerTipButton("nuf_tip_second_dress");
        const std::vector<std::int32_t> ids = listed();
        const std::set<std::int32_t> closet(ids.begin(), ids.end());
        EXPECT_FALSE(closet.contains(kWristlet)) << "the room lists the tutorial's closet, not the player's";
        EXPECT_FALSE(closet.empty());
        tapGarment(owned("Dresses"));
        tapGarment(owned("Shoes"));
        enterLook();
        EXPECT_EQ(state(), kSecondEntered);
    }

    void claimGift()
    {
        game.waitForScene(ui_.hub);
        game.waitForPopup("NufGiftPopup");
        game.tapText(label("nuf_gift_claim"));
        if (ui_.classic) {
            // The classic bar's menu slides open under a tip, and its answer slides it shut.
            waitForTip("nuf_tip_menu");
            EXPECT_TRUE(hud().isMenuOpen());
            game.screenshot(std::string("GenericTipPopup.") + ui_.name + ".nuf_tip_menu");
            game.tapText(label("tip_got_it"));
            game.waitUntil([] { return !hud().isMenuOpen(); }, "the menu to close");
        }
        game.waitUntil([this] { return manager().getGuidedFlow(ui_.set) == nullptr; }, "the welcome to end");
        game.settle();
    }

    /// The step ids of tips whose target was not on screen.
    std::vector<std::string> missedTargets;

private:
    Interface ui_ = kModern;
    engine::CustomListener* missedTargets_ = nullptr;
};

struct Setting {
    Interface ui;
    const char* device;
    desktop::DeviceProfile profile;
    bool sharesHerFirstLook;
};

class FirstSession : public NewPlayerJourney, public testing::WithParamInterface<Setting> {};

TEST_P(FirstSession, LeadsThroughBothEventsTheNameAndTheGift)
{
    launch(GetParam().ui, 1, GetParam().profile);
    ASSERT_NE(manager().getGuidedFlow(GetParam().ui.set), nullptr);
    EXPECT_TRUE(GameApplication::isUserInTutorial());
    const int cashBefore = server.account()["cash"].GetInt();

    playFirstEvent();
    answerShareTip(GetParam().sharesHerFirstLook);
    continueFromFirstLook();
    game.waitForPopup("NufChangeNamePopup");
    game.tapText(label("nuf_name_later"));
    game.settle();
    playSecondEvent();
    claimGift();

    const int wristletPrice = server.product(R"({"id": 2176})").price;
    EXPECT_EQ(server.account()["cash"].GetInt(), cashBefore - wristletPrice + kStartingCash);
    expectWalletShown();
    EXPECT_FALSE(GameApplication::isUserInTutorial());
    EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << "the welcome gives touch back";
    EXPECT_NE(manager().getGuidedFlow("tour_events"), nullptr) << "the gift's reply names the tours";
    EXPECT_THAT(missedTargets, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Interfaces, FirstSession,
                         testing::Values(Setting{kModern, "Phone", test::kPhone, true},
                                         Setting{kModern, "Tablet", test::kTablet, false},
                                         Setting{kClassic, "Phone", test::kPhone, false},
                                         Setting{kClassic, "Tablet", test::kTablet, true}),
                         [](const auto& setting) { return std::string(setting.param.ui.name) + setting.param.device; });

TEST_F(NewPlayerJourney, TheClipsLeadToTheHubWhereTheFirstEventIsPointedAt)
{
    launch(kModern, 1, test::kPhone, true);
    game.waitForPopup("NufLaunchPopup");
    for (const char* button : {"nuf_launch_next", "nuf_launch_next", "nuf_launch_start"}) {
        game.tapText(label(button));
        game.settle();
    }
    game.waitForScene("EventsScene");
    waitForTip("nuf_tip_first_event");
    EXPECT_THAT(missedTargets, IsEmpty());
}

TEST_F(NewPlayerJourney, TheBarsSignInHeaderTakesItsTapWhileATipIsUp)
{
    // The bar offers "Already have an account?" for exactly as long as the tutorial runs, so a tip leaves it alone.
    launch(kModern, 1);
    game.waitForScene("EventsScene");
    waitForTip("nuf_tip_first_event");
    game.tap("btn_signin");
    game.waitForPopup("GenericLoginPopup");
    EXPECT_EQ(sceneStack().getPopupByName("EventDetailsPopup"), nullptr) << "the tip was not answered";
}

TEST_F(NewPlayerJourney, UnderTheCardTheBarsSignInHeaderAnswersTheTipOnItsStyleButton)
{
    // The card lies over the bar, and its backdrop would close it: a tap there is the tip's backdrop's, which answers
    // it. Taken by the card, it took the tip away and left the tutorial on the card's step: the room was entered
    // without the tutorial's closet, and the card of that room, opened from its heading, brought the tip back, whose
    // answer pressed the card's other button and then waited for good for a room that was already up, touch held.
    launch(kModern, kNamed);
    game.waitForScene(kModern.hub);
    answerTip("nuf_tip_second_event", "content.[#1].feed_event_available.content.feed_title");
    waitForTip("nuf_tip_style_again");
    game.advance(1.1);
    // The header's left end, which the card's panel leaves in sight.
    const engine::Rect header = game.waitFor("btn_signin").getWorldBoundingBox();
    game.tapAt({header.minX() + 10, header.center().y});
    game.waitForScene(kModern.room);
    EXPECT_EQ(sceneStack().getPopupByName("GenericLoginPopup"), nullptr);
    // The tutorial has seen its room come, and leads on in it.
    answerTipButton("nuf_tip_second_dress");
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    EXPECT_EQ(manager().getGuidedFlow(kModern.set)->getCurrentStep()->getId(), "second_event_entry");
}

TEST_F(NewPlayerJourney, APlayerWhoDressesHerOwnWaySkipsTheShopsTips)
{
    launch(kModern, 1);
    openEventFromHub("nuf_tip_first_event", "nuf_tip_style_it");
    game.waitForPopup("RestrictionTutorialPopup");
    game.tapText(label("nuf_rules_later"));
    waitForTip("nuf_tip_dress");
    EXPECT_THAT(server.calls("BuyGarment"), IsEmpty());
    const auto pixels = server.pixels("Event");
    EXPECT_FALSE(std::ranges::any_of(pixels, [](const auto& pixel) { return pixel["action_item"] == "video_popup"; }))
        << "a player without clips sees none";
}

TEST_F(NewPlayerJourney, APlayerBackWithTheWristletBoughtGoesStraightOnToTheDress)
{
    // Killed after the purchase and before the entry: the tutorial starts its event again.
    launch(kModern, 1);
    callServer(Owner(this), "BuyGarment", {{"garment_id", std::to_string(kWristlet)}});
    game.settle();
    openEventFromHub("nuf_tip_first_event", "nuf_tip_style_it");
    game.waitForPopup("RestrictionTutorialPopup");
    game.tapText(localized("nuf_rules_dress"));
    game.settle();
    answerTip("nuf_tip_shop", "content.[#1].style_refine.btn_refine_2");
    waitForTip("nuf_tip_pick");
    // The owned wristlet heads the closet, above the shop; the bubble answers a tap on its background.
    game.advance(1.1);
    game.tapAt({60, 400});
    waitForTip("nuf_tip_dress");
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(1)) << "only the purchase of the run before";
}

TEST_F(NewPlayerJourney, APurchaseTheShopRefusesIsOfferedOnceMoreAndASecondRefusalGoesOnToTheDress)
{
    launchToTheWristletsConfirmation();

    // Once the refusal has been read, the set presses the buy button again for her, and the confirmation comes back.
    server.reply(
        "BuyGarment",
        R"({"ResponseMetadata": {"status": 1, "title": "Not now", "message": "The shop could not sell this piece.",
                                          "button_text": "OK"}})",
        2);
    answerTip("nuf_tip_confirm", showTile(kWristlet));
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    answerTip("nuf_tip_confirm", showTile(kWristlet));
    ASSERT_THAT(server.calls("BuyGarment"), SizeIs(2)) << "each purchase was confirmed by the player";

    // A second refusal is not offered again: once it has been read, the tips go on to the dress.
    game.waitForPopup("ConfirmationPopup");
    game.settle();
    EXPECT_TRUE(sceneStack().isCurrentPopup("ConfirmationPopup")) << "no tip covers the refusal";
    game.tapText("OK");
    waitForTip("nuf_tip_dress");
    EXPECT_EQ(stored("nuf_buy_refusals"), "2");
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(2));
    EXPECT_THAT(missedTargets, IsEmpty());
}

/// What the bar and the feed would raise at launch waits while the first session leads, in both interfaces.
class KeptAway : public NewPlayerJourney, public testing::WithParamInterface<Interface> {};

TEST_P(KeptAway, TheLaunchPromptsWaitWhileTheFirstSessionLeads)
{
    launch(GetParam(), 1);
    game.waitForScene(GetParam().hub);
    waitForTip("nuf_tip_first_event");
    game.settle();
    const PopupScene* tip = sceneStack().currentPopup.get();
    // The platform asks for the e-mail permission prompt, which the bar raises on its next frame.
    HudTopLayout::setShouldOpenEmailPermissionPopup(true);
    game.settle();
    EXPECT_EQ(sceneStack().currentPopup.get(), tip);
    EXPECT_EQ(sceneStack().getPopupByName("EmailPermissionPopup"), nullptr);
    // Only that one push was held back: the flow's own popups still open.
    openEventFromHub("nuf_tip_first_event", "nuf_tip_style_it");
    game.waitForPopup("RestrictionTutorialPopup");
}

TEST_P(KeptAway, ASaleRunningAtLaunchLeavesTheTipsOnTopAndTheirTargetsTakingTouches)
{
    server.control("start_store_sale", R"({"package_name": "diamonds_t5", "sale_package_name": "diamonds_t5_t3",
                                           "seconds": 86400})");
    // A sale runs from the second after its start.
    server.advanceClock(1);
    launch(GetParam(), 1);
    game.waitForScene(GetParam().hub);
    waitForTip("nuf_tip_first_event");
    game.settle();
    EXPECT_EQ(sceneStack().getPopupByName("IAPSalePopup"), nullptr) << "the sale would cover the tip";
    openEventFromHub("nuf_tip_first_event", "nuf_tip_style_it");
    game.waitForPopup("RestrictionTutorialPopup");
    EXPECT_EQ(sceneStack().getPopupByName("IAPSalePopup"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Interfaces, KeptAway, testing::Values(kModern, kClassic),
                         [](const auto& ui) { return ui.param.name; });

/// The wristlet's tile shows before its pieces have come, so a quick answer may find nothing to try on yet.
class PickedEarly : public NewPlayerJourney, public testing::WithParamInterface<Interface> {};

TEST_P(PickedEarly, APickThatFindsTheWristletStillOnItsWayIsAskedForAgainAndTakesTouches)
{
    launch(GetParam(), 1);
    openEventFromHub("nuf_tip_first_event", "nuf_tip_style_it");
    game.waitForPopup("RestrictionTutorialPopup");
    game.tapText(localized("nuf_rules_dress"));
    game.settle();
    game.holdReply("2176_hd.tar");
    answerTip("nuf_tip_shop", "content.[#1].style_refine.btn_refine_2");
    answerTip("nuf_tip_pick", showTile(kWristlet));
    EXPECT_EQ(room().outfit.unownedGarmentId, kNoGarment) << "nothing to try on yet";

    // The tip comes back over the same tile, and the screen takes its tap.
    waitForTip("nuf_tip_pick");
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    game.releaseReplies();
    game.settle();
    answerTip("nuf_tip_pick", showTile(kWristlet));
    EXPECT_EQ(room().outfit.unownedGarmentId, kWristlet) << "the wristlet is tried on";
    waitForTip("nuf_tip_buy");
    EXPECT_THAT(missedTargets, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Interfaces, PickedEarly, testing::Values(kModern, kClassic),
                         [](const auto& ui) { return ui.param.name; });

/// The room has a card of its own, opened from its info button, that tells the event again and enters nothing.
class RoomCard : public NewPlayerJourney, public testing::WithParamInterface<Interface> {};

TEST_P(RoomCard, BringsNoTipOnTheStyleButtonOfTheHubsCard)
{
    launch(GetParam(), kNamed);
    game.waitForScene(GetParam().hub);
    waitForTip("nuf_tip_second_event");
    game.tap(game.waitFor("content.[#1].feed_event_available.content.feed_title"));
    waitForTip("nuf_tip_style_again");
    // A tip taken away unanswered, as a popup closing in its place once took it, leaves the tutorial on the step of
    // the tip on the card's style button while the player styles the look.
    sceneStack().popPopup(true);
    game.waitUntil([] { return sceneStack().isCurrentPopup("EventDetailsPopup"); }, "the card");
    game.tap("btn_action_3");
    game.waitForScene(GetParam().room);
    game.settle();
    ASSERT_EQ(manager().getGuidedFlow(GetParam().set)->getCurrentStep()->getId(), "second_event_details");

    game.tap(GetParam().classic ? "btn_info" : "subheader.btn_info");
    game.waitForPopup("EventDetailsPopup");
    game.settle();
    EXPECT_TRUE(sceneStack().isCurrentPopup("EventDetailsPopup")) << "a tip lies over the room's card";
    EXPECT_EQ(sceneStack().getPopupByName("GenericTipPopup"), nullptr);
    EXPECT_EQ(manager().getGuidedFlow(GetParam().set)->getCurrentStep()->getId(), "second_event_details");
}

INSTANTIATE_TEST_SUITE_P(Interfaces, RoomCard, testing::Values(kModern, kClassic),
                         [](const auto& ui) { return ui.param.name; });

/// A hub whose first page of events fails, at either event of the session.
struct EmptyHub {
    const char* name;
    Interface ui;
    int state;
    const char* cardStep;
    const char* cardTip;
    const char* detailsTip;
};

class EmptyHubAtFirst : public NewPlayerJourney, public testing::WithParamInterface<EmptyHub> {
protected:
    /// Launches into the hub while its first page of events fails, for good until the faults are cleared.
    void launchIntoTheEmptyHub()
    {
        const EmptyHub& hub = GetParam();
        // The tip looks for its card, and for the cell to bring into view, in the empty list.
        game.expectMissingTarget("scroll_view.[#1]");
        game.expectMissingTarget("scroll_view.[#1].feed_event_available.content.feed_title");
        server.reply("GetUserEventStories", R"({"ResponseMetadata": {"status": 1}})", test::TestServer::kAlways);
        launch(hub.ui, hub.state);
        game.waitForScene(hub.ui.hub);
        game.settle();
    }

    /// A list whose first page failed offers no pull to refresh; the return from the background asks again, and the
    /// events come.
    void returnToTheGameWithTheEvents()
    {
        server.clearFaults();
        game.background();
        game.foreground();
        game.settle();
    }
};

/// The hub's list has no card for the tip to point at: no bubble points at nothing, whose answer held every touch
/// while the tutorial waited for good for the card's details; the hub takes touches, and the events that the return
/// to the game brings bring the tip on the card, whose answer opens the event.
TEST_P(EmptyHubAtFirst, PointsAtTheCardOnceTheEventsHaveCome)
{
    const EmptyHub& hub = GetParam();
    launchIntoTheEmptyHub();
    EXPECT_EQ(sceneStack().getPopupByName("GenericTipPopup"), nullptr) << "a tip over a hub without events";
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    EXPECT_EQ(manager().getGuidedFlow(hub.ui.set)->getCurrentStep()->getId(), hub.cardStep);

    returnToTheGameWithTheEvents();
    openEventFromHub(hub.cardTip, hub.detailsTip);
    EXPECT_THAT(missedTargets, testing::ElementsAre(hub.cardStep)) << "only the empty hub misses the card";
}

/// The empty hub leaves the bar's "Already have an account?" to be tapped before the events come. The tip on the card
/// that the return to the game brings came over the sign-in popup: its answer held every touch and pressed the card,
/// which opens nothing while a popup is open, so that the tutorial waited for good for the card's details. The tip
/// waits behind the sign-in popup and comes once it closes, whose answer opens the event.
/// Only the newer interface's bar has the sign-in header.
class EmptyHubUnderSignIn : public EmptyHubAtFirst {};

TEST_P(EmptyHubUnderSignIn, KeepsTheTipOnTheCardBehindTheSignInPopupThatCameFirst)
{
    const EmptyHub& hub = GetParam();
    launchIntoTheEmptyHub();
    game.tap("btn_signin");
    game.waitForPopup("GenericLoginPopup");

    returnToTheGameWithTheEvents();
    EXPECT_TRUE(sceneStack().isCurrentPopup("GenericLoginPopup")) << "no tip over the sign-in popup";
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());

    game.tap("header.btn");
    game.settle();
    EXPECT_EQ(sceneStack().getPopupByName("GenericLoginPopup"), nullptr);
    openEventFromHub(hub.cardTip, hub.detailsTip);
}

/// The newer interface's hubs come first: the sign-in header is theirs alone.
const EmptyHub kEmptyHubs[] = {
    {"ModernFirst", kModern, 1, "first_event_card", "nuf_tip_first_event", "nuf_tip_style_it"},
    {"ModernSecond", kModern, kNamed, "second_event_card", "nuf_tip_second_event", "nuf_tip_style_again"},
    {"ClassicSecond", kClassic, kNamed, "second_event_card", "nuf_tip_second_event", "nuf_tip_style_again"},
};
constexpr int kModernHubs = 2;

INSTANTIATE_TEST_SUITE_P(Events, EmptyHubAtFirst, testing::ValuesIn(kEmptyHubs),
                         [](const auto& hub) { return hub.param.name; });

INSTANTIATE_TEST_SUITE_P(Events, EmptyHubUnderSignIn,
                         testing::ValuesIn(std::begin(kEmptyHubs), std::begin(kEmptyHubs) + kModernHubs),
                         [](const auto& hub) { return hub.param.name; });

/// A dialog pushed over the second event's card while the card slides in, as the card's own warning about a closet
/// worth too little is: one that hides the card, and one that leaves it in sight.
struct Cover {
    const char* name;
    PopupOptions options;
};

class CoveredCard : public NewPlayerJourney, public testing::WithParamInterface<Cover> {};

TEST_P(CoveredCard, TakesItsAnswerAndTheTipOnTheStyleButtonComesOnceTheCardIsOnTopAgain)
{
    launch(kClassic, kNamed);
    game.waitForScene(kClassic.hub);
    waitForTip("nuf_tip_second_event");
    game.tap(game.waitFor("content.[#1].feed_event_available.content.feed_title"));
    game.waitUntil([] { return sceneStack().isCurrentPopup("EventDetailsPopup"); }, "the card");
    showConfirmation({.title = "Closet value too low", .body = "A richer closet enters this event.", .yesLabel = "OK"},
                     GetParam().options);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(sceneStack().isCurrentPopup("ConfirmationPopup")) << "no tip over the dialog";

    game.tapText("OK");
    answerTip("nuf_tip_style_again", "btn_action_3");
    game.waitForScene(kClassic.room);
    EXPECT_THAT(missedTargets, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CoveredCard,
                         testing::Values(Cover{"Hiding", {.hidePrevious = true}}, Cover{"Beside", {}}),
                         [](const auto& cover) { return std::string(cover.param.name); });

/// The hub reloads on a return from the background, and closes the second event's card that the tip on the card
/// opened: the player is led back to the hub, whose list points at the card again, with touch given back.
class CardClosedByTheHub : public NewPlayerJourney, public testing::WithParamInterface<Interface> {};

TEST_P(CardClosedByTheHub, LeadsBackToTheHubsTipOnTheCard)
{
    launch(GetParam(), kNamed);
    game.waitForScene(GetParam().hub);
    const engine::Ref<PushedSceneBase> hub = sceneStack().currentScene;
    waitForTip("nuf_tip_second_event");
    game.tap(game.waitFor("content.[#1].feed_event_available.content.feed_title"));
    game.waitUntil([] { return sceneStack().isCurrentPopup("EventDetailsPopup"); }, "the card");
    game.background();
    game.foreground();
    game.waitUntil([] { return !sceneStack().getPopupByName("EventDetailsPopup"); }, "the card closed by the hub");

    answerTip("nuf_tip_second_event", "content.[#1].feed_event_available.content.feed_title");
    EXPECT_NE(sceneStack().currentScene, hub) << "the tutorial opens the hub again";
    answerTip("nuf_tip_style_again", "btn_action_3");
    game.waitForScene(GetParam().room);
    EXPECT_THAT(missedTargets, IsEmpty());
}

/// The same once the tip on the card's style button has been answered, while the entry that opens the room is on its
/// way: the tutorial waited for good for a room that the closed card would never open, with every touch off. So it
/// did for either event.
class CardClosedOnItsWayToTheRoom : public CardClosedByTheHub {
protected:
    void closeOnTheWayAndEnterAgain(int tutorialState, const std::string& cardTip, const std::string& styleTip)
    {
        launch(GetParam(), tutorialState);
        game.waitForScene(GetParam().hub);
        const engine::Ref<PushedSceneBase> hub = sceneStack().currentScene;
        const char* card = "content.[#1].feed_event_available.content.feed_title";
        answerTip(cardTip, card);
        game.holdReply("InitializeEvent");
        answerTip(styleTip, "btn_action_3");
        game.waitUntil([&] { return !server.calls("InitializeEvent").empty(); }, "the entry");
        game.background();
        game.foreground();
        game.waitUntil([] { return !sceneStack().getPopupByName("EventDetailsPopup"); }, "the card closed by the hub");
        game.releaseReplies();

        answerTip(cardTip, card);
        EXPECT_NE(sceneStack().currentScene, hub) << "the tutorial opens the hub again";
        answerTip(styleTip, "btn_action_3");
        game.waitForScene(GetParam().room);
        EXPECT_THAT(missedTargets, IsEmpty());
    }
};

TEST_P(CardClosedOnItsWayToTheRoom, OfTheFirstEventLeadsBackToTheHubsTipOnTheCard)
{
    closeOnTheWayAndEnterAgain(1, "nuf_tip_first_event", "nuf_tip_style_it");
}

TEST_P(CardClosedOnItsWayToTheRoom, OfTheSecondEventLeadsBackToTheHubsTipOnTheCard)
{
    closeOnTheWayAndEnterAgain(kNamed, "nuf_tip_second_event", "nuf_tip_style_again");
}

INSTANTIATE_TEST_SUITE_P(Interfaces, CardClosedOnItsWayToTheRoom, testing::Values(kModern, kClassic),
                         [](const auto& ui) { return ui.param.name; });

/// The hub's reload closes the card on the frame after the return. When that frame also ends the card's entrance, the
/// tutorial, hearing of it, pushes its tip on the card's style button before the close runs: the close still takes the
/// card, from under the tip, where it took the tip and left the card standing. Closed at each frame of its entrance
/// until that one, the card leads back to the hub's tip on it every time.
TEST_P(CardClosedByTheHub, AsItsEntranceEndsUnderTheTipOnItsStyleButtonIsTheOneThatGoes)
{
    launch(GetParam(), kNamed);
    game.waitForScene(GetParam().hub);
    const auto cardLoads = std::make_shared<int>(0);
    engine::CustomListener* loads =
        test::hearTutorialEvent("POPUP_LOADED", [cardLoads](const GuidedFlowPayload& popup) {
            *cardLoads += popup.text == "EventDetailsPopup" ? 1 : 0;
        });
    bool closedAsItLoaded = false;
    for (int frames = 0; !closedAsItLoaded && frames < 60; ++frames) {
        SCOPED_TRACE(testing::Message() << "the return " << frames << " frames into the card's entrance");
        waitForTip("nuf_tip_second_event");
        game.tap(game.waitFor("content.[#1].feed_event_available.content.feed_title"));
        game.waitUntil([] { return sceneStack().isCurrentPopup("EventDetailsPopup"); }, "the card");
        const engine::Ref<PopupScene> card = sceneStack().currentPopup;
        game.step(frames);
        ASSERT_TRUE(card->transitionAnimating) << "the card had loaded before the return";
        game.background();
        game.foreground();
        const int loadsBefore = *cardLoads;
        game.step(); // the hub's close of the card runs
        closedAsItLoaded = *cardLoads > loadsBefore;
        ASSERT_FALSE(sceneStack().isOnStack(card.get()));
        game.settle();
    }
    engine::eventDispatcher().removeListener(loads);
    EXPECT_TRUE(closedAsItLoaded) << "no frame that closed the card also ended its entrance";

    answerTip("nuf_tip_second_event", "content.[#1].feed_event_available.content.feed_title");
    answerTip("nuf_tip_style_again", "btn_action_3");
    game.waitForScene(GetParam().room);
    EXPECT_THAT(missedTargets, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Interfaces, CardClosedByTheHub, testing::Values(kModern, kClassic),
                         [](const auto& ui) { return ui.param.name; });

TEST_F(NewPlayerJourney, AGiftThatFailsThreeTimesStartsTheGameAfresh)
{
    launch(kModern, kSecondEntered);
    game.waitForScene("EventsScene");
    game.waitForPopup("NufGiftPopup");
    const std::size_t sessionsBefore = server.calls("GetUserData").size();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        server.reply("FinalizeUser", R"({"ResponseMetadata": {"status": 1}})");
        game.tapText(label("nuf_gift_claim"));
        game.waitUntil([&] { return server.calls("FinalizeUser").size() == static_cast<std::size_t>(attempt); },
                       "the claim");
        game.settle();
        if (attempt < 3) {
            EXPECT_EQ(stored("nuf_gift_failures"), std::to_string(attempt));
            EXPECT_TRUE(sceneStack().isCurrentPopup("NufGiftPopup"));
        }
    }
    game.waitUntil([&] { return server.calls("GetUserData").size() > sessionsBefore; }, "the game to start afresh");
    game.waitUntil([] { return manager().getGuidedFlow("nuf_main") != nullptr; }, "the welcome's flow again");
    EXPECT_EQ(stored("nuf_gift_failures"), "");
    game.waitForPopup("NufGiftPopup");
    game.tapText(label("nuf_gift_claim"));
    game.waitUntil([] { return manager().getGuidedFlow("nuf_main") == nullptr; }, "the welcome to end");
    EXPECT_EQ(state(), 6);
}

/// Under the classic menu's tip, the gift's cash banner, once the diamonds' banner above it has left, shows the gain,
/// then the wallet as it stood before the gift, and only then counts on to the wallet after it. For most of a second
/// it reads the old figure twice, beside "was": that is the banner's pause before its count, not a change of nothing.
TEST_F(NewPlayerJourney, UnderTheMenusTipTheGiftsCashBannerCountsFromTheWalletBeforeToTheWalletAfter)
{
    launch(kClassic, kSecondEntered);
    game.waitForScene(kClassic.hub);
    game.waitForPopup("NufGiftPopup");
    const int before = server.account()["cash"].GetInt();
    const std::string was = StringUtil::FormatWithCommas(before);
    const std::string after = StringUtil::FormatWithCommas(before + kStartingCash);

    // Each figure that the cash banner showed while it was the one on top, once.
    std::vector<std::string> figures;
    std::vector<std::string> besides;
    game.afterEachFrame([&] {
        const auto* amount = game.find<PlacableLabel>("notify.reward.txt_num_new");
        const auto* banner = amount ? amount->findAncestor<NotificationLayout>() : nullptr;
        if (!banner || !NotificationManager::getInstance()->isCurrentNotification(banner) ||
            game.text("notify.reward.txt_title") != "Your cash has gone up")
            return;
        if (figures.empty() || figures.back() != amount->getText()) {
            figures.push_back(amount->getText());
            besides.push_back(game.text("notify.reward.txt_num_old"));
        }
    });
    game.tapText(label("nuf_gift_claim"));
    waitForTip("nuf_tip_menu");
    game.waitUntil([&] { return !figures.empty() && figures.back() == after; }, "the cash banner's count", 10);
    game.screenshot("GenericTipPopup.Classic.nuf_tip_menu.cash");
    game.afterEachFrame({});

    ASSERT_GE(figures.size(), 3u);
    EXPECT_EQ(figures[0], "+" + StringUtil::FormatWithCommas(kStartingCash));
    EXPECT_EQ(figures[1], was) << "the count starts from the wallet before the gift";
    EXPECT_THAT(besides, testing::Each("was " + was));
    const auto amountOf = [](std::string figure) {
        std::erase(figure, ',');
        return std::stoi(figure);
    };
    for (std::size_t i = 2; i < figures.size(); ++i)
        EXPECT_GT(amountOf(figures[i]), amountOf(figures[i - 1])) << "the count goes one way, to " << after;
    game.waitUntil([] { return !NotificationManager::getInstance()->isShowing(); }, "the banners to leave", 10);
    game.tapText(label("tip_got_it"));
    game.waitUntil([] { return !hud().isMenuOpen(); }, "the menu to close");
    expectWalletShown();
}

/// A relaunch at each state that the server records picks the session up at the step of the same number.
struct Resumption {
    const char* name;
    int state;
};

class Relaunch : public NewPlayerJourney, public testing::WithParamInterface<Resumption> {};

TEST_P(Relaunch, PicksTheSessionUpWhereTheServerSaysItStands)
{
    const int tutorialState = GetParam().state;
    if (tutorialState == kFirstEntered) {
        // Killed as soon as the first look was in, before its card showed.
        game.inEarlierRun([&] {
            launch(kModern, 1);
            playFirstEvent();
            test::GameDriver::killEarlierRun();
        });
        EXPECT_EQ(state(), kFirstEntered);
    }
    launch(kModern, tutorialState);
    EXPECT_EQ(stored("TUTORIAL_PROGRESS_STATUS_UPDATE"), std::to_string(tutorialState));
    switch (tutorialState) {
    case kFirstEntered:
        game.waitForScene("EventsScene");
        continueFromFirstLook();
        game.waitForPopup("NufChangeNamePopup");
        break;
    case kNamed:
        game.waitForScene("EventsScene");
        waitForTip("nuf_tip_second_event");
        break;
    case kSecondEntered:
        claimGift();
        break;
    }
    EXPECT_THAT(missedTargets, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(States, Relaunch,
                         testing::Values(Resumption{"FirstEventEntered", kFirstEntered}, Resumption{"Named", kNamed},
                                         Resumption{"SecondEventEntered", kSecondEntered}),
                         [](const auto& resumption) { return resumption.param.name; });

/// How a player tries to close the classic menu that the last step of the welcome slides open, while it slides or
/// once its tip is up.
enum class MenuClosing {
    BackKeyWhileSliding,
    TapBesideWhileSliding,
    LinkWhileSliding,
    BackKeyOnTheTip,
    TapBesideTheTip
};

struct MenuCutShortCase {
    const char* name;
    MenuClosing way;
};

class MenuCutShort : public NewPlayerJourney, public testing::WithParamInterface<MenuCutShortCase> {};

/// A tip that points into the menu shows only over the open menu: closed mid-slide, the menu takes no bubble over
/// its empty place; under the tip, a tap beside the menu is the tip's and leaves the menu open; and the welcome ends.
TEST_P(MenuCutShort, LeavesNoTipOverTheClosedMenuAndTheWelcomeEnds)
{
    launch(kClassic, kSecondEntered, test::kTablet);
    game.waitForScene(kClassic.hub);
    game.waitForPopup("NufGiftPopup");
    game.tapText(label("nuf_gift_claim"));
    game.waitUntil([] { return hud().isMenuSliding() && !hud().isMenuOpen(); }, "the menu to slide open");
    const MenuClosing way = GetParam().way;
    if (way == MenuClosing::BackKeyOnTheTip || way == MenuClosing::TapBesideTheTip)
        waitForTip("nuf_tip_menu");
    const engine::Vec2 besideTheMenu{Placer::winWidth * 0.9f, Placer::winHeight * 0.5f};
    switch (way) {
    case MenuClosing::BackKeyWhileSliding:
    case MenuClosing::BackKeyOnTheTip:
        game.back();
        break;
    case MenuClosing::TapBesideWhileSliding:
    case MenuClosing::TapBesideTheTip:
        game.tapAt(besideTheMenu);
        break;
    case MenuClosing::LinkWhileSliding:
        game.openLink("Scene=StoriesLevelOne");
        break;
    }
    game.settle();
    game.screenshot(std::string("MenuCutShort.") + GetParam().name);
    if (sceneStack().currentPopupAs<GenericTipPopup>()) {
        EXPECT_TRUE(hud().isMenuOpen() && !hud().isMenuSliding()) << "the tip points into a closed menu";
        game.tapText(label("tip_got_it"));
    }
    game.waitUntil([] { return manager().getGuidedFlow("nuf_main_classic") == nullptr; }, "the welcome to end");
    game.settle();
    EXPECT_EQ(sceneStack().currentPopupAs<GenericTipPopup>(), nullptr);
    EXPECT_FALSE(hud().isMenuOpen());
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuCutShort,
                         testing::Values(MenuCutShortCase{"BackKeyWhileSliding", MenuClosing::BackKeyWhileSliding},
                                         MenuCutShortCase{"TapBesideWhileSliding", MenuClosing::TapBesideWhileSliding},
                                         MenuCutShortCase{"LinkWhileSliding", MenuClosing::LinkWhileSliding},
                                         MenuCutShortCase{"BackKeyOnTheTip", MenuClosing::BackKeyOnTheTip},
                                         MenuCutShortCase{"TapBesideTheTip", MenuClosing::TapBesideTheTip}),
                         [](const auto& setting) { return setting.param.name; });

/// A row of the diamond offer that leads to another screen, as the offer lists them for a player who can claim her
/// allowance: the inbox, and the limited-time events.
struct AwayRow {
    const char* name;
    const char* path;
};

class ShortOfMoney : public NewPlayerJourney, public testing::WithParamInterface<AwayRow> {
protected:
    ~ShortOfMoney() override
    {
        for (engine::CustomListener* listener : {purchasesSent_, exchangeClosed_}) {
            if (listener)
                engine::eventDispatcher().removeListener(listener);
        }
    }

    /// The purchases that the game had sent, in all and whenever the exchange's close was heard (at the end of its
    /// exit, and as the stack takes it away).
    int purchasesSent = 0;
    std::vector<int> purchasesAtTheExchangesClose;
    engine::CustomListener* purchasesSent_ = nullptr;
    engine::CustomListener* exchangeClosed_ = nullptr;
};

TEST_P(ShortOfMoney, TheDiamondOffersWaysAwayKeepTheTutorialsRoomWhereItGoesOnToTheDress)
{
    // As little money as a new player may have: the wristlet costs more cash, and its rest more diamonds, than she has.
    server.setAccount(R"({"cash": 60, "diamonds": 3})");
    launchToTheWristletsConfirmation();
    // The exchange's purchase is refused for want of diamonds, which counts as the second refusal. Were its reply read
    // before the exchange's close was heard, as a fast reply was, the tutorial would take that late close for the
    // close of the diamond offer and put its next tip over the offer. So the purchase goes out only once the exchange
    // has been taken away, however fast the server answers: a close heard with both purchases sent is the fault.
    purchasesSent_ = test::hearTutorialEvent("WILL_RUN_ACTION", [this](const GuidedFlowPayload& payload) {
        purchasesSent += payload.text == "BuyGarment" ? 1 : 0;
    });
    exchangeClosed_ = test::hearTutorialEvent("REMOVE_POPUP", [this](const GuidedFlowPayload& payload) {
        if (payload.text == "ConversionPopup")
            purchasesAtTheExchangesClose.push_back(purchasesSent);
    });
    answerTip("nuf_tip_confirm", showTile(kWristlet));

    // The offer of the ways to pay, then its row "Exchange diamonds for cash", whose exchange finds too few diamonds.
    game.waitForPopup("FirstIAPPopup");
    game.tap(game.waitFor("content.[#8].btn"));
    game.waitForPopup("ConversionPopup");
    game.tap(game.waitFor("btn_action_2"));
    game.waitForPopup("FirstIAPPopup");
    ASSERT_TRUE(game.showsText("SHORT OF DIAMONDS?"));

    EXPECT_THAT(purchasesAtTheExchangesClose, testing::AllOf(testing::Not(IsEmpty()), testing::Each(1)))
        << "the exchange's purchase went out before its close was heard";
    EXPECT_EQ(purchasesSent, 2);
    EXPECT_EQ(stored("nuf_buy_refusals"), "2");
    EXPECT_EQ(sceneStack().currentPopupAs<GenericTipPopup>(), nullptr) << "no tip over the diamond offer";

    game.tap(game.waitFor(GetParam().path));
    game.settle();
    ASSERT_TRUE(sceneStack().currentScene);
    EXPECT_EQ(sceneStack().currentScene->objectType, kModern.room) << "the tutorial waits in the room";
    EXPECT_EQ(sceneStack().getPopupByName("FirstIAPPopup"), nullptr) << "the offer closed";
    // Both purchases were refused: she dresses without the wristlet.
    waitForTip("nuf_tip_dress");
    EXPECT_EQ(stored("nuf_buy_refusals"), "2");
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(2));
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    EXPECT_THAT(missedTargets, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortOfMoney,
                         testing::Values(AwayRow{"Allowance", "content.[#4].btn"},
                                         AwayRow{"LimitedEvents", "content.[#8].btn"}),
                         [](const auto& row) { return std::string(row.param.name); });

class ShortOfCash : public NewPlayerJourney, public testing::WithParamInterface<Interface> {};

TEST_P(ShortOfCash, AndClosingTheOfferTwiceGoesOnToTheDress)
{
    server.setAccount(R"({"cash": 60, "diamonds": 3})");
    launchToTheWristletsConfirmation(GetParam());
    answerTip("nuf_tip_confirm", showTile(kWristlet));

    // The first offer closed, the purchase is offered once more.
    game.waitForPopup("FirstIAPPopup");
    game.tap("FirstIAPPopup.header.btn");
    answerTip("nuf_tip_confirm", showTile(kWristlet));
    game.waitForPopup("ConversionPopup");
    game.tap(game.waitFor("ConversionPopup.btn_close"));

    waitForTip("nuf_tip_dress");
    EXPECT_EQ(stored("nuf_buy_refusals"), "2");
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(2));
    EXPECT_THAT(missedTargets, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Interfaces, ShortOfCash, testing::Values(kModern, kClassic),
                         [](const auto& ui) { return ui.param.name; });

} // namespace
} // namespace velloquin
