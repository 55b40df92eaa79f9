/*
 * Keeps the latest network report in two atomics and passes word of each report to the host.
 */
#include "Platform/Services/Connectivity.h"

#include "Platform/Jni/Activity.h"
#include "Platform/PlatformHost.h"

#include <atomic>

namespace velloquin {
namespace {

std::atomic<bool> connectivityStatus = false;
std::atomic<int> connectivityType = 0;

} // namespace

void initReachability()
{
    android_initNetwork();
}

bool getConnectivityStatus()
{
    return connectivityStatus;
}

int getConnectivityType()
{
    return connectivityType;
}

void setConnectivityStatus(bool available, int type)
{
    connectivityStatus = available;
    connectivityType = type;
    // Runs after both stores, so a listener that asks at once reads the new values.
    PlatformHost::current().internetConectivityChange();
}

} // namespace velloquin
