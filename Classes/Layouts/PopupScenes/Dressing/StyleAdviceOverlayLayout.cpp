/*
 * Turns the inherited advice composer into a sliding flyout by answering its lookups for buttons,
 * pictures and the text label from rows of a scroll list. parseLayout wires the footer, onEnter
 * adds a row for each picture slot, and the end of the entrance animation adds the text row.
 * Closing goes through closeOverlay, which starts the exit animation; the node leaves its parent
 * only after that animation has reported its end. Slots count from 1, and lookups give null while
 * a row is not there, so callers check what they get.
 */
#include "Layouts/PopupScenes/Dressing/StyleAdviceOverlayLayout.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Engine/Input/Touch.h"
#include "Layouts/Dressing/StyleAdviceItemLayout.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilteredDressingScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditSceneData.h"
#include "Layouts/PopupScenes/Chat/ChatPopupPopupData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/UpdateHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/TextEditBox.h"

namespace velloquin {

using engine::Node;

namespace {

/// The gap between the flyout's rows, on a phone; twice that elsewhere.
constexpr float kRowGap = 10;

} // namespace

// The request may be left out. parseLayout then stops before it touches the title, the footer or
// the HUD. Both animation tables name the same two children, "container" and "dim", and
// actionSequenceFinished picks up when their sequences end.
StyleAdviceOverlayLayout::StyleAdviceOverlayLayout(engine::Ref<ChatAdviceEditSceneData> request)
{
    objectType = "StyleAdviceOverlayLayout";
    layoutName = "style_flyout";
    setSceneData(request);
    setIsOverlay(true);
    setTouchEnabled(true);
    enterAnimations = {{"container", {"animation_style_review", "style_review_slide_in"}},
                       {"dim", {"animation_dimmer", "dimmer_fade_in"}}};
    exitAnimations = {{"container", {"animation_style_review", "style_review_slide_out"}},
                      {"dim", {"animation_dimmer", "dimmer_fade_out"}}};
    setTouchBeginCallbk([this](engine::Touch* touch) { touchBegan(touch); });
    setTouchEndCallbk([this](float distance) { touchEnded(distance); });
}

StyleAdviceOverlayLayout::~StyleAdviceOverlayLayout() = default;

// Building

void StyleAdviceOverlayLayout::parseLayout()
{
    // The flyout fills its own label: the composer's clearing of it is passed over.
    PopupScene::parseLayout(); // NOLINT(bugprone-parent-virtual-call)
    // Without a request there is no event to ask about, so nothing below is wired up and
    // sendButton and chatButton are left unset.
    const ChatAdviceEditSceneData* data = adviceData();
    if (!data)
        return;
    // Only x is set here; layOutParts later sets the anchor and y, so the sideways offset lasts
    // until the entrance animation runs.
    if (Node* container = findOptional("container"))
        container->setPositionX(getContentSize().width);
    setLocalizedText("header.txt_title", "advice", Fit::Shrink);
    adviceEventId = eventIdOfRequest();

    // The footer holds two alternative button sets; the flyout needs the one with two buttons, for
    // posting and for the chat.
    setChildVisible("footer.btn_set_1", false);
    setChildVisible("footer.btn_set_2", true);
    sendButton = findOptional<PlacableButton>("footer.btn_set_2.btn_1");
    if (sendButton) {
        sendButton->setActivateHandler([this](Node* sender) { activateBtnSend(sender); });
        sendButton->setLabel(localized("chat_post_button"), Fit::Shrink);
        sendButton->setDoesSwallowTouch(true);
    }
    chatButton = findOptional<PlacableButton>("footer.btn_set_2.btn_2");
    if (chatButton) {
        chatButton->setActivateHandler({this, &StyleAdviceOverlayLayout::activateBtnChat});
        chatButton->setLabel(localized("localization_clan_tab_chat"), Fit::Shrink);
        chatButton->setEnabled(true);
    }
    hud().showChatAlert(false, 0, true);
    FilterLayoutController::makeAllAlertsInvisible(this);
    takeHudPictures();
    if (PlacableScrollView* list = getScrollView())
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
}

// The order matters: layOutParts gives the list its width, addRows reads that width for its
// spacers, and updateImageModule needs the rows that the slot lookups search.
void StyleAdviceOverlayLayout::onEnter()
{
    // The flyout lays out its own parts and binds its own buttons in place of the composer's popup.
    PopupScene::onEnter(); // NOLINT(bugprone-parent-virtual-call)
    layOutParts();
    // The first slot stands for all of them, since addRows fills every slot in one go. Entering
    // again therefore keeps the rows instead of adding a second set.
    if (!imageSlotLayouts.front())
        addRows();
    if (auto* close = onSwallowedTap("header.btn", [this](Node* sender) { activateBtnClose(sender); }))
        close->setDoesSwallowTouch(true);
    setGlyph("header.btn", "cross");
    for (int slot = 1; slot <= kSlotCount; ++slot)
        updateImageModule(slot);
    // On the first entry the text row does not exist yet and the lookup gives null; the label is
    // emptied here only when the row is already in place.
    if (PlacableLabel* label = getTextViewLabel())
        label->setText("", Fit::Shrink);
}

/// The frame takes the flyout's size, and waits beside it to slide in.
void StyleAdviceOverlayLayout::layOutParts()
{
    const engine::Size size = getContentSize();
    Node* container = findOptional("container");
    Node* header = findOptional("header");
    Node* footer = findOptional("footer");
    PlacableScrollView* list = getScrollView();
    if (!container || !header || !footer || !list)
        return;
    // Anchored at its top edge and placed at the full height, the container stays flush with the
    // flyout's top whatever its height.
    container->setAnchorPoint({container->getAnchorPoint().x, 1});
    container->setContentSize(size);
    container->setPositionY(size.height);
    if (auto* paper = findOptional<Quad>("paper")) {
        paper->setSize(size);
        paper->setPositionY(size.height);
    }
    // The list gets what the header and footer leave. With a flyout 1000 high, a header of 100 and
    // a footer of 120, listTop is 900 and the list is 780 high.
    const float footerHeight = getChildSize("footer.bg").height;
    footer->setPositionY(footerHeight);
    header->setPositionY(size.height);
    const float listTop = size.height - header->getContentSize().height;
    list->setContentSize({size.width, listTop - footerHeight});
    list->setPositionY(listTop);
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
}

// Puts the explanation first, then one row per slot, each followed by a gap. The text row is not
// added here: it comes under the last gap once the flyout has slid in.
void StyleAdviceOverlayLayout::addRows()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    list->addRow(createAndParseLayout("style_advice_info"));
    addSpacer(kRowGap);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        auto row = engine::make<StyleAdviceItemLayout>();
        // The row is parsed before it is stored, because the slot lookups search its children by
        // name.
        row->parseIfEmpty();
        imageSlotLayouts[slot - 1] = row;
        list->addRow(row);
        addSpacer(kRowGap);
    }
}

