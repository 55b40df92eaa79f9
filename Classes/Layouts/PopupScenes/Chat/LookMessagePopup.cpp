#include "Layouts/PopupScenes/Chat/LookMessagePopup.h"

#include "Chat/ChatClient.h"
#include "Layouts/Chat/ChatLookLayout.h"
#include "Layouts/Chat/ChatTextEntry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/LookMessageSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"

#include <utility>

namespace velloquin {

REGISTER_SCENE(LookMessagePopup);

namespace {

/// Letters, digits, spaces and punctuation.
constexpr int kMessageInput = 28;
/// How far beyond its box the close button takes taps, as a share of its size.
constexpr float kCloseButtonReach = 0.1f;
/// With this many popups stacked, one over it covers the composer, whose native box would float above them.
constexpr int kCoveringStack = 3;

} // namespace

LookMessagePopup::LookMessagePopup()
{
    setKeypadEnabled(true);
    scheduleUpdate();
}

LookMessagePopup::~LookMessagePopup()
{
    unscheduleUpdate();
}

void LookMessagePopup::parseLayout()
{
    if (!getChildren().empty())
        return;
    PopupScene::parseLayout();
    setText("txt_type", "");
}

void LookMessagePopup::onEnter()
{
    parseIfEmpty();
    if (const auto* data = sceneDataAs<LookMessageSceneData>()) {
        message = data->message;
        setLocalizedText("txt_title", "send_message_title", Fit::Shrink);
        if (auto* close = onSwallowedTap("btn_close", &LookMessagePopup::activateBtnClose))
            close->isExtraTouchBoundsEnabled(true, kCloseButtonReach);
        onSwallowedTap("btn_action_1", &LookMessagePopup::activateBtnSend);
        setLocalizedText("btn_action_1", "send", Fit::Shrink);
        buildPreview();
        fixDim();
    }
    PopupScene::onEnter();
    scheduleUpdate();
}

void LookMessagePopup::buildPreview()
{
    engine::Node* holder = findOptional("container.preview");
    if (!holder || preview)
        return;
    preview = engine::make<ChatLookLayout>("chat_look", message.lookUserID, message.lookID, false);
    preview->stretchToScreen = false;
    preview->parseLayout();
    preview->setImage(message.lookShareAvatarURL, message.lookEventName, message.lookUsername,
                      message.isEventResultShare);
    preview->setProfilePicAndClosetLevel(message.lookUserPhoto, message.lookUserPhotoVersion, message.closetLevel);
    holder->addChild(preview);
}

void LookMessagePopup::onExit()
{
    PopupScene::onExit();
}

void LookMessagePopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    if (transition == Transition::In)
        restoreTextBox();
    PopupScene::actionSequenceFinished(node, transition);
}

void LookMessagePopup::popupRegainedFocus()
{
    // Popups that cover the composer without hiding it give it no new entrance when they close, so the box that they
    // took down would stay gone, and the composer could neither take words nor send: it comes back as the composer is
    // on top again.
    restoreTextBox();
    PopupScene::popupRegainedFocus();
}

void LookMessagePopup::restoreTextBox()
{
    if (textBox)
        return;
    createTextBox();
    if (textBox && !savedText.empty())
        textBox->setText(savedText);
}

void LookMessagePopup::createTextBox()
{
    textBox = chat_entry::createOver(findOptional<PlacableLabel>("txt_type"),
                                     {.placeholder = localized("default_share_message"),
                                      .inputRestriction = kMessageInput,
                                      .onReturn = {this, &LookMessagePopup::returnCallback},
                                      .onNewline = {this, &LookMessagePopup::newlineHandler}});
}

void LookMessagePopup::update(float dt)
{
    PopupScene::update(dt);
    if (sceneStack().currentPopup.get() == this || sceneStack().getPopupCount() < kCoveringStack || !textBox)
        return;
    savedText = textBox->getText();
    textBox->removeFromParent();
    textBox = nullptr;
}

void LookMessagePopup::activateBtnSend(engine::Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    if (!textBox)
        return;
    // The popup leaves with an animation, and the keyboard's Enter in the meantime would send the look again, or send
    // it after a close, and take the popup under it away with its second pop.
    if (std::exchange(closing_, true))
        return;
    std::string text = chat_entry::shareText(*textBox);
    message.message = text;
    ChatClient::getInstance()->sendMessage(message.toJSONString());
    textBox->setText("");
    if (const auto* data = sceneDataAs<LookMessageSceneData>(); data && data->sentCallback)
        data->sentCallback(sender);
    sceneStack().popPopup(false);
}

void LookMessagePopup::activateBtnClose(engine::Node*)
{
    if (std::exchange(closing_, true))
        return;
    sceneStack().popPopup(false);
}

void LookMessagePopup::newlineHandler()
{
    // Enter leaves its line feed in the box; it is no part of the message.
    chat_entry::finishLine(textBox);
    activateBtnSend(nullptr);
}

void LookMessagePopup::onBackKey(engine::Event* event)
{
    closePopupOnBackKey(handlingBackKey_, event, this, [this] { activateBtnClose(nullptr); });
}

} // namespace velloquin
