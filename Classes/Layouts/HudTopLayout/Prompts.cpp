// The inbox's summary, and the small questions that the bar raises or answers.
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Tutorials/TourPopupData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/CacheFolders.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/Services/Notifications.h"
#include "Tutorials/GuidedFlowManager.h"

namespace velloquin {
namespace {

// Both buttons merely close the popup. showNotificationPopup() puts its own handlers in front of
// them, which save the answer first.
engine::Ref<TourPopupData> makeNotificationReminder()
{
    auto data = engine::make<TourPopupData>();
    data->setText(localized("notification_reminder_title"), localized("notification_reminder_body"));
    data->setBtn1Delegate(closeTopPopup);
    data->setBtn2Delegate(closeTopPopup);
    return data;
}

} // namespace

void HudTopLayout::refreshUserInbox(bool)
{
    callServer(this, "GetUserInbox", {{"last_message_index", -1}, {"last_message_id", -1}},
               &HudTopLayout::refreshUserInboxCallback);
}

void HudTopLayout::updateUserInbox()
{
    callServer(this, "GetUserInbox");
}

void HudTopLayout::refreshUserInboxCallback(const GameJSONValue& data, bool success, bool)
{
    // The allowance and the toolbox are optional in the answer: where one is absent, its earlier
    // state stays. The inbox alert is only ever raised here, not taken down.
    if (success && data.HasMember("can_claim_allowance"))
        setCanClaimAllowance(data["can_claim_allowance"].GetBool());
    if (success && data["new_messages"].GetBool())
        setAlert(kMenuInbox, true);
    if (success && data.HasMember("toolbox")) {
        toolbox_.message = data["toolbox"]["message"].GetString();
        toolbox_.pending = data["toolbox"]["type"].GetInt();
    }
    // Fired after a failed call too, so a guided flow that waits for the inbox is not held up by
    // it.
    GuidedFlowManager::fireEvent("UPDATE_USER_INBOX_DONE", "*");
}

/// Returns what the message asked for.
int HudTopLayout::answerToolboxAlert(bool accepted)
{
    callServer(this, "LogToolbox", {{"status", accepted ? 1 : 0}});
    toolbox_.shown = false;
    // The pending type is reset as it is returned, so one message is acted on once; a second
    // answer would get kNone.
    return std::exchange(toolbox_.pending, ToolboxAlert::kNone);
}

void HudTopLayout::toolBoxYesHandler()
{
    if (answerToolboxAlert(true) == ToolboxAlert::kReload) {
        GameApplication::getInstance()->reloadGame();
        return;
    }
    // Whatever was asked for other than a reload ends here, with the cached data cleared before
    // the player is told. The rest is left to finalizeClearCache().
    clearAllCachedData();
    showInfoAlert(localized("toolbox_cache_cleared_title"), localized("toolbox_cache_cleared_body"),
                  localized("continue"), &HudTopLayout::finalizeClearCache, "finalize_clear_cache");
}

void HudTopLayout::closeToolboxAlertPopup()
{
    answerToolboxAlert(false);
}

void HudTopLayout::syncClientServerNotificationStatus()
{
    saveNotificationStatus(loadNotificationStatus(), true, false, false);
}

void HudTopLayout::showNotificationPopup(TourPopupData* callersData, bool queue)
{
    // A caller's data keeps its own text and button delegates, but its image and button labels are
    // replaced below.
    const auto data = callersData ? engine::Ref<TourPopupData>(callersData) : makeNotificationReminder();
    data->setImgFilePath(appendAssetType("help_notify") + ".jpg", 0);
    data->setButtonLabels(localized("no"), localized("yes"));
    // The delegates must be taken out before the next two lines replace them, or the caller's own
    // reactions would be lost. Button 1 is no and button 2 is yes.
    notificationAnswers_ = {.yes = data->getBtn2Delegate(), .no = data->getBtn1Delegate()};
    data->setBtn1Delegate({this, &HudTopLayout::notificationPopupNo});
    data->setBtn2Delegate({this, &HudTopLayout::notificationPopupYes});
    // The back key answers through the action delegates: no, like the first button.
    data->action1Delegate = data->getBtn1Delegate();
    // These are copied after the replacement, so an answer given this way is saved like a press on
    // the button.
    data->action2Delegate = data->getBtn2Delegate();

    if (queue)
        sceneStack().queueNextPopup("TourPopup", "tour", data);
    else
        sceneStack().pushPopup("TourPopup", "tour", data);
    const char* occasion =
        GameApplication::isUserInTutorial() ? "pushnotification_popup_nuf" : "pushnotification_popup_reprompt";
    Pixlog::logEvent("funnel_tracking", {{"item_type", occasion}});
}

void HudTopLayout::notificationPopupYes(engine::Node* sender)
{
    // The answer is saved before the caller's delegate runs, so the delegate already works with
    // the new status.
    saveNotificationStatus(true, true, true, true);
    // The stored delegate is emptied before it is called. If it opens this popup again, the
    // answers stored for the new one are not wiped afterwards.
    std::exchange(notificationAnswers_.yes, {})(sender);
}

void HudTopLayout::notificationPopupNo(engine::Node* sender)
{
    saveNotificationStatus(false, true, true, false);
    // Taken out before the call for the same reason as in notificationPopupYes().
    std::exchange(notificationAnswers_.no, {})(sender);
}

void HudTopLayout::ratePopupClicked(int button)
{
    callServer(this, "RatePopup", {{"button_clicked", button}, {"item_id", button}});
}

void HudTopLayout::hudVideoUpsell()
{
    const std::int32_t userId = getCachedUserID();
    // Both flags of the user's model must be set and the local entry must still be empty.
    // setCachedUserID() rewrites that entry whenever it is given a positive id.
    if (readField(userId, &UserDataObject::videoUpsell) && readField(userId, &UserDataObject::videoEligible) &&
        loadLocalData("videoFile", "videoKey", true).empty()) {
        setAlert(kMenuEarnCurrency, true);
        store_.videoUpsell = true;
    }
}

} // namespace velloquin
