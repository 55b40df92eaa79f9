#include "Layouts/Account/Links/AccountLinks.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Layouts/Shell/AccountReply.h"
#include "Layouts/Shell/AccountRequest.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/WorkQueue.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/NativeAlerts.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <charconv>

namespace velloquin::account_links {
namespace {

constexpr int kFailureDialogPriority = 1;

bool holdsAtSignAndDot(std::string_view text)
{
    return text.find('@') != std::string_view::npos && text.find('.') != std::string_view::npos;
}

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool Links::isSameFacebookLogin() const
{
    if (facebookId <= 0)
        return false;
    const std::string platformId = getFBId();
    std::int64_t loggedIn = 0;
    const auto [end, error] = std::from_chars(platformId.data(), platformId.data() + platformId.size(), loggedIn);
    return error == std::errc() && end == platformId.data() + platformId.size() && loggedIn == facebookId;
}

Links currentLinks()
{
    Links links;
    const auto details = readModel<UserDetailsDataObject>(HudTopLayout::getCachedUserID());
    if (!details)
        return links;
    links.hasDetails = true;
    links.email = details->userEmail;
    links.pendingEmail = details->pendingEmail;
    links.facebookId = details->facebookId;
    links.facebookName = details->facebookUsername;
    links.friendsVisible = details->friendsVisibility;
    links.bandwidthMode = static_cast<int>(details->bandwidthSaverMode);
    return links;
}

bool passesLenientEmailCheck(std::string_view text)
{
    return text.empty() || holdsAtSignAndDot(text);
}

bool passesStrictEmailCheck(std::string_view text)
{
    return !text.empty() && holdsAtSignAndDot(text);
}

bool passesUserNameCheck(std::string_view text)
{
    return std::ranges::all_of(text, isAsciiLetterOrDigit);
}

std::string failureMessage(const GameJSONValue& reply, const std::string& fallbackKey)
{
    return account_reply::hasMetadataMessage(reply) ? account_reply::metadataMessage(reply) : localized(fallbackKey);
}

void queueFailureDialog(PopupScene* owner, const std::string& message, TapHandler onOk, std::function<void()> afterPush)
{
    postWork(
        owner, "show_fail_fb_login",
        [message, onOk = std::move(onOk), afterPush = std::move(afterPush)] {
            auto dialog = engine::make<ConfirmationSceneData>(
                Confirmation{.body = message, .yesLabel = localized("localization_ok"), .yesHandler = onOk});
            sceneStack().pushPopup("ConfirmationPopup", "popup", dialog, kReplacePrevious);
            if (afterPush)
                afterPush();
        },
        kFailureDialogPriority);
}

void showFailureAlert(const std::string& message)
{
    showInfoAlert("", message, localized("localization_ok"));
}

void showInvalidEmailAlert()
{
    showInfoAlert(localized("invalid_email"), localized("enter_valid_email"), localized("localization_ok"));
}

void showSameFacebookLoginDialog()
{
    showConfirmation({.body = localized("localization_fb_linked_same_account", getFBUserName()),
                      .yesLabel = localized("localization_ok")},
                     {.hidePrevious = true});
}

void askToLinkFacebook(TapHandler onYes, TapHandler onNo)
{
    // The text is also a subtitle of the account popup; as a dialog's title it is written in capitals.
    showConfirmation({.title = StringUtil::getUpperString(localized("link_facebook")),
                      .body = localized("link_facebook_body", getFBUserName()),
                      .yesLabel = localized("yes"),
                      .noLabel = localized("no"),
                      .yesHandler = std::move(onYes),
                      .noHandler = std::move(onNo)},
                     {.hidePrevious = true});
}

ActionParams identity()
{
    ActionParams params{{android_is_amazon_build() ? "velloquin_id" : "gid", Pixlog::getInstance()->getDeviceId()}};
    account_request::addDeviceToken(params);
    return params;
}

std::optional<ActionParams> withUserName(const std::string& source)
{
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user) {
        Pixlog::logEvent("Error", {{"event_type", localizedBuiltin("User Data Model Null in " + source)}});
        return std::nullopt;
    }
    ActionParams params = identity();
    params.set({"user_name", user->userName});
    return params;
}

void addFacebookIdentity(ActionParams& params)
{
    params.set({"email", getFBUserEmail()});
    params.set({"access_token", getFBUserAccessToken()});
    params.set({"facebook_id", getFBId()});
}

std::optional<ActionParams> facebookLinkDetails(const std::string& source)
{
    std::optional<ActionParams> params = withUserName(source);
    if (!params) {
        showConnectionError();
        return std::nullopt;
    }
    addFacebookIdentity(*params);
    return params;
}

void showConnectionError()
{
    GameApplication::getInstance()->connectionError();
}

} // namespace velloquin::account_links
