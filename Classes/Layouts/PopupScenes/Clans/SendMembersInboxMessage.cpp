/*
 * Shows a message with a picture, subject, text and sender, whose button offers the user's clan
 * for new members. A tap checks the cached user and clan, and each outcome opens a confirmation
 * over this popup. An open clan is signed up at once; an invite-only one first needs the leader's
 * consent, then a clan update, whose reply leads to the sign-up. The clan's id is stored at the
 * tap and used by both requests, so they must follow it. A pending flag covers the update between
 * sending and reply, and the return to the foreground sends it again while that flag is set.
 */
#include "Layouts/PopupScenes/Clans/SendMembersInboxMessage.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Inbox/GenericSendMembersPopupSceneData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

#include <cstdlib>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(SendMembersInboxMessage);

namespace {

constexpr const char* kDefaultSender = "Tivro Fashion";

/// Closes every popup; the dialog on top takes no more taps meanwhile.
void popAllPopups(Node*)
{
    // Looks at the popup on top only, and if that is not a confirmation there are no buttons to
    // turn off.
    if (auto* dialog = sceneStack().currentPopupAs<ConfirmationPopup>())
        dialog->setButtonsEnabled(dialog, false);
    sceneStack().popAllPopup(false, false);
}

void ask(Confirmation confirmation)
{
    showConfirmation(std::move(confirmation), {.hidePrevious = true});
}

} // namespace

SendMembersInboxMessage::SendMembersInboxMessage()
{
    layoutName = "generic_alt";
    // The opening of the clan goes out from the prompt, which stays over this popup with its buttons off until the
    // reply: a reply lost to the background would leave the prompt dead for good, unless this popup hears of the return
    // under it and sends the opening again.
    hearsReturnWhileCovered = true;
}

SendMembersInboxMessage::~SendMembersInboxMessage() = default;

const GenericSendMembersPopupSceneData* SendMembersInboxMessage::messageData() const
{
    return sceneDataAs<GenericSendMembersPopupSceneData>();
}

void SendMembersInboxMessage::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    onTap("header.btn", &SendMembersInboxMessage::activateClose);
    const GenericSendMembersPopupSceneData* data = messageData();
    // Without message data the popup has a working close button but no rows, sender or send
    // action.
    if (!data)
        return;
    addRows(*data);
    onTap("btn_set_1.btn_1", &SendMembersInboxMessage::activateSendMembers);
    setChildEnabled("btn_set_1.btn_1", true);
    showSender(*data);
    // Comes last because the height of the rows, above all of the message text, is known only once
    // they are filled.
    resizePopupToContent();
}

engine::Node* SendMembersInboxMessage::createMessageSpacer(float phone, float other, float width) const
{
    // Heights are given in unscaled units, one for phones and one for other devices. With a
    // minimum scale of 0.5, the pair 40 and 80 gives 20 on a phone and 40 elsewhere.
    const float height = Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? phone : other);
    return LayoutHelper::getInstance()->addGenericSpacer(true, height, width);
}

void SendMembersInboxMessage::addRows(const GenericSendMembersPopupSceneData& data)
{
    PlacableLayout* picture = createAndParseLayout("generic_img_house");
    if (auto* image = picture->findOptional<DynamicButton>("img")) {
        if (engine::Texture* texture = engine::textureCache().addImage("fashion_house_feature.jpeg")) {
            // Set before the swap so that the new texture appears at once. If the texture can't be
            // loaded, the button keeps the picture from the layout.
            image->fadeInOnLoad = false;
            image->swapTexture(texture);
        }
    }
    addRow(picture);
    // The spacers take the picture's width, so they are as wide as the row above them.
    const float width = picture->getContentSize().width;
    addRow(createMessageSpacer(40, 80, width));
    PlacableLayout* title = createAndParseLayout("generic_title");
    title->setText("txt_message", data.messageSubject, Fit::Shrink);
    addRow(title);
    addRow(createMessageSpacer(30, 60, width));
    PlacableLayout* body = createAndParseLayout("generic_txt");
    // The subject shrinks to fit its row, but the content makes its label grow, so a long message
    // stays at its full text size.
    if (body->findOptional<PlacableLabel>("txt_message"))
        body->setText("txt_message", data.messageContent, Fit::GrowHeight);
    addRow(body);
    addRow(createMessageSpacer(40, 80, width));
}

void SendMembersInboxMessage::showSender(const GenericSendMembersPopupSceneData& data)
{
    if (!findOptional("header"))
        return;
    // The id arrives as text: "42" becomes 42, while an empty or non-numeric one becomes 0. The
    // number then serves for the picture, the button's tag and the name lookup.
    const auto senderId = static_cast<std::int32_t>(std::atol(data.senderId.c_str()));
    if (Node* slot = findOptional("profile_img")) {
        auto* picture =
            createLayout<ProfilePicLayout>(senderId, slot, ProfilePicLayout::LevelSize::Normal, "profile_pic", 0);
        picture->hideLevel();
        if (Node* button = picture->findOptional("btn"))
            button->setTag(senderId);
        slot->addChild(picture);
    }
    setLocalizedText("header.txt_from", "inbox_message_from", Fit::Shrink);
    // The name stays empty when the sender is not in the cache or has no name, and the default
    // sender is shown in both cases.
    std::string name;
    if (const auto sender = readModel<UserDataObject>(senderId))
        name = sender->userName;
    setText("header.txt_name", name.empty() ? kDefaultSender : name, Fit::Shrink);
}

