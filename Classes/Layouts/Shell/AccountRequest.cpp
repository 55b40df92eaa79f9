/*
 * Assembles the parameter lists for the requests that create, open and link accounts; sending them
 * is left to the caller. The install list is the initialise list with the linked event and the
 * language added. Both kinds of link start from one helper that reads the cached user's model, so
 * a missing model stops either of them and the caller must test the optional before use.
 */
#include "Layouts/Shell/AccountRequest.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Files/IntegerStore.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/GameConstants.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/Notifications.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin::account_request {
namespace {

constexpr const char* kCatalogueVersionKey = "garment_bin_version";

/// What both kinds of link send.
std::optional<ActionParams> link(const std::string& source)
{
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    if (!user) {
        Pixlog::logEvent("Error", {{"event_type", localizedBuiltin("User Data Model Null in " + source)}});
        return std::nullopt;
    }
    // The key depends on the build, "velloquin_id" on Amazon and "gid" elsewhere, but the value is
    // the same device id.
    ActionParams params{{"user_name", user->userName},
                        {android_is_amazon_build() ? "velloquin_id" : "gid", Pixlog::getInstance()->getDeviceId()}};
    addDeviceToken(params);
    return params;
}

} // namespace

int currentBinaryVersion()
{
    // The stored number describes the file, so it counts only while the file exists. Without the
    // file, the bundle's version overwrites it before the read below, and an old number is not
    // reported for a catalogue that is gone.
    if (!simple_file_io::FileExists(getApplicationSupportDirectory() + "Assets/garments.bin"))
        engine::IntegerStore::setInteger(kCatalogueVersionKey, GameConstants::getInstance()->getCurrentBundleVersion());
    return engine::IntegerStore::getInteger(kCatalogueVersionKey);
}

ActionParams initializeUser()
{
    return {{"user_type_id", "default"}, {"user_current_binary_version", currentBinaryVersion()}};
}

ActionParams installGame()
{
    ActionParams params = initializeUser();
    params.set({"install_link_event", DeepLinkManager::singleton()->linkedEventId});
    params.set({"language", HudTopLayout::getSelectedLanguageCode()});
    return params;
}

ActionParams facebookSignIn()
{
    // Pixlog supplies the name as well as the value, so the key of the last pair is known only at
    // run time.
    const auto [identifierName, identifier] = Pixlog::getInstance()->getCustomIdentifier();
    return {{"access_token", getFBUserAccessToken()},
            {"is_sign_up", "true"},
            {"facebook_id", getFBId()},
            {"user_current_binary_version", currentBinaryVersion()},
            {identifierName, identifier}};
}

std::optional<ActionParams> facebookLink(const std::string& source)
{
    std::optional<ActionParams> params = link(source);
    if (!params) {
        GameApplication::getInstance()->connectionError();
        return std::nullopt;
    }
    params->set({"email", getFBUserEmail()});
    params->set({"access_token", getFBUserAccessToken()});
    params->set({"facebook_id", getFBId()});
    return params;
}

std::optional<ActionParams> emailLink(const std::string& email, const std::string& source)
{
    std::optional<ActionParams> params = link(source);
    if (params)
        params->set({"user_email", email});
    return params;
}

void addDeviceToken(ActionParams& params)
{
    // An empty token leaves the key out of the request altogether.
    if (const std::string token = getDeviceToken(); !token.empty())
        params.set({"device_token", token});
}

} // namespace velloquin::account_request
