// The native methods of the activity. Each converts its arguments and hands them to the service they belong to.

#include "Engine/Base/Application.h"
#include "Engine/Base/Director.h"
#include "Platform/Jni/JavaText.h"
#include "Platform/Jni/JniBridge.h"
#include "Platform/PlatformHost.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/AppStore.h"
#include "Platform/Services/Connectivity.h"
#include "Platform/Services/Facebook.h"
#include "Platform/Services/LaunchLinks.h"
#include "Platform/Services/Location.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/Services/OfferResults.h"
#include "Platform/Services/Pictures.h"
#include "Platform/StoreHost.h"
#include "Utilities/StringUtil.h"

#include <jni.h>

// Spells the symbol by which the virtual machine finds a native method:
// ACTIVITY_NATIVE(nativeExit) becomes the Java_ prefix, the package and class with underscores,
// then nativeExit. Moving or renaming the Java class, or one of its methods, breaks the lookup
// unless the name here follows.
#define ACTIVITY_NATIVE(name) Java_com_velloquin_tivrofashion_TivroActivity_##name

using namespace velloquin;
using jni::fromJava;

namespace {

PlatformHost& host()
{
    return PlatformHost::current();
}

// The third text lands in the proof position whichever shop calls: Google's signature or the
// Amazon user. The braces fill the fields by position, so the order here must stay that of
// StoreHost::Purchase.
StoreHost::Purchase purchase(JNIEnv* env, jstring sku, jstring receipt, jstring proof, jboolean deferred)
{
    return {fromJava(env, sku), fromJava(env, receipt), fromJava(env, proof), deferred != JNI_FALSE};
}

/// Of texts written "key:value", those with exactly one colon.
PlatformHost::PixelFields pixelFields(JNIEnv* env, jobjectArray texts)
{
    PlatformHost::PixelFields fields;
    // A null array counts as empty, because GetArrayLength must not be given null.
    const jsize count = texts ? env->GetArrayLength(texts) : 0;
    for (jsize index = 0; index < count; ++index) {
        const auto text = static_cast<jstring>(env->GetObjectArrayElement(texts, index));
        const std::vector<std::string> parts = StringUtil::split(fromJava(env, text), ":");
        // Local references would otherwise pile up until the native method returns, and a long
        // array could fill the machine's table of them.
        env->DeleteLocalRef(text);
        if (parts.size() == 2)
            fields.emplace_back(parts[0], parts[1]);
    }
    return fields;
}

} // namespace

