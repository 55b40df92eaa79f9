#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Image;
}

/// One plain function for each static method of the Java activity; those of the key-value store are declared in
/// Platform/Preferences.h. Any thread may call them. They take and return plain UTF-8, and encode whatever must cross
/// in base64 themselves. Without an activity they do nothing and answer zero, false or the empty text.
namespace velloquin {

struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
};

/// Whether the system runs the newer of Android's two Java runtimes.
bool isUsingAndroidRuntime();

// The device
std::string android_getDeviceVersion();
std::string android_getDeviceName();
std::string android_getVersionName();
std::string android_getAndroidID();
std::string android_getAndroidAdvertiserID();
std::string android_getDeviceID();
std::string android_getMacAddress();
std::string android_getRandomUUID();
int32_t android_getSDKVersionCode();
int32_t android_getScreenSize();
int32_t android_getDisplayDensity();
/// Zero until the activity knows it; cached from then on.
WindowSize getRealWinSize();
bool android_hasPermanentMenuKey();
bool android_isKindleFire();
bool isTablet();
int32_t android_getMemLimit();
std::string android_getCountryLocale();
int32_t android_getDeviceTime();
int32_t android_getHardDriveFreeSpaceMB();
/// Starts the watch of the network.
void android_initNetwork();
std::string android_getProxyString(const std::string& url);
bool android_isNewInstall(const std::string& key);
std::string android_getReferrer();

// The application
/// The application's page in its store.
void android_openAppPage();
/// Forced for an update or a cleared cache; not forced when the back key leaves a top-level screen.
void android_exitGame(bool forced);
bool android_is_amazon_build();
bool android_is_google_build();
void android_setSelectedLocale(const std::string& languageCode);
std::string android_getLowerString(const std::string& text);
std::string android_getUpperString(const std::string& text);
void android_startScreenRecording();
void android_stopScreenRecording();

// Files
std::string getWriteableFilePath();
std::string getCachePathJNI();
void createAssetsDirectory();
bool android_fileExist(const std::string& path);
void saveStringToFile(const std::string& name, const std::string& text, const std::string& secondText, bool isEventData,
                      const std::string& tuck, const std::string& timeDressing, const std::string& timeShopping,
                      const std::string& personId, const std::string& personClicks,
                      const std::string& borrowedGarmentId, const std::string& borrowedUserId,
                      const std::string& borrowedType, const std::string& borrowedClanId);
std::string loadStringFromFile(const std::string& name);
void android_removeLocalEventData(const std::string& baseName);

// Alerts, pages and pictures
void android_nativeAlert(const std::string& title, const std::string& message, const std::string& negativeText,
                         const std::string& neutralText, const std::string& positiveText, bool wantsCallback);
void android_showSettingsRedirectAlert(int32_t kind, const std::string& title, const std::string& body,
                                       const std::string& closeText, const std::string& settingsText);
void android_showRateMeAlert(const std::string& title, const std::string& secondButton, const std::string& firstButton,
                             const std::string& text);
void android_rateTivro();
void android_openURL(const std::string& url);
void android_loadUrlInWebView(const std::string& url, const std::string& title, const std::string& promotionText,
                              const std::string& promotionButton);
void android_loadYouTubeVideo(const std::string& videoId);
void android_imagePicker();
/// The image is null when only text is shared.
void android_showShareOptions(int32_t kind, const std::string& post, const engine::Image* image,
                              const std::string& extra, const std::string& facebook, const std::string& twitter,
                              const std::string& message, const std::string& email);

// Notifications and location
void android_clearNotification(int32_t requestCode);
bool android_isNotificationSet(int32_t requestCode);
void android_setPushNotification(int32_t requestCode, int32_t delayMilliseconds, const std::string& title,
                                 const std::string& text, const std::string& scene, const std::string& extra);
