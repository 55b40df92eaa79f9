/*
 * Forwards a transfer's figures to the platform call in the integer types it takes, with seconds
 * as whole milliseconds whose fraction is cut off: 1.2345 becomes 1234.
 */
#include "Utilities/GoogleAnalyticsInterface.h"

#include "Platform/Jni/Activity.h"

namespace velloquin {

void GoogleAnalyticsInterface::SendCURLInfo(const std::string& url, const std::string& method, float seconds,
                                            uint32_t bytesSent, uint32_t bytesReceived, int32_t status, void*)
{
    sendCURLInfo(url, method, static_cast<int32_t>(seconds * 1000), static_cast<int32_t>(bytesSent),
                 static_cast<int32_t>(bytesReceived), status);
}

} // namespace velloquin
