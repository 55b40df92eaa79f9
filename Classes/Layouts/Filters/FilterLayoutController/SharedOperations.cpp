// The filter list's class-wide operations, which the flyouts, the dressing room's headers and the store use too.
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <optional>

namespace velloquin {

using namespace filter_category;

namespace {

constexpr const char* kAll = "All";

/// A sub-value named "All" stands for the whole value; the whole-value test passes it over.
bool hasSelectedSubValue(const FilterDataInfo& value, bool countsAll)
{
    return std::ranges::any_of(value.subValues, [&](const auto& entry) {
        return (countsAll || entry.first != kAll) &&
               FilterLayoutController::getIsFilterSelected(entry.first, value.name);
    });
}

/// The year and the season's place in it; nothing for a name that is not of the form "2016 Fall".
std::optional<std::pair<std::string, int>> seasonDate(const std::string& name)
{
    const int priority = name.size() > 7 ? FilterData::getSeasonPriority(name.substr(5)) : 0;
    return priority > 0 ? std::optional(std::pair(StringUtil::strtolower(name.substr(0, 4)), priority)) : std::nullopt;
}

/// Entries that `shouldSwap` will not compare stay where they are.
template <class Iterator, class Predicate>
void exchangeSort(Iterator first, Iterator last, Predicate shouldSwap)
{
    for (; first != last; ++first) {
        for (Iterator later = std::next(first); later != last; ++later) {
            if (shouldSwap(*first, *later))
                std::iter_swap(first, later);
        }
    }
}

} // namespace

bool FilterLayoutController::getIsFilterSelected(const std::string& value, const std::string& parent,
                                                 const std::string& category)
{
    for (const auto& [key, selected] : filterData().currentFilters) {
        const bool asksForWholeType = category.empty() && !parent.empty() && value == kAll;
        if (asksForWholeType && selected->name == parent)
            return !hasSelectedSubValue(*selected, false);

        const bool isInScope = !category.empty() ? selected->category == category
                               : !parent.empty() ? selected->parentName == parent
                                                 : selected->category != kChallenge;
        if (isInScope && selected->name == value)
            return true;
    }
    return false;
}

bool FilterLayoutController::checkIfOnlyTypeSelected(const std::string& value, const std::string& category)
{
    bool found = false;
    for (const auto& [key, selected] : filterData().currentFilters) {
        if (selected->category != category || !selected->parentName.empty())
            continue;
        if (selected->name != value)
            return false;
        found = true;
    }
    return found;
}

bool FilterLayoutController::checkIfSubtypesSelectedForType(const std::string& type)
{
    const FilterDataInfo* value = filter_selection::selectedValueNamed(type);
    return value && hasSelectedSubValue(*value, true);
}

std::vector<std::string> FilterLayoutController::sortSeason(std::vector<std::string> seasons)
{
    exchangeSort(seasons.begin(), seasons.end(), [](const std::string& earlier, const std::string& later) {
        const auto first = seasonDate(earlier);
        const auto second = seasonDate(later);
        return first && second && *first < *second;
    });
    return seasons;
}

std::vector<std::string> FilterLayoutController::sortBrands(std::vector<std::string> brandIds)
{
    struct Brand {
        std::string id;
        std::string sortKey;
    };
    std::vector<Brand> brands;
    for (const std::string& id : brandIds) {
        const std::string name = readField(StringUtil::convert<long>(id), &BrandDataObject::name, "none");
        brands.push_back({id, StringUtil::strtolower(name)});
    }

    const bool houseBrandLeads = !brands.empty() && brands.front().id == filter_selection::kHouseBrandId;
    exchangeSort(brands.begin() + (houseBrandLeads ? 1 : 0), brands.end(),
                 [](const Brand& earlier, const Brand& later) { return later.sortKey < earlier.sortKey; });
    std::ranges::transform(brands, brandIds.begin(), &Brand::id);
    return brandIds;
}

void FilterLayoutController::updateTivroCollection(PlacableScrollView* list, const std::string& value, bool selected)
{
    for (PlacableLayoutWithInfo* row : filter_rows::rowsIn(*list)) {
        if (row->info == value) {
            row->isSelected = selected;
            row->showButtonActive(selected);
        }
    }
}

void FilterLayoutController::addImageToButton(DynamicButton* button, const std::string& value, const std::string& group)
{
    if (group == kColor || group == kMaterial || group == kPattern)
        filter_rows::showSwatch(button, filter_rows::swatchFile(group, value == "Burgundy" ? "burgandy" : value));
}

void FilterLayoutController::makeAllAlertsInvisible(PlacableLayout* layout)
{
    for (const char* path :
         {"footer.btn_set_1.alert_ready", "footer.btn_set_1.alert_required", "footer.btn_set_2.alert_1_1",
          "footer.btn_set_2.alert_1_2", "footer.btn_set_2.alert_1_3", "footer.btn_set_2.alert_2_1",
          "footer.btn_set_2.alert_2_2", "footer.btn_set_2.alert_2_3"}) {
        if (engine::Node* alert = layout->findOptional(path))
            alert->setVisible(false);
    }
}

void FilterLayoutController::addRefineCountToHeader(PlacableLayout* header, int count)
{
    filter_rows::updateNumber(*header, count);
}

void FilterLayoutController::addGarmentPackLaunchLayout(std::int32_t packId, PlacableScrollView* list)
{
    if (const auto pack = readModel<GarmentPackDataObject>(packId); pack && pack->purchaseNum >= pack->purchaseLimit)
        return;

    auto* row = createLayout<PlacableLayout>("style_alert_garment");
    row->setChildVisible("buy", true);
    PlacableContainer::enableTouchofChildren(row->find("buy"), true);
    row->setChildVisible("confirm", false);
    PlacableContainer::disableTouchofChildren(row->find("confirm"), false);

    if (FilteredDressingScene* scene = FilteredDressingScene::current())
        row->onTap("btn_buy", {scene, &FilteredDressingScene::launchGarmentPackPopup});
    row->setLocalizedText("btn_buy", "garment_pack_view", Fit::Shrink, TextFlags::UpperCase);
    row->setText("txt", localized("garment_pack_available", UIHost::current().fontSymbol("gift")), Fit::Shrink);
    list->addData(row);
}

bool FilterLayoutController::isOwnedLevelBelowGarmentPackThreshold(std::int32_t packId)
{
    const auto pack = readModel<GarmentPackDataObject>(packId);
    const auto closet = readModel<UserGarmentsDataObject>(filterData().getUserGarmentsId());
    if (!pack || !closet)
        return false;
    const auto isUnowned = [&](std::int32_t id) { return !closet->checkIsOwned(id); };
    return std::ranges::count_if(pack->garmentIds, isUnowned) >= pack->garmentCount;
}

} // namespace velloquin
