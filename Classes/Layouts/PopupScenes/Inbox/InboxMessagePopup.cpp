/*
 * Builds the dialog form of an inbox message on top of GenericPopup. onEnter lets the base set
 * itself up, puts its own handlers on the footer and header buttons, then stacks the sender,
 * subject and body rows and sizes the dialog to them. The link and close handlers read the scene
 * data afresh and log a clan's refusal before they go on. The helper that opens a sender's profile
 * is shared with the full-page form of the message.
 */
#include "Layouts/PopupScenes/Inbox/InboxMessagePopup.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopupSceneData.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(InboxMessagePopup);

namespace {

constexpr const char* kGameName = "Tivro Fashion";

/// The clan's refusal of a player's request counts how its popup is left.
void logRejectionAction(const UserMessageDataObject& message, const char* action)
{
    if (message.messageType == "clan_request_rejection")
        Pixlog::logAction("Event",
                          {{"action_item", "Click"}, {"funnel_action", "request_deleted"}, {"action_taken", action}});
}

} // namespace

void showProfileOfTaggedUser(engine::Node* sender)
{
    if (!sender)
        return;
    auto data = engine::make<ModalProfileSceneData>();
    {
        // The inner block ends the read of the profile before the popup is pushed; only the id is
        // carried out of it. A user whose profile is not at hand opens nothing.
        const auto profile = readModel<UserProfileDataObject>(sender->getTag());
        if (!profile)
            return;
        data->userId = static_cast<std::int32_t>(profile->id);
    }
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), data, kReplacePrevious);
}

void InboxMessagePopup::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    const auto* data = sceneDataAs<InboxMessagePopupSceneData>();
    if (!data)
        return;
    // A message without a link leaves the footer button as GenericPopup set it up.
    if (inboxMessageHasLink(data->message))
        onTap("btn_set_1.btn_1", &InboxMessagePopup::activateInboxMessageLink);
    if (auto* close = findOptional<PlacableButton>("header.btn")) {
        // Handlers already on the header button are dropped first, so that a tap runs only the
        // closing chosen below.
        removeTapHandlers("header.btn");
        close->isExtraTouchBoundsEnabled(true, 0.1f, ExtraBoundsLockType::Both);
        if (data->closeDelegate)
            onTap("header.btn", data->closeDelegate);
        else
            onTap("header.btn", &InboxMessagePopup::activateBtnClose);
    }
    createModules(*data);
}

void InboxMessagePopup::createModules(const InboxMessagePopupSceneData& data)
{
    addMailedFromLayout(data);
    addDivider();
    addSpacer();
    addSubject(data);
    addSpacer();
    addDivider();
    addSpacer();
    addBody(data);
    addSpacer();
    // Must follow the last row, since the dialog takes its size from the rows added so far.
    resizePopupToContent();
}

void InboxMessagePopup::addMailedFromLayout(const InboxMessagePopupSceneData& data)
{
    PlacableLayout* row = createAndParseLayout("generic_inbox_item");
    row->setLocalizedText("txt_from", "inbox_message_from", Fit::Shrink);
    row->setText("txt_name", data.senderName.empty() ? std::string(kGameName) : data.senderName, Fit::Shrink);
    const auto senderId = StringUtil::convert<std::int32_t>(data.message.fromId);
    // The slot is optional: a layout without it shows the names alone. The handler passed on ends
    // in showProfileOfTaggedUser, which reads the user's id from the tag of the tapped node.
    if (engine::Node* slot = row->findOptional("profile_img"))
        addSenderPicture(*slot, senderId, {this, &InboxMessagePopup::activateShowUserProfile});
    addRow(row);
}

void InboxMessagePopup::addDivider()
{
    addRow(createAndParseLayout("story_divider"));
}

void InboxMessagePopup::addSpacer()
{
    addRow(createAndParseLayout("story_spacer"));
}

void InboxMessagePopup::addSubject(const InboxMessagePopupSceneData& data)
{
    addMessageRow(data.message.subject);
}

void InboxMessagePopup::addBody(const InboxMessagePopupSceneData& data)
{
    addMessageRow(data.message.content);
}

// Subject and body both come through here. The row grows in height with its text instead of
// shrinking the letters, so its height is known only once the text is set.
void InboxMessagePopup::addMessageRow(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("generic_msg_alt");
    row->setText("txt_message", text, Fit::GrowHeight, TextFlags::Keep);
    addRow(row);
}

void InboxMessagePopup::activateInboxMessageLink(engine::Node*)
{
    const auto* data = sceneDataAs<InboxMessagePopupSceneData>();
    if (!data)
        return;
    // Logs only for a clan's refusal; for other message types the tap just follows the link.
    logRejectionAction(data->message, "initiate_quiz");
    DeepLinkManager::singleton()->pushDeepLink(LinkRecord(data->message.deepLink.begin(), data->message.deepLink.end()),
                                               true);
}

// The refusal is logged first, while the scene data is still there to read, and GenericPopup then
// does the closing.
void InboxMessagePopup::activateBtnClose(engine::Node* sender)
{
    if (const auto* data = sceneDataAs<InboxMessagePopupSceneData>())
        logRejectionAction(data->message, "close");
    GenericPopup::activateBtnClose(sender);
}

void InboxMessagePopup::activateShowUserProfile(engine::Node* sender)
{
    showProfileOfTaggedUser(sender);
}

} // namespace velloquin
