// The scene's construction, its exit, and the questions that every concern asks of it.
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/ReplyException.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Connectivity.h"
#include "UI/MainScene.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

// Holds the dress scene's lifetime together: it tears down what the scene put into shared
// singletons, fetches the player's closet, hosts the avatar with its backdrop, and answers small
// questions for the scene's other code. A closet travels from runRequest through requestCloset to
// gotUserGarmentsData, which refreshes the list if the filters were waiting for it.
// createAvatarLayout has to run before initializeAvatar and loadScenery, since both return quietly
// without an avatar layout. Leaving goes through onExit, and the destructor releases what must
// outlast that.
constexpr float kTabTimerSeconds = 0.5f;

} // namespace

BaseDressScene* BaseDressScene::current()
{
    return sceneStack().currentSceneAs<BaseDressScene>();
}

BaseDressScene::BaseDressScene()
{
    // The timer is advanced by update(), so a tab bar that was locked, as clearListForSkinTab
    // does, is released at the next half-second tick for as long as the scene is being updated.
    tabs.highlightTimer = engine::Timer([this](float) { enableAllTabs(); }, kTabTimerSeconds);
}

BaseDressScene::~BaseDressScene()
{
    // onExit cancels as well, but a request made after it would still carry a callback bound to
    // this object.
    cancelGarmentDownloads();
    // The alert rows are built to survive being taken out of the list, so they need this explicit
    // end.
    destroyAlertRows();
    engine::textureCache().removeAllTextures();
}

void BaseDressScene::onExit()
{
    // The bottom bar is a singleton that other scenes share. Left hidden and untouchable, it would
    // stay that way after this scene.
    showBottomBar(true);
    cancelGarmentDownloads();
    filters.controller.reset();
    removeHairSectionHeaders();
    removeStyleListRefine();
    closeStyleAdviceOverlay();
    exitClosets();

    resetResubmitGarments(true);
    saveGarmentsInFile();

    removeFilterHeaderLayout();
    removeLayoutsFromScrollView();
    stopRedoSlide();
    PushedSceneBase::onExit();
    // A fresh value drops the references to flyouts that are still open and also clears
    // lockWearingOverlayButton.
    overlays = {};
    // The stack outlives this scene, so a callback left here would run when a later scene closes a
    // popup.
    sceneStack().popupRemovedCallback = nullptr;
    sceneEvent.reloadOnPopupRemoved = false;
    GarmentManager::singleton()->resetDefaultIDForSlots();
}

/// An owner is told once of each garment, so the list and the outfit ask under names of their own.
void BaseDressScene::cancelGarmentDownloads()
{
    for (const Owner& owner : {Owner(this), Owner(&list), Owner(&outfit)})
        GarmentDownloadManager::getInstance()->cancelDownloads(owner);
}

void BaseDressScene::showBottomBar(bool show)
{
    if (HudTopLayout::getUserUIVersion() != HudTopLayout::kModernVersion)
        return;
    HudBottomLayout* bar = HudBottomLayout::getInstance();
    bar->setVisible(show);
    allowTouch(bar, show);
    // Comes after allowTouch, which has just enabled the children of the whole bar. In the other
    // order that blanket enabling would follow the locking.
    if (show)
        bar->setLockButtonsToDisableState();
}

void BaseDressScene::allowTouch(engine::Node* group, bool allowed, bool refreshLook)
{
    // refreshLook counts only when touches are enabled; disabling passes false whatever the caller
    // asked for.
    if (allowed)
        PlacableContainer::enableTouchofChildren(group, refreshLook);
    else
        PlacableContainer::disableTouchofChildren(group, false);
}

void BaseDressScene::update(float dt)
{
    tabs.highlightTimer.update(dt);
    giveUpOnFailedDownloads();
}

void BaseDressScene::sceneRegainedFocus()
{
    // Without a scroll view the whole resume is skipped, the base class call included.
    if (!getScrollView())
        return;
    setEnabledAllShopButtons(true);
    updateGarmentSelectedStates();
    safeActivateShareTextArea(true);
    PushedSceneBase::sceneRegainedFocus();
    updateUsersClanStatus();
    checkAndSetStyleAlert();
}

BaseDressSceneData& BaseDressScene::options() const
{
    if (auto* data = sceneDataAs<BaseDressSceneData>())
        return *data;
    // Built on first need and then kept, so callers can use the returned reference without a null
    // check, and repeated calls without scene data share one object.
    if (!defaultOptions_)
        defaultOptions_ = engine::make<BaseDressSceneData>();
    return *defaultOptions_;
}

std::int32_t BaseDressScene::getSceneEventID() const
{
    const auto* data = sceneDataAs<BaseDressSceneData>();
    // Scene data wins whenever it exists, whatever its eventId holds; the copied event is asked
    // only when there is none.
    return data ? data->eventId : static_cast<std::int32_t>(sceneEvent.data.id);
}

const EventDataObject* BaseDressScene::getFilterEvent() const
{
    // The pointer leads into this scene's own copy, so it must not be kept beyond the scene. An id
    // of 0 or below means no event and gives null.
    return sceneEvent.data.id > 0 ? &sceneEvent.data : nullptr;
}

bool BaseDressScene::isEventSocialEnabled() const
{
    // Outside an event scene the value counts as 0, so the answer is false without a look at the
    // models.
    const int social = isEventStyleScene() ? readField(getSceneEventID(), &EventDataObject::social) : 0;
    return social == 1 || social == 2;
}

std::int32_t BaseDressScene::ownClosetId() const
{
    return options().useFakeGarments ? 0 : HudTopLayout::getCachedUserID();
}

