/*
 * Builds a list of filter rows from the scene data and writes each tap straight back through the
 * pointers that data holds, so the selection lives with the opener and not here. Entering lays out
 * the list between header and footer, moves the container aside for its slide-in, and then creates
 * the rows. Choosing a row changes one flag and redraws just that button, while opening a group or
 * clearing the filters empties the list and builds it again from the current flags. Closing has
 * nothing to save. Only the open or closed state of the groups belongs to the popup.
 */
#include "Layouts/PopupScenes/Clans/RefineClanSearchPopup.h"

#include "Layouts/Clans/PlacableLayoutWithExtra.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanRefineSearchSceneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;
using Kind = PlacableLayoutWithExtra::Kind;

REGISTER_SCENE(RefineClanSearchPopup);

namespace {

// A null node or one that is not a button is ignored, so callers can pass the result of a lookup
// without testing it first.
void showState(Node* node, bool active)
{
    auto* button = dynamic_cast<PlacableButton*>(node);
    if (!button)
        return;
    if (active)
        button->showActiveState();
    else
        button->showNormalState();
}

/// Flips the flag at the button's tag, and shows the button as the flag now is.
void flipFlagOfButton(std::vector<bool>* flags, Node* button)
{
    // The tag serves as the index into the flags, so it is checked against both ends before the
    // cast to an unsigned type. With five flags, tags 0 to 4 pass, while -1 and 5 change nothing.
    if (!flags || !button || button->getTag() < 0 || button->getTag() >= static_cast<int>(flags->size()))
        return;
    const auto index = static_cast<std::size_t>(button->getTag());
    (*flags)[index] = !(*flags)[index];
    showState(button, (*flags)[index]);
}

} // namespace

RefineClanSearchPopup::RefineClanSearchPopup()
{
    layoutName = "flyout_refine";
    setKeypadEnabled(true);
    // The flyout covers the window on every device.
    isFullScreenPopup = true;
    // Each entry pairs an element of the layout with its animation, so the panel slides while the
    // dim behind it fades. The exit list mirrors this one.
    enterAnimations = {{"container", {"animation_flyout", "flyout_refine_in"}},
                       {"dim", {"animation_flyout", "flyout_destinations_fade_in"}}};
    exitAnimations = {{"container", {"animation_flyout", "flyout_refine_out"}},
                      {"dim", {"animation_flyout", "flyout_destinations_fade_out"}}};
    forceEnterAnimations = true;
}

RefineClanSearchPopup::~RefineClanSearchPopup()
{
    setKeypadEnabled(false);
}

// Can be null, so each tap handler and createModules test the result before they use it.
const ClanRefineSearchSceneData* RefineClanSearchPopup::refineData() const
{
    return sceneDataAs<ClanRefineSearchSceneData>();
}

void RefineClanSearchPopup::onEnter()
{
    PopupScene::onEnter();
    // The elements must exist before the lookups below, which wire taps, set texts and measure the
    // header and footer.
    parseIfEmpty();
    onTap("btn", &RefineClanSearchPopup::activateClose);
    setGlyph("btn", "cross");
    setLocalizedText("txt_title", "refine_filters_refine", Fit::Shrink);
    setChildVisible("btn_set_1", false);
    if (hasPlacedElement("btn_set_2.btn_1")) {
        onTap("btn_set_2.btn_1", &RefineClanSearchPopup::activateClear);
        setLocalizedText("btn_set_2.btn_1", "refine_filters_clear", Fit::Shrink);
        setChildEnabled("btn_set_2.btn_1", true);
    }
    if (hasPlacedElement("btn_set_2.btn_2")) {
        onTap("btn_set_2.btn_2", &RefineClanSearchPopup::activateClose);
        setLocalizedText("btn_set_2.btn_2", "apply_txt", Fit::Shrink);
        setChildEnabled("btn_set_2.btn_2", true);
    }
    // The list gets its size before any row is added to it, and the rows come last because they go
    // into that list.
    fitListBetweenHeaderAndFooter();
    offsetContainer();
    createModules();
}

void RefineClanSearchPopup::fitListBetweenHeaderAndFooter()
{
    Node* header = findOptional("container.header");
    Node* footer = findOptional("container.footer");
    PlacableScrollView* list = getScrollView();
    if (!header || !footer || !list)
        return;
    // The list takes what the header and footer leave. With a content height of 1000, a header of
    // 100 and a footer background of 150, the list is 750 high and its y is 750 + 150 = 900, the
    // line where a header at the top ends.
    const float footerHeight = getChildSize("container.footer.bg").height;
    const float height = getContentSize().height - header->getContentSize().height - footerHeight;
    list->setContentSize({list->getContentSize().width, height});
    list->setPositionY(height + footerHeight);
    list->setScrollStartPosition(0, height);
}

