/*
 * Sets up the standard panel from its scene data when the popup enters, then leaves the list to
 * the subclass. The header and the info line come first, because a hidden footer gives its height
 * to the list when the panel is scaled to the screen. Rows are added after that, and
 * `resizePopupToContent` can then shrink the panel around them. Both sizing methods work out a
 * height and a top edge and leave the placing to `layOutPanel`.
 */
#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include "Engine/Base/Director.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/ButtonSets.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(GenericPopup);

namespace {

constexpr int kPhonePadding = 30;
constexpr int kTabletPadding = 256;
/// Kept under the list of a panel that has no footer.
constexpr float kBottomEdge = 2;

/// The room above and below a panel of full height.
float screenPadding(const GenericPopupSceneData& data)
{
    const bool phone = DeviceInfo::isDevicePhone();
    int padding = phone ? kPhonePadding : kTabletPadding;
    if (phone && data.phonePaddingOverride != 0)
        padding = data.phonePaddingOverride;
    else if (data.tabletPaddingOverride != 0)
        padding = data.tabletPaddingOverride;
    // On a tablet half of the value goes to each side, so the default of 256 leaves 128 above and
    // 128 below. The halving is done on ints: 101 gives 50.
    return static_cast<float>(DeviceInfo::isDeviceTablet() ? padding / 2 : padding);
}

} // namespace

GenericPopup::GenericPopup()
{
    layoutName = "generic";
    setKeypadEnabled(true);
}

// Never null: popups without data share one static default object, so callers can read settings
// without a check.
const GenericPopupSceneData& GenericPopup::popupData() const
{
    static const GenericPopupSceneData defaults;
    const auto* data = sceneDataAs<GenericPopupSceneData>();
    return data ? *data : defaults;
}

void GenericPopup::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();

    const GenericPopupSceneData& data = popupData();
    // Must be set before the calls below: the info line, the footer's visibility and the choice of
    // button set depend on it, as does `enableButtons` later.
    buttonCount = data.getButtonCount();
    setUpHeader(data);
    setUpInfo(data);
    scalePopupToHeight();
    // The alert becomes the first row, because a subclass adds its own rows after this method
    // returns.
    if (!data.alert.empty()) {
        PlacableLayout* alert = createAndParseLayout("generic_alert_0");
        alert->setLocalizedText("txt", data.alert, Fit::Shrink);
        addRow(alert);
    }
    setUpFooterButtons(data);
}

void GenericPopup::setUpHeader(const GenericPopupSceneData& data)
{
    setLocalizedText("header.txt_title", data.title, Fit::Shrink);
    if (data.getShowCloseButton()) {
        onTap("header.btn", &GenericPopup::activateBtnClose);
        setGlyph("header.btn", "cross", Fit::Shrink);
    } else {
        setVisibleAndEnabled("header.btn", false);
    }
}

void GenericPopup::setUpInfo(const GenericPopupSceneData& data)
{
    // Buttons win over the info text. With two buttons the text is cleared and the footer stays;
    // with neither buttons nor info the footer is hidden, and `scalePopupToHeight` then takes away
    // its height.
    const bool showsInfo = buttonCount == 0 && !data.info.empty() && hasPlacedElement("info");
    setText("info", showsInfo ? localized(data.info) : std::string(), Fit::Shrink);
    setChildVisible("footer", buttonCount > 0 || showsInfo);
}

