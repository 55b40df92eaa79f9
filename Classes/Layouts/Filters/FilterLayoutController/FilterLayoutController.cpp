// The filter list's life, its counts, and the one-touch state.
#include "Layouts/Filters/FilterLayoutController.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Filters/Model/SavedSelection.h"
#include "Layouts/PopupScenes/Filters/RefineFiltersOverlay.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"

#include <algorithm>

namespace velloquin {

using namespace filter_category;

namespace {

constexpr const char* kLocalDataPrefix = "LocalData";

// Saving and loading both build the name here, so they always agree: event 42 gives
// "filter-data-42".
std::string savedSelectionName(const EventDataObject& event)
{
    return "filter-data-" + std::to_string(event.id);
}

} // namespace

FilterLayoutController::FilterLayoutController(PlacableScrollView* list, const EventDataObject* event, int mode,
                                               bool oneTouch, std::int32_t packId)
    : BaseController(list), list_(list), eventData(event), dressMode(mode), oneTouchFiltering(oneTouch),
      garmentPackId(packId)
{
    FilteredDressingScene* scene = FilteredDressingScene::current();
    // Has to be set before the categories are chosen, because isCompact() reads it. Without a
    // current scene the kind is 0 and the selection is not saved at the end.
    filterLayoutKind = scene ? scene->getFilterLayoutKind() : 0;
    savesSelection_ = scene && scene->isEventStyleScene();
    // A group's position here is its identity everywhere else: it is the openIndex, the
    // showSubTypesIndex, the kind of its value rows and the index of its header in groupHeaders.
    categories = isCompact() ? Names{kColor, kBrand} : Names{kColor, kMaterial, kPattern, kBrand, kSeason, kOther};
    clearScrollViewData();

    FilterData& model = filterData();
    model.clearFilterData();
    // Copied after the clear and before the saved selection is read back, so the applied bits
    // start out as those of an empty selection.
    model.appliedFilterBitSet = model.filterBitSet;
    // Comes after the clear, which would otherwise wipe any season set here.
    if (savesSelection_)
        scene->setSeasonAsNeeded();

    if (!oneTouchFiltering) {
        list_->unloadCellDelegate = {this, &FilterLayoutController::unloadCell};
        loadFiltersFromLocalData();
    }
}

// The list is reference-counted and may outlive the controller, so the delegate that points to
// this object is unhooked first. Saving still reads the event.
FilterLayoutController::~FilterLayoutController()
{
    if (!oneTouchFiltering)
        list_->unloadCellDelegate.clear();
    removeFilterHeader();
    if (savesSelection_)
        saveFiltersToLocalData();
}

// Besides the rows, drops every reference the controller keeps to them. Stale entries in
// groupHeaders would shift the pairing with categories when the list is built again. The open
// group's header is released separately because it may be standing outside its cell.
void FilterLayoutController::clearScrollViewData()
{
    removeFilterHeader();
    groupHeaders.clear();
    subTypeRows.clear();
    expandedTypeRow.reset();
    list_->clearData();
}

void FilterLayoutController::removeFilterHeader()
{
    filter_rows::releaseKeptHeader(filterHeader);
}

void FilterLayoutController::unloadCell(ScrollCell* cell)
{
    if (cell->getChildrenCount() > 0)
        engine::textureCache().removeUnusedTextures();
}

// The rebuild leaves showSubTypesIndex alone, so the group that was open stays open, now with
// nothing selected.
void FilterLayoutController::clearFilters(engine::Node*)
{
    filterData().clearFilterData();
    createBaseFilterLook(kNoScroll);
}

void FilterLayoutController::applyFilters(engine::Node*)
{
    if (UIHost::current().isUserInTutorial())
        Pixlog::logEvent("filters_apply", {{"type", "nuf_action"}});
    if (FilteredDressingScene* scene = FilteredDressingScene::current())
        scene->activateFilterButton(nullptr);
}

void FilterLayoutController::updateFilterCategoryCount()
{
    // Headers are added in the order of categories, so one index serves both. While the season
    // toggles are being built there are no headers yet and the loop does nothing; headers without
    // a placer are skipped.
    for (std::size_t i = 0; i < groupHeaders.size(); ++i) {
        if (groupHeaders[i]->getPlacer())
            filter_rows::updateNumber(*groupHeaders[i], filter_selection::countInGroup(categories[i]));
    }
    updateFilterCategoryCountAnytime();
    filter_selection::updateClosetFooter();
    updateAllSeasons();
}

void FilterLayoutController::updateFilterCategoryCountAnytime()
{
    // Leaves out types that have a parent. One type with two of its sub-types and one colour are
    // four entries but count as 2.
    totalFilterCount = static_cast<int>(std::ranges::count_if(filterData().currentFilters, [](const auto& entry) {
        return entry.second->category != kType || entry.second->parentName.empty();
    }));

    FilteredDressingScene* scene = FilteredDressingScene::current();
    constexpr const char* kHeaderButton = "filter_closet.header.btn";
    if (scene && scene->asLayout().hasPlacedElement(kHeaderButton))
        scene->asLayout().setText(kHeaderButton, std::to_string(totalFilterCount) + " " + localized("filters"));
}

void FilterLayoutController::updateOneTouchState(const std::string& requirementName)
{
    // Only "none" is replaced; a value tapped earlier stays as the filtering type.
    if (filteringType == "none")
        filteringType = filter_selection::kRequirementType;
    oneTouchData.requirementsApplied = true;
    if (std::ranges::count(oneTouchData.requirementNames, requirementName) == 0)
        oneTouchData.requirementNames.push_back(requirementName);
}

// The season names, collections and years are kept, and so is unwornApplied, which addFilterToggle
// reads to select that value again.
void FilterLayoutController::resetOneTouchData()
{
    oneTouchData.typeApplied = false;
    oneTouchData.requirementsApplied = false;
    oneTouchData.requirementNames.clear();
    oneTouchData.seasonApplied = false;
    oneTouchData.secondarySeasonApplied = false;
    oneTouchData.colorApplied = false;
    oneTouchData.brandApplied = false;
    filteringType.clear();
    RefineFiltersOverlay::canReset = false;
}

// The model is shared, so it is emptied even when there is no event to save for. The clear must
// come after the write, or an empty selection would be stored.
void FilterLayoutController::saveFiltersToLocalData()
{
    if (eventData) {
        saveLocalData(writeSelection(filterData(), seperatorString), savedSelectionName(*eventData), kLocalDataPrefix,
                      true);
    }
    filterData().clearFilterData();
}

void FilterLayoutController::loadFiltersFromLocalData()
{
    if (eventData) {
        // Needs the same seperatorString that was used for saving, or the fields cannot be told
        // apart.
        readSelection(filterData(), loadLocalData(kLocalDataPrefix, savedSelectionName(*eventData), true),
                      seperatorString);
    }
}

} // namespace velloquin
