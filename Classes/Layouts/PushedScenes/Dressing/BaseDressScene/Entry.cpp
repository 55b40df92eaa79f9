// Entering the room: reading the player and the event, and fitting the widgets to the window.
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Filters/FilterHeaderLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Filters/RefineHairAndMakeupOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/CrashReports.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

using engine::Node;

namespace {

/// Below this closet level the hair and makeup tabs are plain lists.
constexpr int kFirstLevelWithBeautyFilters = 5;

/// An event may bring its own underwear and the like.
void useEventDefaults(const std::set<std::int32_t>& initialGarments)
{
    for (const GarmentId id : initialGarments) {
        // Only the slot defaults are taken here. allGarmentsDownloaded passes over this same super
        // type, so these garments are not put on as ordinary ones.
        if (garmentValue(id, &GarmentDataManager::getSuperType) != "default")
            continue;
        const int slot = GarmentManager::getEnumForString(garmentValue(id, &GarmentDataManager::getGarmentTechType));
        GarmentManager::singleton()->setDefaultIDForSlot(slot, id);
    }
}

} // namespace

// The order carries dependencies. The event is read before anything that shows or filters by it,
// the layout is parsed before its widgets are looked up, and the filter header is made before the
// title, which goes into the header if there is one. The avatar itself is left to a posted worker.
void BaseDressScene::onEnter()
{
    PushedSceneBase::onEnter();
    readEvent();
    unlockAnyLockedAwardedAccessories();
    showBottomBar(false);
    parseIfEmpty();
    if (presentation.useNewFilterLayout || options().isBackButtonEnabled)
        hud().showBackBtn(true);

    // Sets the closet id in the bar and decides on the hair and makeup filters, so it comes before
    // the closets are entered and the tabs are created.
    readPlayerSettings();
    enterClosets();
    sceneStack().popupRemovedCallback = [this] { popPopupHandler(); };
    forgetUnownedGarmentIfBought();

    fitAvatarColumn();
    setUpOutfitControls();
    outfit.timeEntered = engine::Clock::wallSeconds();
    outfit.timeOnScreen = outfit.timeEntered;
    createTabs();
    setUpFilterHeader();
    showTitle();
    setGlyph("btn_info", "info");
    // The pull-down gives the empty list its line of text.
    setChildVisible("txt_optional", false);
    setupAlerts();

    scheduleUpdate();
    leaveBreadcrumb("Event ID: " + std::to_string(getSceneEventID()));
    postWork(this, "BaseDressScene::initializeAvatar", &BaseDressScene::initializeAvatarWorker);
    addGarmentAlertLayout(false);
    garmentSectionPixlog(GarmentSection::Closet);
    if (isResubmit())
        restoreEnteredLoan();
    if (GameApplication::isUserInTutorial())
        Pixlog::logEvent("dressup_loaded");
}

// A refilter that was put off until the avatar exists is made up for here. The exchange clears the
// request, so it is answered once.
void BaseDressScene::initializeAvatarWorker()
{
    initializeAvatar();
    if (std::exchange(filters.waitsForAvatar, false))
        refilter();
}

// Keeps a copy of the event for the whole visit. A room without an event, such as one for a free
// look, leaves the scene's event data as it was.
void BaseDressScene::readEvent()
{
    const auto event = copyModel<EventDataObject>(getSceneEventID());
    if (!event)
        return;
    sceneEvent.data = *event;
    sceneEvent.isNufEvent =
        event->id == GuidedFlowManager::firstNufEventId || event->id == GuidedFlowManager::secondNufEventId;
    useEventDefaults(event->initialGarmentsList);
}

// Reads what depends on the player and not on the event. Values that cannot be read leave the room
// on its defaults.
void BaseDressScene::readPlayerSettings()
{
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    downloadSettings_ = readField(userId, &UserDetailsDataObject::bandwidthSaverMode);
    // A tutorial's room leaves the bar on the fake closet.
    if (!options().useFakeGarments && hud().wardrobe.garmentDataId == 0)
        hud().setUserGarmentDataID(userId);

    // Without the toggles the hair and makeup filters keep their default, which is on.
    if (const bool hasToggles = static_cast<bool>(readModel<FeatureTogglesDataObject>()); hasToggles) {
        // An unreadable level falls back to the first that has the filters, so a missing model
        // alone does not hide them. A known level of 4 does.
        const int level = readField(userId, &UserDataObject::closetLevel, kFirstLevelWithBeautyFilters);
        presentation.showHairMakeupFilters = isFeatureOn(Feature::EnableHairMakeupFilters) &&
                                             HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion &&
                                             level >= kFirstLevelWithBeautyFilters;
    }
    // These fields are static and outlive the scene, so choices from an earlier visit would
    // otherwise still filter the lists.
    if (presentation.showHairMakeupFilters) {
        RefineHairAndMakeupOverlay::hairFilteringType.clear();
        RefineHairAndMakeupOverlay::makeupFilteringType.clear();
        RefineHairAndMakeupOverlay::numberOfHairFilters = 0;
        RefineHairAndMakeupOverlay::numberOfMakeupFilters = 0;
    }
}

