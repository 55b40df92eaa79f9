/*
 * Hands addresses and video ids to the platform to open. Only the web view does more: it completes
 * the address, leaves a breadcrumb and decides whether an e-mail invitation goes along.
 */
#include "Platform/Services/Web.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Engine/Base/Clock.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/PlatformHost.h"
#include "Platform/Preferences.h"
#include "Platform/Services/CrashReports.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

// Used when the game's data gives no gap; it comes to 53.5 hours.
constexpr int32_t kDefaultPromotionGapSeconds = 192600;

bool mayPromoteEmails()
{
    const auto details = readModel<UserDetailsDataObject>(PlatformHost::current().cachedUserID());
    // Without the player's details the invitation is allowed, and neither the suppression nor the
    // time gap is consulted.
    if (!details)
        return true;
    if (!StringUtil::isPresent(details->userEmail) || PlatformHost::current().isEmailPromotionSuppressed())
        return false;
    const int64_t sinceLastSeen =
        engine::Clock::wallSeconds() - getLocalLong(kGameInfoGroup, "emailPromotionLastSeenTS");
    // Strictly greater: with the default gap, an invitation seen exactly 192600 seconds ago is not
    // yet due, and one second later it is.
    return sinceLastSeen > readField(&GameDataObject::timeGapForEmailPromotions, kDefaultPromotionGapSeconds);
}

} // namespace

void launchURL(const std::string& url)
{
    if (!url.empty())
        android_openURL(url);
}

void loadUrlInWebView(const std::string& url, const std::string& title, bool offerPromotion)
{
    if (url.empty())
        return;
    leaveBreadcrumb("loadUrlInWebView() " + title);
    const std::string address = url.starts_with("http://") || url.starts_with("https://") ? url : "http://" + url;
    // The models are consulted only if the caller offers a promotion. Otherwise the view gets
    // empty texts in place of the invitation.
    if (offerPromotion && mayPromoteEmails())
        android_loadUrlInWebView(address, title, localized("email_promotion_message_text"),
                                 localized("email_promotion_button_text"));
    else
        android_loadUrlInWebView(address, title, "", "");
}

void loadYouTubeVideo(const std::string& videoId)
{
    android_loadYouTubeVideo(videoId);
}

} // namespace velloquin