std::optional<bool> BaseDressScene::ownsGarment(GarmentId garmentId) const
{
    // There are three answers: true, false, and nullopt while the closet is not in the cache. A
    // caller must not read nullopt as "not owned".
    const auto ownCloset = readModel<UserGarmentsDataObject>(ownClosetId());
    return ownCloset ? std::optional(ownCloset->checkIsOwned(garmentId)) : std::nullopt;
}

bool BaseDressScene::checkInternetConnection()
{
    if (getConnectivityStatus())
        return true;
    showConfirmation({.title = localized("Internet connectivity error"),
                      .body = localized("You must be connected to the internet in order to submit!"),
                      .yesLabel = localized("OK"),
                      .yesHandler = closeTopPopup},
                     kReplacePrevious);
    return false;
}

void BaseDressScene::runRequest()
{
    const bool hasCloset = static_cast<bool>(readModel<UserGarmentsDataObject>(hud().wardrobe.garmentDataId));
    if (!hasCloset)
        requestCloset(HudTopLayout::getCachedUserID());
}

void BaseDressScene::requestCloset(std::int32_t userId)
{
    // The parent is tested for null first because two null pointers compare equal, and a detached
    // scene could otherwise send the request when there is no game layer.
    if (getParent() && getParent() == MainScene::gameLayer())
        callServer(this, "GetUserGarments", {{"target_user_id", userId}}, &BaseDressScene::gotUserGarmentsData);
}

void BaseDressScene::gotUserGarmentsData(const GameJSONValue& data, bool success, bool)
{
    // After a failure waitsForCloset keeps its value, so a later successful reply can still serve
    // the waiting filters.
    if (!success)
        return;
    try {
        for (const auto& id : data["UserGarmentsData"].elements())
            hud().setUserGarmentDataID(id.GetInt());
        setReceivedGarments();
    } catch (...) {
        rethrowWithReply("BaseDressScene::gotUserGarmentsData()", data);
    }

    const bool arrived = static_cast<bool>(readModel<UserGarmentsDataObject>(ownClosetId()));
    // The flag is taken only once the closet is really readable. It is then cleared even if the
    // player has moved to a tab beyond Garments, so a later reply does not pull them back.
    if (arrived && std::exchange(filters.waitsForCloset, false) && tabs.current <= StyleTab::Garments)
        activateAllBtn();
}

void BaseDressScene::initializeAvatar()
{
    Avatar* avatar = getAvatar();
    if (!avatar || options().garmentHistory.empty())
        return;
    avatar->setGarmentHistory(options().garmentHistory);
    avatar->setHistoryIter(options().garmentHistoryIter);
    // Both buttons are decided after the history and its position are restored, since canRedo has
    // to answer for the restored state.
    setUndoVisible(getUndoBtnShouldBeVisible());
    if (avatar->canRedo())
        showRedoBtn();
}

AvatarPlacableLayout* BaseDressScene::createAvatarLayout()
{
    // The old layout goes first, so the placeholder does not hold two avatars.
    removeAvatarLayout();
    avatarLayout = engine::make<AvatarPlacableLayout>();
    // Without a placeholder the layout is still made, parsed and returned, but it has no parent.
    if (engine::Node* placeholder = find("avatar_placeholder")) {
        placeholder->setVisible(true);
        placeholder->addChild(avatarLayout);
    }
    avatarLayout->parseIfEmpty();
    return avatarLayout;
}

void BaseDressScene::removeAvatarLayout()
{
    // The member is emptied before the node is detached, so getAvatar already answers null during
    // the removal.
    if (const auto old = std::exchange(avatarLayout, nullptr))
        old->removeFromParent();
}

Avatar* BaseDressScene::getAvatar()
{
    return avatarLayout ? avatarLayout->getAvatar() : nullptr;
}

void BaseDressScene::loadScenery()
{
    DynamicButton* background = avatarLayout ? avatarLayout->getBackground() : nullptr;
    DynamicButton* foreground = avatarLayout ? avatarLayout->getForeground() : nullptr;
    if (!background || !foreground)
        return;
    const EventDataObject& event = sceneEvent.data;

    background->clear();
    // The handler is in place before showPicture, so a picture that is ready at once is not
    // missed.
    background->onImageReady = [this](DynamicButton* picture) { avatarBGLoaded(picture); };
    if (StringUtil::isPresent(event.eventBackgroundImgUrl))
        background->showPicture(event.eventBackgroundImgUrl, event.version);
    else
        background->showPicture(readField(&GameDataObject::defaultBackgroundUrl),
                                readField(&GameDataObject::defaultBackgroundVersion));

    // Set even when the event has no foreground, so that the empty button stays hidden.
    foreground->displayFlags = DynamicButton::kShowWhenReady | DynamicButton::kHiddenWhileEmpty;
    if (StringUtil::isPresent(event.eventForegroundImgUrl)) {
        foreground->clear();
        foreground->setURLAndVersion(event.eventForegroundImgUrl, event.version);
        foreground->setMaskURL(event.eventForegroundImgMaskUrl);
        foreground->onImageReady = [this](DynamicButton* picture) { avatarFGLoaded(picture); };
        // Starts last, once the address, version, mask and handler are all set.
        foreground->startDownload();
    }
}

void BaseDressScene::activateBackBtn(engine::Node*)
{
    // A tap during a purchase confirmation is dropped, not remembered for later.
    if (!isPurchaseBeingConfirmed())
        sceneStack().restorePreviousScene();
}

void BaseDressScene::popAllPopup(engine::Node*)
{
    sceneStack().popAllPopup();
}

} // namespace velloquin
