/*
 * Shows a list of items, remembers the one that is ticked and reports it on confirming. Each item
 * gets a row that knows its index; a tapped row clears the others through the popup and writes its
 * index into selectedIndex. Nothing reaches onConfirm until the confirm button is tapped, and how
 * the popup then goes away depends on whether loading is paused.
 */
#include "Layouts/PopupScenes/Framework/SelectionPopup.h"

#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Framework/SelectionPopupItemLayout.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(SelectionPopup);

SelectionPopup::SelectionPopup()
{
    layoutName = "select";
    setKeypadEnabled(true);
}

bool SelectionPopup::init()
{
    // Refusing other scene data here is what lets selectionData() dereference its pointer without
    // a check.
    return sceneDataAs<SelectionPopupData>() && PopupScene::init();
}

void SelectionPopup::onEnter()
{
    PopupScene::onEnter();
    setText("header.txt_title", selectionData().title, Fit::Shrink, TextFlags::CenterVertically);
    setGlyph("header.btn_close", "cross");
    onTap("header.btn_close", &SelectionPopup::activateBtnClose);
    setText("footer.btn", localizedBuiltin("CONFIRM"), Fit::Shrink, TextFlags::UpperCase);
    onTap("footer.btn", &SelectionPopup::activateBtnConfirm);
    addRows();
}

void SelectionPopup::addRows()
{
    PlacableScrollView* list = getScrollView();
    for (SelectionPopupData::selectionItem& item : selectionData().items) {
        // The size before the row is added is the item's index: 0 for the first, 1 for the second.
        item.layout = createLayout<SelectionPopupItemLayout>(static_cast<int>(rows_.size()), this);
        rows_.emplace_back(item.layout);
        if (list)
            list->addRow(item.layout);
    }
}

void SelectionPopup::unToggleBtns()
{
    // The ticks go but selectedIndex stays, so the caller has to set the new choice.
    for (SelectionPopupItemLayout* row : rows_)
        row->showChosen(false);
}

void SelectionPopup::activateBtnConfirm(engine::Node* sender)
{
    // The callback or the pop may drop the last other reference, and members are still read after
    // the callback.
    const engine::Ref<SelectionPopup> keepAlive = this;
    if (selectedIndex != kNothingSelected && selectionData().onConfirm)
        selectionData().onConfirm(sender, selectedIndex, getSelectionItem(selectedIndex).text);

    // On the loading screen, the reload that follows a choice clears the stack. With no choice there is no reload.
    const bool loadingPaused = FrameworkSessionHost::current().isLoadingPaused();
    if (loadingPaused && selectedIndex != kNothingSelected)
        onExit();
    else if (loadingPaused)
        activateBtnClose(sender);
    else
        sceneStack().popPopup();
}

void SelectionPopup::activateBtnClose(engine::Node* sender)
{
    selectionData().onClose(sender);
    sceneStack().popPopup();
}

void SelectionPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
