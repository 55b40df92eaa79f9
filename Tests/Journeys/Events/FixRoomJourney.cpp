#include "Avatar/Avatar.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Input/EventListener.h"
#include "Layouts/Dressing/AvatarIconLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/FashionFixStyleScene/FashionFixStyleScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "Tests/Support/TutorialEvents.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <fmt/format.h>

#include <algorithm>

namespace velloquin {
namespace {

using testing::Contains;
using testing::Not;

/// A fix of the tests' own, which the server does not know: its entry is answered by scripted replies.
constexpr std::int32_t kOwnFix = 7501;

const DynamicButton* firstPicture(const engine::Node& node)
{
    if (const auto* picture = dynamic_cast<const DynamicButton*>(&node))
        return picture;
    for (const engine::Node* child : node.getChildren()) {
        if (const DynamicButton* picture = firstPicture(*child))
            return picture;
    }
    return nullptr;
}

class FixRoomJourney : public test::Journey {
protected:
    void SetUp() override
    {
        sceneListener_ = test::hearTutorialEvent(
            "WILL_LOAD_SCENE", [this](const GuidedFlowPayload& payload) { requestedScenes.push_back(payload.text); });
    }
    void TearDown() override { engine::eventDispatcher().removeListener(sceneListener_); }

    static FashionFixStyleScene& room() { return dynamic_cast<FashionFixStyleScene&>(*sceneStack().currentScene); }

    /// An open fix of the season, with its models in the cache.
    std::int32_t seasonFix()
    {
        const GameJSONValue found = server.control("find_events", R"({"kind": "fashion_fix", "status": "available"})");
        const std::int32_t eventId = found[0]["id"].GetInt();
        callServer(Owner(this), "GetUserEventStories", {{"goto_id", eventId}}, {}, CacheUse::Bypass);
        game.settle();
        return eventId;
    }

    /// A fix of `dresses` dresses and shoes, with these beauty items and skins, that the player has or has not entered.
    void cacheOwnFix(int hairs, int makeupsPerSkin, std::vector<std::string> skins, bool entered = false,
                     const std::string& status = "available", std::int64_t entriesCloseIn = 86400)
    {
        std::vector<std::int32_t> garments;
        for (const auto& product : server.products(R"({"type": "Dresses"})", 3))
            garments.push_back(product.id);
        garments.push_back(server.product(R"({"type": "Shoes"})").id);
        for (const auto& product : server.products(R"({"super_type": "hair"})", hairs))
            garments.push_back(product.id);
        for (const std::string& skin : skins) {
            for (const auto& product :
                 server.products(fmt::format(R"({{"super_type": "makeup", "skin": "_{}"}})", skin), makeupsPerSkin))
                garments.push_back(product.id);
        }
        std::string skinList;
        for (const std::string& skin : skins)
            skinList += (skinList.empty() ? "\"" : ", \"") + skin + "\"";
        const std::int64_t now = server.now();
        ModelsCache::singleton()->storeModels(parseJson(fmt::format(
            R"([{{"$": "EventData", "id": {}, "event_que": "fashion_fix", "status": "{}", "is_entered": {},
                "judge_criteria": "Fix the Weekend", "module_header_title": "Fix the Weekend", "collection": "Fall",
                "year": 2026, "ticket_cost": 5, "entry_end_date": {}, "voting_end_date": {},
                "garments": [{}], "skins": [{}], "initial_garments_list": [{}, {}],
                "article_data": [
                    {{"$": "StoryElementData", "id": 1, "layout": "story",
                      "text": "Three dresses and a pair of shoes, with the hair and makeup to match: restyle the look of the week from them alone.", "elements": []}},
                    {{"$": "StoryElementData", "id": 2, "layout": "story_img_single", "text": "",
                      "elements": [{{"type": "picture", "url": "brand_banner/21.jpg", "version": "1", "cells": "1"}}]}}]}}])",
            kOwnFix, status, int(entered), now + entriesCloseIn, now + 2 * 86400, fmt::join(garments, ", "), skinList,
            garments[0], garments[3])));
    }

    void openRoom(std::int32_t eventId)
    {
        auto data = engine::make<FashionFixStyleSceneData>();
        data->eventId = eventId;
        SwitchSceneManager::switchScene(SceneType::FashionFix, data);
        game.waitForScene("FashionFixStyleScene");
        game.waitUntil([] { return room().getAvatar() && room().getAvatar()->isVisible(); }, "the dressed avatar");
        game.settle();
    }

    static std::vector<std::int32_t> listed()
    {
        std::vector<std::int32_t> all;
        for (const auto& [row, ids] : room().list.rowGarmentIds)
            all.insert(all.end(), ids.begin(), ids.end());
        return all;
    }

    std::string superType(std::int32_t id) const
    {
        return server.product(fmt::format(R"({{"id": {}}})", id)).details["super_type"].GetString();
    }

    /// Taps the footer's button, and then the story page's entry button.
    void enterThroughTheStory()
    {
        game.tap("footer.btn_right");
        // Only a way through: the story's own journey photographs it once its story is in.
        test::waitForPopupUnphotographed(game, "FashionFixStoryPopup");
        game.tap("FashionFixStoryPopup.btn_action_1");
        game.settle();
    }

    /// Answers the server's notice, which says all there is to say: the room shows no dialog of its own after it, and
    /// its buttons answer again.
    void answerTheNoticeAlone()
    {
        game.answerAlert("OK");
        game.settle();
        EXPECT_EQ(sceneStack().getPopupCount(), 0);
        EXPECT_TRUE(game.find<PlacableButton>("footer.btn_right")->isEnabled());
    }

    std::vector<std::string> requestedScenes;

