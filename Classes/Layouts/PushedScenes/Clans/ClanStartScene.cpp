#include "Layouts/PushedScenes/Clans/ClanStartScene.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/HousePicLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/UpdateHelper.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TipMini.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(ClanStartScene);

namespace {

/// The guided tour's screen number of the clan start scene.
constexpr int kTourScreen = 8192;
constexpr const char* kCancelFunction = "ClanStartScene::runClanCancelAction";
constexpr const char* kFeaturePicture = "story/fashion_house/fashion_house_feature.jpg";
/// The bullets' and the find button's rose.
constexpr engine::Color4 kRose{218, 75, 142, 255};

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

/// The pixel of the clan funnel: a first look at the clan tab, or a later one of a player without a clan.
void logFunnel(const std::string& item, bool firstTime, const char* actionTaken)
{
    PixelPairs pairs{{"action_item", item}, {"operation", "getinfo"}};
    pairs.emplace_back("funnel_action", firstTime ? "first_time_clan" : "houseless");
    if (actionTaken)
        pairs.emplace_back("action_taken", actionTaken);
    pairs.emplace_back("status", firstTime ? "new" : "houseless");
    Pixlog::logAction("Event", pairs);
}

} // namespace

ClanStartScene::ClanStartScene()
{
    titleKey = localized("clan_start_scene_title");
}

ClanStartScene::~ClanStartScene()
{
    UpdateHelper::removeUpdateFuncByName(kCancelFunction);
}

void ClanStartScene::onEnter()
{
    parseIfEmpty();
    LevelOne::onEnter();
    createModules();

    firstTimeVisit_ = TipMini::getShouldSeeTipMini("clan_new_tag") && !TipMini::getHasSeenTipMini("clan_new_tag");
    if (firstTimeVisit_) {
        logFunnel("Clan", true, nullptr);
        TipMini::setHasSeenTipMini("clan_new_tag", true);
        TipMini::clearTipByTag("clan_new_tag");
    } else {
        logFunnel("Clan", false, nullptr);
    }
    GuidedFlowManager::fireEvent("SCENE_LOADED", "ClanStartScene");
    checkForTourPopup(kTourScreen);
}

void ClanStartScene::onExit()
{
    cleanupAlert();
    UpdateHelper::removeUpdateFuncByName(kCancelFunction);
    if (pendingClanId_ > 0)
        cancelServerCalls(this);
    LevelOne::onExit();
}

void ClanStartScene::addSpacer()
{
    PlacableScrollView* list = getScrollView();
    const float height = (DeviceInfo::isDevicePhone() ? 30.0f : 60.0f) * Placer::getMinScale();
    list->addRow(PlacableLayout::createBaseSpacer(list->getContentSize().width, height));
}