// Appends an empty row as a gap. A height of 10 gives 10 on a phone and 20 elsewhere; a height of
// 0 asks for the default of 20 or 40. The result is then multiplied by the minimum scale.
void StyleAdviceOverlayLayout::addSpacer(float height)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    const bool phone = DeviceInfo::isDevicePhone();
    float gap = phone ? height : 2 * height;
    if (height == 0)
        gap = phone ? 20 : 40;
    PlacableLayout* spacer = createBaseSpacer(list->getContentSize().width, gap * Placer::getMinScale());
    // The spacer is hidden, but it is still added as a row with its own size, which is what makes
    // the gap.
    spacer->setVisible(false);
    list->addRow(spacer);
}

void StyleAdviceOverlayLayout::postOnEnter()
{
    PopupScene::postOnEnter();
    resetDim();
}

/// A popup's dim covers the window; this one begins at the flyout's corner.
void StyleAdviceOverlayLayout::resetDim()
{
    if (Node* dim = findOptional("dim")) {
        dim->setAnchorPoint({0, 1});
        dim->setPosition(0, getContentSize().height);
    }
}

void StyleAdviceOverlayLayout::actionSequenceFinished(Node* node, Transition transition)
{
    // Without the check on messageLayout, a second report of a finished entrance would add a
    // second text row. The row is in place before the composer's handler runs below, so
    // getTextViewLabel can already find the label by then.
    if (transition == Transition::In && !messageLayout) {
        if (PlacableScrollView* list = getScrollView()) {
            messageLayout = createAndParseLayout("style_advice_msg");
            list->addRow(messageLayout);
        }
    } else if (transition == Transition::Out) {
        // The removal waits for the next update because this method is still running on the flyout
        // and goes on to use its members. The captured reference keeps the flyout alive until
        // then, even if its parent held the last other one.
        UpdateHelper::addPreUpdateFunc("StyleAdviceOverlayLayout::actionSequenceFinished",
                                       [flyout = engine::Ref<StyleAdviceOverlayLayout>(this)] {
                                           flyout->removeFromParent();
                                           flyout->cleanup();
                                       });
        // Set by closePopup; closing with the flyout's own button leaves it false, and the other
        // popups stay.
        if (popAllOnClose)
            sceneStack().popAllPopup(false, false);
        if (BaseDressScene* scene = baseDressScene; scene && scene->isEventStyleScene())
            scene->shareClose(nullptr);
    }
    ChatAdviceEditPopup::actionSequenceFinished(node, transition);
    resetDim();
}

