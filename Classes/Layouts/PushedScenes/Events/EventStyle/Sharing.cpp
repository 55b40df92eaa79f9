// The scene and the player's circle: sharing a picture of the look, posting it to the clan's chat, asking the clan
// for advice, the invitation to a clan, and nudging a friend whose closet the player would borrow from.
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Chat/ChatMessage.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditSceneData.h"
#include "Layouts/PopupScenes/Chat/ChatMessageSceneData.h"
#include "Layouts/PopupScenes/Dressing/StyleAdviceOverlayLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Pictures.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

/// The texts of the event for the share sheet, in the sheet's order.
ShareTexts viralTexts(const EventDataObject& event)
{
    ShareTexts texts;
    texts.post = event.defaultViralPostText;
    texts.facebook = event.defaultViralFacebookPostText;
    texts.twitter = event.defaultViralTwitterPostText;
    texts.message = event.defaultViralMessagePostText;
    texts.email = event.defaultViralEmailPostText;
    return texts;
}

} // namespace

// Takes a picture of the look and hands it to the share sheet. The picture is of shareNode when
// there is one, otherwise of the avatar's layout, but the layout and the avatar must exist in both
// cases.
void EventStyle::activateShared(Node*)
{
    if (leaving)
        return;
    Node* subject = shareNode ? shareNode.get() : avatarLayout.get();
    Avatar* avatar = getAvatar();
    if (!subject || !avatarLayout || !avatar)
        return;
    // The texts are built now and moved into the callback, which does not capture the scene. A
    // picture that arrives after the scene has gone still finds its texts.
    avatar->takeSnap(subject, [texts = viralTexts(sceneEvent.data)](engine::Image* image) {
        showShareOptions(ShareKind::Image, texts, image);
    });
}

/// Works once for the life of the scene.
void EventStyle::activateAndroidShared(Node* sender)
{
    if (leaving || androidShareRunning)
        return;
    androidShareRunning = true;
    activateShared(sender);
}

// Posts the look to the chat even when advice is enabled: the flag makes activateBtnShare take the
// road through GetOutfitUrl, and getOutfitUrlCB clears it once the picture's address has come.
void EventStyle::activatePin(Node* sender)
{
    if (leaving)
        return;
    showPostToChat = true;
    activateBtnShare(sender);
}

// Only a clan id above 0 counts as membership. Anyone else is shown the invitation to a clan.
void EventStyle::activateAdviceButton(Node* sender)
{
    if (BuyGarment::bBuying)
        return;
    if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) > 0)
        activateBtnShare(sender);
    else
        activateBtnClanUpsell(sender);
}

void EventStyle::activateBtnClanUpsell(Node*)
{
    // The labels are swapped against the roles: the yes button reads "cancel" and the no button
    // "join". Each handler follows its label, so a label must move together with its handler.
    showConfirmation({.title = localized("not_part_of_clan"),
                      .body = localized("join_the_clan"),
                      .yesLabel = localized("cancel"),
                      .noLabel = localized("join"),
                      .yesHandler = [] { hud().cancelRedirectToClanScene(); },
                      .noHandler = [] { hud().redirectToClanScene(); }});
}

void EventStyle::activateBtnShare(Node*)
{
    // One share at a time. The flag set at the end of this method stays up until shareClose, a
    // failed reply or a dropped call takes it down.
    if (submission.btnSharePressed)
        return;
    ActionParams params;
    getOutfitURLParams(params);
    // Two roads with the same look parameters. The first asks the server for the picture's address
    // and opens the chat composer on the reply; the second opens the advice flyout at once and
    // calls no server here.
    if (!readField(&GameDataObject::adviceEnabled) || showPostToChat) {
        listenForDroppedCalls();
        callServer(this, "GetOutfitUrl", params, &EventStyle::getOutfitUrlCB);
        outfitUrlPending = true;
    } else {
        auto request = engine::make<ChatAdviceEditSceneData>();
        request->lookParams = params;
        // Closing and sending both end in shareClose. Without it the share button would stay
        // locked after the flyout.
        request->closeCallback = request->sentCallback = {this, &EventStyle::shareClose};
        request->dressingScene = this;
        overlays.styleAdvice = engine::make<StyleAdviceOverlayLayout>(request);
        overlays.styleAdvice->setBaseDressScene(this);
        presentFlyout(overlays.styleAdvice);
        overlays.styleAdvice->postOnEnter();
    }
    submission.btnSharePressed = true;
}

