package com.velloquin.tivrofashion;

import android.graphics.Point;
import java.nio.charset.StandardCharsets;
import java.util.Base64;
import java.util.UUID;

/**
 * The activity that the game's library talks to, in both directions. Each method hands its work to the small class of
 * its service; what a phone would send to the outside world goes into the journal. A parameter whose name ends in "64"
 * arrives in base64. The library calls from any thread.
 */
public final class TivroActivity {
    private TivroActivity() {}

    // Into the library

    static native void nativeInit();
    static native void nativeSetDidReceiveResultFromActivity(boolean received);
    static native void nativeSetNetworkAvailable(boolean available);
    static native void nativeAdAvailable(boolean available);
    static native void nativeFyberResponsePixlog(String status);
    static native void callbackAlert(int button);
    static native void nativeUpdatePremiumModule();
    static native void nativeUpdateDiamondAlert(boolean show);
    static native void nativeSetDetails(String first, String second);
    static native void nativeGameLaunchedFromFacebook();
    static native void nativeOpenEmailPermissionPopup();
    static native String nativeCalabashBackdoor(String ignored);
    static native void nativePixlog(String[] texts);
    static native void nativeExit();
    static native void nativeOnLowMemory();
    static native void nativeFyberAvailable(boolean available);
    static native void nativeUserCancelOffer();
    static native void nativeUpdateUserData();
    static native void nativeUpdatePeanutLabSurveyUserData();
    static native void nativeUpdateSuperSonicUserData();
    static native void nativeUpdateTapjoyUserData();
    static native void nativeCancelTimer();
    static native void nativeOnAdError();
    static native void nativePartnerPixlog(String actionItem, String adPartner);
    static native void nativeImageSelected(String picture, int width, int height);
    static native void nativeImageCanceled();
    static native void nativeShareCallback();
    static native void nativeGoogleReceiptCheck(String sku, String receipt, String signature, boolean deferred);
    static native void nativeAmazonReceiptCheck(String sku, String receipt, String amazonUser, boolean deferred);
    static native void nativeEnableIAPBtns();
    static native void nativeUpdateCurrencyProducts(String productId, String currencyCode, String priceText,
                                                    String priceMicros, String detailText);
    static native void nativeRateMeAlertButtonPressed(int button);
    static native void nativeFacebookSessionStateChanged(String token, int code);
    static native void nativeSetFacebookUserData(String name, String id, String token);
    static native void nativeFacebookRequestSent();
    static native void nativeLocationUpdate(double latitude, double longitude);
    static native void nativeLocationFail();
    static native void nativeReceivedLocalNotification(String scene, String goToId);
    static native void nativeDeepLinkReceived(String json);
    static native void nativeHandlePushNotificationOpened(String json);

    // The device

    static String android_getDeviceVersion() {
        return Device.SYSTEM_VERSION;
    }

    static String android_getDeviceName() {
        return Device.model();
    }

    static String android_getVersionName() {
        return Device.APPLICATION_VERSION;
    }

    static String android_getAndroidID() {
        return Device.identifier("androidId");
    }

    static String android_getAdvertiserID() {
        return Device.identifier("advertiserId");
    }

    static String android_getDeviceID() {
        return Device.identifier("deviceId");
    }

    static String android_getMacAddress() {
        return Device.MAC_ADDRESS;
    }

    static String android_getRandomUUID() {
        return UUID.randomUUID().toString();
    }

    static int android_getSDKVersionCode() {
        return Device.API_LEVEL;
    }

    static int android_getScreenSize() {
        return Device.screenSizeClass();
    }

    static int android_getDisplayDensity() {
        return Device.dpi();
    }

    static Point getRealWinSize() {
        return Device.pixels();
    }

    static boolean android_hasPermanentMenuKey() {
        return false;
    }

    static boolean android_isKindleFire() {
        return false;
    }

    static boolean isTablet() {
        return Device.isTablet();
    }

    static int android_getMemLimit() {
        return Device.MEMORY_LIMIT_MEGABYTES;
    }

