/*
 * Passes the game's requests to the Android activity under the name of a method there, and brings
 * the answers back as C++ values. The type given to call is the type of the answer; without one,
 * nothing is returned. Text that people read mostly travels as base64, while ids, keys and URLs go
 * as they are. Method names are plain strings and several differ from the function's own name, so
 * the compiler cannot notice a wrong one. Apart from the screen size that getRealWinSize
 * remembers, no state is kept here.
 */
#include "Platform/Jni/Activity.h"

#include "Engine/Base/SystemProperties.h"
#include "Engine/Render/Image.h"
#include "Platform/Jni/ActivityCall.h"
#include "Platform/Preferences.h"
#include "Utilities/Base64.h"
#include "Utilities/Guarded.h"

namespace velloquin {
namespace {

using jni::call;

/// An image as the activity takes it: an int for each pixel, and sides of 16 bits.
struct Picture {
    // Without an image the pixels stay empty, and the functions that send a picture test for that
    // before they call. The sides are set first because the byte count is made from them: 1080 by
    // 1920 gives 4 * 1080 * 1920 = 8294400 bytes.
    explicit Picture(const engine::Image* image)
    {
        if (!image)
            return;
        // A side has to fit in 16 bits, so 65535 is the longest that comes through unchanged.
        width = static_cast<uint16_t>(image->getWidth());
        height = static_cast<uint16_t>(image->getHeight());
        pixels = {image->getPixels().data(), sizeof(jint) * width * height};
    }

