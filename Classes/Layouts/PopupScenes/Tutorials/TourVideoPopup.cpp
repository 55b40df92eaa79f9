/*
 * Steps through the pages of a video tour inside the generic video popup. Entering builds the clip
 * row through the base class, then the text rows, the footer and its page buttons; the first
 * player is made only when the popup has finished animating. After that `currentPage`, counted
 * from 0, decides everything shown: the handlers change it first and then call `showPage`, which
 * replaces the player, rebuilds the text and plays. A failed video ends the tour at the next tap
 * that would change the page.
 */
#include "Layouts/PopupScenes/Tutorials/TourVideoPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/TourVideoPopupSceneData.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"

#include <fmt/format.h>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(TourVideoPopup);

namespace {

constexpr int kPageButtons = 4;
constexpr int kTabletPaddingPixels = 50;
/// The cells that one page adds after the clip: spacer, title, spacer, body, spacer.
constexpr int kCellsOfAPage = 5;

float outerGap()
{
    return DeviceInfo::isDevicePhone() ? 40 : 80;
}

float innerGap()
{
    return DeviceInfo::isDevicePhone() ? 30 : 60;
}

} // namespace

TourVideoPopup::TourVideoPopup()
{
    layoutName = "video_tour";
}

// Refuses to start without scene data of the tour's own type. `tourData` relies on this check when
// it dereferences the cast without testing it.
bool TourVideoPopup::init()
{
    return sceneDataAs<TourVideoPopupSceneData>() && VideoPlayerPopup::init();
}

TourVideoPopupSceneData& TourVideoPopup::tourData() const
{
    return *sceneDataAs<TourVideoPopupSceneData>();
}

void TourVideoPopup::sendPixel(const std::string& item, const std::string& state)
{
    Pixlog::logAction("Event", {{"action_item", item}, {"type", "luxe_video_tour"}, {"state", state}});
}

void TourVideoPopup::onEnter()
{
    // The layout has to be parsed before the base class enters, because the footer's size must be
    // read while it is still the one from the layout.
    parseIfEmpty();
    tourData().tabletPaddingOverride = kTabletPaddingPixels;
    Node* footer = findOptional("footer");
    const engine::Size footerSize = footer ? footer->getContentSize() : engine::Size();
    VideoPlayerPopup::onEnter();
    if (footer) {
        footer->setContentSize(footerSize);
        footer->setVisible(true);
        // The panel was laid out without the footer, which the generic popup hides for want of buttons.
        scalePopupToHeight();
    }

    onTap("footer.btn", &TourVideoPopup::btn1Handler);
    for (int page = 1; page <= kPageButtons; ++page) {
        const std::string path = "footer.btn_nav_" + std::to_string(page);
        if (PlacableButton* button = findButton(path)) {
            // Tags count from 1 and pages from 0: "btn_nav_3" carries tag 3 and opens page index
            // 2. A layout may have fewer buttons, since a missing one is skipped.
            button->setTag(page);
            onTap(path, &TourVideoPopup::navigateByTag);
        }
    }
    addText();
    // The base class sized the panel for the clip alone, so it is measured again once the text
    // rows are in.
    resizePopupToContent();
    sendPixel("video_tour_popup", "loaded");
}

// Appends one page's text under the clip and refreshes the footer to match. The number of rows
// added here must stay equal to `kCellsOfAPage`, because `setupData` removes exactly that many
// from the end. Without a list nothing is changed, not even the button's label.
void TourVideoPopup::addText()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    const TourVideoPopupSceneData& data = tourData();
    const float width = list->getContentSize().width;
    const auto spacer = [width](float height) {
        return Quad::createHorizontalSpacer(width, height, engine::Color4(engine::colors::kWhite));
    };

    list->addRow(spacer(outerGap()));
    PlacableLayout* title = createAndParseLayout("generic_title");
    title->setContentSize(data.textRowSize);
    title->setText("txt_message", localized(data.page(currentPage).title), Fit::Shrink, TextFlags::UpperCase);
    list->addRow(title);
    list->addRow(spacer(innerGap()));
    PlacableLayout* body = createAndParseLayout("generic_txt");
    body->setContentSize(data.textRowSize);
    // The title shrinks to fit its fixed row, while the body's row grows with its text. The text
    // is therefore set before the row is added to the list.
    body->setText("txt_message", localized(data.page(currentPage).body), Fit::GrowHeight, TextFlags::CenterVertically);
    list->addRow(body);
    list->addRow(spacer(outerGap()));

    setText("footer.btn", localized(data.page(currentPage).button), Fit::Shrink, TextFlags::UpperCase);
    updateNavButtons();
    if (Node* footer = findOptional("footer"))
        footer->setPositionY(footer->getContentSize().height);
}

