// The return from the background, after which the avatar is made anew: with the whole scene, or in place.
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/WorkQueue.h"

namespace velloquin {
namespace {

/// What passes from an avatar to the one that replaces it.
struct AvatarMemory {
    GarmentIds garmentIds;
    /// Empty for a modern body, which only the concrete scene can make.
    std::string classicSkin;
    bool tucked = false;
    std::vector<historyOutfit> history;
    int historyIter = 0;
};

// Copies values and ids rather than pointers into the avatar, because the caller removes the old
// avatar's layout straight after this and still needs the result.
AvatarMemory remember(const Avatar& avatar)
{
    AvatarMemory memory;
    for (const Garment* garment : avatar.getGarmentsNoDefaults())
        memory.garmentIds.push_back(garment->id);
    if (HudTopLayout::getUserAvatarVersion() == HudTopLayout::kClassicVersion)
        memory.classicSkin = avatar.getSkin();
    memory.tucked = avatar.isTucked();
    memory.history = avatar.getGarmentHistory();
    memory.historyIter = avatar.getHistoryIter();
    return memory;
}

// Makes the body from its skin string first, then puts the garments that came with it back on as
// one batch. Without an avatar in the layout it stops there.
void createClassicAvatar(AvatarPlacableLayout& layout, const std::string& skin)
{
    if (AvatarPlacable* holder = layout.getHolder())
        holder->createAvatarWithString(skin);
    Avatar* avatar = layout.getAvatar();
    if (!avatar)
        return;

    GarmentBatch own;
    for (Garment* garment : avatar->getGarments()) {
        // A garment whose catalogue cannot be read has no version to send along, so it stays out
        // of the batch, as does whatever sits in the makeup slot.
        if (const auto garments = readGarments(garment->id); garments && garment->slot != kSlotMakeup)
            own.add(garment, garments->getVersion(garment->id));
    }
    avatar->addGarmentsToSlot(own.garments, own.versions, true, true);
}

} // namespace

void BaseDressScene::onApplicationWillEnterForeground()
{
    resumeTokenCheck();
    foregroundReturned = true;
    // Read before resumeGarmentPurchase, so that the choice below rests on the state at the moment
    // of return even if resuming changes the flag.
    const bool wasBuying = BuyGarment::bBuying;
    resumeGarmentPurchase();
    resumeBorrowing();
    const bool busyWithAccessory = resumeAccessoryPurchase();

    // A full reload would throw away a purchase, loan or popup in progress, so one of these is
    // enough to choose the rebuild in place.
    if (shouldReloadScene() && !wasBuying && !busyWithAccessory && !sceneStack().currentPopup)
        reloadWithHistory();
    else
        postWork(this, "BaseDressScene::cleanupAndRecreateAvatarWithGarments",
                 &BaseDressScene::cleanupAndRecreateAvatarWithGarments);
    filters.isFiltering = false;
}

bool BaseDressScene::shouldReloadScene() const
{
    return isEventStyleScene() && !isBorrowOverlayOpen() && !isPurchaseBeingConfirmed();
}

void BaseDressScene::reloadWithHistory()
{
    // The new scene learns of the old look through the options and the scene data, so both have to
    // be filled before switchScene. Without an avatar they go over as they are.
    if (const Avatar* avatar = getAvatar()) {
        options().garmentHistory = avatar->getGarmentHistory();
        options().garmentHistoryIter = avatar->getHistoryIter();
        options().cameFromBackgroundReload = true;
        if (auto* data = sceneDataAs<EventStyleSceneData>()) {
            data->isTuckin = avatar->isTucked();
            data->borrowedGarmentId = outfit.loan.garmentId;
            data->borrowedFriendId = outfit.loan.fromUserId;
        }
    }
    SwitchSceneManager::switchScene(SceneType::EventStyle, getSceneData());
}

void BaseDressScene::popPopupHandler()
{
    // The exchange comes first in the condition, so the request is used up even when the scene is
    // of another type and no reload follows.
    if (std::exchange(sceneEvent.reloadOnPopupRemoved, false) && isEventStyleScene())
        SwitchSceneManager::switchScene(SceneType::EventStyle, getSceneData());
}

void BaseDressScene::cleanupAndRecreateAvatarWithGarments()
{
    outfit.footerTouchLocked = true;
    allowTouch(find("footer"), false);

    // Stays at its defaults when there is no old avatar: the empty skin then leads to
    // initializeAvatar, and neither history nor garments are restored.
    AvatarMemory memory;
    if (const Avatar* old = getAvatar()) {
        using Override = OutfitControls::Override;
        controls.undoVisibilityOverride = old->canUndo() || old->canRedo() ? Override::Visible : Override::Hidden;
        memory = remember(*old);
    }
    // Comes after remember and the undo check, since both read the old avatar.
    removeAvatarLayout();

    const bool classic = !memory.classicSkin.empty();
    if (classic) {
        createClassicAvatar(*createAvatarLayout(), memory.classicSkin);
        applyTheSkin(memory.classicSkin, true);
    } else {
        initializeAvatar();
    }
    loadScenery();

    if (Avatar* avatar = getAvatar()) {
        // A classic avatar shows at once only if nothing waits to be put back on. With garments
        // still to come it starts hidden.
        if (classic)
            avatar->setVisible(memory.garmentIds.empty());
        if (classic)
            raiseAboveControls(avatar);
        // An empty history is not handed over, so the new avatar keeps its own. The position goes
        // in after the list it refers to.
        if (!memory.history.empty()) {
            avatar->setGarmentHistory(std::move(memory.history));
            avatar->setHistoryIter(memory.historyIter);
        }
    }
    if (memory.garmentIds.empty()) {
        allowTouch(find("footer"), true);
    } else {
        // Replaces the waiting ids instead of adding to them. The footer is released directly only
        // in the other branch, where there is nothing to put on.
        outfit.garmentIdsToAdd = std::move(memory.garmentIds);
        allGarmentsDownloaded(false);
    }
    setTuckInBtn(memory.tucked);
    listAfterAvatarRecreated();
}

void BaseDressScene::listAfterAvatarRecreated()
{
    FilterLayoutController* controller = filters.controller;
    // Leaves the list alone if it was already refiltered, if another tab is open, or while the
    // filter rows are showing.
    if (filters.didRefilter || tabs.current != StyleTab::Garments || (controller && controller->getFiltersShowing()))
        return;
    // What remains after this is a controller with a filter count of zero. That case gets the
    // empty note in place of a new filter run.
    if (!controller || FilterLayoutController::totalFilterCount != 0) {
        refilter();
        return;
    }
    controller->clearScrollViewData();
    filters.allBtnPressed = true;
    enableDisableClosetFilter(false, true, sceneEvent.isNufEvent);
    showEmptyNote(true);
    controller->setFiltersShowing(false);
}

} // namespace velloquin