private:
    engine::CustomListener* sceneListener_ = nullptr;
};

TEST_F(FixRoomJourney, TheStoryOpensTheFixWithATabForEachChoiceAndOnlyTheFixsGarments)
{
    game.launch();
    const std::int32_t fix = seasonFix();
    auto story = engine::make<EventDetailsPopupData>();
    story->eventId = fix;
    sceneStack().pushPopup("FashionFixStoryPopup", "event_details", story);
    test::waitForPopupUnphotographed(game, "FashionFixStoryPopup");
    game.tap("btn_action_3");
    game.waitForScene("FashionFixStyleScene");
    game.waitUntil([] { return room().getAvatar() && room().getAvatar()->isVisible(); }, "the dressed avatar");
    game.settle();

    // Two hair styles, makeups for three skins and three skins: all three extra tabs, with glyphs.
    ASSERT_TRUE(room().tabs.layout);
    EXPECT_EQ(room().tabs.layout->layoutName, "style_tabs_5");
    EXPECT_EQ(game.text("btn_2"), "WEARING");
    EXPECT_EQ(game.text("footer.btn_right"), "ENTER");
    EXPECT_FALSE(game.isShown("btn_left"));
    EXPECT_EQ(room().getFixSkins().front(), "_fair");

    // The fix's starting look is on, though the story page that fetched it first has gone meanwhile.
    for (const std::int32_t id : room().getSceneEventData().initialGarmentsList)
        EXPECT_TRUE(room().isWearing(id)) << id;

    const auto garmentsTab = listed();
    ASSERT_FALSE(garmentsTab.empty());
    for (const std::int32_t id : garmentsTab) {
        EXPECT_THAT(room().getFixGarmentIds(), Contains(id));
        EXPECT_EQ(superType(id), "garment") << id;
    }

    // The makeups follow the skin: three for the avatar's, none of another's.
    game.tap("btn_4");
    game.settle();
    const std::string skin = room().getAvatar()->getSkin();
    const auto makeups = listed();
    EXPECT_EQ(makeups.size(), 3u);
    for (const std::int32_t id : makeups)
        EXPECT_EQ(server.product(fmt::format(R"({{"id": {}}})", id)).details["skin"].GetString(), skin);
    game.screenshot("FashionFixStyleScene_makeup");

    game.tap("btn_5");
    game.settle();
    ASSERT_EQ(room().skinTab.skinIcons.size(), 3u);
    // Another skin, and the makeup tab lists that skin's makeups.
    game.tap(*room().skinTab.skinIcons[1]->find("btn"));
    game.settle();
    EXPECT_EQ(room().getAvatar()->getSkin(), "_tan");
    game.screenshot("FashionFixStyleScene_skin");
    game.tap("btn_4");
    game.settle();
    ASSERT_EQ(listed().size(), 3u);
    for (const std::int32_t id : listed())
        EXPECT_EQ(server.product(fmt::format(R"({{"id": {}}})", id)).details["skin"].GetString(), "_tan");
}