void StyleAdviceOverlayLayout::onExit()
{
    ChatAdviceEditPopup::onExit();
}

// Touches

void StyleAdviceOverlayLayout::touchBegan(engine::Touch* touch)
{
    if (touch)
        touchBeganLocation = touch->getLocation();
}

void StyleAdviceOverlayLayout::touchEnded(float)
{
    // A tap beside the text box puts the keyboard away.
    if (textBox)
        textBox->closeKeyboard();
}

// Closing

void StyleAdviceOverlayLayout::closeOverlay()
{
    // Several paths lead here, so the flag is set with the first call and later ones return.
    // Otherwise the exit would start again and the overlay count would drop twice.
    if (std::exchange(overlayClosed, true))
        return;
    // The entrance may still be running; it is stopped first so that it does not move the same
    // nodes as the exit.
    killAnimations();
    runAnimsList(exitAnimations);
    decrementOverlayCount();
    resetDim();
    // The text view goes before the row that holds its label, since getTextViewLabel reaches the
    // label through messageLayout. Clearing messageLayout also makes isOpen false while the flyout
    // is still sliding out.
    destroyTextViewWithPreservation();
    messageLayout = nullptr;
    if (FilteredDressingScene* room = FilteredDressingScene::current())
        room->onOverlayOpeningClosing(false);
}

void StyleAdviceOverlayLayout::closePopup(bool popAll)
{
    setAmClosing(true);
    // Stored before closeOverlay starts the exit, because the choice is acted on only when that
    // animation ends.
    popAllOnClose = popAll;
    sceneStack().popPopup(false);
    closeOverlay();
}

void StyleAdviceOverlayLayout::activateBtnClose(Node*)
{
    // A second tap while the flyout slides out must not run the composer's closing again.
    if (overlayClosed)
        return;
    // The composer keeps the text and the pictures for the event; without a sender it leaves the closing here.
    ChatAdviceEditPopup::activateBtnClose(nullptr);
    setAmClosing(true);
    closeOverlay();
}

void StyleAdviceOverlayLayout::activateBtnSend(Node* sender)
{
    ChatAdviceEditPopup::activateBtnSend(sender);
}

bool StyleAdviceOverlayLayout::isBusy() const
{
    // The listener alone is not enough: the dialog must also be the current popup. A
    // ConfirmationPopup that appears while the flyout has no listener does not make it busy
    // either.
    return pendingAdd || (confirmationListener && sceneStack().isCurrentPopup("ConfirmationPopup"));
}

// The slots

StyleAdviceItemLayout* StyleAdviceOverlayLayout::slotLayout(int slot) const
{
    // Maps slots 1 to kSlotCount onto array indices from 0, so slot 1 is element 0. Slot 0 or
    // kSlotCount + 1 gives null, as does a valid slot before addRows has run.
    return slot >= 1 && slot <= kSlotCount ? imageSlotLayouts[slot - 1].get() : nullptr;
}

PlacableButton* StyleAdviceOverlayLayout::getAddBtnFromTag(int slot)
{
    StyleAdviceItemLayout* row = slotLayout(slot);
    return row ? row->findOptional<PlacableButton>("btn_add") : nullptr;
}

