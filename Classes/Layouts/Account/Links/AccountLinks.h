#pragma once

#include "Network/ActionParams.h"
#include "TouchHandler/TouchEventType.h"
#include "Utilities/StringUtil.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velloquin {

class GameJSONValue;
class PopupScene;

/// What the account popups share: the account's links as the cached models tell them, the checks of what the player
/// types, the parameters of the link requests and the two ways of telling of a refusal.
namespace account_links {

/// The links of the player's account, read once under the lock. Without the user's details nothing counts as linked.
struct Links {
    bool hasDetails = false;
    std::string email;
    std::string pendingEmail;
    std::int64_t facebookId = 0;
    std::string facebookName;
    bool friendsVisible = false;
    int bandwidthMode = 0;

    bool isEmailLinked() const { return StringUtil::isPresent(email); }
    bool hasPendingEmail() const { return StringUtil::isPresent(pendingEmail); }
    bool isFacebookLinked() const { return facebookId != 0; }
    bool isLinked() const { return isEmailLinked() || isFacebookLinked(); }
    /// Whether the platform's Facebook login is the identity that the account holds already.
    bool isSameFacebookLogin() const;
};
Links currentLinks();

/// Empty, or holds an at sign and a dot somewhere: what a form takes before the server has its say.
bool passesLenientEmailCheck(std::string_view text);
/// The same, but never empty: for signing in.
bool passesStrictEmailCheck(std::string_view text);
/// Letters and digits of ASCII only; the empty name passes.
bool passesUserNameCheck(std::string_view text);

/// The server's "message" of a refusal, else the text of the key.
std::string failureMessage(const GameJSONValue& reply, const std::string& fallbackKey);

/// On a later frame, the refusal takes the popup's place in a one-button dialog; `afterPush` runs once it is up.
void queueFailureDialog(PopupScene* owner, const std::string& message, TapHandler onOk = {},
                        std::function<void()> afterPush = {});
/// The native alert for the same, at once.
void showFailureAlert(const std::string& message);
void showInvalidEmailAlert();

/// The dialog that says that the platform's Facebook login is the account's own already, in the popup's place.
void showSameFacebookLoginDialog();
/// The question whether to link the platform's Facebook login to the account, in the popup's place.
void askToLinkFacebook(TapHandler onYes, TapHandler onNo);

/// "gid", or "velloquin_id" on the Amazon store, and "device_token" when there is one.
ActionParams identity();
/// The user's own name with the identity; nothing without the user's model, which is then named in an error pixel
/// (the built-in text "User Data Model Null in " + `source`).
std::optional<ActionParams> withUserName(const std::string& source);
/// The Facebook identity of the platform's login: "email", "access_token" and "facebook_id".
void addFacebookIdentity(ActionParams& params);
/// What "SetUserDetails" sends to link the platform's Facebook login: the user's name, the identity and the Facebook
/// identity. Nothing without the user's model; then the connection error alert shows.
std::optional<ActionParams> facebookLinkDetails(const std::string& source);
/// The alert that offers a restart, in the built-in texts.
void showConnectionError();

} // namespace account_links
} // namespace velloquin