/// The player asks for the fix's room from its story, and closes the story before the room's starting garments are
/// in: they come while the story slides out, and the room that the player went back from does not open.
TEST_F(FixRoomJourney, AStoryClosedBeforeItsGarmentsAreInOpensNoRoom)
{
    game.launch();
    cacheOwnFix(2, 3, {"fair", "tan"});
    const std::int32_t dress = *copyModel<EventDataObject>(kOwnFix)->initialGarmentsList.begin();
    auto story = engine::make<EventDetailsPopupData>();
    story->eventId = kOwnFix;
    sceneStack().pushPopup("FashionFixStoryPopup", "event_details", story);
    test::waitForPopupUnphotographed(game, "FashionFixStoryPopup");
    const std::string hub = sceneStack().currentSceneName;
    game.holdReply("/" + std::to_string(dress) + "_");
    requestedScenes.clear();
    game.tap("FashionFixStoryPopup.btn_action_3");
    game.tap("FashionFixStoryPopup.btn_close");
    game.releaseReplies();
    game.settle();
    EXPECT_THAT(requestedScenes, testing::IsEmpty());
    EXPECT_EQ(sceneStack().currentSceneName, hub);
    EXPECT_EQ(sceneStack().getPopupCount(), 0);
}

TEST_F(FixRoomJourney, AnEntryThatComesBackFromTheBackgroundIsSentAgainAndChargedOnce)
{
    game.launch();
    const std::int32_t fix = seasonFix();
    openRoom(fix);
    const int tickets = game.ticketsShown();
    game.holdReply("SubmitFashionFixEvent");
    enterThroughTheStory();
    ASSERT_TRUE(room().isSubmitPending());
    game.background();
    game.foreground();
    game.settle();
    // The entry is on its way again, and the button that would send another waits for it.
    EXPECT_FALSE(game.find<PlacableButton>("footer.btn_right")->isEnabled());
    game.releaseReplies();
    game.waitForPopup("FashionFixPromoPopup");
    game.settle();
    game.screenshot("FashionFixPromoPopup_entered");
    // The fix's banner spans its card, in the middle of the page.
    const DynamicButton* banner = firstPicture(*game.find<StoryModuleLayout>("FashionFixPromoPopup.StoryModuleLayout"));
    ASSERT_TRUE(banner);
    const auto* card = banner->findAncestor<StoryModuleLayout>();
    ASSERT_TRUE(card);
    const engine::Rect picture = banner->getWorldBoundingBox();
    const engine::Rect column = card->getWorldBoundingBox();
    const engine::Rect page = sceneStack().currentPopup->getScrollView()->getWorldBoundingBox();
    EXPECT_NEAR(picture.minX(), column.minX(), 1);
    EXPECT_NEAR(picture.maxX(), column.maxX(), 1);
    EXPECT_NEAR(column.minX() - page.minX(), page.maxX() - column.maxX(), 1);
    EXPECT_GT(column.minX(), page.minX());

    EXPECT_EQ(server.calls("CanEnterFashionFixEvent").size(), 1u);
    EXPECT_EQ(server.calls("SubmitFashionFixEvent").size(), 2u);
    EXPECT_FALSE(room().isSubmitPending());
    EXPECT_EQ(game.ticketsShown(),
              tickets - server.control("find_events", R"({"kind": "fashion_fix"})")[0]["ticket_cost"].GetInt());
    // After an entry the promotion offers no dressing, and closing it returns to the events.
    EXPECT_FALSE(game.isShown("FashionFixPromoPopup.btn_action_2"));
    requestedScenes.clear();
    game.tap("btn_close");
    game.settle();
    EXPECT_THAT(requestedScenes, Contains(SwitchSceneManager::getNameFromSceneType(SceneType::Events)));
}

TEST_F(FixRoomJourney, ContinuingAfterTheConfirmationReturnsToTheEventsWhenNoRatingIsAsked)
{
    game.launch({.device = {.profile = test::kTablet}});
    cacheOwnFix(2, 3, {"fair", "tan"});
    server.reply("CanEnterFashionFixEvent", R"({"can_enter": true})");
    server.reply("SubmitFashionFixEvent", R"({"event_successful": true, "UserOutfitId": 77,
        "callback_message": "Your fix is in.", "show_popup_index": 0})");
    openRoom(kOwnFix);
    // One hair style more than one, three makeups for two skins: the hair, makeup and skin tabs, with words.
    EXPECT_EQ(room().tabs.layout->layoutName, "style_tabs_5");

    enterThroughTheStory();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Your fix is in."));
    requestedScenes.clear();
    game.tap("ConfirmationPopup.[=Continue]");
    game.settle();
    EXPECT_THAT(requestedScenes, Contains(SwitchSceneManager::getNameFromSceneType(SceneType::Events)));
}