    static String android_getCountryLocale() {
        return Device.country();
    }

    static long android_getDeviceTime() {
        return System.currentTimeMillis();
    }

    static long getHardDriveFreeSpaceMB() {
        return Storage.freeMegabytes();
    }

    static void android_initNetwork() {
        MainThread.post(Device::reportConnectivity);
    }

    static String android_getProxyString(String url) {
        return "";
    }

    static boolean android_isNewInstall(String key) {
        return Device.isNewInstall(key);
    }

    static String android_getReferrer() {
        return "";
    }

    // The application

    static void android_openAppPage() {
        Journal.record("openAppPage");
    }

    static void android_exitGame(boolean forced) {
        Journal.record("exitGame", forced);
        Lifecycle.exit(forced);
    }

    static boolean android_is_amazon_build() {
        return Device.isAmazonBuild();
    }

    static boolean android_is_google_build() {
        return !Device.isAmazonBuild();
    }

    static void android_setSelectedLocale(String languageCode) {
        Device.setLanguage(languageCode);
    }

    static String getLowerString(String text64) {
        return decode(text64).toLowerCase(Device.language());
    }

    static String getUpperString(String text64) {
        return decode(text64).toUpperCase(Device.language());
    }

    static void startScreenRecording() {
        Journal.record("startScreenRecording");
    }

    static void stopScreenRecording() {
        Journal.record("stopScreenRecording");
    }

    // The key-value store

    static void setLocalInt(String group, String key, int value) {
        KeyValueStore.put(group, key, value);
    }

    static int getLocalInt(String group, String key, int fallback) {
        return (int)KeyValueStore.getLong(group, key, fallback);
    }

    static void setLocalDouble(String group, String key, double value) {
        KeyValueStore.put(group, key, value);
    }

    static double getLocalDouble(String group, String key) {
        return KeyValueStore.getDouble(group, key);
    }

    static void setLocalLong(String group, String key, long value) {
        KeyValueStore.put(group, key, value);
    }

    static long getLocalLong(String group, String key) {
        return KeyValueStore.getLong(group, key, 0);
    }

    static void setLocalBool(String group, String key, boolean value) {
        KeyValueStore.put(group, key, value);
    }

    static boolean getLocalBool(String group, String key) {
        return KeyValueStore.getBoolean(group, key);
    }

    static void setLocalString(String group, String key, String value) {
        KeyValueStore.put(group, key, value);
    }

    static String getLocalString(String group, String key) {
        return KeyValueStore.getString(group, key);
    }

    // Files

    static String getWriteableFilePath() {
        return Storage.files() + "/";
    }

    static String getCachePath() {
        return Storage.cache() + "/";
    }

    static void createAssetsDirectory() {
        Storage.createFolder(Storage.files().resolve("Assets"));
    }

    static boolean android_fileExist(String path) {
        return LocalFiles.exists(path);
    }

    static void saveStringToFile(String name, String text, String secondText, boolean isEventData, String tuck,
                                 String timeDressing, String timeShopping, String personId, String personClicks,
                                 String borrowedGarmentId, String borrowedUserId, String borrowedType,
                                 String borrowedClanId) {
        if (isEventData)
            LocalFiles.saveEventData(name, text, secondText, tuck, timeDressing, timeShopping, personId, personClicks,
                                     borrowedGarmentId, borrowedUserId, borrowedType, borrowedClanId);
        else
            LocalFiles.save(name, text);
    }

    static String loadStringFromFile(String name) {
        return LocalFiles.load(name);
    }

    static void android_removeLocalEventData(String baseName) {
        LocalFiles.removeEventData(baseName);
    }

    // Alerts, pages and pictures

    static void android_nativeAlert(String title64, String message64, String negativeText64, String neutralText64,
                                    String positiveText64, boolean wantsCallback) {
        Journal.record("nativeAlert", decode(title64), decode(message64), decode(negativeText64), decode(neutralText64),
                       decode(positiveText64), wantsCallback);
        Alerts.showForGame(decode(title64), decode(message64), decode(negativeText64), decode(neutralText64),
                           decode(positiveText64), wantsCallback);
    }