PlacableButton* StyleAdviceOverlayLayout::getRemoveBtnFromTag(int slot)
{
    StyleAdviceItemLayout* row = slotLayout(slot);
    return row ? row->findOptional<PlacableButton>("btn_remove") : nullptr;
}

DynamicButton* StyleAdviceOverlayLayout::getLookBtnFromTag(int slot)
{
    StyleAdviceItemLayout* row = slotLayout(slot);
    return row ? row->findOptional<DynamicButton>("look.avatar_placeholder") : nullptr;
}

Node* StyleAdviceOverlayLayout::getLookContFromTag(int slot)
{
    StyleAdviceItemLayout* row = slotLayout(slot);
    return row ? row->findOptional("look") : nullptr;
}

Node* StyleAdviceOverlayLayout::getLookImgFromTag(int slot)
{
    StyleAdviceItemLayout* row = slotLayout(slot);
    return row ? row->findOptional("img") : nullptr;
}

PlacableLabel* StyleAdviceOverlayLayout::getTextViewLabel()
{
    return messageLayout ? messageLayout->findOptional<PlacableLabel>("txt_type") : nullptr;
}

void StyleAdviceOverlayLayout::enableAddBtn(int slot, bool enabled)
{
    if (PlacableButton* add = getAddBtnFromTag(slot)) {
        add->setVisible(enabled);
        add->setEnabled(enabled);
    }
}

// The remove button and the empty picture "img" are opposites: a slot with a look to remove hides
// the picture, and a slot without one shows it.
void StyleAdviceOverlayLayout::enableRemoveBtn(int slot, bool enabled)
{
    if (PlacableButton* remove = getRemoveBtnFromTag(slot)) {
        remove->setVisible(enabled);
        remove->setEnabled(enabled);
    }
    if (Node* empty = getLookImgFromTag(slot))
        empty->setVisible(!enabled);
}

void StyleAdviceOverlayLayout::onActivateAddImage(Node* button)
{
    // The picture shows the look as it is now, not as it was when the flyout opened.
    if (ChatAdviceEditSceneData* data = adviceData(); data && baseDressScene)
        baseDressScene->getOutfitURLParams(data->lookParams);
    // The composer runs after lookParams has been refreshed. The button's tag is its slot number,
    // which finds the empty picture to hide.
    ChatAdviceEditPopup::onActivateAddImage(button);
    if (Node* empty = button ? getLookImgFromTag(button->getTag()) : nullptr)
        empty->setVisible(false);
}

void StyleAdviceOverlayLayout::onActivateRemove(Node* button)
{
    ChatAdviceEditPopup::onActivateRemove(button);
    if (Node* empty = button ? getLookImgFromTag(button->getTag()) : nullptr)
        empty->setVisible(true);
}

void StyleAdviceOverlayLayout::onImgLoaded(DynamicButton* button)
{
    ChatAdviceEditPopup::onImgLoaded(button);
    // The button carries its slot as its tag. The title appears once the picture has loaded, in
    // rows whose layout has such an element.
    if (StyleAdviceItemLayout* row = button ? slotLayout(button->getTag()) : nullptr) {
        if (row->hasPlacedElement("base.txt_title"))
            row->setChildVisible("base.txt_title", true);
    }
}

void StyleAdviceOverlayLayout::closeConfirmationPopup(Node* sender)
{
    ChatAdviceEditPopup::closeConfirmationPopup(sender);
    // onActivateAddImage hides the empty picture before it is known whether a look will be added.
    // If slot 2 was tapped and lookUrls has no entry for 2 after the dialog, its empty picture
    // comes back; slots with a look are left alone.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (Node* empty = getLookImgFromTag(slot); empty && !lookUrls.contains(slot))
            empty->setVisible(true);
    }
    enableSendBtn(true);
}

// The chat

void StyleAdviceOverlayLayout::activateBtnChat(Node*)
{
    // The chat opens on the clan in the player's own profile, found through the user id that the
    // HUD has cached.
    const std::int32_t me = HudTopLayout::getCachedUserID();
    auto data = engine::make<ChatPopupPopupData>();
    data->clanId = readField(me, &UserProfileDataObject::clanId);
    hud().showChatAlert(false, 0, false);
    sceneStack().pushPopup("ChatPopup", "modal", data, kReplacePrevious);
}

} // namespace velloquin
