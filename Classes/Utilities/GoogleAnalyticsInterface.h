#pragma once

#include <cstdint>
#include <string>

namespace velloquin {

/// Reports the timing of a transfer to the platform's analytics. This platform has no timers of its own.
class GoogleAnalyticsInterface {
public:
    static void* CreateTimer() { return nullptr; }
    static void DeleteTimer(void* /*timer*/) {}
    static void SendCURLInfo(const std::string& url, const std::string& method, float seconds, uint32_t bytesSent,
                             uint32_t bytesReceived, int32_t status, void* timer);
};

} // namespace velloquin