    static void showSettingsRedirectAlert(int kind, String title64, String body64, String closeText64,
                                          String settingsText64) {
        Journal.record("showSettingsRedirectAlert", kind, decode(title64), decode(body64), decode(closeText64),
                       decode(settingsText64));
        Alerts.showSettingsRedirect(decode(title64), decode(body64), decode(closeText64), decode(settingsText64));
    }

    static void android_showRateMeAlert(String title64, String secondButton64, String firstButton64, String text64) {
        Journal.record("showRateMeAlert", decode(title64), decode(secondButton64), decode(firstButton64),
                       decode(text64));
        Alerts.showRating(decode(title64), decode(secondButton64), decode(firstButton64), decode(text64));
    }

    static void android_rateTivro() {
        Journal.record("rateTivro");
    }

    static void android_openURL(String url) {
        Journal.record("openURL", url);
        Browser.open(url);
    }

    static void loadUrlInWebView(String url, String title64, String promotionText64, String promotionButton64) {
        Journal.record("loadUrlInWebView", url, decode(title64), decode(promotionText64), decode(promotionButton64));
        Browser.showPage(url, !promotionText64.isEmpty());
    }

    static void android_loadYouTubeVideo(String videoId) {
        Journal.record("loadYouTubeVideo", videoId);
    }

    static void android_imagePicker() {
        Journal.record("imagePicker");
        Pictures.pick();
    }

    static void showShareOptions(int kind, String post64, int[] pixels, int width, int height, String extra64,
                                 String facebook64, String twitter64, String message64, String email64) {
        String kept = Pictures.keepShared(pixels, width, height);
        Journal.record("showShareOptions", kind, decode(post64), width, height, decode(extra64), decode(facebook64),
                       decode(twitter64), decode(message64), decode(email64), kept);
        Pictures.share();
    }

    // Notifications and location

    static void android_clearNotification(int requestCode) {
        Journal.record("clearNotification", requestCode);
        Notifications.cancel(requestCode);
    }

    static boolean android_isNotificationSet(int requestCode) {
        return Notifications.isScheduled(requestCode);
    }

    static void android_setPushNotification(int requestCode, int delayMilliseconds, String title64, String text64,
                                            String scene64, String extra64) {
        Journal.record("setPushNotification", requestCode, delayMilliseconds, decode(title64), decode(text64),
                       decode(scene64), decode(extra64));
        Notifications.schedule(requestCode);
    }

    static boolean android_checkIfNotificationsOn() {
        return Notifications.areAllowed();
    }

    static String android_getDeviceToken() {
        return Device.identifier("pushToken");
    }

    static void loadLocationStrings(String title64, String body64, String continueText64, String settingsTitle64,
                                    String settingsBody64, String declineText64, String settingsText64) {
        Journal.record("loadLocationStrings", decode(title64), decode(body64), decode(continueText64),
                       decode(settingsTitle64), decode(settingsBody64), decode(declineText64), decode(settingsText64));
    }

    static void startLocationUpdates() {
        Journal.record("startLocationUpdates");
        Location.find();
    }

    // Billing

    static void android_startIAP(String productId) {
        Journal.record("startIAP", productId);
        Billing.purchase(productId);
    }

    static void android_query() {
        Journal.record("query");
    }

    static boolean didUpdateCurrencyProduct(String productId) {
        return Billing.isReported(productId);
    }

    static boolean hasPendingTransactions() {
        return Billing.hasPending();
    }

    static void processIncompletePurchases() {
        Journal.record("processIncompletePurchases");
        Billing.deliverUnfinished();
    }

    static void consumeCompletePurchase(String productId) {
        Journal.record("consumeCompletePurchase", productId);
        Billing.consume(productId);
    }

    // Advertising

