#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopup.h"

#include "Engine/Input/Event.h"
#include "Layouts/Framework/PushedSceneManager.h"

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
    GenericPopup::onEnter();
    // The heading's hairline sets a title off from the message. Under no title it drew an empty heading band; the
    // heading itself keeps its height, which holds the close button clear of the message's first lines.
    setChildVisible("header.rule", !data.title.empty());

    const float width = getChildSize("content").width;
    addRow(createBaseSpacer(width, rowGap()));
    addRow(createMessage(data.getBody()));
    addRow(createBaseSpacer(width, rowGap()));
    resizePopupToContent();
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