    // Pixels and sides belong together: the activity is given the width and height as separate
    // arguments, next to the pixels.
    jni::Pixels pixels;
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace

// Reads a system property and does not need the activity. Only the beginning is compared, so
// "libart.so" and "libartd.so" both count, and any other value gives false.
bool isUsingAndroidRuntime()
{
    return engine::getSystemProperty("persist.sys.dalvik.vm.lib.2").starts_with("libart");
}

// The device

std::string android_getDeviceVersion()
{
    return call<std::string>("android_getDeviceVersion");
}

// DeviceInfo compares this name with its model lists, in any letter case.
std::string android_getDeviceName()
{
    return call<std::string>("android_getDeviceName");
}

std::string android_getVersionName()
{
    return call<std::string>("android_getVersionName");
}

std::string android_getAndroidID()
{
    return call<std::string>("android_getAndroidID");
}

std::string android_getAndroidAdvertiserID()
{
    // The activity's method has a shorter name than this function.
    return call<std::string>("android_getAdvertiserID");
}

std::string android_getDeviceID()
{
    return call<std::string>("android_getDeviceID");
}

std::string android_getMacAddress()
{
    return call<std::string>("android_getMacAddress");
}

std::string android_getRandomUUID()
{
    return call<std::string>("android_getRandomUUID");
}

int32_t android_getSDKVersionCode()
{
    return call<int32_t>("android_getSDKVersionCode");
}

int32_t android_getScreenSize()
{
    return call<int32_t>("android_getScreenSize");
}

// In dots per inch, as DeviceInfo uses it. DeviceInfo::getDPI keeps the first answer, so code that
// goes through it does not see a later change.
int32_t android_getDisplayDensity()
{
    return call<int32_t>("android_getDisplayDensity");
}

WindowSize getRealWinSize()
{
    static Guarded<WindowSize> cached;
    // A width of 0 means that the size is not known yet. Only an answer with two positive sides is
    // kept, so a call that comes too early does no lasting harm: the next one asks again. The test
    // and the store are separate steps, so two threads may both ask, and the later answer is the
    // one that stays.
    if (cached.get().width == 0) {
        const jni::Point size = call<jni::Point>("getRealWinSize");
        if (size.x > 0 && size.y > 0)
            cached.set({size.x, size.y});
    }
    return cached.get();
}

bool android_hasPermanentMenuKey()
{
    return call<bool>("android_hasPermanentMenuKey");
}

bool android_isKindleFire()
{
    return call<bool>("android_isKindleFire");
}

// Decides between the phone and tablet widths in DeviceInfo, but only for a device that is not
// listed there by name or size.
bool isTablet()
{
    return call<bool>("isTablet");
}

int32_t android_getMemLimit()
{
    return call<int32_t>("android_getMemLimit");
}

std::string android_getCountryLocale()
{
    return call<std::string>("android_getCountryLocale");
}

int32_t android_getDeviceTime()
{
    // The activity answers with 64 bits and the game keeps 32, so values up to 2147483647 come
    // through unchanged.
    return static_cast<int32_t>(call<int64_t>("android_getDeviceTime"));
}

int32_t android_getHardDriveFreeSpaceMB()
{
    // Narrowing from 64 bits costs nothing in practice: 32 signed bits of megabytes reach to about
    // two million gigabytes.
    return static_cast<int32_t>(call<int64_t>("getHardDriveFreeSpaceMB"));
}

void android_initNetwork()
{
    call("android_initNetwork");
}

std::string android_getProxyString(const std::string& url)
{
    // The URL goes along because the answer is asked for that one address and is not kept here.
    return call<std::string>("android_getProxyString", url);
}

bool android_isNewInstall(const std::string& key)
{
    return call<bool>("android_isNewInstall", key);
}

std::string android_getReferrer()
{
    return call<std::string>("android_getReferrer");
}

// The application

void android_openAppPage()
{
    call("android_openAppPage");
}

void android_exitGame(bool forced)
{
    call("android_exitGame", forced);
}

bool android_is_amazon_build()
{
    return call<bool>("android_is_amazon_build");
}

bool android_is_google_build()
{
    return call<bool>("android_is_google_build");
}

void android_setSelectedLocale(const std::string& languageCode)
{
    call("android_setSelectedLocale", languageCode);
}

std::string android_getLowerString(const std::string& text)
{
    // Before the activity is bound, the text comes back in its own letter case, so callers must
    // not count on a changed one that early. The text goes out as base64, "Hello" as "SGVsbG8=",
    // but the answer is taken as it comes and is not decoded here.
    return jni::isBound() ? call<std::string>("getLowerString", base64_encode(text)) : text;
}

std::string android_getUpperString(const std::string& text)
{
    // Follows the same rules as android_getLowerString, the unbound case included.
    return jni::isBound() ? call<std::string>("getUpperString", base64_encode(text)) : text;
}

void android_startScreenRecording()
{
    call("startScreenRecording");
}

void android_stopScreenRecording()
{
    call("stopScreenRecording");
}

// The key-value store

void setLocalInt(const std::string& group, const std::string& key, int32_t value)
{
    // A value is addressed by group and key together, so the getter must be given the same pair.
    call("setLocalInt", group, key, value);
}

int32_t getLocalInt(const std::string& group, const std::string& key, int32_t fallback)
{
    // The fallback serves twice: it is returned at once while the activity is not bound, and is
    // otherwise handed to the activity with the question. The other getters of the store take
    // none.
    return jni::isBound() ? call<int32_t>("getLocalInt", group, key, fallback) : fallback;
}

void setLocalDouble(const std::string& group, const std::string& key, double value)
{
    call("setLocalDouble", group, key, value);
}

double getLocalDouble(const std::string& group, const std::string& key)
{
    return call<double>("getLocalDouble", group, key);
}

void setLocalLong(const std::string& group, const std::string& key, int32_t value)
{
    // Widened by hand so that a 64-bit value is passed. The braces allow only a conversion that
    // loses nothing.
    call("setLocalLong", group, key, int64_t{value});
}

int32_t getLocalLong(const std::string& group, const std::string& key)
{
    // Narrows what setLocalLong widened, so a value stored through that function returns
    // unchanged. A larger one, stored by other means, would lose its upper bits.
    return static_cast<int32_t>(call<int64_t>("getLocalLong", group, key));
}

void setLocalBool(const std::string& group, const std::string& key, bool value)
{
    call("setLocalBool", group, key, value);
}

bool getLocalBool(const std::string& group, const std::string& key)
{
    return call<bool>("getLocalBool", group, key);
}

void setLocalString(const std::string& group, const std::string& key, const std::string& value)
{
    call("setLocalString", group, key, value);
}

std::string getLocalString(const std::string& group, const std::string& key)
{
    return call<std::string>("getLocalString", group, key);
}

// Files

std::string getWriteableFilePath()
{
    return call<std::string>("getWriteableFilePath");
}

std::string getCachePathJNI()
{
    return call<std::string>("getCachePath");
}

void createAssetsDirectory()
{
    call("createAssetsDirectory");
}

bool android_fileExist(const std::string& path)
{
    return call<bool>("android_fileExist", path);
}

// The nine strings after isEventData have the same type, so two that are swapped still compile.
// Their order here is the order in which the activity receives them. Numbers, times and ids have
// to be turned into text by the caller.
void saveStringToFile(const std::string& name, const std::string& text, const std::string& secondText, bool isEventData,
                      const std::string& tuck, const std::string& timeDressing, const std::string& timeShopping,
                      const std::string& personId, const std::string& personClicks,
                      const std::string& borrowedGarmentId, const std::string& borrowedUserId,
                      const std::string& borrowedType, const std::string& borrowedClanId)
{
    // Unlike the texts of the alerts, these go without base64, so the receiving method must not
    // decode them.
    call("saveStringToFile", name, text, secondText, isEventData, tuck, timeDressing, timeShopping, personId,
         personClicks, borrowedGarmentId, borrowedUserId, borrowedType, borrowedClanId);
}

std::string loadStringFromFile(const std::string& name)
{
    // The content is returned as the activity gives it, with no decoding, which matches how
    // saveStringToFile sends it.
    return call<std::string>("loadStringFromFile", name);
}

void android_removeLocalEventData(const std::string& baseName)
{
    call("android_removeLocalEventData", baseName);
}

// Alerts, pages and pictures

void android_nativeAlert(const std::string& title, const std::string& message, const std::string& negativeText,
                         const std::string& neutralText, const std::string& positiveText, bool wantsCallback)
{
    // The button texts go in the order negative, neutral, positive. All five texts are encoded, so
    // the activity has to decode each one. Base64 is plain ASCII, which reads the same in standard
    // UTF-8 and in the modified UTF-8 of JNI, where characters such as emoji are spelled
    // differently.
    call("android_nativeAlert", base64_encode(title), base64_encode(message), base64_encode(negativeText),
         base64_encode(neutralText), base64_encode(positiveText), wantsCallback);
}

void android_showSettingsRedirectAlert(int32_t kind, const std::string& title, const std::string& body,
                                       const std::string& closeText, const std::string& settingsText)
{
    // The kind goes as a bare number, so its values must mean the same on both sides.
    call("showSettingsRedirectAlert", kind, base64_encode(title), base64_encode(body), base64_encode(closeText),
         base64_encode(settingsText));
}

// The second button comes before the first, here and in the call. Callers have to keep to this
// order, since swapped strings compile just as well.
void android_showRateMeAlert(const std::string& title, const std::string& secondButton, const std::string& firstButton,
                             const std::string& text)
{
    call("android_showRateMeAlert", base64_encode(title), base64_encode(secondButton), base64_encode(firstButton),
         base64_encode(text));
}

void android_rateTivro()
{
    call("android_rateTivro");
}

void android_openURL(const std::string& url)
{
    call("android_openURL", url);
}

void android_loadUrlInWebView(const std::string& url, const std::string& title, const std::string& promotionText,
                              const std::string& promotionButton)
{
    // The URL goes as it is, and the three texts around it are encoded.
    call("loadUrlInWebView", url, base64_encode(title), base64_encode(promotionText), base64_encode(promotionButton));
}

void android_loadYouTubeVideo(const std::string& videoId)
{
    call("android_loadYouTubeVideo", videoId);
}

void android_imagePicker()
{
    call("android_imagePicker");
}

void android_showShareOptions(int32_t kind, const std::string& post, const engine::Image* image,
                              const std::string& extra, const std::string& facebook, const std::string& twitter,
                              const std::string& message, const std::string& email)
{
    const Picture picture(image);
    // Without a picture nothing is shared, not even the texts, and the caller is not told.
    if (picture.pixels.empty())
        return;
    call("showShareOptions", kind, base64_encode(post), picture.pixels, picture.width, picture.height,
         base64_encode(extra), base64_encode(facebook), base64_encode(twitter), base64_encode(message),
         base64_encode(email));
}

// Notifications and location

void android_clearNotification(int32_t requestCode)
{
    // The request code is what names a notification: setting, asking and clearing must use the
    // same number.
    call("android_clearNotification", requestCode);
}

bool android_isNotificationSet(int32_t requestCode)
{
    return call<bool>("android_isNotificationSet", requestCode);
}

void android_setPushNotification(int32_t requestCode, int32_t delayMilliseconds, const std::string& title,
                                 const std::string& text, const std::string& scene, const std::string& extra)
{
    // The delay is a 32-bit count of milliseconds, so the longest is 2147483647, a little under 25
    // days. A delay of 30 days would be 2592000000 and does not fit. The scene and the extra data
    // are encoded like the visible texts.
    call("android_setPushNotification", requestCode, delayMilliseconds, base64_encode(title), base64_encode(text),
         base64_encode(scene), base64_encode(extra));
}

bool android_checkIfNotificationsOn()
{
    return call<bool>("android_checkIfNotificationsOn");
}

std::string android_getDeviceToken()
{
    return call<std::string>("android_getDeviceToken");
}

void android_loadLocationStrings(const std::string& title, const std::string& body, const std::string& continueText,
                                 const std::string& settingsTitle, const std::string& settingsBody,
                                 const std::string& declineText, const std::string& settingsText)
{
    // All seven texts are encoded. The title, body and button of the first prompt come before
    // those of the settings prompt, with the decline text ahead of the settings button.
    call("loadLocationStrings", base64_encode(title), base64_encode(body), base64_encode(continueText),
         base64_encode(settingsTitle), base64_encode(settingsBody), base64_encode(declineText),
         base64_encode(settingsText));
}

void android_startLocationUpdates()
{
    call("startLocationUpdates");
}

// Billing

void android_startIAP(const std::string& productId)
{
    call("android_startIAP", productId);
}

void android_queryID()
{
    // The activity's method is called android_query, without the ending of this function's name.
    call("android_query");
}

bool android_didUpdateCurrencyProduct(const std::string& productId)
{
    // This method and the next few carry no "android_" prefix on the activity's side.
    return call<bool>("didUpdateCurrencyProduct", productId);
}

bool android_hasPendingTransactions()
{
    return call<bool>("hasPendingTransactions");
}

void processIncompletePurchases()
{
    call("processIncompletePurchases");
}

void consumeCompletePurchase(const std::string& productId)
{
    call("consumeCompletePurchase", productId);
}

// Advertising

bool android_showTremorAd()
{
    return call<bool>("android_showTremorAd");
}

void android_setFyberUserId(const std::string& userId, const std::string& fyberId, const std::string& fyberKey)
{
    // The user's id comes first, then the id and key of the service. All three are plain strings,
    // so a wrong order compiles.
    call("android_setFyberUserId", userId, fyberId, fyberKey);
}

void android_runHyprMX()
{
    call("android_runHyprMX");
}

void android_playVungleAd()
{
    call("android_playVungleAd");
}

void android_prepareFyberAd()
{
    call("android_prepareFyberAd");
}

void android_playFyberAd()
{
    call("android_playFyberAd");
}

void android_setHyprmxUserId(const std::string& userId)
{
    call("android_setHyprmxUserId", userId);
}

void android_triggerVideo(const std::string& placement)
{
    call("android_triggerVideo", placement);
}

void android_setTapJoyUserID(const std::string& userId)
{
    call("android_setTapJoyUserID", userId);
}

void android_openPeanutLabSurvey(const std::string& userId)
{
    call("android_openPeanutLabSurvey", userId);
}

void android_openSuperSonic()
{
    call("android_openSuperSonic");
}

void android_initializeSuperSonic(const std::string& userId)
{
    call("android_initializeSuperSonic", userId);
}

void android_setAdColonyID(const std::string& userId)
{
    call("android_setAdColonyID", userId);
}

void android_tapjoyShowOfferwall()
{
    call("android_tapjoyShowOfferwall");
}

// Facebook

bool android_facebookIsLoggedIn()
{
    return call<bool>("android_facebookIsLoggedIn");
}

void android_facebookLogIn()
{
    call("android_facebookLogIn");
}

bool android_facebookLogOut()
{
    // The result is the activity's own answer, whereas logging in returns nothing here.
    return call<bool>("android_facebookLogOut");
}

void android_refreshAccessToken()
{
    call("android_refreshAccessToken");
}

bool android_isFacebookPermissionGranted(const std::string& permission)
{
    // The permission's name is encoded although nobody reads it on screen.
    // android_requestFacebookPermission does the same, so the two methods of the activity must
    // both decode it.
    return call<bool>("isFacebookPermissionGranted", base64_encode(permission));
}

void android_requestFacebookPermission(const std::string& permission)
{
    call("requestFacebookPermission", base64_encode(permission));
}

void android_facebookSendInviteDialog(const std::string& message, const std::string& data)
{
    // Only the message is encoded; the data goes as the caller made it.
    call("android_facebookSendInviteDialog", base64_encode(message), data);
}

void android_facebookSendRequestDialog(const std::string& message, int64_t friendId)
{
    // The id travels as decimal text, which keeps all 64 bits. Ids of this service can be too long
    // for 32.
    call("android_facebookSendRequestDialog", base64_encode(message), std::to_string(friendId));
}

void android_facebookPublishFeedDialog(const std::string& name, const std::string& message,
                                       const std::string& description, const std::string& link,
                                       const std::string& picture)
{
    // The name, message and description are encoded, while the link and the picture, both given as
    // strings, go as they are.
    call("android_facebookPublishFeedDialog", base64_encode(name), base64_encode(message), base64_encode(description),
         link, picture);
}

void android_facebookPublishFeedDialogImage(const engine::Image& image, const std::string& message)
{
    const Picture picture(&image);
    // The reference rules out a missing image, so this test is for one with a side of 0, whose
    // byte count is 0 too.
    if (!picture.pixels.empty())
        call("android_facebookPublishFeedDialogImage", picture.pixels, picture.width, picture.height,
             base64_encode(message));
}

void android_trackEventFacebook(const std::string& name, double value, const std::string& contentType,
                                const std::string& contentId, const std::string& currency, int32_t count)
{
    // An event without a name is dropped silently.
    if (!name.empty())
        call("trackEventFacebook", name, value, contentType, contentId, currency, count);
}

// Attribution and analytics

void android_initializeNorv(const std::string& userId)
{
    call("android_initializeNorv", userId);
}

void android_norvTrackRevenueInUSD(double usd)
{
    // The amount has to be in US dollars already; no currency goes with it, unlike in
    // android_adjustTrackRevenue.
    call("android_norvTrackRevenueInUSD", usd);
}

void android_norvTrackEvent(const std::string& name)
{
    call("android_norvTrackEvent", name);
}

void sendCURLInfo(const std::string& url, const std::string& method, int32_t milliseconds, int32_t bytesSent,
                  int32_t bytesReceived, int32_t status)
{
    // The byte counts and the status are widened to 64 bits, but the milliseconds stay at 32. A
    // change to any of these types has to be made on the activity's side as well.
    call("sendCURLInfo", url, method, milliseconds, int64_t{bytesSent}, int64_t{bytesReceived}, int64_t{status});
}

void android_trackNaniganEvent(const std::string& type, const std::string& name, const std::string& userId)
{
    // The user's id comes last here but first in android_trackNaniganPurchase.
    call("android_trackNaniganEvent", type, name, userId);
}

void android_trackNaniganPurchase(const std::string& userId, double value, const std::string& currency)
{
    call("android_trackNaniganPurchase", userId, value, currency);
}

void android_adjustTrackEventOpen()
{
    call("android_adjustTrackEventOpen");
}

void android_adjustTrackRevenue(double amount, const std::string& currency)
{
    call("android_adjustTrackRevenue", amount, currency);
}

void android_adjustTrackTivroID(const std::string& userId, const std::string& facebookId)
{
    call("android_adjustTrackTivroID", userId, facebookId);
}

// Crash reports

void android_leaveBreadcrumb(const std::string& text)
{
    // The text goes without base64, unlike the user's name below.
    call("android_leaveBreadcrumb", text);
}

bool android_CrashlyticsDidCrashOnLastLoad()
{
    return call<bool>("android_CrashlyticsDidCrashOnLastLoad");
}

bool android_CrashlyticsDataUpdated()
{
    return call<bool>("android_CrashlyticsDataUpdated");
}

void android_setCrashlyticsUserIdAndUserName(const std::string& userId, const std::string& userName)
{
    // The id goes as it is, and only the name, which may be in any script, is encoded.
    call("android_setCrashlyticsUserIdAndUserName", userId, base64_encode(userName));
}

void android_setCrashlyticsMetadata(const std::string& key, const std::string& value)
{
    call("android_setCrashlyticsMetadata", key, value);
}

bool android_isUsingCrashlytics()
{
    return call<bool>("android_isUsingCrashlytics");
}

// Support and push segmentation

void android_showFaq(bool spender)
{
    call("android_showFaq", spender);
}

void android_addHelpshiftLanguage(const std::string& language)
{
    call("android_addHelpshiftLanguage", language);
}

void android_addHelpshiftTag(const std::string& tags)
{
    // One string goes over, whatever number of tags the caller has put in it.
    call("android_addHelpshiftTag", tags);
}

void android_helpshiftLogout()
{
    call("android_helpshiftLogout");
}

void android_setHSUserInfo(const std::string& userName, const std::string& userId, const std::string& email)
{
    // Only the name is encoded; the id and the email address are sent as they are.
    call("android_setHSUserInfo", base64_encode(userName), userId, email);
}

void android_clearHSUserInfo()
{
    call("android_clearHSUserInfo");
}

void android_clearBatch()
{
    call("android_clearBatch");
}

void android_batchTagging(const std::string& userId, const std::string& ownsGarments, const std::string& tier,
                          const std::string& inClan, const std::string& tags, const std::string& installDate,
                          const std::string& closetValue, const std::string& closetLevel)
{
    // Everything is text here, also what is a yes or no or a number by nature, so the caller
    // chooses the spelling. The eight strings must keep this order.
    call("android_batchTagging", userId, ownsGarments, tier, inClan, tags, installDate, closetValue, closetLevel);
}

// Leaderboards

void amazon_leaderboardSubmitScore(const std::string& board, int64_t score)
{
    // The score keeps its full 64 bits all the way.
    call("amazon_leaderboardSubmitScore", board, score);
}

void amazon_leaderboardShow(const std::string& board)
{
    call("amazon_leaderboardShow", board);
}

void amazon_leaderboardShowAll()
{
    call("amazon_leaderboardShowAll");
}

bool amazon_is_leaderboards_enabled()
{
    return call<bool>("amazon_is_leaderboards_enabled");
}

void amazon_show_gamecircle()
{
    call("amazon_show_gamecircle");
}

} // namespace velloquin