    static boolean android_showTremorAd() {
        Journal.record("showTremorAd");
        return false;
    }

    static void android_setFyberUserId(String userId, String fyberId, String fyberKey) {
        Journal.record("setFyberUserId", userId, fyberId);
        Advertising.introduce(userId);
    }

    static void android_runHyprMX() {
        Journal.record("runHyprMX");
        Advertising.playVideo(Advertising.VideoPartner.HYPERMX);
    }

    static void android_playVungleAd() {
        Journal.record("playVungleAd");
        Advertising.playVideo(Advertising.VideoPartner.VUNGLE);
    }

    static void android_prepareFyberAd() {
        Journal.record("prepareFyberAd");
        Advertising.prepareVideo();
    }

    static void android_playFyberAd() {
        Journal.record("playFyberAd");
        Advertising.playVideo(Advertising.VideoPartner.FYBER);
    }

    static void android_setHyprmxUserId(String userId) {
        Journal.record("setHyprmxUserId", userId);
        Advertising.introduce(userId);
    }

    static void android_triggerVideo(String placement) {
        Journal.record("triggerVideo", placement);
        Advertising.playVideo(Advertising.VideoPartner.ADCOLONY);
    }

    static void android_setTapJoyUserID(String userId) {
        Journal.record("setTapJoyUserID", userId);
        Advertising.introduce(userId);
    }

    static void android_openPeanutLabSurvey(String userId) {
        Journal.record("openPeanutLabSurvey", userId);
        Advertising.introduce(userId);
        Advertising.showOfferWall("peanut_labs", TivroActivity::nativeUpdatePeanutLabSurveyUserData);
    }

    static void android_openSuperSonic() {
        Journal.record("openSuperSonic");
        Advertising.showOfferWall("supersonic", TivroActivity::nativeUpdateSuperSonicUserData);
    }

    static void android_initializeSuperSonic(String userId) {
        Journal.record("initializeSuperSonic", userId);
        Advertising.introduce(userId);
    }

    static void android_setAdColonyID(String userId) {
        Journal.record("setAdColonyID", userId);
        Advertising.introduce(userId);
        Advertising.announceVideos();
    }

    static void android_tapjoyShowOfferwall() {
        Journal.record("tapjoyShowOfferwall");
        Advertising.showOfferWall("tapjoy", TivroActivity::nativeUpdateTapjoyUserData);
    }

    // Facebook

    static boolean android_facebookIsLoggedIn() {
        return Facebook.isLoggedIn();
    }

    static void android_facebookLogIn() {
        Journal.record("facebookLogIn");
        Facebook.logIn();
    }

    static boolean android_facebookLogOut() {
        Journal.record("facebookLogOut");
        return Facebook.logOut();
    }

    static void android_refreshAccessToken() {
        Journal.record("refreshAccessToken");
        Facebook.refreshToken();
    }

    static boolean isFacebookPermissionGranted(String permission64) {
        return Facebook.hasPermission(decode(permission64));
    }

    static void requestFacebookPermission(String permission64) {
        Journal.record("requestFacebookPermission", decode(permission64));
        Facebook.requestPermission(decode(permission64));
    }

    static void android_facebookSendInviteDialog(String message64, String data) {
        Journal.record("facebookSendInviteDialog", decode(message64), data);
        Facebook.sendRequest();
    }

    static void android_facebookSendRequestDialog(String message64, String friendId) {
        Journal.record("facebookSendRequestDialog", decode(message64), friendId);
        Facebook.sendRequest();
    }

    static void android_facebookPublishFeedDialog(String name64, String message64, String description64, String link,
                                                  String picture) {
        Journal.record("facebookPublishFeedDialog", decode(name64), decode(message64), decode(description64), link,
                       picture);
    }

    static void android_facebookPublishFeedDialogImage(int[] pixels, int width, int height, String message64) {
        Journal.record("facebookPublishFeedDialogImage", width, height, decode(message64));
    }

