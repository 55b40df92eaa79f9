#pragma once

// What the pixel logger asks of the platform. Callable from any thread.

#include <string>

namespace velloquin {

std::string pixLogGetDeviceId();
std::string pixLogGetDeviceVersion();
std::string pixLogGetDeviceModel();
std::string pixLogGetVersion();
std::string pixlogGetCountryCode();
std::string pixLogGetMACAddress();
/// "Amazon" on that store's build, else "Android".
std::string pixLogGetOsName();

/// Sends one GET at once, and ignores the answer.
void PixLogNetUrl(const std::string& url);

// This platform has fixed answers for these.
std::string getCustomUUID();
void pixlogSetCustomUUID(const std::string& uuid);
std::string PixLogGetAdvertisingId();
std::string PixLogGetDocumentsPath();
std::string urlEscapeString(std::string text);

} // namespace velloquin
