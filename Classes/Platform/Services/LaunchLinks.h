#pragma once

#include <string>

/// Turns the three ways of opening the game at a place into a link for the router and a pixel. Main thread only.
namespace velloquin {

void localNotificationOpened(const std::string& scene, const std::string& goToId);
/// The payload is a JSON object of link parameters.
void deepLinkOpened(const std::string& json);
/// The payload is a JSON object whose "deep_link" holds the link parameters.
void pushNotificationOpened(const std::string& json);

} // namespace velloquin
