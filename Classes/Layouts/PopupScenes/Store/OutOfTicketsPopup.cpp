/*
 * Builds the dialog from generic row layouts: init() fails without the opener's data, and
 * onEnter() then adds the alert and message rows, each followed by a spacer, before sizing the
 * popup to them.
 */
#include "Layouts/PopupScenes/Store/OutOfTicketsPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PopupScenes/Store/OutOfTicketsPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(OutOfTicketsPopup);

bool OutOfTicketsPopup::init()
{
    // Without its data there is no message to show; a link that names the popup brings none.
    return sceneDataAs<OutOfTicketsPopupSceneData>() && GenericPopup::init();
}

void OutOfTicketsPopup::onEnter()
{
    GenericPopup::onEnter();
    parseIfEmpty();
    if (PlacableScrollView* list = getScrollView())
        list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    setupContent();
    // Comes last: the rows must already be in place, and the message grown to its text, for the
    // size to fit them.
    resizePopupToContent();
}

void OutOfTicketsPopup::addSpacer()
{
    addRow(createAndParseLayout("generic_spacer"));
}

void OutOfTicketsPopup::setupContent()
{
    PlacableLayout* alert = createAndParseLayout("generic_alert");
    if (alert->hasPlacedElement("txt"))
        alert->setText("txt", localized("generic_conversion_out_of_tickets_alert"), Fit::Shrink);
    addRow(alert);
    addSpacer();

    PlacableLayout* message = createAndParseLayout("generic_msg");
    // init() has already required this data, so the pointer is used here without a null check.
    if (message->hasPlacedElement("txt_message"))
        message->setText("txt_message", sceneDataAs<OutOfTicketsPopupSceneData>()->getMessageData(), Fit::GrowHeight);
    addRow(message);
    addSpacer();
}

} // namespace velloquin