// The garment may have been bought since it was tried on in this event. Left in place, the stored
// id would go on marking an owned garment as unowned.
void BaseDressScene::forgetUnownedGarmentIfBought()
{
    if (const auto stored = loadUnownedGarment(); stored && ownsGarment(*stored) == true)
        storeUnownedGarment(kNoGarment);
}

/// The avatar reaches from the bars to the bottom of the window, with the controls at its feet. A tap anywhere above
/// those opens the wearing overlay.
void BaseDressScene::fitAvatarColumn()
{
    Node* placeholder = find("avatar_placeholder");
    Node* controlsGroup = find("options");
    // Both nodes are needed for the sums below; without either, the layout stays as parsed.
    if (!placeholder || !controlsGroup)
        return;
    const Node* filterBar = findOptional("filter_header_placeholder");
    // Heights run from the bottom of the window, and nodes are placed by their top edge. In a
    // window of 1000 with a bar of 100 and a filter bar of 50, the column is 850 high and its top
    // is at 850. A layout without a filter bar subtracts nothing for it.
    const float height =
        Placer::winHeight - hud().getContentSize().height - (filterBar ? filterBar->getContentSize().height : 0);
    const float width = placeholder->getContentSize().width;
    placeholder->setContentSize({width, height});
    placeholder->setPositionY(height);

    const float controlsHeight = controlsGroup->getContentSize().height;
    controlsGroup->setPositionY(controlsHeight);
    if (PlacableSprite* button = onTap("btn_wearing", &BaseDressScene::activateWearingFilter)) {
        // With controls 200 high in that example, the button covers the 650 from 850 down to 200,
        // so it does not lie over the controls.
        button->setContentSize({width, height - controlsHeight});
        button->setPositionY(height);
    }
    // The panel slides over the whole window and not just the avatar's column, hence the full
    // width.
    if (Node* panelArea = findOptional("filter_list_placeholder"))
        panelArea->setContentSize({Placer::winWidth, height});
}

/// The bar of pills, in the layouts that have a place for it.
void BaseDressScene::setUpFilterHeader()
{
    Node* placeholder = findOptional("filter_header_placeholder");
    if (!placeholder)
        return;
    filters.header = createLayout<FilterHeaderLayout>();
    FilterHeaderLayout& header = *filters.header;
    placeholder->addChild(&header);
    // The header layout brings a back button of its own, which is taken out of use here.
    header.removeTapHandlers("btn_back");
    header.setVisibleAndEnabled("btn_back", false);
    // This kind of scene shows a title but has no filters, so it returns before any filter handler
    // is attached.
    if (sceneKind == SceneKind::FashionFix) {
        header.showOnlyTitle();
        return;
    }

    // Shared by the pills and the filter button, so both open the panel through the same checks in
    // openFilter.
    const TapHandler open{this, &BaseDressScene::openFilter};
    header.setFilterDelegate([this] { refilter(); });
    header.setDeselectPillHandler([](Node* pill) { filterData().pillDeselectPressed(pill); });
    header.setOpenFilterHandler(open);
    header.onTap("btn_filter", open);
    header.onTap("btn_cancel", TapHandler(this, &BaseDressScene::closeFilter));
    header.onTap("btn_clear", TapHandler(this, &BaseDressScene::clearFilter));
}

// The text set in the options goes before the event's own criteria; without an event the room is
// titled as a free look. Expects setUpFilterHeader to have run, as a header created later would
// stay without a title.
void BaseDressScene::showTitle()
{
    std::string key = "create_look";
    if (const EventDataObject* event = getFilterEvent())
        key = options().filterHeaderText.empty() ? event->judgeCriteria : options().filterHeaderText;

    if (filters.header)
        filters.header->setLocalizedText("txt_title", key, Fit::Shrink, TextFlags::UpperCase);
    else
        setLocalizedText("subheader.txt_title", key, Fit::Shrink, TextFlags::UpperCase);
}

// Brings back the loan that was part of the look entered before, so that resubmitting does not
// lose it. A loan already in force is left alone.
void BaseDressScene::restoreEnteredLoan()
{
    resetResubmitGarments(false);
    if (outfit.loan.garmentId != kNoGarment)
        return;
    const auto look = readModel<UserOutfitDataObject>(readField(getSceneEventID(), &EventDataObject::enteredOutfit));
    if (!look)
        return;

    Loan& entered = outfit.resubmission.loan;
    entered.fromUserId = look->borrowedUserId;
    // An id of 0 means that nothing was borrowed, and the garment id must then stay kNoGarment,
    // which the rest of the room tests for.
    if (look->borrowedGarmentId > 0) {
        entered.garmentId = look->borrowedGarmentId;
        // The look does not name the lender's kind, so it is told from the clan id: above 0 it was
        // a clan member, otherwise a friend.
        entered.userType = look->borrowedClanId > 0 ? Loan::kClanMember : Loan::kFacebookFriend;
    }
    outfit.loan.garmentId = entered.garmentId;
    outfit.loan.fromUserId = entered.fromUserId;
}

} // namespace velloquin
