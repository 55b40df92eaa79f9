#include "Layouts/PopupScenes/Store/UnlockerPopupScene.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/Services/BackKey.h"

namespace velloquin {

REGISTER_SCENE(UnlockerPopupScene);

UnlockerPopupScene::UnlockerPopupScene()
{
    setKeypadEnabled(true);
}

UnlockerPopupScene::~UnlockerPopupScene() = default;

void UnlockerPopupScene::onEnter()
{
    PopupScene::onEnter();
    const auto* data = sceneDataAs<UnlockerPopupSceneData>();
    if (!data) {
        // Departure: a link opens the popup without data, and then nothing closed it, by button or key; its close
        // button closes it, as it does for data without a close handler.
        onTap("btn_close", &UnlockerPopupScene::activateBtnClose);
        return;
    }
    setText("txt_title", data->title, Fit::Shrink);
    setText("txt_message_1", data->message1, Fit::Shrink);
    setText("txt_message_2", data->message2, Fit::Shrink);
    setText("txt_num", data->amount, Fit::Shrink);
    setText("btn_action", data->buttonLabel, Fit::Shrink);
    onTap("btn_action", &UnlockerPopupScene::activateBuyButton);
    if (data->closeHandler)
        onTap("btn_close", data->closeHandler);
    else
        onTap("btn_close", &UnlockerPopupScene::activateBtnClose);
}

void UnlockerPopupScene::onExit()
{
    PopupScene::onExit();
}

void UnlockerPopupScene::activateBuyButton(engine::Node* sender)
{
    // The data goes with the popup: hold it for its handler.
    const engine::Ref<UnlockerPopupSceneData> data = sceneDataAs<UnlockerPopupSceneData>();
    sceneStack().popPopup();
    if (data && data->buyHandler)
        data->buyHandler(sender);
}

void UnlockerPopupScene::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup();
}

void UnlockerPopupScene::onBackKey(engine::Event* event)
{
    if (!handleBackKey(BackKeyKind::Popup, event, this))
        return;
    // Only an offer whose opener gave a close handler closes by the key; the handler itself is not called.
    const auto* data = sceneDataAs<UnlockerPopupSceneData>();
    if (data && data->closeHandler)
        sceneStack().popPopup();
}

} // namespace velloquin
