// The filter list's rows for the event's requirements, and the progress that they show.
#include "Data/Models/Events/EventDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;
using engine::Ref;
using filter_category::kChallenge;
using filter_rows::Row;

namespace {

constexpr const char* kRequirementLayout = "style_filter_requirement";
constexpr const char* kSeeAll = "See All";
/// The background is three buttons, so that the middle one can stretch with the text.
constexpr const char* kBackgroundParts[] = {"btn_top", "btn_middle", "btn_bottom"};
constexpr float kSeamOverlap = 0.5f;

void stretchBackground(Row& row, float growth)
{
    Node* top = row.find("btn_top");
    Node* middle = row.find("btn_middle");
    Node* bottom = row.find("btn_bottom");
    if (!top || !middle || !bottom)
        return;

    const float height = middle->getContentSize().height;
    if (growth > 0)
        middle->setScaleY((height + growth) / height);
    middle->setPositionY(top->getPositionY() - top->getContentSize().height + kSeamOverlap);
    bottom->setPositionY(middle->getPositionY() - height * middle->getScaleY() + kSeamOverlap);
}

bool isRequirementRow(const Row& row)
{
    return row.layoutName == kRequirementLayout && row.info != kSeeAll;
}

bool isRequirementSelected(const std::string& name)
{
    return FilterLayoutController::getIsFilterSelected(name, {}, kChallenge);
}

std::string progressText(const EventDataRestrictionHelper::rulesInfo& rule)
{
    if (rule.isMet())
        return UIHost::current().fontSymbol("tick");
    if (rule.requiredCount < 1)
        return StringUtil::format("%d/%d", rule.passedCount, rule.checkCount);
    return StringUtil::format("%d/%d", rule.matchedCount, rule.requiredCount);
}

} // namespace

void FilterLayoutController::addRequirements()
{
    const FilterInfo* challenge = filterData().getFilterInfo(kChallenge);
    if (!challenge)
        return;

    for (const auto& [name, value] : challenge->values) {
        if (numberOfRequirements > 0)
            addSeperatorSpacer();
        if (addIndividualRequirmentModule(*value))
            ++numberOfRequirements;
    }
    if (numberOfRequirements > 1 && oneTouchFiltering) {
        addSeperatorSpacer();
        const std::string text = localized(isCompact() ? "see_all_requirements" : "refine_filters_see_all");
        list_->addData(
            createRequirementRow(kSeeAll, text, {this, &FilterLayoutController::activateAllReqFilterbutton}));
    }
    if (numberOfRequirements > 0)
        updateRestrictionsAfterAvatarLoads();
}

void FilterLayoutController::addSeperatorSpacer()
{
    const float height = Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? 15.0f : 25.0f);
    PlacableLayout* spacer = PlacableLayout::createBaseSpacer(list_->getContentSize().width, height);
    spacer->setVisible(false);
    list_->addData(spacer);
}

bool FilterLayoutController::addIndividualRequirmentModule(const FilterDataInfo& value)
{
    const std::string text = StringUtil::removeExtraWhiteSpace(value.name);
    if (isCompact() && text == seasonDisplayString)
        return false;
    Row* row = createRequirementRow(value.name, text, {this, &FilterLayoutController::activateReqFilterbutton});
    row->showAlert(isRequirementSelected(value.name));
    list_->addData(row);
    return true;
}

Row* FilterLayoutController::createRequirementRow(const std::string& info, const std::string& text,
                                                  const TapHandler& onTap)
{
    Row* row = filter_rows::createRow(kRequirementLayout, info);
    row->showAlert(false);
    stretchBackground(*row, row->setText("txt", text, Fit::GrowHeight));
    row->setText("txt_progress", " ");
    for (const char* part : kBackgroundParts) {
        if (PlacableSprite* button = row->onTap(part, onTap))
            button->setActivateTouchHandler(&FilterLayoutController::touchReqFilterbutton);
    }
    return row;
}

