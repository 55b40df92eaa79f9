// The compact rows above the event cards: the series summary and the tutorial's progression.

#include "Controllers/Events/EventsController.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/SeriesPopupData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/ProgressBar.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;
using Item = ModuleLineItemDataObject;

namespace {

// Matches a substring, not the whole type, so one type can satisfy several patterns. The order of
// the tests in getSeriesMiniModuleLayout then decides which row it gets.
bool contains(const std::string& type, const char* pattern)
{
    return type.find(pattern) != std::string::npos;
}

// Leaves a row without a "bar" untouched, so a layout may omit it. The bar takes its full width
// from the row's "bg" before the fill is set.
void showProgress(PlacableLayout& row, float fill)
{
    auto* bar = row.findOptional<ProgressBar>("bar");
    if (!bar)
        return;
    bar->progressWidth = row.getChildSize("bg").width;
    // A fill above 1 fills the bar.
    bar->setCurrentProgress(std::min(fill, 1.0f), 0);
}

// The layout carries a node for each state. The one that applies gets its glyph and the other is
// hidden, so the two never show together.
void showCheck(PlacableLayout& row, bool state)
{
    if (state) {
        row.setGlyph("txt_icn_yes", "radio_check");
        row.setChildVisible("txt_icn_no", false);
    } else {
        row.setGlyph("txt_icn_no", "radio_empty");
        row.setChildVisible("txt_icn_yes", false);
    }
}

float widthOf(const PlacableLayout& row, std::string_view path)
{
    return row.getChildSize(path).width;
}

} // namespace

// The flag records that the build has run, not that rows exist: it is set even when the item list
// is empty.
void EventsController::createSeriesMiniModules()
{
    seriesRowsBuilt_ = true;
    addMiniModules(seriesMiniItems_, /*tutorial=*/false);
}

void EventsController::createTutorialProgressionMiniModules()
{
    tutorialRowsBuilt_ = true;
    addMiniModules(tutorialItems_, /*tutorial=*/true);
}

// Keeps the order of the items and skips those whose type yields no row.
void EventsController::addMiniModules(const Items& items, bool tutorial)
{
    PlacableScrollView* list = getScrollView();
    for (const auto& item : items) {
        if (PlacableLayout* row = getSeriesMiniModuleLayout(*item, tutorial))
            list->addData(row, true, {});
    }
}

