/*
 * Asks the server for an event's result as it opens and stays blank until the reply is in. The
 * reply is stored and shown from a queued piece of work: first the player's own reward, in either
 * the winning or the plain panel, then the winners' looks in numbered slots. awaitingReply_ is
 * true from the call to its reply and decides whether a dropped call is sent again, after a server
 * notice or a return to the foreground. The close button and the back key both end in
 * activateClose.
 */
#include "Layouts/PopupScenes/Events/Results/EventResultPopupScene.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Feed/EventPageExpansionSceneData.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(EventResultPopupScene);

namespace {

constexpr int kFillPriority = 10;
// Used both as the drawing order and as the tag of the tiles and cards added to the layout's
// nodes.
constexpr int kOnTop = 100;

/// The tile of a prize garment, as the results popups show it.
GarmentIconLayout* createPrizeTile(std::int32_t garmentId)
{
    return createLayout<GarmentIconLayout>(garmentId, GarmentTileOptions{.btnSwallowTouches = true,
                                                                         .isPriceEnabled = true,
                                                                         .isInfoEnabled = true,
                                                                         .accessoryHairCombo = -1,
                                                                         .garmentPack = false});
}

} // namespace

EventResultPopupScene::EventResultPopupScene()
{
    layoutName = "event_results_timed";
    setKeypadEnabled(true);
}

EventResultPopupScene::~EventResultPopupScene()
{
    setKeypadEnabled(false);
}

bool EventResultPopupScene::init()
{
    // askForResults reads the event id from data() without a test, so the popup does not start
    // without it.
    return data() && PopupScene::init();
}

EventPageExpansionSceneData* EventResultPopupScene::data() const
{
    return sceneDataAs<EventPageExpansionSceneData>();
}

void EventResultPopupScene::onEnter()
{
    parseIfEmpty();
    onTap("btn_action_2", [this] { activateClose(); });
    setChildEnabled("btn_action_2", true);
    setLocalizedText("btn_action_2", "localization_close", Fit::Shrink, TextFlags::UpperCase);
    setVisibleAndEnabled("btn_action_1", false);
    // The layout's own texts are blanked before the call goes out, so nothing but the close
    // button's label and the layout's pictures shows while the reply is pending.
    clearTexts();
    askForResults();
    PopupScene::onEnter();
}

void EventResultPopupScene::askForResults()
{
    // Departure: a server notice on another call drops this popup's one call as the return from the background does,
    // and no return follows: the popup would stay blank, the result and the prize unseen. It asks again, as the return
    // does. The return's own drop is left to the foreground step.
    droppedResults_.listenForNotice(this, "ViewResultsAndGetRewards", [this] {
        // A notice that comes after the reply finds the flag cleared and asks for nothing.
        if (awaitingReply_)
            askForResults();
    });
    // Set before the call, so that the callback is what clears it, however soon it runs.
    awaitingReply_ = true;
    callServer(this, "ViewResultsAndGetRewards", {{"event_id", data()->getDataId()}},
               &EventResultPopupScene::getResultsDataCallbk);
}

void EventResultPopupScene::onApplicationWillEnterForeground()
{
    // Departure: the return from the background drops the calls still out, and with them this popup's one call: it
    // would stay blank, the result and the prize unseen. The server answers each entry alike, so it is asked again.
    if (awaitingReply_)
        askForResults();
}

void EventResultPopupScene::clearTexts()
{
    for (const char* path :
         {"content_prize.txt_reward_title_prize", "content_prize.txt_reward_prize", "content_prize.txt_title_prize",
          "content_prize.txt_subtitle_prize", "header.txt_title", "content.txt_title", "content.txt_subtitle",
          "content.txt_reward_title", "content.txt_reward"})
        setText(path, "");
    // The plain "content" panel stays as the layout has it; showReward picks one of the two panels
    // once the result is known.
    setChildVisible("content_prize", false);
}

void EventResultPopupScene::onExit()
{
    PopupScene::onExit();
}

void EventResultPopupScene::getResultsDataCallbk(const GameJSONValue& reply, bool success, bool)
{
    // Cleared on failure too: a call that was answered with an error is not repeated on the next
    // return to the foreground, and the popup keeps its blank texts and its close button.
    awaitingReply_ = false;
    if (!success)
        return;
    // showResults runs later from the queue, after this callback has returned, so it reads a
    // stored copy and not the parameter.
    reply_ = reply;
    postWork(this, "update_event_popup_results", &EventResultPopupScene::showResults, kFillPriority);
}