void GenericPopup::setUpFooterButtons(const GenericPopupSceneData& data)
{
    for (const char* unusedSet : {"btn_set_1_alt", "btn_set_4"}) {
        if (Node* set = findOptional(unusedSet)) {
            set->setVisible(false);
            PlacableContainer::disableTouchofChildren(set, false);
        }
    }
    button_sets::showOnly(*this, buttonCount);

    // Buttons are numbered from 1. One that the layout lacks is skipped, and the others are still
    // set up.
    for (int index = 1; index <= buttonCount; ++index) {
        PlacableButton* button = findButton(button_sets::buttonPath(buttonCount, index));
        if (!button)
            continue;
        const auto& [label, handler, options] = data.getButtonAtIndex(index);
        button->setLabel(localized(label), Fit::Shrink, TextFlags::UpperCase);
        if (options.spinnerWhenDisabled)
            button->setDisabledSpinningWheel();
        button->setActivateHandlerIfNotNull(handler);
        if (options.disableAllOnTap)
            button->setActivateHandler({this, &GenericPopup::disableAllButtons});
        button->setEnabled(true);
    }
}

void GenericPopup::scalePopupToHeight()
{
    // A hidden bar still has its size, so it is set to zero here to keep it out of the sums below.
    // Nothing here restores that size if the bar is shown again.
    for (const char* bar : {"header", "footer"}) {
        if (Node* node = find(bar); node && !node->isVisible())
            node->setContentSize({});
    }
    const float footerHeight = getChildSize("footer").height;
    const float bars = getChildSize("header").height + (footerHeight > 0 ? footerHeight : kBottomEdge);
    // The padding may come from the server, and must leave the bars on screen.
    const float padding = std::clamp(screenPadding(popupData()), 0.f, std::max((Placer::winHeight - bars) / 2, 0.f));
    // With a `winHeight` of 1000, bars of 200 and a padding of 30, the panel is 940 high, its top
    // edge is at 970 and the list gets 740. A padding of 500 is clamped to 400, which leaves just
    // the bars. The inner `max` keeps the upper bound at 0 or more, since `std::clamp` needs
    // bounds in order.
    const float height = Placer::winHeight - 2 * padding;
    layOutPanel(height, padding + height, height - bars);
    if (PlacableScrollView* list = getScrollView())
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    setPositionY(0);
}

// Call this after the rows are added; with an empty list the panel keeps its size.
void GenericPopup::resizePopupToContent()
{
    PlacableScrollView* list = getScrollView();
    if (!list || list->getCellCount() == 0)
        return;
    float rowsHeight = 0;
    for (const ScrollCell* cell : list->getCells())
        rowsHeight += cell->getContentSize().height;
    const float height = rowsHeight + getChildSize("header").height + getChildSize("footer").height;

    // The rows are measured against the panel's present height, which `onEnter` made the full one.
    // After a shrink, call `scalePopupToHeight` before fitting more rows, or the list scrolls
    // inside the small panel instead of growing.
    list->scrollEnabled = height >= getChildSize("container").height;
    if (list->scrollEnabled)
        return;
    // The content position and the old list height must be read before `layOutPanel` resizes the
    // list. For a list of 740 with 300 of rows, the content moves down by 440, which keeps its
    // distance from the list's top edge.
    const engine::Vec2 content = list->getContentLayer()->getPosition();
    const float shrinkage = list->getContentSize().height - rowsHeight;
    // Centres the panel: 500 high on a screen of 1000, its top edge is at 750 and its lower edge
    // at 250.
    layOutPanel(height, (engine::director().getVisibleSize().height + height) / 2, rowsHeight);
    list->setScrollStartPosition(content.x, content.y - shrinkage);
}

// Header, list and footer are placed by their upper edges, measured from the panel's bottom. At a
// height of 940 with a header of 120 and a footer of 80, they sit at 940, 820 and 80, and a list
// of 740 ends where the footer begins. If the container or either bar is missing, nothing is
// moved.
void GenericPopup::layOutPanel(float height, float top, float listHeight)
{
    Node* container = find("container");
    Node* header = find("header");
    Node* footer = find("footer");
    if (!container || !header || !footer)
        return;
    container->setContentSize({container->getContentSize().width, height});
    container->setPositionY(top);
    header->setPositionY(height);
    footer->setPositionY(footer->getContentSize().height);

    if (PlacableScrollView* list = getScrollView()) {
        list->setContentSize({list->getContentSize().width, listHeight});
        list->setPositionY(height - header->getContentSize().height);
    }
    if (auto* background = findOptional<Quad>("bg_quad")) {
        background->setSize(container->getContentSize());
        background->setPositionY(height);
    }
}

