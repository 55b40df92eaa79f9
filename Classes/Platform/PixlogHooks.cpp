/*
 * Supplies the pixel logger with device facts by forwarding each question to its android_ call,
 * and sends its finished addresses through the HTTP client. No value is cached here, so each
 * question costs a platform call, apart from those with constant answers.
 */
#include "Platform/PixlogHooks.h"

#include "Engine/Http/HttpClient.h"
#include "Platform/Jni/Activity.h"

namespace velloquin {

std::string pixLogGetDeviceId()
{
    return android_getDeviceID();
}

std::string pixLogGetDeviceVersion()
{
    return android_getDeviceVersion();
}

std::string pixLogGetDeviceModel()
{
    return android_getDeviceName();
}

std::string pixLogGetVersion()
{
    return android_getVersionName();
}

std::string pixlogGetCountryCode()
{
    return android_getCountryLocale();
}

std::string pixLogGetMACAddress()
{
    return android_getMacAddress();
}

std::string pixLogGetOsName()
{
    return android_is_amazon_build() ? "Amazon" : "Android";
}

void PixLogNetUrl(const std::string& url)
{
    // Only the address is set and no callback is attached, so the caller never learns of a
    // failure.
    auto request = std::make_shared<engine::HttpRequest>();
    request->url = url;
    engine::HttpClient::instance().sendImmediate(std::move(request));
}

std::string getCustomUUID()
{
    return {};
}

void pixlogSetCustomUUID(const std::string&) {}

std::string PixLogGetAdvertisingId()
{
    return "None";
}

std::string PixLogGetDocumentsPath()
{
    return "./";
}

std::string urlEscapeString(std::string text)
{
    return text;
}

} // namespace velloquin