// The first matching pattern wins, so moving a branch can change the row of a type that contains
// two of them. Calling this is more than a lookup: each call builds a new layout, a footer
// overwrites newBadgeWidth_, and a title with a story appends to seriesTitleStoryIds_.
PlacableLayout* EventsController::getSeriesMiniModuleLayout(const Item& item, bool tutorial)
{
    const std::string& type = item.type;
    if (contains(type, Item::MODULE_LINE_ITEM_FOOTER)) {
        PlacableLayout* row = PlacableLayout::createAndParseLayout("series_footer_mini");
        if (auto* button = row->findOptional<PlacableButton>("btn")) {
            // The tutorial's footer is a plain strip with a blank, disabled button. The series
            // footer gets the tag by which seriesMiniFooterClicked knows that it may have a badge
            // to clear.
            if (tutorial) {
                button->setLabel("", Fit::None);
                button->setTag(kTutorialFooterTag);
                button->setEnabled(false);
            } else {
                button->setLabel(localized("see_all_series"), Fit::Shrink);
                button->setTag(kFooterTag);
                row->onTap("btn", TapHandler(this, &EventsController::seriesMiniFooterClicked));
            }
        }
        row->setLocalizedText("txt_label", "new", Fit::GrowWidth);
        // Measured after the localized text is set, since its width varies with the language. The
        // member keeps it for the click handler, which needs the same width to move the text.
        newBadgeWidth_ = widthOf(*row, "txt_label");
        float total = 0;
        if (newBadgeWidth_ > 0) {
            if (Node* middle = row->findOptional("bg_middle")) {
                const float own = middle->getContentSize().width;
                if (own > 0) {
                    // Widens the middle piece by the badge's width on top of what it already
                    // draws. With own 20, a badge of 40 and a scale of 1.5, this gives 60 / 20 =
                    // 3, then 3.5, so it draws 70 = 30 + 40.
                    float scale = (newBadgeWidth_ + own) / own;
                    if (middle->getScaleX() > 0)
                        scale += middle->getScaleX() - 1;
                    middle->setScaleX(scale);
                    // Must come before the right piece is placed, which starts from the moved
                    // position. With the middle going from 10 to 9 and drawing 70, the right piece
                    // lands at 9 + 70 - 1 = 78.
                    middle->setPositionX(middle->getPositionX() - 1);
                    if (Node* right = row->findOptional("bg_right"))
                        right->setPositionX(middle->getPositionX() + own * scale - 1);
                }
                total += own + newBadgeWidth_;
            }
            row->setLocalizedText("lbl", "see_all_series", Fit::GrowWidth);
            total += widthOf(*row, "lbl");
        }
        // Centres the label together with the widths summed above. For a window of 480, a total of
        // 160 and a label of 40, x is (480 - 200) / 2 = 140. Without a badge width the total is 0
        // and the label is centred alone, at 220.
        if (Node* label = row->findOptional("label"))
            label->setPositionX((Placer::winWidth - (total + label->getContentSize().width)) / 2);
        // Without the alert, the text moves left by half the freed width: an alert of 10 and a
        // badge of 40 move it by 25. Hiding the alert also tells the click handler that this shift
        // is done.
        if (!item.isNew) {
            if (Node* text = row->findOptional("lbl"))
                text->setPositionX(text->getPositionX() - (widthOf(*row, "alert") + newBadgeWidth_) / 2);
            row->setChildVisible("alert", false);
        }
        return row;
    }
    if (contains(type, Item::MODULE_LINE_ITEM_HEADER))
        return PlacableLayout::createAndParseLayout("series_header_mini");
    if (contains(type, Item::MODULE_LINE_ITEM_CHECK_MINI)) {
        PlacableLayout* row = PlacableLayout::createAndParseLayout("series_check_mini");
        showCheck(*row, item.state);
        row->setText("txt", item.text, Fit::Shrink);
        return row;
    }
    if (contains(type, Item::MODULE_LINE_ITEM_INFO)) {
        PlacableLayout* row = PlacableLayout::createAndParseLayout("series_info_mini");
        row->setText("txt", item.text, Fit::GrowHeight);
        return row;
    }
    if (contains(type, Item::MODULE_LINE_ITEM_PROGRESS)) {
        PlacableLayout* row = PlacableLayout::createAndParseLayout("series_progress_mini");
        showProgress(*row, item.fill);
        row->setText("txt", item.text, Fit::Shrink);
        return row;
    }
    if (contains(type, Item::MODULE_LINE_ITEM_SPACER_BIG))
        return PlacableLayout::createAndParseLayout("series_spacer_big_mini");
    if (contains(type, Item::MODULE_LINE_ITEM_SPACER_SMALL))
        return PlacableLayout::createAndParseLayout("series_spacer_small_mini");
    if (contains(type, Item::MODULE_LINE_ITEM_TITLE)) {
        PlacableLayout* row = PlacableLayout::createAndParseLayout("series_title_mini");
        row->setText("txt", item.text, Fit::Shrink);
        // An id below 1 means that the title has no story to open. It adds no entry to the list,
        // so the tags of the other titles still match their positions.
        if (item.storyId < 1) {
            row->setVisibleAndEnabled("btn", false);
        } else {
            seriesTitleStoryIds_.push_back(item.storyId);
            if (auto* button = row->findOptional<PlacableButton>("btn")) {
                // The tag is the index of the id just appended: 0 for the first title with a
                // story, 1 for the second. Removing or reordering entries while the rows are on
                // screen would make their buttons open other stories.
                button->setTag(static_cast<int>(seriesTitleStoryIds_.size() - 1));
                button->setLabel(localized("series_module_title_button_text", HudTopLayout::getFontSymbol("forward")),
                                 Fit::Shrink);
            }
            row->onTap("btn", TapHandler(this, &EventsController::seriesMiniTitleClicked));
        }
        return row;
    }
    if (contains(type, Item::MODULE_LINE_ITEM_COMPLETE)) {
        PlacableLayout* row = PlacableLayout::createAndParseLayout("feed_series");
        showProgress(*row, item.fill);
        row->setText("txt_title", item.title, Fit::Shrink);
        row->setText("txt_sub", item.subTitle);
        if (auto* button = row->findOptional<PlacableButton>("btn")) {
            if (tutorial) {
                button->setLabel("", Fit::None);
                button->setTag(kTutorialFooterTag);
                button->setEnabled(false);
            } else {
                // No tag is set here, unlike on the footer; the click handler opens the series
                // items for any tag but the tutorial's.
                button->setLabel(HudTopLayout::getFontSymbol("list"), Fit::None);
                row->onTap("btn", TapHandler(this, &EventsController::seriesMiniFooterClicked));
            }
        }
        return row;
    }
    return nullptr;
}

void EventsController::seriesMiniFooterClicked(Node* sender)
{
    if (!sender)
        return;
    if (sender->getTag() == kFooterTag) {
        if (auto* row = dynamic_cast<PlacableLayout*>(sender->getParent()); row && row->findOptional("alert")) {
            Node* alert = row->findOptional("alert");
            // A visible alert means that the text has not been shifted yet. Hiding it afterwards
            // keeps a second tap from moving the text again.
            if (alert->isVisible()) {
                if (Node* text = row->findOptional("lbl"))
                    text->setPositionX(text->getPositionX() - (alert->getContentSize().width + newBadgeWidth_) / 2);
                alert->setVisible(false);
            }
        }
    }
    auto data = engine::make<SeriesPopupData>();
    data->modules = sender->getTag() == kTutorialFooterTag ? tutorialItems_ : seriesPopupItems_;
    sceneStack().pushPopup("SeriesPopup", "generic", data, kReplacePrevious);
}

void EventsController::seriesMiniTitleClicked(Node* sender)
{
    if (!sender)
        return;
    const int index = sender->getTag();
    // The tag is used as an index, so it is checked against the current list: with two entries, 0
    // and 1 pass, while -1 and 2 do nothing.
    if (index < 0 || index >= static_cast<int>(seriesTitleStoryIds_.size()))
        return;
    auto data = engine::make<ArticleLevelTwoPopupSceneData>();
    data->setModuleDataId(static_cast<int>(seriesTitleStoryIds_[static_cast<std::size_t>(index)]));
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data, kReplacePrevious);
}

} // namespace velloquin
