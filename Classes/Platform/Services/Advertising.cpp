/*
 * Passes requests for videos, offer walls and surveys to the platform's advertising calls, and
 * remembers in process-wide flags what the platform reported about availability. Screens read
 * those flags before they offer a video. The flags start false on each run and are not stored.
 */
#include "Platform/Services/Advertising.h"

#include "Platform/Jni/Activity.h"
#include "Platform/Pixlog.h"
#include "Platform/PlatformHost.h"
#include "Platform/Preferences.h"

#include <atomic>

namespace velloquin {
namespace {

// Atomic, so that a report from the platform and a screen's question may come on different
// threads.
std::atomic<bool> adAvailable = false;
std::atomic<bool> fyberAvailable = false;
std::atomic<bool> shouldTryForFyber = false;
std::atomic<bool> hyprAdAvailable = false;

} // namespace

void setTapJoyUserID(const std::string& id)
{
    android_setTapJoyUserID(id);
}

void tapjoyShowOfferwall()
{
    android_tapjoyShowOfferwall();
}

void setAdColonyID(const std::string& id)
{
    android_setAdColonyID(id);
}

void triggerVideo(const std::string& placement)
{
    // Logged before playback is asked for, so it counts requests and not videos watched.
    Pixlog::logEvent("VAD_video_triggered", {{"ad_partner", "adcolony"}});
    android_triggerVideo(placement);
}

bool getAdAvailable()
{
    return adAvailable;
}

void setAdAvailable(bool available)
{
    adAvailable = available;
    // One event goes out for each report, even when the availability has not changed.
    Pixlog::logEvent(available ? "VAD_video_recieved" : "VAD_video_failed_adsNotAvailable",
                     {{"ad_partner", "adcolony"}});
}

void setFyberUserId(const std::string& userId, const std::string& fyberId, const std::string& fyberKey)
{
    android_setFyberUserId(userId, fyberId, fyberKey);
}

void setShouldTryForFyber(bool should)
{
    shouldTryForFyber = should;
}

bool getShouldTryForFyber()
{
    return shouldTryForFyber;
}

void prepareFyberAd()
{
    android_prepareFyberAd();
    // Clearing the flag ends the screen's wish; left set, it would make the HUD ask again.
    shouldTryForFyber = false;
    Pixlog::logEvent("VID_FYBER_CACHE_requested", {{"source", getPrefsString(kFyberSourceKey)}});
}

void playFyberAd()
{
    android_playFyberAd();
}

bool getFyberAvailable()
{
    return fyberAvailable;
}

// Call on the main thread, because the host's two upsell methods require it.
void setFyberAvailable(bool available)
{
    // Set before the host is told, so that a host which asks getFyberAvailable() in reply sees the
    // new value.
    fyberAvailable = available;
    if (available)
        PlatformHost::current().hudVideoUpsell();
    else
        PlatformHost::current().clearVideoUpsell();
}

void setHyprUserID(const std::string& id)
{
    android_setHyprmxUserId(id);
}

void hyprRunRequest()
{
    android_runHyprMX();
}

bool getHyprAdAvailable()
{
    return hyprAdAvailable;
}

void setHyprAdAvailable(bool available)
{
    hyprAdAvailable = available;
}

void initializeSuperSonic(const std::string& userId)
{
    android_initializeSuperSonic(userId);
}

void showSuperSonic()
{
    android_openSuperSonic();
}

void playVungleAd()
{
    android_playVungleAd();
}

bool showTremorAds()
{
    return android_showTremorAd();
}

void openPeanutLabsSurvey()
{
    // The id is sent as text, and is "0" while nobody is logged in.
    android_openPeanutLabSurvey(PlatformHost::current().cachedUserIDAsString());
}

} // namespace velloquin
