/*
 * Fills the popup's scroll list from its scene data: a message with the number of prizes, then a
 * section for each prize size that has any. The footer button goes into the scene data before the
 * base class enters; the rows follow, and the popup is fitted to them last. On the way out, the
 * data's secondary handler runs after the base class has done its own exit.
 */
#include "Layouts/PopupScenes/Clans/FrenzyPrizeSummaryPopup.h"

#include "Layouts/Clans/PrizeLayoutGenerator.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PopupScenes/Clans/FrenzyPrizeSummaryPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(FrenzyPrizeSummaryPopup);

FrenzyPrizeSummaryPopup::FrenzyPrizeSummaryPopup()
{
    setKeypadEnabled(true);
}

FrenzyPrizeSummaryPopup::~FrenzyPrizeSummaryPopup() = default;

void FrenzyPrizeSummaryPopup::onEnter()
{
    // The button must be in the scene data before GenericPopup::onEnter runs. Without scene data
    // the popup still enters, but with no button and no rows from here.
    if (auto* data = sceneDataAs<FrenzyPrizeSummaryPopupSceneData>())
        data->setupButtonByIndex(
            1, StringUtil::getUpperString(localized("localized_frenzy_board_done_footer"), StringUtil::getLocale()),
            {this, &FrenzyPrizeSummaryPopup::activateBtnClose}, {.showWithoutHandler = true});
    GenericPopup::onEnter();
    createModules();
    // Fitting comes after createModules because the rows are the content that sets the size.
    resizePopupToContent();
}

void FrenzyPrizeSummaryPopup::onExit()
{
    GenericPopup::onExit();
    // This runs on each exit, whichever way the popup was closed, and hands the handler a null
    // sender.
    const auto* data = sceneDataAs<FrenzyPrizeSummaryPopupSceneData>();
    if (data && data->getSecondaryHandler())
        data->getSecondaryHandler()(nullptr);
}

void FrenzyPrizeSummaryPopup::onBackKey(engine::Event* event)
{
    GenericPopup::onBackKey(event);
}

void FrenzyPrizeSummaryPopup::createModules()
{
    PlacableScrollView* list = getScrollView();
    const auto* data = sceneDataAs<FrenzyPrizeSummaryPopupSceneData>();
    if (!list || !data)
        return;
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    createSpacer();
    // The number is that of the prize ids, not of the cells. With five prizes of which one has no
    // cell, the message says 5 above four cells.
    createMsg(StringUtil::format(localized("frenzy_summeary_you_claimed_prize_msg"),
                                 static_cast<int>(data->allPrizes.size())));
    createSpacer();
    addSection("small_prizes_unlocked", data->smallPrizes);
    addSection("medium_prizes_unlocked", data->mediumPrizes);
    addSection("large_prizes_unlocked", data->largePrizes);
}

void FrenzyPrizeSummaryPopup::addSection(const char* headerKey, const std::vector<long>& prizes)
{
    // A size that won nothing gets no header either.
    if (prizes.empty())
        return;
    PlacableLayout* header = PlacableLayout::createAndParseLayout("runway_reward_title");
    header->setText("txt", localized(headerKey), Fit::Shrink);
    addModule(header);
    createSpacer();
    for (const long prizeId : prizes) {
        // A prize without a cell (tickets, a kind the cell does not show, one not cached) leaves only its spacer.
        if (PlacableLayout* cell = PrizeLayoutGenerator::createPrizeLayout(prizeId))
            addModule(cell);
        createSpacer();
    }
}

void FrenzyPrizeSummaryPopup::addModule(engine::Node* row)
{
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, {});
}

void FrenzyPrizeSummaryPopup::createSpacer()
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_spacer");
    addModule(row);
    row->setVisible(false);
}

void FrenzyPrizeSummaryPopup::createMsg(const std::string& text)
{
    PlacableLayout* row = PlacableLayout::createAndParseLayout("generic_msg");
    // The text can make the row taller, so it is set before the row goes into the list.
    row->setText("txt_message", text, Fit::GrowHeight);
    addModule(row);
}

} // namespace velloquin
