// The refine flyout's life, its title, and its ways out.
#include "Layouts/PopupScenes/Filters/RefineFiltersOverlay.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using namespace filter_category;

REGISTER_SCENE(RefineFiltersOverlay);

namespace {

/// Null outside a dressing scene.
const OneTouchData* currentOneTouchData()
{
    // Each step may be null, so outside a dressing scene, or before the scene has its list, the
    // caller gets null. The pointer is into the list's own data and isn't owned here.
    const FilteredDressingScene* scene = FilteredDressingScene::current();
    const FilterLayoutController* list = scene ? scene->getFilterLayoutController() : nullptr;
    return list ? &list->getOneTouchData() : nullptr;
}

/// The event's restrictions that the one-touch list applied, in that order.
std::vector<EventRestriction> appliedRestrictions(const OneTouchData& applied)
{
    // Restrictions are copied, not pointed to, because the lock on the models ends when this
    // function returns. The outer loop runs over the applied names, which is what keeps their
    // order. Two restrictions with the same text are both returned.
    std::vector<EventRestriction> found;
    const FilteredDressingScene* scene = FilteredDressingScene::current();
    const EventDataObject* event = scene ? scene->getFilterEvent() : nullptr;
    if (!applied.requirementsApplied || !event)
        return found;

    const ModelsCacheReadLock eventHoldsStill;
    for (const std::string& name : applied.requirementNames) {
        std::ranges::copy_if(event->restrictionFilters, std::back_inserter(found),
                             [&](const EventRestriction& restriction) { return restriction.text == name; });
    }
    return found;
}

/// The garment type that a restriction asks for; empty when it names none, or narrows it to a sub-type itself.
std::string wholeTypeOf(const EventRestriction& restriction)
{
    // The last "user_filter_type" condition wins. If another condition carries that same type as
    // its subFilterType, the restriction is about part of the type, so the result is empty and no
    // whole-type section is made for it.
    std::string type;
    for (const RestrictionCondition& condition : restriction.conditions) {
        if (condition.name == "user_filter_type")
            type = condition.value;
    }
    return std::ranges::count(restriction.conditions, type, &RestrictionCondition::subFilterType) > 0 ? "" : type;
}

bool isCustomised(const OneTouchData& applied)
{
    const auto isNotAlone = [](bool wasApplied, const std::string& value, const char* category) {
        return wasApplied && !FilterLayoutController::checkIfOnlyTypeSelected(value, category);
    };
    // Applied requirements always count as customised. A one-touch type, colour or brand counts
    // only once checkIfOnlyTypeSelected denies that it stands alone in its category.
    return applied.requirementsApplied || isNotAlone(applied.typeApplied, applied.typeName, kType) ||
           isNotAlone(applied.colorApplied, applied.colorName, kColor) ||
           isNotAlone(applied.brandApplied, applied.brandId, kBrand);
}

std::string shortenedBrandName(std::string name)
{
    // On a phone a name with four or more capitals gets a limit of 14 and other names 18.
    // Elsewhere the limit is 28 whatever the capitals.
    const int limitOnPhones = StringUtil::countCapital(name) > 3 ? 14 : 18;
    StringUtil::truncateString(name, DeviceInfo::isDevicePhone() ? limitOnPhones : 28);
    return name;
}

std::string subjectOf(const OneTouchData& applied)
{
    // The order decides the title: a customised selection hides the one-touch subject, then brand
    // comes before colour, and the type is the fallback. Only the brand's name is shortened.
    if (isCustomised(applied))
        return localized("refine_filters_custom");
    if (applied.brandApplied)
        return shortenedBrandName(applied.displayName);
    if (applied.colorApplied)
        return applied.displayName;

    const std::string& type = FilterLayoutController::filteringType;
    if (type == filter_selection::kRequirementType)
        return localized("refine_filters_requirement");
    // An empty filtering type means no type was chosen, so the key becomes "filter_All"; otherwise
    // the type's name is appended to "filter_".
    return localized(type.empty() ? "filter_All" : "filter_" + type);
}

void applyToGarmentList()
{
    if (FilteredDressingScene* scene = FilteredDressingScene::current())
        scene->activateFilterButton(nullptr);
}

} // namespace

RefineFiltersOverlay::RefineFiltersOverlay() : RefineFlyout("RefineFiltersOverlay")
{
    // The layout kind must be known before the categories are chosen, because isCompact() reads
    // it. Without a dressing scene it stays 0.
    if (const FilteredDressingScene* scene = FilteredDressingScene::current())
        filterLayoutKind = scene->getFilterLayoutKind();
    // A group's position here is its identity in the whole flyout: header tags, showSubTypesIndex
    // and the typeIndex of value rows all index this list. Brand, for instance, is 2 in the
    // compact layout and 4 in the other.
    categories = isCompact() ? Names{kType, kColor, kBrand, kSeason, kMaterial, kPattern}
                             : Names{kType, kColor, kMaterial, kPattern, kBrand, kSeason};
    populateTypesSelected();
}

