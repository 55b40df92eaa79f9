/*
 * Fills the generic popup's scroll list with a confirmation message and a progress row for each
 * readable series line. onEnter lets GenericPopup set itself up, adds the rows from top to bottom
 * and then fits the popup to them, so the rows have to be in place before the resize. The text and
 * the lines come from EventSuccessPopupSceneData; without it the message is empty and no series
 * rows appear. The back key leads to the events scene.
 */
#include "Layouts/PopupScenes/Events/EventSuccessPopup.h"

#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Events/EventSuccessPopupSceneData.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/ProgressBar.h"

#include <algorithm>

namespace velloquin {

REGISTER_SCENE(EventSuccessPopup);

namespace {

/// A picture whose version is unknown.
constexpr int kAnyVersion = -1;

} // namespace

EventSuccessPopup::EventSuccessPopup()
{
    setKeypadEnabled(true);
}

void EventSuccessPopup::onEnter()
{
    GenericPopup::onEnter();
    parseIfEmpty();
    createModules();
    resizePopupToContent();
}

void EventSuccessPopup::createModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    createSpacer();
    addRow(createMessageBlock());
    createSpacer();

    if (const auto* data = sceneDataAs<EventSuccessPopupSceneData>()) {
        // The divider and the spacer go in before the null test, so a line that could not be read
        // still leaves those two but no progress row.
        for (const auto& item : data->getEventSeriesList()) {
            createDivider();
            createSpacer();
            if (!item)
                continue;
            addRow(createSeriesRow(*item));
            createSpacer();
        }
    }
    setVisibleAndEnabled("header.btn", false);
}

PlacableLayout* EventSuccessPopup::createMessageBlock()
{
    PlacableLayout* block = createAndParseLayout("generic_msg_advanced");
    if (auto* tick = block->find<DynamicButton>("img")) {
        tick->setURLAndVersion(readField(&GameDataObject::eventSubmitTickUrl), kAnyVersion);
        tick->startDownload();
    }
    block->setLocalizedText("txt_title", "localization_look_entered", Fit::Shrink);
    const auto* data = sceneDataAs<EventSuccessPopupSceneData>();
    block->setText("txt_description", data ? data->getLookText() : std::string(), Fit::GrowHeight);
    return block;
}

PlacableLayout* EventSuccessPopup::createSeriesRow(const ModuleLineItemDataObject& item)
{
    PlacableLayout* row = createAndParseLayout("series_submit");
    if (auto* bar = row->find<ProgressBar>("bar")) {
        // The bar takes its full width from the row's "bg" child, so the two line up.
        bar->progressWidth = row->getChildSize("bg").width;
        // Keeps the fill between empty and full: 1.3 is shown as 1, and -0.2 as 0.
        bar->currentProgress = std::clamp(item.fill, 0.f, 1.f);
    }
    row->setText("txt_title", item.title, Fit::Shrink);
    row->setText("txt_progress", item.text, Fit::Shrink);
    row->setText("txt_description", item.description, Fit::GrowHeight);
    return row;
}

void EventSuccessPopup::createSpacer()
{
    // The base class must be named here: this class's own createSpacer hides it and returns
    // nothing that could be added as a row. createDivider works the same way.
    addRow(GenericPopup::createSpacer());
}

void EventSuccessPopup::createDivider()
{
    addRow(GenericPopup::createDivider());
}

// A key's release leads to the hub. Only the back key reaches a popup, so that is the key that does it, and only while
// this popup is the top one.
void EventSuccessPopup::onBackKey(engine::Event* event)
{
    if (!handleBackKey(BackKeyKind::Popup, event, this))
        return;
    // The hub's options are spelled out on a new data object, so nothing carries over from an
    // earlier visit.
    auto hub = engine::make<LevelOneData>();
    hub->filterMode = 0;
    hub->gotoId = -1;
    hub->setTourPopupEnabled(true);
    hub->setIsEventAlertsEnabled(true);
    hub->setLoadMoreButtonEnabled(true);
    hub->setIsSectionHeadersEnabled(true);
    hub->setIsAutoCloseEnabled(true);
    hub->setEnableSeriesModule(true);
    hub->setIsVoteOptionsEnabled(true);
    hub->setIsVoteSkipEnabled(true);
    hub->setShowNufModule(false);
    SwitchSceneManager::switchScene(SceneType::Events, hub);
}

} // namespace velloquin