void ClanStartScene::createModules()
{
    PlacableScrollView* list = getScrollView();
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!list || !user)
        return;
    list->hideSpinningWheel();
    pendingClanId_ = user->pendingClanId;

    if (pendingClanId_ > 0) {
        pendingCard_ = PlacableLayout::createAndParseLayout("clan_profile_alert");
        pendingCard_->setisExiting(false);
        pendingCard_->setText("txt", localized("pending_request_description"), Fit::Shrink);
        pendingCard_->onTap("btn_1", TapHandler(this, &ClanStartScene::activateCancelClan));
        pendingCard_->setText("btn_1", HudTopLayout::getFontSymbol("cross"));
        pendingCard_->setVisibleAndEnabled("btn_2", false);
        if (ScrollCell* cell = list->addRow(pendingCard_))
            cell->setSectionHeader(true);
    }

    PlacableLayout* picture = PlacableLayout::createAndParseLayout("base_img_house");
    if (Node* frame = picture->findOptional("pic")) {
        auto* house = engine::create<HousePicLayout>("", 0, false, frame);
        house->parseLayout();
        frame->addChild(house);
    }
    if (auto* image = picture->findOptional<DynamicButton>("img")) {
        // The feature picture fits inside the button, which keeps its size.
        image->setOldSize(image->getContentSize());
        image->cropToFill = false;
        image->setURLAndVersion(kFeaturePicture, readField(&GameDataObject::emailPromotionVersion), true);
        image->startDownload();
    }
    list->addRow(picture);

    addSpacer();
    list->addRow(PlacableLayout::createBaseTitle(upper("clan_start_scene_title")));
    list->addRow(PlacableLayout::createBaseTxt(localized("clan_start_scene_body")));
    addSpacer();
    const std::string bullet = "\uE096"; // the icon font's "radio_check"
    for (const char* key : {"clan_start_scene_bullet_1", "clan_start_scene_bullet_2", "clan_start_scene_bullet_3",
                            "clan_start_scene_bullet_4"})
        list->addRow(PlacableLayout::createBaseBullet(bullet, localized(key), kRose));
    addSpacer();

    if (pendingClanId_ <= 0) {
        PlacableLayout* row = PlacableLayout::createBaseButton1(upper("clan_start_scene_btn"),
                                                                TapHandler(this, &ClanStartScene::activateFind));
        if (auto* button = row->findOptional<PlacableButton>("btn"))
            button->enableTutorialState(true, "\uE015", 0, kRose, 0, engine::colors::kWhite); // "forward"
        list->addRow(row);
        addSpacer();
    }
}

void ClanStartScene::activateFind(Node* sender)
{
    auto* button = dynamic_cast<PlacableButton*>(sender);
    if (!button)
        return;
    findButton_ = button;
    button->setEnabled(false);
    logFunnel("Click", firstTimeVisit_, "find_a_clan");
    sceneStack().pushPopup("ClanOptionPopup", "generic");
}

void ClanStartScene::activateCancelClan(Node*)
{
    if (cancelInProgress_)
        return;
    cancelInProgress_ = true;
    UpdateHelper::addPreUpdateFunc(kCancelFunction, [this] { sendCancel(); });
}

void ClanStartScene::sendCancel()
{
    // A server notice on another call drops the cancel too, and no return follows whose hook could send it again: it
    // ends there as one whose reply came, and the card's cross acts again. The return's own drop is left to its hook.
    droppedCancel_.listenForNotice(this, "Clan", [this] { clanCancelRequest(GameJSONValue(), false, false); });
    callServer(this, "Clan", {{"operation", "cancel"}, {"clan_id", pendingClanId_}},
               &ClanStartScene::clanCancelRequest);
}

/// The return from the background drops the reply of a cancel still on its way, and with it the only step that lets the
/// card's cross act again and rebuilds the list: the cross would stay dead over an application that the server may
/// already have taken back. The cancel goes again, as the other clan screens send again what the return cut short, and
/// its reply rebuilds the list.
void ClanStartScene::onApplicationWillEnterForeground()
{
    LevelOne::onApplicationWillEnterForeground();
    if (cancelInProgress_)
        sendCancel();
}

void ClanStartScene::clanCancelRequest(const GameJSONValue&, bool, bool)
{
    droppedCancel_.stop();
    cancelInProgress_ = false;
    if (getScrollView())
        rebuild();
}

void ClanStartScene::rebuild()
{
    cleanupAlert();
    getScrollView()->clearData(0);
    createModules();
}

void ClanStartScene::cleanupAlert()
{
    if (!pendingCard_)
        return;
    pendingCard_->setisExiting(true);
    if (PlacableScrollView* list = getScrollView())
        list->removeSectionHeader(pendingCard_);
    pendingCard_->removeFromParent();
    pendingCard_ = nullptr;
}

void ClanStartScene::sceneRegainedFocus()
{
    if (findButton_)
        findButton_->setEnabled(true);
    findButton_ = nullptr;
    LevelOne::sceneRegainedFocus();
    if (getScrollView())
        rebuild();
}

void ClanStartScene::reloadScene()
{
    if (findButton_)
        findButton_->setEnabled(true);
    LevelOne::reloadScene();
}

} // namespace velloquin
