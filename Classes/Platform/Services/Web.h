#pragma once

#include <string>

/// Opens pages outside the game's own screens. An empty address is ignored.
namespace velloquin {

/// In the device's browser.
void launchURL(const std::string& url);

/// In the application's web view; an address without a scheme gets "http://". With `offerPromotion` the view may
/// also invite the player to receive e-mails, when that is due.
void loadUrlInWebView(const std::string& url, const std::string& title, bool offerPromotion);

void loadYouTubeVideo(const std::string& videoId);

} // namespace velloquin
