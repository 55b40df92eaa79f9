// The card of the event that the shop's list was opened for.

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Web.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {
namespace {

constexpr const char* kInfoButton = "header.shop.btn_info";
// Both a filter category and the start of the keys of its sub-filters in currentFilters.
constexpr std::string_view kChallenge = "Challenge";

// Names the borrowed garment and its lender. If either id is -1, or the lender's profile is not at
// hand, the line reads as none rather than showing half of the loan.
std::string borrowedLine(const ShopEventContext& event)
{
    const auto lender = copyModel<UserFacebookProfileDataObject>(event.lenderUserId);
    if (event.borrowedGarmentId == -1 || event.lenderUserId == -1 || !lender)
        return localized("localization_none");
    const auto garmentId = static_cast<std::int32_t>(event.borrowedGarmentId);
    return localized("localization_borrowed", garmentValue(garmentId, &GarmentDataManager::getName), lender->userName);
}

} // namespace

void ShopLevelTwo::adoptEvent(const LevelTwoData& data)
{
    // Replaces the whole context, so nothing of an earlier event remains. eventCollection is not
    // listed and becomes empty until the event itself is found below.
    event_ = {.eventId = data.eventId,
              .borrowedGarmentId = data.borrowedGarmentId,
              .lenderUserId = data.lenderUserId,
              .outfitGarmentList = data.outfitGarmentList,
              .newItemsBonus = data.newItemsBonus,
              .seasonBonus = data.seasonBonus};
    const auto event = readModel<EventDataObject>(event_.eventId);
    // An event missing from the cache keeps the ids and bonuses just taken over, but its filters
    // are not activated and the info button is not set up.
    if (!event)
        return;
    event_.eventCollection = event->collection;
    // Hidden restrictions do not switch the event filters on. The player is sent to a web page for
    // those instead, through loadHiddenRequirementsUrl.
    if (!event->restrictionFilters.empty() && !event->restrictionHidden)
        filterData().eventFiltersActive = true;

    setVisibleAndEnabled(kInfoButton, true);
    if (PlacableSprite* button = onSwallowedTap(kInfoButton, &ShopLevelTwo::showTipPopup))
        button->isExtraTouchBoundsEnabled(true, 0.15f, ExtraBoundsLockType::Horizontal);
}

void ShopLevelTwo::showTipPopup()
{
    for (const auto& [slot, garmentId] : hud().wardrobe.chosenGarments)
        event_.outfitGarmentList += (event_.outfitGarmentList.empty() ? "" : ",") + std::to_string(garmentId);

    const auto data = engine::make<EventDetailsPopupData>();
    data->eventId = static_cast<std::int32_t>(event_.eventId);
    data->isSubmission = data->isViewOnly = true;
    data->seasonBonusCap = readField(&GameDataObject::seasonPercentBonusCap);
    data->unwornBonusCap = readField(&GameDataObject::newItemsBonusCap);
    data->seasonBonus = event_.seasonBonus;
    data->unwornBonus = event_.newItemsBonus;
    data->seasonName = event_.eventCollection;
    data->lookGarmentIds = event_.outfitGarmentList;
    data->borrowedItemText = borrowedLine(event_);
    data->secondaryButtonLabel = localized("about_voting");

    data->hasHiddenRequirements = readField(event_.eventId, &EventDataObject::restrictionHidden);
    // The popup has one handler for requirements, and the event decides what it does: hidden ones
    // open the event's page, while visible ones filter the shop by the requirement that was
    // tapped.
    data->requirementHandler = data->hasHiddenRequirements
                                   ? createSharedPtr({this, &ShopLevelTwo::loadHiddenRequirementsUrl})
                                   : createSharedPtr({this, &ShopLevelTwo::activateFilterFromRestictionPopup});
    data->secondaryHandler = createSharedPtr({this, &ShopLevelTwo::readStory});
    data->closeHandler = createSharedPtr({this, &ShopLevelTwo::closedEventDetails});

    // Scrolling stops only if the popup was really pushed. closedEventDetails turns it on again,
    // and without a popup there would be nothing to close, leaving the list stuck.
    if (sceneStack().pushPopup("EventDetailsPopup", "event_details", data, {.hidePrevious = true}))
        getScrollView()->scrollEnabled = false;
}

void ShopLevelTwo::loadHiddenRequirementsUrl()
{
    loadUrlInWebView(readField(event_.eventId, &EventDataObject::restrictionUrl), localized("event_requirements"),
                     false);
}

/// The node's tag is the id of the event's restriction.
void ShopLevelTwo::activateFilterFromRestictionPopup(engine::Node* requirement)
{
    // The earlier challenge goes first, so that choosing one requirement after another replaces
    // the filter instead of adding to it.
    filterData().removeFilterByCategory(std::string(kChallenge));
    filterData().applyEventFilterById(requirement->getTag());
    sceneStack().popPopup();
    refilter();

    // The filters are already applied at this point; what follows only brings the panel's display
    // in line with them, and is skipped if there is no panel.
    if (FilterLayout* panel = filterPanel()) {
        panel->forceActivateCategoryFilter(std::string(kChallenge));
        for (const auto& [key, value] : filterData().currentFilters) {
            // What follows the category name is the sub-filter: a key "Challenge12" would mark
            // "12" as selected. Keys of other categories are passed over here.
            if (key.starts_with(kChallenge))
                panel->makeSubFilterShowSelected(key.substr(kChallenge.size()));
            panel->updateSelectedItems();
        }
    }
    // Gives the list its scrolling back after the popup was taken down above. Calling it more than
    // once changes nothing, as it just sets the flag to true.
    closedEventDetails();
}

void ShopLevelTwo::readStory()
{
    const auto article = engine::make<ArticleLevelTwoPopupSceneData>();
    // The story's id comes from the game's facts and not from the event, so the button leads to
    // the same article whichever event is shown.
    article->setModuleDataId(hud().facts.gameVotingStoryId);
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", article, kReplacePrevious);
}

// The counterpart of showTipPopup, which stops the list from scrolling while the details are open.
// Every way of closing them has to end here.
void ShopLevelTwo::closedEventDetails()
{
    getScrollView()->scrollEnabled = true;
}

} // namespace velloquin