    static void trackEventFacebook(String name, double value, String contentType, String contentId, String currency,
                                   int count) {
        Journal.record("trackEventFacebook", name, value, contentType, contentId, currency, count);
    }

    // Attribution and analytics

    static void android_initializeNorv(String userId) {
        Journal.record("initializeNorv", userId);
    }

    static void android_norvTrackRevenueInUSD(double usd) {
        Journal.record("norvTrackRevenueInUSD", usd);
    }

    static void android_norvTrackEvent(String name) {
        Journal.record("norvTrackEvent", name);
    }

    static void sendCURLInfo(String url, String method, int milliseconds, long bytesSent, long bytesReceived,
                             long status) {
        Journal.record("sendCURLInfo", url, method, milliseconds, bytesSent, bytesReceived, status);
    }

    static void android_trackNaniganEvent(String type, String name, String userId) {
        Journal.record("trackNaniganEvent", type, name, userId);
    }

    static void android_trackNaniganPurchase(String userId, double value, String currency) {
        Journal.record("trackNaniganPurchase", userId, value, currency);
    }

    static void android_adjustTrackEventOpen() {
        Journal.record("adjustTrackEventOpen");
    }

    static void android_adjustTrackRevenue(double amount, String currency) {
        Journal.record("adjustTrackRevenue", amount, currency);
    }

    static void android_adjustTrackTivroID(String userId, String facebookId) {
        Journal.record("adjustTrackTivroID", userId, facebookId);
    }

    // Crash reports

    static void android_leaveBreadcrumb(String text) {
        Journal.record("leaveBreadcrumb", text);
    }

    static boolean android_CrashlyticsDidCrashOnLastLoad() {
        return CrashReports.crashedLastRun();
    }

    static boolean android_CrashlyticsDataUpdated() {
        return true;
    }

    static void android_setCrashlyticsUserIdAndUserName(String userId, String userName64) {
        Journal.record("setCrashlyticsUserIdAndUserName", userId, decode(userName64));
    }

    static void android_setCrashlyticsMetadata(String key, String value) {
        Journal.record("setCrashlyticsMetadata", key, value);
    }

    static boolean android_isUsingCrashlytics() {
        return true;
    }

    // Support and push segmentation

    static void android_showFaq(boolean spender) {
        Journal.record("showFaq", spender);
    }

    static void android_addHelpshiftLanguage(String language) {
        Journal.record("addHelpshiftLanguage", language);
    }

    static void android_addHelpshiftTag(String tags) {
        Journal.record("addHelpshiftTag", tags);
    }

    static void android_helpshiftLogout() {
        Journal.record("helpshiftLogout");
    }

    static void android_setHSUserInfo(String userName64, String userId, String email) {
        Journal.record("setHSUserInfo", decode(userName64), userId, email);
    }

    static void android_clearHSUserInfo() {
        Journal.record("clearHSUserInfo");
    }

    static void android_clearBatch() {
        Journal.record("clearBatch");
    }

    static void android_batchTagging(String userId, String ownsGarments, String tier, String inClan, String tags,
                                     String installDate, String closetValue, String closetLevel) {
        Journal.record("batchTagging", userId, ownsGarments, tier, inClan, tags, installDate, closetValue, closetLevel);
    }

    // Leaderboards

    static void amazon_leaderboardSubmitScore(String board, long score) {
        Journal.record("amazon_leaderboardSubmitScore", board, score);
    }

    static void amazon_leaderboardShow(String board) {
        Journal.record("amazon_leaderboardShow", board);
    }

    static void amazon_leaderboardShowAll() {
        Journal.record("amazon_leaderboardShowAll");
    }

    static boolean amazon_is_leaderboards_enabled() {
        Journal.record("amazon_is_leaderboards_enabled");
        return OutsideService.GAMECIRCLE.succeeds();
    }

    static void amazon_show_gamecircle() {
        Journal.record("amazon_show_gamecircle");
    }

    private static String decode(String base64) {
        return new String(Base64.getDecoder().decode(base64), StandardCharsets.UTF_8);
    }
}
