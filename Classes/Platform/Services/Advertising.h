#pragma once

#include <string>

/// Video advertisements, offer walls and surveys. Their results come back through Platform/Services/OfferResults.h.
namespace velloquin {

/// The preference that names the screen which last asked for an offer.
inline constexpr const char* kFyberSourceKey = "FyberSource";

void setTapJoyUserID(const std::string& id);
void tapjoyShowOfferwall();

void setAdColonyID(const std::string& id);
void triggerVideo(const std::string& placement);
bool getAdAvailable();
/// From the platform.
void setAdAvailable(bool available);

void setFyberUserId(const std::string& userId, const std::string& fyberId, const std::string& fyberKey);
/// A screen that wants a video sets this; the HUD then calls prepareFyberAd(), which clears it.
void setShouldTryForFyber(bool should);
bool getShouldTryForFyber();
void prepareFyberAd();
void playFyberAd();
bool getFyberAvailable();
/// From the platform.
void setFyberAvailable(bool available);

void setHyprUserID(const std::string& id);
void hyprRunRequest();
bool getHyprAdAvailable();
void setHyprAdAvailable(bool available);

void initializeSuperSonic(const std::string& userId);
void showSuperSonic();

void playVungleAd();
bool showTremorAds();
void openPeanutLabsSurvey();

} // namespace velloquin
