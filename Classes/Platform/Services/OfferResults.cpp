/*
 * Passes each advertising result to the screen that is on top at that moment. A template casts the
 * current popup to the listener type that a result needs, and the helpers built on it call the
 * chosen member function on the earn popup's controller, on the popup itself, or on both. When no
 * popup matches, no listener is called. The video results also store a source name in the
 * preferences, and the pixel events read it back, so an event can carry a source stored by an
 * earlier call.
 */
#include "Platform/Services/OfferResults.h"

#include "Engine/Scene/Node.h"
#include "Platform/Pixlog.h"
#include "Platform/PlatformScreenHost.h"
#include "Platform/Preferences.h"
#include "Platform/ScreenListeners.h"
#include "Platform/Services/Advertising.h"

namespace velloquin {
namespace {

// The cast also copes with a null popup, so a null result means either no popup at all or one of
// another type.
template <class Listener>
Listener* topPopupAs()
{
    return dynamic_cast<Listener*>(PlatformScreenHost::current().currentPopup());
}

// Null when the top popup is not an earn popup, and also when it has no controller to give, so
// callers need a single check.
EarnDiamondsListener* earnController()
{
    auto* popup = topPopupAs<EarnPopupListener>();
    return popup ? popup->getEarnDiamondsController() : nullptr;
}

/// Tells whichever of the two video screens is on top, and notes it as the source of the next video.
void endVideoOffer(void (EarnDiamondsListener::*tellController)(), void (FreeDiamondOfferListener::*tellPopup)())
{
    // The two lookups are independent: the popup is looked up afresh after the controller has been
    // told.
    if (EarnDiamondsListener* controller = earnController()) {
        (controller->*tellController)();
        setPrefsString(kFyberSourceKey, "EarnPopup");
    }
    if (auto* popup = topPopupAs<FreeDiamondOfferListener>()) {
        (popup->*tellPopup)();
        setPrefsString(kFyberSourceKey, popup->videoSourceName());
    }
    // Sent even when neither screen is on top; the source is then whatever the preferences already
    // held.
    Pixlog::logEvent("VID_FYBER_CACHE_requested", {{"source", getPrefsString(kFyberSourceKey)}});
}

void tellOfferWallListeners(void (OfferWallListener::*tell)())
{
    if (EarnDiamondsListener* controller = earnController())
        (controller->*tell)();
    if (auto* popup = topPopupAs<OfferWallListener>())
        (popup->*tell)();
}

} // namespace

void setAdsAvailableForFreeDiamondPopup(bool available)
{
    if (auto* popup = topPopupAs<FreeDiamondOfferListener>())
        popup->fyberResponse(available);
}

void userCanceledAdOffer()
{
    endVideoOffer(&EarnDiamondsListener::userCanceledOffer, &FreeDiamondOfferListener::showCancelOfferPopup);
}

void nativeUpdateUserData()
{
    endVideoOffer(&EarnDiamondsListener::updateUserData, &FreeDiamondOfferListener::updatePopup);
}

void nativeUpdateTapjoyUserData()
{
    tellOfferWallListeners(&OfferWallListener::updateTapjoyUserData);
}

void nativeUpdateSuperSonicUserData()
{
    tellOfferWallListeners(&OfferWallListener::updateSuperSonicUserData);
}

void nativeUpdatePeanutLabSurveyUserData()
{
    if (EarnDiamondsListener* controller = earnController())
        controller->updatePeanutLabSurveyUserData();
}

void nativeCancelTimer()
{
    tellOfferWallListeners(&OfferWallListener::cancelTimer);
}

// Unlike the end of a video offer, an error neither stores a source nor logs a request.
void onAdError()
{
    if (EarnDiamondsListener* controller = earnController())
        controller->onAdError();
    if (auto* popup = topPopupAs<FreeDiamondOfferListener>())
        popup->onAdUnavailable();
}

// Works from the stored source and looks up no popup, since it may run off the main thread.
void fyberResponsePixlog(const std::string& status)
{
    Pixlog::logEvent("VID_FYBER_CACHE_response", {{"source", getPrefsString(kFyberSourceKey)}, {"status", status}});
}

void nativePixlog(const std::string& actionItem, const std::string& adPartner)
{
    PixelPairs pairs{{"ad_partner", adPartner}};
    // The earn popup is tested first and wins if a popup is both. With neither on top the pair is
    // left out, not sent empty.
    if (topPopupAs<EarnPopupListener>())
        pairs.add({"psm_popup_name", "GetCashDiamonds"});
    else if (topPopupAs<FreeDiamondOfferListener>())
        pairs.add({"psm_popup_name", "UpsellVideoAd"});
    pairs.add({"source", getPrefsString(kFyberSourceKey)});
    Pixlog::logEvent(actionItem, pairs);
}

} // namespace velloquin