void FilterLayoutController::setRequirementButtonState(Row& row, bool pressed)
{
    for (const char* part : kBackgroundParts) {
        if (auto* button = row.findOptional<PlacableButton>(part))
            pressed ? button->showActiveState() : button->showNormalState();
    }
}

void FilterLayoutController::touchReqFilterbutton(Node* sender, TouchEventType phase)
{
    if (Row* row = Row::containing(sender))
        setRequirementButtonState(*row, phase == TouchEventType::Began);
}

void FilterLayoutController::activateReqFilterbutton(Node* sender)
{
    const Ref<Row> row = Row::containing(sender);
    if (!row)
        return;
    setRequirementButtonState(*row, false);
    for (const EventRestriction& restriction : eventData->restrictionFilters) {
        if (restriction.text == row->info)
            toggleRequirement(*row, restriction.id);
    }
    if (oneTouchFiltering && !activatingAllRequirments)
        applyRequirements();
}

void FilterLayoutController::toggleRequirement(Row& row, std::int32_t restrictionId)
{
    FilterData& model = filterData();
    const bool wasSelected = isRequirementSelected(row.info);
    if (wasSelected) {
        model.clearFromCurrentFilters(model.getFilterInfoByName(row.info, kChallenge));
    } else {
        model.applyEventFilterById(restrictionId);
        oneTouchData.requirementNames.push_back(row.info);
        oneTouchData.requirementsApplied = true;
    }
    row.showAlert(!wasSelected);

    if (!activatingAllRequirments) {
        model.updateFilterCategoryCount();
        updateFilterCategoryCount();
    }
}

void FilterLayoutController::activateAllReqFilterbutton()
{
    if (listShowsGarments())
        return;
    // The event's values may have gone since the rows were built.
    const bool hasRequirements = filterData().getFilterInfo(kChallenge) != nullptr;
    for (Row* row : filter_rows::rowsIn(*list_)) {
        if (!hasRequirements || !isRequirementRow(*row) || isRequirementSelected(row->info))
            continue;
        activatingAllRequirments = true;
        activateReqFilterbutton(row->find("btn_middle"));
        activatingAllRequirments = false;
    }
    if (oneTouchFiltering) {
        updateFilterCategoryCountAnytime();
        filterData().updateFilterCategoryCount();
        applyRequirements();
    }
}

void FilterLayoutController::applyRequirements()
{
    clearScrollViewData();
    filteringType = filter_selection::kRequirementType;
    applyFilters();
}

bool FilterLayoutController::listShowsGarments() const
{
    return std::ranges::any_of(list_->getCells(), [](const ScrollCell* cell) {
        return PlacableLayout::getChildOfType<GarmentIconLayout>(cell) != nullptr;
    });
}

void FilterLayoutController::checkToUpdateRequirements()
{
    if (!eventData || listShowsGarments() || !filterData().getFilterInfo(kChallenge))
        return;

    FilteredDressingScene* scene = FilteredDressingScene::current();
    std::map<std::string, EventDataRestrictionHelper::rulesInfo> rules;
    EventDataRestrictionHelper::verifyRules(eventData->id, scene ? scene->getWornGarments() : GarmentIds(), nullptr,
                                            &rules);
    for (Row* row : filter_rows::rowsIn(*list_)) {
        if (const auto rule = rules.find(row->info); rule != rules.end() && isRequirementRow(*row))
            row->setText("txt_progress", progressText(rule->second), Fit::Shrink);
    }
}

void FilterLayoutController::updateRestrictionsAfterAvatarLoads()
{
    FilteredDressingScene* scene = FilteredDressingScene::current();
    if (!scene)
        return;
    if (scene->checkIfAvatarLoaded()) {
        checkToUpdateRequirements();
        return;
    }
    // Once a frame. A work order would run again in the same pass, and starve those that load the avatar.
    engine::scheduler().scheduleOnce(this, "update_Restrictions_After_AvatarLoads",
                                     [this](float) { updateRestrictionsAfterAvatarLoads(); });
}

} // namespace velloquin
