#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopup.h"

#include "Engine/Input/Event.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {

REGISTER_SCENE(GenericSimpleTextPopup);

bool GenericSimpleTextPopup::init()
{
    return sceneDataAs<GenericSimpleTextPopupSceneData>() && GenericPopup::init();
}

void GenericSimpleTextPopup::onEnter()
{
    GenericSimpleTextPopupSceneData& data = textData();
    const auto define = [&](int index, const std::string& label, auto method) {
        if (!label.empty())
            data.setupButtonByIndex(index, label, {this, method}, {.disableAllOnTap = true});
    };
    define(1, data.getBtn1Text(), &GenericSimpleTextPopup::btn1Handler);
    define(2, data.getBtn2Text(), &GenericSimpleTextPopup::btn2Handler);
    define(3, data.getBtn3Text(), &GenericSimpleTextPopup::btn3Handler);
    parseIfEmpty();
    const bool untitled = data.title.empty();
    if (untitled && foldedBy_ == 0)
        foldHeading(rowGap());
    GenericPopup::onEnter();
    // The heading's hairline sets a title off from the message; under no title it drew an empty heading band.
    setChildVisible("header.rule", !untitled);

    const float width = getChildSize("content").width;
    addRow(createBaseSpacer(width, rowGap()));
    addRow(createMessage(data.getBody()));
    addRow(createBaseSpacer(width, rowGap()));
    resizePopupToContent();
    // A message that scrolls would pass under the button: the heading takes its whole height back.
    if (const PlacableScrollView* list = getScrollView(); list && list->scrollEnabled && foldedBy_ != 0) {
        foldHeading(-foldedBy_);
        scalePopupToHeight();
    }
}

/// Departure, in the look alone: the popup's steps keep the heading's height whatever the title. Without a title the
/// heading holds only the close button, and its band stood empty over the message. It gives up the height of the gap
/// that opens the message, and keeps its button where it was: the gap then lies beside the button, and the message
/// begins just under it. Folding the whole heading would have put the button over the message's first line.
void GenericSimpleTextPopup::foldHeading(float by)
{
    engine::Node* header = findOptional("header");
    if (!header)
        return;
    const engine::Size size = header->getContentSize();
    by = std::min(by, size.height);
    header->setContentSize({size.width, size.height - by});
    for (engine::Node* child : header->getChildren())
        child->setPositionY(child->getPositionY() - by);
    foldedBy_ += by;
}

void GenericSimpleTextPopup::answer(const TapHandler& handler, engine::Node* sender)
{
    if (handler)
        handler(sender);
    else
        closePopup(sender);
}

void GenericSimpleTextPopup::closePopup(engine::Node*)
{
    sceneStack().popPopup(true);
}

void GenericSimpleTextPopup::onBackKey(engine::Event* event)
{
    // From under another popup, or with the key going on to the next one, one press would close the wrong dialog.
    if (sceneStack().currentPopup != this || std::exchange(backKeyUsed_, true))
        return;
    event->stopPropagation();
    btn1Handler(nullptr);
}

} // namespace velloquin
