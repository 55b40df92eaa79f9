/*
 * Keeps who is signed in, with the token, season, country and interface versions, for the whole
 * process. The values sit in one shared object of atomics and guarded strings, so other threads
 * can read them while they change. A new id enters through setCachedUserID(), which also tells the
 * log and the outside services. The versions are worked out from the user's model when first
 * needed and then cached until they are cleared.
 */
#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/LocalData.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/Attribution.h"
#include "Platform/Services/System.h"
#include "Platform/UUIDManagerCPP.h"
#include "Utilities/Guarded.h"

#include <atomic>

namespace velloquin {
namespace {

constexpr int kUnknownVersion = -1;

/// The part of the session that worker threads read too. It lies outside the hub, which a reload destroys under them.
struct SharedSession {
    std::atomic<std::int32_t> userId = 0;
    Guarded<std::string> token;
    Guarded<std::string> season;
    Guarded<std::string> country;
    std::atomic<int> cachedUserUIVersion = kUnknownVersion;
    std::atomic<int> cachedUserAvatarVersion = kUnknownVersion;
};

SharedSession& shared()
{
    // Created on first use and never deleted, so a thread that is still running at exit can go on
    // reading it.
    static auto* const session = new SharedSession;
    return *session;
}

/// The version that a "classic" flag of the user's model stands for. It is cached and saved once the model is there.
int versionByFlag(std::atomic<int>& cache, bool UserDataObject::*isClassic, void (*save)(int))
{
    if (const int cached = cache; cached != kUnknownVersion)
        return cached;

    int version = HudTopLayout::kModernVersion;
    {
        const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
        // The modern version is only a stand-by until the model arrives. It is not cached, so the
        // next call looks again.
        if (!user)
            return version;
        if ((*user).*isClassic)
            version = HudTopLayout::kClassicVersion;
    }
    // The cache is set here because save() writes only the preference. The inner block has already
    // let go of the model.
    cache = version;
    save(version);
    return version;
}

void introduceToOutsideServices(std::int32_t id, const std::string& fyberId, const std::string& fyberKey)
{
    const std::string idText = std::to_string(id);
    if (!fyberId.empty() && !fyberKey.empty())
        setFyberUserId(idText, fyberId, fyberKey);
    adjustTrackTivroID(idText, std::to_string(readField(id, &UserDetailsDataObject::facebookId)));
    setTapJoyUserID(idText);
    initializeSuperSonic(idText);
    if (isFeatureOn(Feature::ClientNorvAnalytics))
        setNorvUserId(idText);
    setAdColonyID(idText);
}

} // namespace

void HudTopLayout::resetSharedSession()
{
    // The user's id and token are left alone; forgetUser() clears those.
    shared().season.set({});
    shared().country.set({});
    clearCachedUserUIAvatarVersion();
}

std::int32_t HudTopLayout::getCachedUserID()
{
    return shared().userId;
}

void HudTopLayout::setCachedUserID(std::int32_t id, const std::string& fyberId, const std::string& fyberKey)
{
    // Tested before the new id is stored, while the old one can still be read. Going from 42 to 0
    // logs a logout; 42 to 43 or 0 to 0 does not.
    if (const std::int32_t previous = getCachedUserID(); previous != 0 && id == 0)
        Pixlog::logAction("UserLogout", {{"old_id", previous}, {"new_id", id}});

    shared().userId = id;
    Pixlog::getInstance()->addUniqueIdentifier({"tivro_id", std::to_string(id)});
    // An id of 0, as forgetUser() passes, is stored and given to the log, but goes no further.
    if (id <= 0)
        return;

    introduceToOutsideServices(id, fyberId, fyberKey);
    saveLocalData("", "videoKey", "videoFile", true);
    DeepLinkManager::singleton()->executeCachedPixlogs(false);
}

std::string HudTopLayout::getUserUTK()
{
    return shared().token.get();
}

void HudTopLayout::setUserUTK(const std::string& utk, bool persist)
{
    shared().token.set(utk);
    // The id is saved in front of the token, so it has to be set first: for user 42 and token abc
    // the entry is 42:abc.
    if (persist)
        UUIDManagerCPP::getInstance()->setUTK(getCachedUserIDAsString() + ":" + utk);
}

std::string HudTopLayout::getCurrentSeason()
{
    return shared().season.get();
}

void HudTopLayout::setCurrentSeason(const std::string& season)
{
    shared().season.set(season);
}

std::string HudTopLayout::getCountry()
{
    return shared().country.get();
}

void HudTopLayout::setCountry(const std::string& country)
{
    shared().country.set(country);
}

int HudTopLayout::getUserUIVersion()
{
    return versionByFlag(shared().cachedUserUIVersion, &UserDataObject::isClassicUi, &setUserUIVersion);
}

int HudTopLayout::getUserAvatarVersion()
{
    // A classic interface implies the classic avatar, whatever the avatar's own flag says, and
    // leaves the avatar's cache as it is.
    if (getUserUIVersion() == kClassicVersion)
        return kClassicVersion;
    return versionByFlag(shared().cachedUserAvatarVersion, &UserDataObject::isClassicLayout, &setUserAvatarVersion);
}

void HudTopLayout::setUserUIVersion(int version)
{
    // The cached version does not change, so getUserUIVersion() goes on returning it until
    // clearCachedUserUIAvatarVersion() is called.
    saveUserUIVersion(version);
}

void HudTopLayout::setUserAvatarVersion(int version)
{
    saveUserAvatarVersion(version);
}

void HudTopLayout::clearCachedUserUIAvatarVersion()
{
    shared().cachedUserUIVersion = kUnknownVersion;
    shared().cachedUserAvatarVersion = kUnknownVersion;
}

std::string HudTopLayout::getCurrentLocale(bool refresh)
{
    // The locale is asked for once and then kept, so a change on the device is noticed only with
    // refresh.
    if (refresh || deviceLocale_.empty())
        deviceLocale_ = getCurrentDeviceLocale();
    return deviceLocale_;
}

} // namespace velloquin