void EventStyle::getOutfitUrlCB(const GameJSONValue& data, bool success, bool)
{
    // Cleared for good and bad replies alike, so that callDropped no longer takes this request for
    // a waiting one.
    outfitUrlPending = false;
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!success || !data.HasMember("outfitUrl") || !user) {
        // Whatever went wrong, the player can ask again.
        submission.btnSharePressed = false;
        return;
    }
    // The pin's wish is used up here. The next tap on share follows adviceEnabled again.
    showPostToChat = false;
    ChatMessage message;
    message.msgType = ChatMessage::Type::Image;
    message.senderUserId = HudTopLayout::getCachedUserID();
    message.senderUsername = user->userName;
    message.closetLevel = message.senderClosetLevel = user->closetLevel;
    // The address travels twice, as the message's text and as its image.
    message.message = message.imageURL = data["outfitUrl"].GetString();

    auto composer = engine::make<ChatMessageSceneData>();
    composer->message = message;
    // The share button stays locked while the composer is open, since both ways out of it lead to
    // shareClose.
    composer->closeCallback = composer->sentCallback = {this, &EventStyle::shareClose};
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    sceneStack().pushPopup("ChatMessagePopup", "chat_msg_edit", composer, kReplacePrevious);
}

void EventStyle::shareClose(Node*)
{
    submission.btnSharePressed = false;
    updateAdviceAlert();
    overlays.styleAdvice = nullptr;
}

void EventStyle::updateAdviceAlert()
{
    if (presentation.oneTouchFiltering)
        return;
    // The badge and the label below both depend on how many pictures the HUD holds for this event.
    // With 0 the badge is hidden, with 3 it shows "3".
    const auto& pictures = hud().adviceEventImgList[getSceneEventID()];
    const auto count = static_cast<std::int64_t>(pictures.size());
    const std::string alert = presentation.useNewFilterLayout ? "avatar_header.alert" : "alert_advice";
    if (hasPlacedElement(alert + ".txt"))
        setText(alert + ".txt", count);
    setChildVisible(alert, count > 0);

    const std::string path = adviceButtonPath();
    PlacableButton* button = findButton(path);
    const std::string advice = localized("get_advice");
    // A button that currently says something else keeps its label. The new label is rebuilt from
    // the plain text and not from the old label, so repeated calls never pile up the two trailing
    // spaces.
    if (button && button->getLabelText().find(advice) != std::string::npos)
        button->setLabel(count > 0 ? advice + "  " : advice, Fit::Shrink);
}

// Nudges

void EventStyle::showPokeFriendPopup()
{
    const auto friendProfile = copyModel<UserFacebookProfileDataObject>(closet.borrowableCloset);
    const std::string name = friendProfile ? friendProfile->userName : "null";
    showConfirmation({.title = localized("borrow_style_poke_title"),
                      .body = StringUtil::format(localized("borrow_style_poke_body"), name),
                      .yesLabel = localized("yes"),
                      .noLabel = localized("no"),
                      .yesHandler = {this, &EventStyle::pokeFriend},
                      .noHandler = {this, &EventStyle::closePopup}},
                     {.hidePrevious = true});
}

void EventStyle::showPokeClanFriendPopup()
{
    // The clan's nudge names nobody: pokeClanFriend sends the garment wanted and no user id.
    showConfirmation({.title = localized("clan_borrow_style_poke_title"),
                      .body = localized("clan_borrow_style_poke_body"),
                      .yesLabel = localized("yes"),
                      .noLabel = localized("no"),
                      .yesHandler = {this, &EventStyle::pokeClanFriend},
                      .noHandler = {this, &EventStyle::closePopup}},
                     {.hidePrevious = true});
}

void EventStyle::pokeFriend(Node* sender)
{
    // The sender need not be a button, hence the cast. Disabling it before the call keeps a second
    // tap from sending a second nudge.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    // No callback is passed, so the popup closes without waiting for an answer.
    callServer(Owner(), "SendPushNotification", {{"target_id", closet.borrowableCloset}, {"type", "nudge"}});
    closePopup(sender);
}

void EventStyle::pokeClanFriend(Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    callServer(Owner(), "SendPushNotification", {{"target_garment_id", clan.pokeGarmentId}, {"type", "clan_nudge"}});
    closePopup(sender);
}

} // namespace velloquin