// Sending members

void SendMembersInboxMessage::activateSendMembers(Node*)
{
    bool cached = false;
    bool leader = false;
    bool inviteOnly = false;
    // Kept in a member because the sign-up and the opening read it later, the latter after the
    // user has answered the prompt. A value of 0 means that the user is in no clan.
    leaderClanId = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId);
    if (const auto clan = readModel<ClanDataObject>(leaderClanId)) {
        cached = true;
        leader = clan->leaders.contains(HudTopLayout::getCachedUserID());
        inviteOnly = clan->inviteOnly;
    }
    // The order matters: having no clan is reported before a clan that is not cached, and
    // leadership is judged only when the clan was found. Otherwise a missing clan would be
    // reported as not being its leader, since both flags start as false.
    if (leaderClanId == 0) {
        showFailure("match_not_in_clan_failure_title", "match_not_in_clan_failure_body");
    } else if (!cached) {
        showFailure("match_me_failure_title", "match_me_failure_body");
    } else if (!leader) {
        showFailure("match_not_leader_failure_title", "match_not_leader_failure_body");
    } else if (inviteOnly) {
        ask({.title = localized("match_me_house_not_open_title"),
             .body = localized("match_me_house_not_open_body"),
             .yesLabel = localized("localization_ok"),
             .noLabel = localized("cancel"),
             .yesHandler = TapHandler(this, &SendMembersInboxMessage::editClanToOpen),
             .noHandler = TapHandler(&popAllPopups)});
    } else {
        // The sign-up is not awaited: the leader hears of it at once.
        showSuccess();
        runSendMembersAction();
    }
}

void SendMembersInboxMessage::showSuccess()
{
    ask({.title = localized("match_me_new_mebers_sent_title"),
         .body = localized("match_me_new_mebers_sent_body"),
         .yesLabel = localized("localization_ok"),
         .noLabel = "",
         .yesHandler = TapHandler(&popAllPopups)});
}

void SendMembersInboxMessage::showFailure(const std::string& titleKey, const std::string& bodyKey)
{
    ask({.title = localized(titleKey),
         .body = localized(bodyKey),
         .yesLabel = localized("localization_ok"),
         .noLabel = "",
         .yesHandler = TapHandler(&popAllPopups)});
}

void SendMembersInboxMessage::runSendMembersAction()
{
    // Passes no reply handler, so the outcome of the sign-up changes nothing on screen. It needs
    // leaderClanId to be set.
    callServer(this, "SignUpClanMatchMe", {{"clan_id", std::to_string(leaderClanId)}, {"sign_up", "yes"}});
}

void SendMembersInboxMessage::editClanToOpen(Node*)
{
    // The buttons go off before the request leaves, so a second tap can't send the opening twice.
    // The prompt itself stays until clanEditCB removes it.
    if (auto* dialog = sceneStack().currentPopupAs<ConfirmationPopup>())
        dialog->setButtonsEnabled(dialog, false);
    sendOpenRequest();
}

void SendMembersInboxMessage::sendOpenRequest()
{
    ActionParams parameters{{"operation", "update"}, {"status", "0"}, {"clan_id", std::to_string(leaderClanId)}};
    // If the clan has left the cache since the tap, the request carries just the operation, the
    // status and the id.
    if (const auto clan = readModel<ClanDataObject>(leaderClanId)) {
        // Everything but the privacy goes as it is.
        parameters.set({"name", clan->name});
        parameters.set({"desc", clan->desc});
        parameters.set({"region", clan->region});
        parameters.set({"language", clan->language});
    }
    // Set before the call, so a return to the foreground or a notice that comes before the reply
    // finds the opening marked as pending.
    openRequestPending = true;
    // A server notice on another call drops the opening too, and no return follows whose hook could send it again:
    // it ends there as a failed one, where the prompt kept its buttons off for good. The return's own drop is left to
    // its hook.
    droppedOpening_.listenForNotice(this, "Clan", [this] {
        if (openRequestPending)
            clanEditCB(GameJSONValue(), false, false);
    });
    callServer(this, "Clan", parameters, &SendMembersInboxMessage::clanEditCB);
}

void SendMembersInboxMessage::clanEditCB(const GameJSONValue&, bool success, bool)
{
    // Listening and the pending flag end first, so that neither a later notice nor a return to the
    // foreground can handle or send this opening again.
    droppedOpening_.stop();
    openRequestPending = false;
    // Takes away the prompt with its disabled buttons before the result's own dialog is opened, on
    // success and on failure alike.
    sceneStack().popPopup(true);
    if (!success) {
        showFailure("match_me_failure_title", "match_me_failure_body");
        return;
    }
    runSendMembersAction();
    showSuccess();
}

void SendMembersInboxMessage::onApplicationWillEnterForeground()
{
    // Sends the whole request anew from the current cache. Without a pending opening a return does
    // nothing here.
    if (openRequestPending)
        sendOpenRequest();
}

void SendMembersInboxMessage::activateClose(Node* sender)
{
    Pixlog::logAction("Event", {{"action_item", "Click"}, {"status", "house_leader"}, {"action_taken", "close"}});
    GenericPopup::activateBtnClose(sender);
}

} // namespace velloquin
