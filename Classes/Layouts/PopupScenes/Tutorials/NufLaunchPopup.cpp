/*
 * Shows the welcome one page at a time on top of the video player. onEnter fills the popup for the
 * first page, and popupDoneAnimating hands the page's clip to the player. From then on a press
 * goes through btn1Handler, which either raises currentPage and swaps clip, title, label and body,
 * or closes the popup. The other steps read currentPage, so it has to change before they run. The
 * guided flow is told from onExit and not from the button.
 */
#include "Layouts/PopupScenes/Tutorials/NufLaunchPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/ButtonSets.h"
#include "Layouts/PopupScenes/Tutorials/NufLaunchPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <algorithm>

namespace velloquin {

REGISTER_SCENE(NufLaunchPopup);

namespace {

constexpr float kSpacerHeight = 30;
/// The cells that a page adds after the clip: spacer, message, spacer.
constexpr int kCellsOfAPage = 3;

} // namespace

NufLaunchPopup::NufLaunchPopup()
{
    setKeypadEnabled(true);
}

NufLaunchPopup::~NufLaunchPopup()
{
    setKeypadEnabled(false);
}

bool NufLaunchPopup::init()
{
    // Without launch data the base class is not even initialized and the popup is refused;
    // launchData relies on this, as it dereferences the cast unchecked.
    return sceneDataAs<NufLaunchPopupSceneData>() && VideoPlayerPopup::init();
}

NufLaunchPopupSceneData& NufLaunchPopup::launchData() const
{
    return *sceneDataAs<NufLaunchPopupSceneData>();
}

void NufLaunchPopup::sendPixel(const std::string& state)
{
    Pixlog::logAction("Event", {{"action_item", "video_popup"}, {"type", "nuf_action"}, {"state", state}});
}

void NufLaunchPopup::defineButton()
{
    const std::string key = launchData().page(currentPage).button;
    // A page without a label of its own leaves the button as it stands, so the label of the page
    // before stays on it.
    if (key.empty())
        return;
    const std::string label = StringUtil::getUpperString(localized(key), StringUtil::getLocale());
    launchData().setupButtonByIndex(1, label, {this, &NufLaunchPopup::btn1Handler});
    // The footer is built once; its button follows the page.
    if (buttonCount > 0)
        setText(button_sets::buttonPath(buttonCount, 1), label, Fit::Shrink);
}

void NufLaunchPopup::onEnter()
{
    // The data has to be parsed before defineButton and the title look up the page's entries.
    parseIfEmpty();
    defineButton();
    VideoPlayerPopup::onEnter();
    setText("header.txt_title", localized(launchData().page(currentPage).title), Fit::Shrink);
    addMessageRows();
    // The player's own resize has shrunk the panel to the clip alone, and a resize measures the rows against the
    // panel as it stands: the panel takes its full height again first, or the body rows stay below it, unseen.
    scalePopupToHeight();
    resizePopupToContent();
    if (PlacableScrollView* list = getScrollView())
        list->scrollEnabled = false;
    sendPixel("loaded");
}

PlacableLayout* NufLaunchPopup::createMessageLayout()
{
    PlacableLayout* row = createAndParseLayout("generic_msg_alt");
    const std::vector<std::string>& bodies = launchData().getBodyTextLines();
    // The longest key, the first of equal length, sizes the area for every page.
    const auto longest = std::max_element(bodies.begin(), bodies.end(),
                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const std::string longestKey = longest == bodies.end() ? std::string() : *longest;
    // The row is measured with the longest body and made higher by what that text needs beyond its
    // area. The second setText puts in the page's own body, and its growth is left unused: the row
    // keeps one height on every page, so setupData can swap rows without resizing the popup.
    const float growth =
        row->setText("txt_message", localized(longestKey), Fit::GrowHeight, TextFlags::SkipLayoutUpdate);
    if (growth > 0)
        row->setContentSize({row->getContentSize().width, row->getContentSize().height + growth});
    row->setText("txt_message", localized(launchData().page(currentPage).body), Fit::GrowHeight,
                 TextFlags::SkipLayoutUpdate);
    return row;
}

void NufLaunchPopup::addMessageRows()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    const float width = list->getContentSize().width;
    const auto spacer = [width] {
        return Quad::createHorizontalSpacer(width, kSpacerHeight * Placer::getMinScale(),
                                            engine::Color4(engine::colors::kWhite));
    };
    messageLayout = createMessageLayout();
    list->addRow(spacer());
    list->addRow(messageLayout);
    list->addRow(spacer());
}

void NufLaunchPopup::setupData()
{
    setText("header.txt_title", localized(launchData().page(currentPage).title), Fit::Shrink);
    defineButton();
    if (PlacableScrollView* list = getScrollView()) {
        // Takes rows off the end, as many as addMessageRows puts there, so that the clip before
        // them stays. With four cells, 3, 2 and 1 go and cell 0 is kept. A row added in
        // addMessageRows needs kCellsOfAPage raised with it.
        for (int cell = 0; cell < kCellsOfAPage && list->getCellCount() > 0; ++cell)
            list->removeCell(list->getCellCount() - 1);
    }
    addMessageRows();
}

void NufLaunchPopup::startPageVideo()
{
    const NufLaunchPopupSceneData& data = launchData();
    // The player's three-argument init, which sets the clip; the init without arguments is the
    // popup's own setup.
    init(data.page(currentPage).video, data.videoSize, data.looping);
}

void NufLaunchPopup::popupDoneAnimating()
{
    startPageVideo();
    VideoPlayerPopup::popupDoneAnimating();
}

void NufLaunchPopup::onApplicationWillEnterForeground()
{
    // The clip is set again before playing, so the page starts over with its own video after a
    // return from the background.
    startPageVideo();
    playVideo();
}

void NufLaunchPopup::btn1Handler(Node* node)
{
    // Pages count from 1 in the event: a press on page 0 sends "continue1", and the press that
    // closes is sent too.
    sendPixel(fmt::format("continue{}", currentPage + 1));
    // With three pages, presses on pages 0 and 1 move on and one on page 2 closes, since 2 + 1 >=
    // 3. After a failed video the press closes from whichever page is showing.
    if (currentPage + 1 >= launchData().pageCount() || videoFailed) {
        // The back key comes here with a null node; the cast then gives null and there is no
        // button to turn off.
        if (auto* button = dynamic_cast<PlacableButton*>(node))
            button->setEnabled(false, false, true);
        closePopup(node);
        return;
    }
    ++currentPage;
    startPageVideo();
    setupData();
    playVideo();
}

void NufLaunchPopup::closePopup(Node*)
{
    sceneStack().popPopup(true);
}

void NufLaunchPopup::onBackKey(engine::Event*)
{
    if (std::exchange(backKeyUsed_, true))
        return;
    btn1Handler(nullptr);
}

void NufLaunchPopup::onExit()
{
    const engine::Ref<NufLaunchPopup> keepAlive(this);
    // Copied before the base class leaves, so that the call below does not depend on what the
    // scene data holds afterwards; keepAlive holds the popup itself until then.
    const TapHandler flow = launchData().getBtn1Delegate();
    VideoPlayerPopup::onExit();
    // Once, however the popup leaves.
    if (!std::exchange(flowTold_, true))
        flow(nullptr);
}

} // namespace velloquin