void TourVideoPopup::updateNavButtons()
{
    for (int page = 1; page <= kPageButtons; ++page) {
        PlacableButton* button = findButton("footer.btn_nav_" + std::to_string(page));
        if (!button)
            continue;
        if (page == currentPage + 1)
            button->showActiveState();
        else
            button->showNormalState();
    }
}

// Swaps the text of the old page for the new one. With the clip's cell and five text cells,
// removal from the end leaves just the clip, which keeps its container for the next player. The
// count check stops the loop on a shorter list.
void TourVideoPopup::setupData()
{
    if (PlacableScrollView* list = getScrollView()) {
        for (int cell = 0; cell < kCellsOfAPage && list->getCellCount() > 0; ++cell)
            list->removeCell(list->getCellCount() - 1);
    }
    addText();
}

void TourVideoPopup::showPage()
{
    const TourVideoPopupSceneData& data = tourData();
    init(data.page(currentPage).video, data.videoSize, data.looping);
    setupData();
    playVideo();
}

// With three pages, taps move the index from 0 to 1 to 2, and the next tap closes because 2 + 1 is
// not below 3. The state sent is that of the page arrived at, so leaving the first page reports
// "continue2".
void TourVideoPopup::btn1Handler(Node* node)
{
    if (currentPage + 1 < tourData().pageCount() && !videoFailed) {
        ++currentPage;
        showPage();
        sendPixel("video_popup", fmt::format("continue{}", currentPage + 1));
        return;
    }
    // Disabled before closing, so that a second tap cannot pop another popup. The back key passes
    // null, which the cast turns into null and the test skips.
    if (auto* button = dynamic_cast<PlacableButton*>(node))
        button->setEnabled(false, false, true);
    closePopup(node);
}

// The button of the page already shown does nothing, so its clip is not restarted. A button beyond
// the last page closes the tour: tag 4 in a tour of three pages gives index 3, which is not below
// 3.
void TourVideoPopup::navigateByTag(Node* node)
{
    if (!node || node->getTag() == currentPage + 1)
        return;
    currentPage = node->getTag() - 1;
    if (currentPage < tourData().pageCount() && !videoFailed) {
        showPage();
        sendPixel("video_tour_popup", fmt::format("navigate{}", currentPage + 1));
    } else {
        closePopup(node);
    }
}

void TourVideoPopup::closePopup(Node*)
{
    sendPixel("video_popup", "closed");
    sceneStack().popPopup(true);
}

// Sends the close button through `closePopup`, so that this way out is logged like the others.
void TourVideoPopup::activateBtnClose(Node* sender)
{
    closePopup(sender);
}

void TourVideoPopup::popupDoneAnimating()
{
    const TourVideoPopupSceneData& data = tourData();
    // The player must exist before the base class runs, since the base only plays the one it
    // finds.
    init(data.page(currentPage).video, data.videoSize, data.looping);
    VideoPlayerPopup::popupDoneAnimating();
}

// Builds a fresh player instead of resuming the old one, so the current page's clip starts over.
void TourVideoPopup::onApplicationWillEnterForeground()
{
    const TourVideoPopupSceneData& data = tourData();
    init(data.page(currentPage).video, data.videoSize, data.looping);
    playVideo();
}

// Only the first press gets through, because the exchange sets the flag and returns its old value.
// That press acts as a tap on the footer's button.
void TourVideoPopup::onBackKey(engine::Event*)
{
    if (std::exchange(backKeyUsed_, true))
        return;
    btn1Handler(nullptr);
}

} // namespace velloquin