// In a layout without a scroll view the row is not added anywhere.
void GenericPopup::addRow(Node* row)
{
    if (PlacableScrollView* list = getScrollView())
        list->addRow(row);
}

float GenericPopup::rowGap()
{
    return DeviceInfo::isDevicePhone() ? 40 : 80;
}

void GenericPopup::setCloseButtonEnabled(bool enabled)
{
    if (PlacableButton* button = findButton("header.btn")) {
        button->setVisible(enabled);
        button->setIsTouchEnabled(enabled);
    }
}

// Acts on the set chosen by `buttonCount`, which is 0 until `onEnter` has read the data.
void GenericPopup::enableButtons(bool enabled)
{
    button_sets::setEnabled(*this, buttonCount, enabled);
}

void GenericPopup::activateBtnClose(Node* sender)
{
    // The footer buttons go off first, so that another tap on them cannot start an action while
    // the popup closes.
    enableButtons(false);
    popupData().getCloseHandler()(nullptr);
    // Only a real tap has a sender; `onBackKey` passes null and so skips this hook, though the
    // close handler has run in both cases.
    if (sender)
        willCloseByTap();
    sceneStack().popPopup();
}

void GenericPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

PlacableLayout* GenericPopup::createSpacer()
{
    return createAndParseLayout("generic_spacer");
}

PlacableLayout* GenericPopup::createDivider()
{
    return createAndParseLayout("generic_divider");
}

PlacableLayout* GenericPopup::createTitle(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("generic_title");
    row->setLocalizedText("txt_message", text, Fit::Shrink);
    return row;
}

PlacableLayout* GenericPopup::createMessage(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("generic_msg");
    row->setLocalizedText("txt_message", text, Fit::GrowHeight);
    return row;
}

// The label is shown as given, not looked up as a key like a title or message, so the caller has
// to translate it.
PlacableLayout* GenericPopup::createButton(const std::string& label, const TapHandler& handler)
{
    PlacableLayout* row = createAndParseLayout("generic_btn_2");
    row->setText("btn", label, Fit::Shrink);
    row->onSwallowedTap("btn", handler);
    return row;
}

PlacableLayout* GenericPopup::createImage(const std::string& url, int version, const ImageRowOptions& options)
{
    PlacableLayout* row = createAndParseLayout("generic_img");
    row->setTag(options.tag);
    // Without an "img" widget the caller still gets the tagged row, only with no picture, download
    // or tap handler.
    auto* picture = row->find<DynamicButton>("img");
    if (!picture)
        return row;
    picture->fadeInOnLoad = options.fadeIn;
    picture->setURLAndVersion(url, version);
    if (options.greyWithSpinner)
        picture->applyGreyShader();
    // Either option brings the wheel, and both together add just one. With `greyWithSpinner`
    // alone, no download is started here.
    if (options.greyWithSpinner || options.startDownload)
        picture->addSpinningWheel();
    if (options.startDownload)
        picture->startDownload();
    if (options.onTap)
        picture->setActivateHandler(options.onTap);
    return row;
}

// All three texts are shown as given, so the caller translates them. Without a handler the row's
// button is left unwired.
PlacableLayout* GenericPopup::createNavItemIcn(const std::string& title, const std::string& subtitle,
                                               const std::string& iconText, const TapHandler& handler)
{
    PlacableLayout* row = createAndParseLayout("generic_nav_item_icn");
    row->setText("txt_title", title, Fit::Shrink);
    row->setText("txt_subtitle", subtitle, Fit::GrowHeight);
    row->setText("icn_txt", iconText, Fit::Shrink);
    if (handler)
        row->onTap("btn", handler);
    return row;
}

} // namespace velloquin
