// The fourth tab for the classic body: six skin tones, each with its own variant of every makeup look.

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Dressing/AvatarIconLayout.h"
#include "Layouts/Dressing/BeautyRules.h"
#include "Layouts/Dressing/PersonIconLayout.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/DeviceInfo.h"
#include "Platform/Pixlog.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

// Runs the skin tab for the classic body and changes the avatar's skin tone together with its
// makeup. activateSkinBtn checks that the tab may open, empties the shared list and adds one icon
// per tone in the order given here. A tap on an icon reaches activateNewSkinBtn, which saves the
// current look to the history before applyTheSkin changes the body. The matching makeup is added
// at once if it is loaded, or later through savedMakeupDownloadedCallback. The picture handlers at
// the end serve the avatar's backdrop instead.
constexpr const char* kSkinsInOrder[] = {"_fair", "_light_olive", "_tan", "_olive", "_medium_dark", "_dark"};

std::string skinPicture(const std::string& skinSuffix)
{
    // For "_tan" this gives "avaIcon_tan_ipad-hd.png" on the two large device kinds and
    // "avaIcon_tan_hd.png" on others.
    const bool isLarge = DeviceInfo::isDeviceTabletHD() || DeviceInfo::isDevicePhoneTabletHD();
    return "avaIcon" + skinSuffix + (isLarge ? "_ipad-hd.png" : "_hd.png");
}

} // namespace

bool BaseDressScene::usesPersons()
{
    return HudTopLayout::getUserAvatarVersion() != HudTopLayout::kClassicVersion;
}

void BaseDressScene::activateSkinBtn(engine::Node*)
{
    if (!canOpenSkinTab())
        return;
    // Logged after the check, so a tap that is refused, or one on the tab that is already open, is
    // not counted.
    if (GameApplication::isUserInTutorial())
        Pixlog::logEvent("skin_tab_click", {{"type", "nuf_action"}});
    clearListForSkinTab();
    for (const std::string skinSuffix : kSkinsInOrder) {
        auto* icon = createLayout<AvatarIconLayout>(skinPicture(skinSuffix), skinSuffix);
        // Kept here as well as in the list, because trackActiveSkins walks skinIcons to move the
        // selection mark.
        skinTab.skinIcons.emplace_back(icon);
        addSkinTabIcon(icon);
    }
    trackActiveSkins();
}

bool BaseDressScene::canOpenSkinTab()
{
    if (BuyGarment::bBuying || !checkIfAvatarLoaded())
        return false;
    if (tabs.current != StyleTab::Skin)
        return true;
    // The tab is already open: its highlight is renewed, but the list is not rebuilt.
    highlightTab(StyleTab::Skin);
    return false;
}

void BaseDressScene::clearListForSkinTab()
{
    if (filters.controller && filters.controller->getFiltersShowing())
        filters.controller->clearScrollViewData();
    if (presentation.useNewFilterLayout)
        resizeScrollViewForTab(StyleTab::Skin);
    if (filters.controller)
        enableDisableClosetFilter(false, false, sceneEvent.isNufEvent);
    setLoadUnloadCallbacks();
    if (isGarmentAlertVisible())
        activateStyleAlert(false, true);

    // Locks the bar while the list changes; the highlight timer unlocks it again.
    setTabsEnabled(false);
    highlightTab(StyleTab::Skin);
    // The delegate belongs to the previous tab and could otherwise append its rows below the skin
    // icons.
    getScrollView()->loadMoreDelegate.clear();
    removeStyleListRefine();
    removeFilterHeaderLayout();
    clearList();
    // Drops the icons of an earlier visit, or a reopened tab would track them alongside the six
    // new ones.
    skinTab = {};
}

void BaseDressScene::addSkinTabIcon(PlacableLayout* icon)
{
    getScrollView()->addData(icon);
    icon->onSwallowedTap("btn", {this, &BaseDressScene::activateNewSkinBtn});
}