TEST_F(FixRoomJourney, AnEnteredFixSavesTheLookAsAnOutfitAndOffersItsPromotion)
{
    game.launch({.account = R"({"is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true})"});
    cacheOwnFix(1, 0, {"fair", "tan"}, /*entered=*/true, "entered");
    openRoom(kOwnFix);
    game.screenshot("FashionFixStyleScene_classic");
    // Two skins only: one extra tab, named in words.
    EXPECT_EQ(room().tabs.layout->layoutName, "style_tabs_3");
    EXPECT_EQ(game.text("btn_3"), "SKIN");
    EXPECT_EQ(game.find<PlacableButton>("footer.btn_right")->getLabelText(), "SAVE LOOK");
    ASSERT_TRUE(game.isShown("btn_left"));
    EXPECT_EQ(game.text("btn_left"), "PROMOTION");

    enterThroughTheStory();
    EXPECT_TRUE(server.calls("CanEnterFashionFixEvent").empty());
    const auto saved = server.calls("CreateOutfit");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["event_id"], "0");
}

TEST_F(FixRoomJourney, ASaveThatAServerNoticeAnsweredLeavesTheButtonToTryAgain)
{
    game.launch({.account = R"({"is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true})"});
    cacheOwnFix(1, 0, {"fair", "tan"}, /*entered=*/true, "entered");
    server.order("CreateOutfit", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    openRoom(kOwnFix);
    enterThroughTheStory();
    answerTheNoticeAlone();
    enterThroughTheStory();
    EXPECT_EQ(server.calls("CreateOutfit").size(), 2u);
}

TEST_F(FixRoomJourney, WithoutAChoiceOfBeautyTheFixHasNoTabBarAndTheActiveTabIsNotRebuilt)
{
    game.launch();
    cacheOwnFix(1, 1, {"fair"});
    openRoom(kOwnFix);
    EXPECT_FALSE(room().tabs.layout);
    const auto* firstRow = room().getScrollView()->getCellAtIndex(0);
    ASSERT_TRUE(firstRow);
    room().activateAllBtnPlus(nullptr);
    game.settle();
    EXPECT_EQ(room().getScrollView()->getCellAtIndex(0), firstRow);
}

TEST_F(FixRoomJourney, ThePromotionOpensOnceAtATimeFromAnEnteredFix)
{
    game.launch();
    cacheOwnFix(2, 3, {"fair", "tan"}, /*entered=*/true, "entered");
    openRoom(kOwnFix);
    game.tap("btn_left");
    game.waitForPopup("FashionFixPromoPopup");
    EXPECT_TRUE(room().isPromotionOpen());
    room().activatePromotion(nullptr);
    game.settle();
    EXPECT_EQ(sceneStack().getPopupCount(), 1);

    game.tap("btn_close");
    game.waitForNoPopup();
    EXPECT_FALSE(room().isPromotionOpen());
    game.tap("btn_left");
    game.waitForPopup("FashionFixPromoPopup");
}

TEST_F(FixRoomJourney, ARefusedOrFailedEntryLeavesTheButtonToTryAgain)
{
    game.launch();
    cacheOwnFix(2, 3, {"fair", "tan"});
    server.reply("CanEnterFashionFixEvent", R"({"can_enter": false, "message": "Wear the fix's own shoes."})");
    openRoom(kOwnFix);
    enterThroughTheStory();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Wear the fix's own shoes."));
    game.tap("ConfirmationPopup.[=Continue]");
    game.waitForNoPopup();
    EXPECT_TRUE(game.find<PlacableButton>("footer.btn_right")->isEnabled());

    // The server does not know this fix, so it refuses the entry itself.
    server.reply("CanEnterFashionFixEvent", R"({"can_enter": true})");
    enterThroughTheStory();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("This event is not a fashion fix."));
    EXPECT_FALSE(room().isSubmitPending());
    game.tap("ConfirmationPopup.[=Continue]");
    game.waitForNoPopup();
    EXPECT_TRUE(game.find<PlacableButton>("footer.btn_right")->isEnabled());
    EXPECT_TRUE(game.find<PlacableButton>("btn_info")->isEnabled());
}

/// A server notice that answers one of the entry's two actions, the check or the entry itself.
class FixRoomNotice : public FixRoomJourney, public testing::WithParamInterface<std::string> {};

TEST_P(FixRoomNotice, EndsTheEntryAndTheButtonAnswersAgain)
{
    game.launch();
    cacheOwnFix(2, 3, {"fair", "tan"});
    const bool checked = GetParam() == "SubmitFashionFixEvent";
    if (checked)
        server.reply("CanEnterFashionFixEvent", R"({"can_enter": true})");
    server.order(GetParam(), 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    openRoom(kOwnFix);
    enterThroughTheStory();
    answerTheNoticeAlone();
    EXPECT_TRUE(game.find<PlacableButton>("btn_info")->isEnabled());
    EXPECT_FALSE(room().isSubmitPending());
    // Nothing is sent again on the return from the background.
    game.background();
    game.foreground();
    game.settle();
    EXPECT_EQ(server.calls(GetParam()).size(), 1u);
    EXPECT_EQ(server.calls("SubmitFashionFixEvent").size(), checked ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(EntryActions, FixRoomNotice,
                         testing::Values("CanEnterFashionFixEvent", "SubmitFashionFixEvent"),
                         [](const auto& info) { return info.param; });

/// The return from the background drops the entry's check, or the save of an entered fix, on its way: the room is the
/// player's again, its list, its top bar and its buttons.
TEST_F(FixRoomJourney, ACheckOrSaveThatTheBackgroundDroppedGivesTheRoomBack)
{
    game.launch();
    for (const bool entered : {false, true}) {
        cacheOwnFix(2, 3, {"fair", "tan"}, entered, entered ? "entered" : "available");
        openRoom(kOwnFix);
        const std::string action = entered ? "CreateOutfit" : "CanEnterFashionFixEvent";
        game.holdReply(action, entered ? R"({"UserOutfitData": [901]})" : R"({"can_enter": true})");
        enterThroughTheStory();
        ASSERT_FALSE(hud().getIsHudButtonsEnabled()) << action;
        game.background();
        game.foreground();
        game.releaseReplies();
        game.settle();
        EXPECT_EQ(server.calls(action).size(), 1u);
        EXPECT_TRUE(hud().getIsHudButtonsEnabled()) << action;
        EXPECT_TRUE(game.find<PlacableButton>("btn_info")->isEnabled()) << action;
        EXPECT_TRUE(game.find<PlacableButton>("footer.btn_right")->isEnabled()) << action;
        std::vector<const PlacableButton*> tiles;
        PlacableLayout::runForEachChild(room().getScrollView(), [&](engine::Node* node) {
            if (auto* tile = dynamic_cast<GarmentIconLayout*>(node))
                tiles.push_back(tile->findButton("btn"));
        });
        ASSERT_FALSE(tiles.empty()) << action;
        EXPECT_TRUE(std::ranges::all_of(tiles, [](const PlacableButton* tile) { return tile && tile->isEnabled(); }))
            << action;
        server.clearJournal();
    }
}

/// When entries close, from the moment the fix is cached; and whether a refused entry's dialog leads out of the room.
struct EntryWindow {
    std::int64_t entriesCloseIn;
    bool leavesTheRoom;
};

class FixRoomRefusal : public FixRoomJourney, public testing::WithParamInterface<EntryWindow> {};

TEST_P(FixRoomRefusal, ReturnsToTheEventsOnlyOnceTheWindowHasClosed)
{
    game.launch();
    cacheOwnFix(2, 3, {"fair", "tan"}, false, "available", GetParam().entriesCloseIn);
    server.reply("CanEnterFashionFixEvent", R"({"can_enter": true})");
    server.reply("SubmitFashionFixEvent", R"({"event_successful": false, "UserOutfitId": 0})");
    openRoom(kOwnFix);
    enterThroughTheStory();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("localization_failed_to_enter_event")));
    requestedScenes.clear();
    game.tap("ConfirmationPopup.[=Continue]");
    game.settle();

    const std::string hub = SwitchSceneManager::getNameFromSceneType(SceneType::Events);
    EXPECT_EQ(std::ranges::count(requestedScenes, hub), GetParam().leavesTheRoom ? 1 : 0);
    if (!GetParam().leavesTheRoom) {
        EXPECT_EQ(sceneStack().currentScene->getObjectType(), "FashionFixStyleScene");
        EXPECT_TRUE(game.find<PlacableButton>("footer.btn_right")->isEnabled());
    }
}

// The window is read on the server's clock when the dialog opens, a few seconds after the fix was cached.
INSTANTIATE_TEST_SUITE_P(EntryWindows, FixRoomRefusal, testing::Values(EntryWindow{-30, true}, EntryWindow{90, false}),
                         [](const auto& info) { return info.param.leavesTheRoom ? "Closed" : "Open"; });

} // namespace
} // namespace velloquin
