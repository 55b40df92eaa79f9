/*
 * Puts the promotional e-mail question to the player and turns the answer into a server call, a
 * sign-up or a plain close. The flag hud().facts.emailPermissions decides both the button labels
 * and what a tap does: an answer that agrees with it only closes the popup, and one that differs
 * is sent. A yes from a player without a linked address goes to the sign-up first. A successful
 * reply updates the flag if it carries a value, then closes the popup.
 */
#include "Layouts/PopupScenes/Account/EmailPermissionPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/SignUpPopupSceneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(EmailPermissionPopup);

EmailPermissionPopup::EmailPermissionPopup()
{
    layoutName = "promotion";
    setKeypadEnabled(true);
}

EmailPermissionPopup::~EmailPermissionPopup()
{
    setKeypadEnabled(false);
}

void EmailPermissionPopup::onEnter()
{
    // Parsed before setUp, which looks up the layout's children by name.
    parseIfEmpty();
    setUp();
    PopupScene::onEnter();
}

void EmailPermissionPopup::setUp()
{
    // Without the game's texts there is nothing to ask; the cross and the back key still close the popup.
    onTap("btn_close", &EmailPermissionPopup::activateBtnClose);
    const auto game = copyModel<GameDataObject>();
    if (!game || !readModel<UserDataObject>(HudTopLayout::getCachedUserID()))
        return;

    setText("txt_title", game->emailPermissionsPopupHeader, Fit::Shrink);
    setText("txt_message", game->emailPermissionsPopupText, Fit::Shrink);
    if (auto* picture = findOptional<DynamicButton>("img");
        picture && StringUtil::isPresent(game->emailPromotionBgUrl)) {
        // Only a window wider than it is high, such as 1280 by 720, asks for cropping; it is set
        // before the download starts.
        if (Placer::winWidth > Placer::winHeight)
            picture->cropToFill = true;
        picture->setURLAndVersion(game->emailPromotionBgUrl, game->emailPromotionVersion, false);
        picture->startDownload();
    }
    setLocalizedText("txt_footer", "email_promotion_footer_text", Fit::Shrink);

    // With the permission given, the buttons offer to unsubscribe or keep; without it, to decline
    // or sign up. The tap handlers read the flag again instead of using this copy.
    const bool permitted = hud().facts.emailPermissions;
    if (PlacableButton* no = findButton("btn_action_1")) {
        no->setLabel(localized(permitted ? "unsubscribe" : "no_do_not_sign_me_up"), Fit::Shrink, TextFlags::UpperCase);
        no->setActivateHandler({this, &EmailPermissionPopup::activateBtnNo});
    }
    if (PlacableButton* yes = findButton("btn_action_2")) {
        yes->setLabel(localized(permitted ? "keep" : "sign_up"), Fit::Shrink, TextFlags::UpperCase);
        yes->setActivateHandler({this, &EmailPermissionPopup::activateBtnYes});
    }
}

void EmailPermissionPopup::activateBtnYes(Node*)
{
    const account_links::Links links = account_links::currentLinks();
    // Missing details are not taken for a missing address: the sign-up opens only when the details
    // are there and show no linked e-mail. Otherwise the flag below decides.
    if (links.hasDetails && !links.isEmailLinked()) {
        auto data = engine::make<SignUpPopupSceneData>();
        data->mode = SignUpPopupSceneData::Mode::AddEmail;
        data->sendEmailPermission = true;
        sceneStack().pushPopup("SignUpPopupScene", "signup", data, kReplacePrevious);
        return;
    }
    if (hud().facts.emailPermissions)
        activateBtnClose();
    else
        makeEmailPermissionRequest(true);
}

void EmailPermissionPopup::activateBtnNo(Node*)
{
    if (hud().facts.emailPermissions)
        makeEmailPermissionRequest(false);
    else
        activateBtnClose();
}

void EmailPermissionPopup::makeEmailPermissionRequest(bool status)
{
    // Both answers go off before the call, so a second tap cannot send another request while the
    // first is out.
    setChildEnabled("btn_action_1", false);
    setChildEnabled("btn_action_2", false);
    // The request needs the key that names the permission, so without the model nothing is sent,
    // and the failure is logged and shown.
    const auto game = readModel<GameDataObject>();
    if (!game) {
        Pixlog::logEvent("Error",
                         {{"event_type", localizedBuiltin("Game Data Model Null makeEmailPermissionRequest")}});
        account_links::showConnectionError();
        return;
    }
    const ActionParams params{{"email_permission_type_key", game->emailPermissionsPopupKeyId},
                              {"status", status ? "true" : "false"}};
    callServer(this, "EmailPermissions", params, &EmailPermissionPopup::emailPermissionCallback);
}

void EmailPermissionPopup::emailPermissionCallback(const GameJSONValue& reply, bool success, bool)
{
    // A refusal leaves both answers disabled: only the cross and the back key remain.
    if (!success)
        return;
    // The server's value is stored, not the one that was asked for. A successful reply without the
    // member leaves the flag as it was, and the popup still closes.
    if (reply.HasMember("EmailPermissions"))
        hud().facts.emailPermissions = reply["EmailPermissions"].GetBool();
    activateBtnClose();
}

void EmailPermissionPopup::activateBtnClose(Node*)
{
    sceneStack().popPopup();
}

void EmailPermissionPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose();
}

} // namespace velloquin