void EventResultPopupScene::showResults()
{
    // The two parts do not depend on each other: a reply may bring the reward, the winners, both
    // or neither.
    if (reply_.HasMember("UserGotReward"))
        showReward(reply_["UserGotReward"]);
    if (reply_.HasMember("UserOutfitData"))
        showWinners(reply_["UserOutfitData"]);
}

void EventResultPopupScene::showReward(const GameJSONValue& reward)
{
    // A key that the reply leaves out gives the fallback: without "rewards_text" the reward reads
    // "0". A key that is there but empty gives an empty text.
    const auto textOr = [&reward](const char* key, const std::string& fallback) {
        return reward.HasMember(key) ? reward[key].GetString() : fallback;
    };
    // Anything but the status "win", a missing status included, is shown in the plain panel.
    const bool won = reward.HasMember("status") && reward["status"].GetString() == "win";
    if (won) {
        setChildVisible("content", false);
        setChildVisible("content_prize", true);
        setText("content_prize.txt_reward_title_prize", textOr("reward_title", localized("you_won")), Fit::Shrink);
        setText("content_prize.txt_reward_prize", textOr("rewards_text", "0"), Fit::Shrink);
        setText("content_prize.txt_title_prize", reward["txt_body"].GetString(), Fit::Shrink);
        setText("content_prize.txt_subtitle_prize", reward["txt_footer"].GetString(), Fit::Shrink);
        setText("header.txt_title", reward["txt_title"].GetString(), Fit::Shrink);
        const std::int32_t garmentId = reward["garment"].GetInt();
        Node* holder = findOptional("content_prize.reward_prize");
        // A garment that the catalogue lacks adds no tile, while the texts of the win remain.
        if (holder && readGarments(garmentId)) {
            auto* tile = createPrizeTile(garmentId);
            tile->setTag(kOnTop);
            holder->addChild(tile, kOnTop);
        }
        return;
    }
    setChildVisible("content_prize", false);
    setChildVisible("content", true);
    setText("content.txt_title", reward["txt_body"].GetString(), Fit::Shrink);
    setText("content.txt_subtitle", reward["txt_footer"].GetString(), Fit::Shrink);
    setText("header.txt_title", reward["txt_title"].GetString(), Fit::Shrink);
    setText("content.txt_reward_title", textOr("reward_title", localized("you_won")), Fit::Shrink);
    setText("content.txt_reward", textOr("rewards_text", "0"), Fit::Shrink);
}

/// The n-th look goes to the slot "winner_<n>"; a look that is not cached leaves its slot empty.
void EventResultPopupScene::showWinners(const GameJSONValue& outfitIds)
{
    int place = 0;
    for (const GameJSONValue& id : outfitIds.elements()) {
        // Counted before any look is skipped, so places do not move up: if the second of three
        // looks is not cached, the third still goes to "winner_3" and "winner_2" stays empty.
        ++place;
        const std::int64_t outfitId = id.GetInt64();
        Node* slot = findOptional(StringUtil::format("winner_%d", place));
        if (!slot || !readModel<UserOutfitDataObject>(outfitId))
            continue;
        auto* card = engine::create<ProfileModuleLayout>(outfitId, "", true);
        card->swallow = true;
        card->parseIfEmpty();
        card->setUserProfileDataFromCachedObject();
        if (auto* button = card->findOptional<DynamicButton>("btn")) {
            button->setDoesSwallowTouch(true);
            // The layout's button passes the tap to the card, which handles it itself.
            card->onTap("btn", [card] { card->handleButtonPress(); });
        }
        card->setTag(kOnTop);
        slot->addChild(card, kOnTop);
    }
}

void EventResultPopupScene::activateClose()
{
    sceneStack().popPopup();
}

void EventResultPopupScene::onBackKey(engine::Event* event)
{
    // A second back key that arrives while the first is still being handled is dropped, so that
    // one press does not close two popups.
    if (handlingKey_)
        return;
    handlingKey_ = true;
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateClose();
    handlingKey_ = false;
}

} // namespace velloquin
