#pragma once

#include <string>

/// Takes what the advertising services report to the popup on top, when that is one that waits for it.
namespace velloquin {

void setAdsAvailableForFreeDiamondPopup(bool available);
void userCanceledAdOffer();
/// An offer was completed.
void nativeUpdateUserData();
void nativeUpdateTapjoyUserData();
void nativeUpdateSuperSonicUserData();
void nativeUpdatePeanutLabSurveyUserData();
void nativeCancelTimer();
void onAdError();

/// Any thread may call this one.
void fyberResponsePixlog(const std::string& status);
void nativePixlog(const std::string& actionItem, const std::string& adPartner);

} // namespace velloquin
