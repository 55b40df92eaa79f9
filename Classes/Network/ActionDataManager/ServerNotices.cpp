// What the server orders the client to do in a reply's "ResponseMetadata".

#include "Network/ActionDataManager.h"
#include "Network/NetworkHost.h"
#include "Network/NetworkScreenHost.h"
#include "Platform/Jni/Activity.h"
#include "Platform/Services/AbsentFeatures.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/Services/Support.h"
#include "Platform/Services/Web.h"
#include "Platform/UUIDManagerCPP.h"

namespace velloquin {
namespace {

// The numbers are those the server sends as "type", so they must not be renumbered.
enum class NoticeType {
    Restart = 1,
    Alert = 2,
    AlertWithLink = 3,
    AlertWithStorePage = 4,
    Banned = 5,
    AlertWithCopiedHash = 6,
    ForgetTokenAndRestart = 7,
    LogOut = 8,
    FacebookLogin = 9,
    EmailLogin = 10,
};

void showAlert(const GameJSONValue& metadata, const FastDelegate0& onButton = {}, const char* callbackName = nullptr)
{
    showInfoAlert(metadata["title"].GetString(), metadata["message"].GetString(), metadata["button_text"].GetString(),
                  onButton, callbackName);
}

void dismissBannedPopup()
{
    NetworkScreenHost::current().popPopup();
    NetworkHost::current().returnToWelcomeScene();
}

void showSupportPopup()
{
    showFaq();
}

// Title and message come from the server, but the button labels are fixed here. The two handlers
// are passed in the same order as the labels.
void showBannedPopup(const GameJSONValue& metadata)
{
    NetworkScreenHost::current().showConfirmation({metadata["title"].GetString(), metadata["message"].GetString(),
                                                   "RETRY", "SUPPORT", dismissBannedPopup, showSupportPopup});
}

} // namespace

/// True when the order is one that this client knows.
bool ActionDataManager::showServerNotice(const GameJSONValue& metadata, const std::string& actionName)
{
    NetworkHost& host = NetworkHost::current();
    // An order without a type counts as a restart. An unknown number, such as 12, matches no case
    // and ends in false, so the reply goes on as not handled.
    switch (metadata.HasMember("type") ? static_cast<NoticeType>(metadata["type"].GetInt()) : NoticeType::Restart) {
    case NoticeType::ForgetTokenAndRestart:
        // The stored sign-in goes before the restart is ordered, and the fall through then shares
        // the restart's own path.
        host.setUserUTK("", true);
        UUIDManagerCPP::getInstance()->deleteUTKBundle();
        [[fallthrough]];
    case NoticeType::Restart:
        orderRestart(metadata["title"].GetString(), metadata["message"].GetString(), actionName);
        return true;
    case NoticeType::Alert:
        showAlert(metadata);
        return true;
    case NoticeType::AlertWithLink:
        // The link is taken out of the reply now, because the button is tapped later, when the
        // decoded reply may be gone.
        showAlert(
            metadata, [link = metadata["link"].GetString()] { launchURL(link); }, "openLink");
        return true;
    case NoticeType::AlertWithStorePage:
        showAlert(
            metadata, [] { android_openAppPage(); }, "openAppStore");
        return true;
    case NoticeType::Banned:
        showBannedPopup(metadata);
        return true;
    case NoticeType::AlertWithCopiedHash:
        copyToPasteBoard(metadata["hash"].GetString());
        showAlert(metadata);
        return true;
    case NoticeType::LogOut:
        host.logoutUserAddWelcomeScene();
        return true;
    case NoticeType::FacebookLogin:
        host.facebookNewUserLoginFlow();
        return true;
    case NoticeType::EmailLogin:
        host.emailNewUserLoginFlow();
        return true;
    }
    return false;
}

/// True for the notices that show an alert and leave the game as it was: no restart, no scene and no store page.
bool ActionDataManager::isAlertOnly(const GameJSONValue& metadata)
{
    // failFinally() relies on this to tell whether waiting callers must hear of their dropped
    // callbacks. A new notice type lands in the default and counts as one that does not leave the
    // game as it was, so type 2 gives true and type 4 false, although both show an alert.
    switch (static_cast<NoticeType>(metadata["type"].GetInt())) {
    case NoticeType::Alert:
    case NoticeType::AlertWithLink:
    case NoticeType::AlertWithCopiedHash:
        return true;
    default:
        return false;
    }
}

void ActionDataManager::orderRestart(const std::string& title, const std::string& message,
                                     const std::string& actionName)
{
    // Returning here leaves the channel enabled and the stored texts untouched, yet
    // showServerNotice() still reports the order as known.
    if (!restartDelegate_ || (actionName == actions::kPoll && NetworkHost::current().isComingFromBackground()))
        return;
    {
        // restartGame() reads both texts under this mutex. The lock ends before the delegate is
        // called, so the delegate does not run inside it.
        const Lock lock(mutex_);
        restartTitle_ = title;
        restartMessage_ = message;
    }
    // Set ahead of the delegate: from here runAgain() sends nothing more, and failFinally() finds
    // the flag set and posts no second restart.
    disabled_ = true;
    restartDelegate_(title, message);
}

} // namespace velloquin