void BaseDressScene::activateNewSkinBtn(engine::Node* sender)
{
    resetCountIndex();
    const auto* icon = sender ? sender->findAncestor<AvatarIconLayout>() : nullptr;
    Avatar* avatar = getAvatar();
    // A tap on the tone already worn stops here, so it adds no undo step that changes nothing.
    if (!icon || !avatar || icon->getSkinSuffix() == avatar->getSkin())
        return;

    // Asked before saveToHistory alters the history that canRedo reports on.
    if (avatar->canRedo())
        slideOutEffect();
    // Saved before the skin changes, together with the details of the loan, so that undo can lead
    // back to the look as it was.
    avatar->saveToHistory(outfit.loan.garmentId, outfit.loan.fromUserId, outfit.loan.userType);
    applyTheSkin(icon->getSkinSuffix(), true);
    trackActiveSkins();
    checkIfStartedDressing();
    setUndoVisible(avatar->canUndo());
    saveGarmentsInFileWorkOrder();
}

void BaseDressScene::applyTheSkin(const std::string& skinSuffix, bool rebuild)
{
    Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    // Noted before initFromFile, which loads the avatar anew and may leave the slot without it.
    const GarmentId wornMakeup = avatar->getMakeup() ? avatar->getMakeup()->id : kNoGarment;
    avatar->initFromFile(skinSuffix, rebuild, false);

    const GarmentId variant = makeupVariantForSkin(wornMakeup, avatar->getSkin());
    // Covers both an avatar without makeup and a look that has no variant for this skin; the
    // avatar then stays as initFromFile left it.
    if (variant == kNoGarment)
        return;
    GarmentManager& registry = *GarmentManager::singleton();
    if (Garment* makeup = registry.getGarmentForID(variant)) {
        outfit.garmentIdsToAdd.push_back(variant);
        avatar->addGarmentToSlot(makeup, rebuild, GarmentManager::getCatalogueVersion(variant), false);
        return;
    }
    registry.CheckVersionOfGarment(variant);
    // Requested under this scene as owner, so cancelGarmentDownloads withdraws it when the scene
    // exits.
    GarmentDownloadManager::getInstance()->createDownloadRequest(
        variant, kDressingDownloadPriority, this, {this, &BaseDressScene::savedMakeupDownloadedCallback});
}

void BaseDressScene::savedMakeupDownloadedCallback(GarmentId garmentId)
{
    // Fetched anew because the layout may have been removed since the request. The skin is
    // compared too: a "_tan" variant that arrives when the avatar is already "_dark" is dropped.
    Avatar* avatar = getAvatar();
    Garment* makeup = GarmentManager::singleton()->getGarmentForID(garmentId);
    // The player may have gone on to yet another skin.
    if (!avatar || !makeup || garmentValue(garmentId, &GarmentDataManager::getSkinColor) != avatar->getSkin())
        return;
    outfit.garmentIdsToAdd.push_back(garmentId);
    // Rebuilds unconditionally, since the build that applyTheSkin may have skipped or done is long
    // past.
    avatar->addGarmentToSlot(makeup, true, GarmentManager::getCatalogueVersion(garmentId));
}

void BaseDressScene::trackActiveSkins()
{
    const Avatar* avatar = getAvatar();
    if (!avatar || tabs.current != StyleTab::Skin)
        return;
    for (AvatarIconLayout* icon : skinTab.skinIcons)
        icon->toggleSelected(icon->getSkinSuffix() == avatar->getSkin());
}

void BaseDressScene::trackActivePerson()
{
    const Avatar* avatar = getAvatar();
    if (!avatar || tabs.current != StyleTab::Skin)
        return;
    // Does nothing on the classic tab, where personIconLayouts stays empty.
    for (PersonIconLayout* icon : skinTab.personIconLayouts)
        icon->toggleSelected(icon->getPersonID() == avatar->getCurrentPersonId());
}

void BaseDressScene::avatarBGLoaded(DynamicButton* picture)
{
    raiseAboveControls(picture);
}

void BaseDressScene::avatarFGLoaded(DynamicButton* picture)
{
    raiseAboveControls(picture);
}

void BaseDressScene::raiseAboveControls(engine::Node* node) const
{
    // Moves the node up from where it stands by half the button's height, so 80 gives a shift of
    // 40. Without a tuck button it stays put.
    if (node && controls.tuckBtn)
        node->setPositionY(node->getPositionY() + controls.tuckBtn->getContentSize().height / 2);
}

} // namespace velloquin
