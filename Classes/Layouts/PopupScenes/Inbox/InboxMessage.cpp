#include "Layouts/PopupScenes/Inbox/InboxMessage.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopup.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopupSceneData.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(InboxMessage);

InboxMessage::InboxMessage()
{
    layoutName = "inbox_message";
    setKeypadEnabled(true);
}

InboxMessage::~InboxMessage()
{
    setKeypadEnabled(false);
}

void InboxMessage::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();
    const auto* data = sceneDataAs<InboxMessagePopupSceneData>();

    if (auto* close = findOptional<PlacableButton>("btn_close")) {
        close->isExtraTouchBoundsEnabled(true, 0.1f, ExtraBoundsLockType::Both);
        if (data && data->closeDelegate)
            onTap("btn_close", data->closeDelegate);
        else
            onTap("btn_close", &InboxMessage::activateBtnClose);
        setGlyph("btn_close", "cross", Fit::Shrink);
    }
    for (const char* action : {"btn_action_1", "btn_action_2"})
        setChildVisible(action, false);
    onTap("btn_action_1", &InboxMessage::action1Btn);
    onTap("btn_action_2", &InboxMessage::action2Btn);

    if (findOptional<PlacableButton>("btn_link.btn")) {
        if (data && inboxMessageHasLink(data->message)) {
            onTap("btn_link.btn", &InboxMessage::actionURLBtn);
            setText("btn_link.txt", data->message.linkText, Fit::Shrink);
            setGlyph("btn_link.btn", "arrow_right", Fit::Shrink);
            for (const char* action : {"btn_action_1", "btn_action_2"})
                setVisibleAndEnabled(action, false);
        } else {
            setChildVisible("btn_link.btn", false);
            setChildVisible("btn_link.txt", false);
        }
    }
    if (!data)
        return;
    showSender(*data);
    addTexts(*data);
}

void InboxMessage::onExit()
{
    PopupScene::onExit();
}

void InboxMessage::showSender(const InboxMessagePopupSceneData& data)
{
    const auto senderId = StringUtil::convert<std::int32_t>(data.message.fromId);
    if (auto* icon = findOptional<DynamicButton>("icn")) {
        const std::optional<UserProfileDataObject> sender = copyModel<UserProfileDataObject>(senderId);
        if (sender && StringUtil::isPresent(sender->userPhoto)) {
            icon->setURLAndVersion(sender->userPhoto, sender->userPhotoVersion, false);
            icon->startDownload();
            if (data.message.id > 0) {
                onTap("icn", &InboxMessage::activateShowUserProfile);
                icon->setTag(senderId);
                icon->cropToFill = true;
                icon->onImageReady = {this, &InboxMessage::profilePictureLoaded};
            }
        }
    }
    setText("txt_from", data.senderName.empty() ? std::string("Tivro Fashion") : data.senderName, Fit::Shrink);
}

void InboxMessage::addTexts(const InboxMessagePopupSceneData& data)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    PlacableLayout* subject = createAndParseLayout("inbox_message_subject");
    subject->setText("txt_subject", data.message.subject, Fit::GrowHeight);
    list->addRow(subject);
    PlacableLayout* body = createAndParseLayout("inbox_message_body");
    body->setText("txt_body", data.message.content, Fit::GrowHeight);
    list->addRow(body);
}

void InboxMessage::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup(false);
}

void InboxMessage::actionURLBtn(engine::Node*)
{
    if (const auto* data = sceneDataAs<InboxMessagePopupSceneData>())
        DeepLinkManager::singleton()->pushDeepLink(
            LinkRecord(data->message.deepLink.begin(), data->message.deepLink.end()), true);
}

void InboxMessage::activateShowUserProfile(engine::Node* sender)
{
    showProfileOfTaggedUser(sender);
}

void InboxMessage::profilePictureLoaded(DynamicButton* picture)
{
    if (picture)
        picture->createCircleShader();
}

void InboxMessage::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