void RefineClanSearchPopup::offsetContainer()
{
    // Off the window's right edge, from where the entrance brings it in.
    if (Node* container = find("container"))
        container->setPositionX(container->getPositionX() + container->getContentSize().width);
}

void RefineClanSearchPopup::postOnEnter()
{
    PopupScene::postOnEnter();
    if (Node* dim = find("dim")) {
        // Stretches the dim to twice the window's height whatever its own height is: for a window
        // of 1000 and a dim of 500 the scale is 4, which gives 2000. Anchored at its middle and
        // placed at the window's centre, it reaches beyond the top and bottom edges by half a
        // window each.
        dim->setScaleY(2 * Placer::winHeight / dim->getContentSize().height);
        dim->setAnchorPoint({0.5f, 0.5f});
        dim->setPosition(Placer::winWidth / 2, Placer::winHeight / 2);
    }
}

// The entrance is meant to run once. When a sequence has finished, its animations and the force
// flag are dropped, so a later enter of the same popup has no entrance left to play.
void RefineClanSearchPopup::actionSequenceFinished(Node* node, Transition transition)
{
    PopupScene::actionSequenceFinished(node, transition);
    forceEnterAnimations = false;
    enterAnimations.clear();
}

// The rows

void RefineClanSearchPopup::createModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    // Rows are not updated in place: the old ones go first, or each rebuild would append a second
    // set below them. Without scene data the list stays empty.
    list->clearData(0, false);
    const ClanRefineSearchSceneData* data = refineData();
    if (!data)
        return;
    addPrivateToggle();
    addHeader(Kind::kLanguage);
    if (getLanguageShowing()) {
        for (int index = 0; index < static_cast<int>(data->refineLanguageCodes.size()); ++index)
            addRadioLayout(Kind::kLanguage, index);
    }
    addHeader(Kind::kRegion);
    if (getRegionShowing()) {
        for (int index = 0; index < static_cast<int>(data->refineRegionCodes.size()); ++index)
            addRadioLayout(Kind::kRegion, index);
    }
    // The privacy choice is the switch at the top: there are no status rows.
}

// Reads the scene data without a null test, so it must be called after the check in createModules.
// A status other than 0 shows the switch as on, and a missing status shows it as off.
void RefineClanSearchPopup::addPrivateToggle()
{
    PlacableLayout* row = createAndParseLayout("style_filter_group_toggle");
    row->setLocalizedText("txt", "fashion_settings_private", Fit::Shrink);
    row->onTap("btn", TapHandler(this, &RefineClanSearchPopup::activateChooseStatus));
    const int* status = refineData()->refineStatusIndex;
    showState(row->findButton("btn"), status && *status != 0);
    getScrollView()->addRow(row);
}

void RefineClanSearchPopup::addHeader(int kind)
{
    PlacableLayout* row = createAndParseLayout("style_filter_group_header");
    row->setChildVisible("count_1", false);
    row->setChildVisible("count_10", false);
    row->setText("txt_num", "");
    std::string title;
    bool open = false;
    if (kind == Kind::kLanguage) {
        title = localized("clan_search_language");
        open = getLanguageShowing();
    } else if (kind == Kind::kRegion) {
        title = localized("clan_search_location");
        open = getRegionShowing();
    } else {
        title = localized("clan_search_status");
        open = getStatusShowing();
    }
    // The tag carries the kind of the group, which is how the one handler shared by the headers
    // knows which group to open or close.
    if (auto* button = getChildOfType<PlacableButton>(row)) {
        button->setLabel(title);
        button->setTag(kind);
        button->setActivateHandler(TapHandler(this, &RefineClanSearchPopup::activateToggleHeader));
        showState(button, open);
    }
    row->setText("icn.txt", HudTopLayout::getFontSymbol(open ? "arrow_down" : "arrow_right"));
    getScrollView()->addRow(row);
}