extern "C" {

// Once, before any other use of the library.

JNIEXPORT void ACTIVITY_NATIVE(nativeInit)(JNIEnv* env, jclass)
{
    // The call comes from Java code, so a class lookup through this environment can see the app's
    // own classes. A thread attached from native code would start from the system class loader.
    jni::bindActivity(env);
}

// These may come on any thread: they only set flags, fill locked queues and send pixels.

JNIEXPORT void ACTIVITY_NATIVE(nativeSetDidReceiveResultFromActivity)(JNIEnv*, jclass, jboolean received)
{
    host().setDidReceiveResultFromActivity(received);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeSetNetworkAvailable)(JNIEnv*, jclass, jboolean available)
{
    // The second argument is 0 whatever the availability.
    setConnectivityStatus(available, 0);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeAdAvailable)(JNIEnv*, jclass, jboolean available)
{
    setAdAvailable(available);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeFyberResponsePixlog)(JNIEnv* env, jclass, jstring status)
{
    // Without a status no pixel is sent.
    if (status)
        fyberResponsePixlog(fromJava(env, status));
}

JNIEXPORT void ACTIVITY_NATIVE(callbackAlert)(JNIEnv*, jclass, jint button)
{
    // The number is cast unchecked, so the Java side must use the values of AlertButton.
    alertViewCallback(static_cast<AlertButton>(button));
}

JNIEXPORT void ACTIVITY_NATIVE(nativeUpdatePremiumModule)(JNIEnv*, jclass)
{
    host().setShouldUpdatePremiumModule(true);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeUpdateDiamondAlert)(JNIEnv*, jclass, jboolean show)
{
    // The value goes in before the flag that announces it. In the other order a reader on another
    // thread could notice the flag and still take the old value.
    host().setShouldShowDiamondAlert(show);
    host().setShouldUpdateDiamondAlert(true);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeSetDetails)(JNIEnv* env, jclass, jstring first, jstring second)
{
    StoreHost::current().setDetails(fromJava(env, first), fromJava(env, second));
}

JNIEXPORT void ACTIVITY_NATIVE(nativeGameLaunchedFromFacebook)(JNIEnv*, jclass)
{
    host().setLaunchedFromFacebook();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeOpenEmailPermissionPopup)(JNIEnv*, jclass)
{
    host().setShouldOpenEmailPermissionPopup(true);
}

JNIEXPORT jstring ACTIVITY_NATIVE(nativeCalabashBackdoor)(JNIEnv* env, jclass, jstring)
{
    return jni::toJava(env, "no output yet");
}

JNIEXPORT void ACTIVITY_NATIVE(nativePixlog)(JNIEnv* env, jclass, jobjectArray texts)
{
    // The queue is filled before the flag is raised, so that whoever sees the flag finds the
    // fields there. The flag is raised even when no text gave a field.
    host().addToNativePixlogQueue(pixelFields(env, texts));
    host().setShouldProcessNativePixlogQueue(true);
}

// The rest touch screens or the engine: the activity must call them on the main thread.

JNIEXPORT void ACTIVITY_NATIVE(nativeExit)(JNIEnv*, jclass)
{
    // There may be no application yet, or no longer; the call then does nothing. Otherwise leaving
    // is handled as going to the background.
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationDidEnterBackground();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeOnLowMemory)(JNIEnv*, jclass)
{
    engine::director().purgeCachedData();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeFyberAvailable)(JNIEnv*, jclass, jboolean available)
{
    // One answer feeds two separate settings, which must be changed together to stay in step.
    setFyberAvailable(available);
    setAdsAvailableForFreeDiamondPopup(available);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeUserCancelOffer)(JNIEnv*, jclass)
{
    userCanceledAdOffer();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeUpdateUserData)(JNIEnv*, jclass)
{
    // This names the service function, not the export around it, whose real name carries the Java_
    // prefix; hence no recursion. The next four entry points work the same way.
    nativeUpdateUserData();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeUpdatePeanutLabSurveyUserData)(JNIEnv*, jclass)
{
    nativeUpdatePeanutLabSurveyUserData();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeUpdateSuperSonicUserData)(JNIEnv*, jclass)
{
    nativeUpdateSuperSonicUserData();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeUpdateTapjoyUserData)(JNIEnv*, jclass)
{
    nativeUpdateTapjoyUserData();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeCancelTimer)(JNIEnv*, jclass)
{
    nativeCancelTimer();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeOnAdError)(JNIEnv*, jclass)
{
    onAdError();
}

JNIEXPORT void ACTIVITY_NATIVE(nativePartnerPixlog)(JNIEnv* env, jclass, jstring actionItem, jstring adPartner)
{
    // Both texts are needed, or nothing is logged. The nativePixlog called here is the service
    // function taking two texts, not the entry point that takes an array.
    if (actionItem && adPartner)
        nativePixlog(fromJava(env, actionItem), fromJava(env, adPartner));
}

JNIEXPORT void ACTIVITY_NATIVE(nativeImageSelected)(JNIEnv* env, jclass, jstring picture, jint width, jint height)
{
    imageSelectedGameInterface(fromJava(env, picture), width, height);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeImageCanceled)(JNIEnv*, jclass)
{
    imageCanceledGameInterface();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeShareCallback)(JNIEnv*, jclass)
{
    shareSheetClosed();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeGoogleReceiptCheck)(JNIEnv* env, jclass, jstring sku, jstring receipt,
                                                         jstring signature, jboolean deferred)
{
    // The result passed is Completed even for a deferred purchase, which only the flag inside the
    // purchase tells apart.
    StoreHost::current().completedTransactionGoogle(StoreHost::StoreResult::Completed,
                                                    purchase(env, sku, receipt, signature, deferred));
}

JNIEXPORT void ACTIVITY_NATIVE(nativeAmazonReceiptCheck)(JNIEnv* env, jclass, jstring sku, jstring receipt,
                                                         jstring amazonUser, jboolean deferred)
{
    // As for Google, except that the Amazon user takes the place of the signature.
    StoreHost::current().completedTransactionAmazon(StoreHost::StoreResult::Completed,
                                                    purchase(env, sku, receipt, amazonUser, deferred));
}

JNIEXPORT void ACTIVITY_NATIVE(nativeEnableIAPBtns)(JNIEnv*, jclass)
{
    StoreHost::current().enableIAPBtns();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeUpdateCurrencyProducts)(JNIEnv* env, jclass, jstring productId,
                                                             jstring currencyCode, jstring priceText,
                                                             jstring priceMicros, jstring label)
{
    // All five arguments are texts, so the compiler would not notice two of them swapped; keep the
    // order in step with the Java declaration.
    updateCurrencyProduct(fromJava(env, productId), fromJava(env, currencyCode), fromJava(env, priceText),
                          fromJava(env, priceMicros), fromJava(env, label));
}

JNIEXPORT void ACTIVITY_NATIVE(nativeRateMeAlertButtonPressed)(JNIEnv*, jclass, jint button)
{
    // The button number is passed on as it came, without a cast to AlertButton.
    host().ratePopupClicked(button);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeFacebookSessionStateChanged)(JNIEnv* env, jclass, jstring token, jint code)
{
    const auto state = static_cast<FacebookSessionState>(code);
    // The token is stored before the state is announced, so that code reacting to the change
    // already reads the new one. With any other state a token given here is ignored, and a null
    // token leaves the stored one while the update is still announced.
    if (state == FacebookSessionState::TokenUpdated && token)
        setFacebookAccessToken(fromJava(env, token));
    sessionStateChanged(state);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeSetFacebookUserData)(JNIEnv* env, jclass, jstring name, jstring id, jstring token)
{
    // Each null argument leaves its stored value as it was, so the activity can send just the
    // parts it has.
    if (name)
        setFacebookUserName(fromJava(env, name));
    if (id)
        setFacebookUserId(fromJava(env, id));
    if (token)
        setFacebookAccessToken(fromJava(env, token));
    // Announced last, when the name, id and token are in place, and even if all three were null.
    sessionStateChanged(FacebookSessionState::Open);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeFacebookRequestSent)(JNIEnv*, jclass)
{
    facebookRequestSent();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeLocationUpdate)(JNIEnv*, jclass, jdouble latitude, jdouble longitude)
{
    locationUpdated(latitude, longitude);
}

JNIEXPORT void ACTIVITY_NATIVE(nativeLocationFail)(JNIEnv*, jclass)
{
    locationFailed();
}

JNIEXPORT void ACTIVITY_NATIVE(nativeReceivedLocalNotification)(JNIEnv* env, jclass, jstring scene, jstring goToId)
{
    localNotificationOpened(fromJava(env, scene), fromJava(env, goToId));
}

JNIEXPORT void ACTIVITY_NATIVE(nativeDeepLinkReceived)(JNIEnv* env, jclass, jstring json)
{
    // The JSON is handed on unparsed, here and for push notifications; this layer does not check
    // its form.
    deepLinkOpened(fromJava(env, json));
}

JNIEXPORT void ACTIVITY_NATIVE(nativeHandlePushNotificationOpened)(JNIEnv* env, jclass, jstring json)
{
    pushNotificationOpened(fromJava(env, json));
}

} // extern "C"