RefineFiltersOverlay::~RefineFiltersOverlay() = default;

bool RefineFiltersOverlay::isCompact() const
{
    return filterLayoutKind == kCompactFilterLayout;
}

void RefineFiltersOverlay::populateTypesSelected()
{
    // An entry with a parent name is a sub-type, so only whole types are taken. The list isn't
    // changed after construction, so a position in it stays valid as parentTypeIndex and as an
    // index into subTypeRows across rebuilds.
    for (const auto& [key, value] : filterData().currentFilters) {
        if (value->category == kType && value->parentName.empty())
            typesSelected.push_back(value->name);
    }
    const OneTouchData* applied = currentOneTouchData();
    if (!applied)
        return;
    for (const EventRestriction& restriction : appliedRestrictions(*applied)) {
        // A type already chosen by the player or by an earlier restriction isn't added again, as
        // it would get two sections.
        if (const std::string type = wholeTypeOf(restriction); !type.empty() && positionOfType(type) < 0)
            typesSelected.push_back(type);
    }
}

std::string RefineFiltersOverlay::title() const
{
    const OneTouchData* applied = currentOneTouchData();
    return localized("refine_filters_refine") + ": " + subjectOf(applied ? *applied : OneTouchData());
}

void RefineFiltersOverlay::onExit()
{
    filtersShowing = false;
    RefineFlyout::onExit();
}

void RefineFiltersOverlay::applyFilters(engine::Node*)
{
    // Unlike the close button, this drops the rows before the garment list is refreshed and the
    // flyout closes.
    clearScrollViewData();
    applyToGarmentList();
    closeRefineFiltersOverlay();
}

void RefineFiltersOverlay::activateCloseBtn(engine::Node*)
{
    // Disabled first, so that a second tap can't apply the selection again while the flyout
    // closes.
    setChildEnabled("header.btn", false);
    applyToGarmentList();
    closeRefineFiltersOverlay();
}

void RefineFiltersOverlay::resetFilters(engine::Node*)
{
    // The model is emptied before the one-touch values go back in, so nothing the player added
    // survives. The rows are rebuilt last because they read their selected state from the model.
    filterData().clearFilterData();
    const OneTouchData* applied = currentOneTouchData();
    restoreOneTouchSelection(applied ? *applied : OneTouchData());
    filterData().updateFilterCategoryCount();

    // Both flags are cleared before the footer is refreshed, and modifyReset() can then react to
    // the next change.
    showReset = false;
    canReset = false;
    updateFooterButtons(false);
    createBaseFilterLook(FilterLayoutController::kNoScroll);
}

void RefineFiltersOverlay::restoreOneTouchSelection(const OneTouchData& applied)
{
    FilterData& model = filterData();
    const auto selectIf = [&](bool wasApplied, const std::string& value, const char* category) {
        if (wasApplied)
            model.select(model.getFilterInfoByName(value, category));
    };

    // The flag is restored along with the selection, because addOptionsSeason() turns the toggle
    // on again from it when the list is rebuilt.
    userSelectedSeason = applied.seasonApplied;
    if (applied.seasonApplied)
        filter_selection::EventSeason{applied.seasonCollection, applied.seasonYear}.select();
    selectIf(applied.secondarySeasonApplied, applied.secondarySeasonName, kSeason);
    // If the secondary season was applied but selecting it had no effect, the flag keeps its
    // earlier value. If it wasn't applied, the flag becomes false.
    if (!applied.secondarySeasonApplied || filter_selection::isSeasonSelected(applied.secondarySeasonName))
        userSelectedSecondarySeason = applied.secondarySeasonApplied;

    selectIf(applied.typeApplied, applied.typeName, kType);
    for (const EventRestriction& restriction : appliedRestrictions(applied))
        model.applyEventFilterById(restriction.id);
    selectIf(applied.colorApplied, applied.colorName, kColor);
    selectIf(applied.unwornApplied, filter_value::kUnworn, kOther);
    selectIf(applied.brandApplied, applied.brandId, kBrand);
}

void RefineFiltersOverlay::modifyReset()
{
    // Every tap handler calls this, but once the reset button is showing there is nothing more to
    // do until resetFilters() clears showReset.
    if (showReset)
        return;
    showReset = true;
    updateFooterButtons(false);
    canReset = true;
}

int RefineFiltersOverlay::getTotalFilterCount()
{
    // The count lives in FilterLayoutController, so the flyout and the dressing scene's list share
    // one number.
    return FilterLayoutController::totalFilterCount;
}

void RefineFiltersOverlay::setTotalFilterCount(int count)
{
    FilterLayoutController::totalFilterCount = count;
}

void RefineFiltersOverlay::updateFilterCategoryCountAnytime()
{
    FilterLayoutController::updateFilterCategoryCountAnytime();
}

} // namespace velloquin