bool android_checkIfNotificationsOn();
std::string android_getDeviceToken();
void android_loadLocationStrings(const std::string& title, const std::string& body, const std::string& continueText,
                                 const std::string& settingsTitle, const std::string& settingsBody,
                                 const std::string& declineText, const std::string& settingsText);
void android_startLocationUpdates();

// Billing
void android_startIAP(const std::string& productId);
void android_queryID();
bool android_didUpdateCurrencyProduct(const std::string& productId);
bool android_hasPendingTransactions();
void processIncompletePurchases();
void consumeCompletePurchase(const std::string& productId);

// Advertising
bool android_showTremorAd();
void android_setFyberUserId(const std::string& userId, const std::string& fyberId, const std::string& fyberKey);
void android_runHyprMX();
void android_playVungleAd();
void android_prepareFyberAd();
void android_playFyberAd();
void android_setHyprmxUserId(const std::string& userId);
void android_triggerVideo(const std::string& placement);
void android_setTapJoyUserID(const std::string& userId);
void android_openPeanutLabSurvey(const std::string& userId);
void android_openSuperSonic();
void android_initializeSuperSonic(const std::string& userId);
void android_setAdColonyID(const std::string& userId);
void android_tapjoyShowOfferwall();

// Facebook
bool android_facebookIsLoggedIn();
void android_facebookLogIn();
/// True when a session was closed.
bool android_facebookLogOut();
void android_refreshAccessToken();
bool android_isFacebookPermissionGranted(const std::string& permission);
void android_requestFacebookPermission(const std::string& permission);
void android_facebookSendInviteDialog(const std::string& message, const std::string& data);
void android_facebookSendRequestDialog(const std::string& message, int64_t friendId);
void android_facebookPublishFeedDialog(const std::string& name, const std::string& message,
                                       const std::string& description, const std::string& link,
                                       const std::string& picture);
void android_facebookPublishFeedDialogImage(const engine::Image& image, const std::string& message);
void android_trackEventFacebook(const std::string& name, double value, const std::string& contentType,
                                const std::string& contentId, const std::string& currency, int32_t count);

// Attribution and analytics
void android_initializeNorv(const std::string& userId);
void android_norvTrackRevenueInUSD(double usd);
void android_norvTrackEvent(const std::string& name);
void sendCURLInfo(const std::string& url, const std::string& method, int32_t milliseconds, int32_t bytesSent,
                  int32_t bytesReceived, int32_t status);
void android_trackNaniganEvent(const std::string& type, const std::string& name, const std::string& userId);
void android_trackNaniganPurchase(const std::string& userId, double value, const std::string& currency);
void android_adjustTrackEventOpen();
void android_adjustTrackRevenue(double amount, const std::string& currency);
void android_adjustTrackTivroID(const std::string& userId, const std::string& facebookId);

// Crash reports
void android_leaveBreadcrumb(const std::string& text);
bool android_CrashlyticsDidCrashOnLastLoad();
bool android_CrashlyticsDataUpdated();
void android_setCrashlyticsUserIdAndUserName(const std::string& userId, const std::string& userName);
void android_setCrashlyticsMetadata(const std::string& key, const std::string& value);
bool android_isUsingCrashlytics();

// Support and push segmentation
void android_showFaq(bool spender);
void android_addHelpshiftLanguage(const std::string& language);
void android_addHelpshiftTag(const std::string& tags);
void android_helpshiftLogout();
void android_setHSUserInfo(const std::string& userName, const std::string& userId, const std::string& email);
void android_clearHSUserInfo();
void android_clearBatch();
void android_batchTagging(const std::string& userId, const std::string& ownsGarments, const std::string& tier,
                          const std::string& inClan, const std::string& tags, const std::string& installDate,
                          const std::string& closetValue, const std::string& closetLevel);

// Leaderboards
void amazon_leaderboardSubmitScore(const std::string& board, int64_t score);
void amazon_leaderboardShow(const std::string& board);
void amazon_leaderboardShowAll();
bool amazon_is_leaderboards_enabled();
void amazon_show_gamecircle();

} // namespace velloquin