// The index goes into the flags and codes without a range check. The caller counts up to the
// number of codes, so the flags must hold at least as many entries as there are codes.
void RefineClanSearchPopup::addRadioLayout(int kind, int index)
{
    const ClanRefineSearchSceneData* data = refineData();
    auto* row = createLayout<PlacableLayoutWithExtra>("style_filter_group_item_2");
    row->kind = kind;
    row->index = index;
    PlacableButton* button = row->findButton("btn");
    if (button)
        button->setTag(index);
    if (kind == Kind::kLanguage) {
        // The row's index is itself taken as the language, so the order of the language codes in
        // the scene data must match the order of SupportedLanguage. The codes only set the number
        // of rows.
        const std::string name = HudTopLayout::getLanguageByEnum(static_cast<SupportedLanguage>(index));
        row->setText("txt_label", LocalizationManager::mgr.getString(name, true), Fit::Shrink);
        showState(button, data->refineLanguageFlags && (*data->refineLanguageFlags)[index]);
        row->onTap("btn", TapHandler(this, &RefineClanSearchPopup::activateChooseLanguage));
    } else if (kind == Kind::kRegion) {
        // The text key is built from the region's code in lower case: a code of "US" would look up
        // "clan_search_us".
        const std::string code =
            StringUtil::getLowerString(data->refineRegionCodes[index], HudTopLayout::getSelectedLanguageCode());
        row->setText("txt_label", localized("clan_search_" + code), Fit::Shrink);
        showState(button, data->refineRegionFlags && (*data->refineRegionFlags)[index]);
        row->onTap("btn", TapHandler(this, &RefineClanSearchPopup::activateChooseRegion));
    } else {
        row->setText("txt_label", localized(data->refineStatusKeys[index]), Fit::Shrink);
        showState(button, data->refineStatusIndex && *data->refineStatusIndex == index);
        row->onTap("btn", TapHandler(this, &RefineClanSearchPopup::activateChooseStatus));
    }
    getScrollView()->addRow(row);
}

void RefineClanSearchPopup::setRadioButtonStates(int kind, int index)
{
    for (const auto& cell : getScrollView()->getCells()) {
        auto* row = dynamic_cast<PlacableLayoutWithExtra*>(cell->getCellData());
        if (row && row->kind == kind)
            showState(row->findButton("btn"), row->index == index);
    }
}

// Choices

void RefineClanSearchPopup::activateChooseLanguage(Node* button)
{
    if (const ClanRefineSearchSceneData* data = refineData())
        flipFlagOfButton(data->refineLanguageFlags, button);
}

void RefineClanSearchPopup::activateChooseRegion(Node* button)
{
    if (const ClanRefineSearchSceneData* data = refineData())
        flipFlagOfButton(data->refineRegionFlags, button);
}

// A switch between two values: 0 becomes 1 and 1 becomes 0. The scene's number is changed through
// a reference, and the button is redrawn from the new value so that the two can't disagree.
void RefineClanSearchPopup::activateChooseStatus(Node* button)
{
    const ClanRefineSearchSceneData* data = refineData();
    if (!button || !data || !data->refineStatusIndex)
        return;
    int& status = *data->refineStatusIndex;
    status = status == 1 ? 0 : 1;
    showState(button, status == 1);
}

void RefineClanSearchPopup::activateToggleHeader(Node* button)
{
    // A missing button counts as kNone, which leaves the groups as they were.
    switch (button ? button->getTag() : Kind::kNone) {
    case Kind::kStatus:
        setStatusShowing(!getStatusShowing());
        break;
    case Kind::kLanguage:
        setLanguageShowing(!getLanguageShowing());
        break;
    case Kind::kRegion:
        setRegionShowing(!getRegionShowing());
        break;
    default:
        break;
    }
    // The rows of a closed group are left out and not just hidden, so the list has to be built
    // again for the change to show.
    createModules();
}

// Assigning false over the old size keeps the length of each vector, so the row indexes stay
// valid. The groups stay open or closed as they were.
void RefineClanSearchPopup::activateClear(Node*)
{
    if (const ClanRefineSearchSceneData* data = refineData()) {
        if (data->refineRegionFlags)
            data->refineRegionFlags->assign(data->refineRegionFlags->size(), false);
        if (data->refineLanguageFlags)
            data->refineLanguageFlags->assign(data->refineLanguageFlags->size(), false);
        if (data->refineStatusIndex)
            *data->refineStatusIndex = 0;
    }
    // Rows read their flags when they are created, so the cleared selection only shows after a
    // rebuild.
    createModules();
}

void RefineClanSearchPopup::activateClose(Node*)
{
    // Apply and close are one: each choice has been written to the scene already.
    if (PlacableScrollView* list = getScrollView())
        list->clearData(0, false);
    sceneStack().popPopup(false);
}

void RefineClanSearchPopup::onBackKey(engine::Event* event)
{
    // handleBackKey comes first and so sees the press even during the tutorial, when the flyout
    // then stays open.
    if (handleBackKey(BackKeyKind::Popup, event, this) && !GameApplication::isUserInTutorial())
        activateClose(nullptr);
}

} // namespace velloquin
