#include "Network/Socket/ProxyProvider.h"

#include "Platform/Jni/Activity.h"

namespace velloquin {

ProxyProvider* ProxyProvider::getInstance()
{
    static ProxyProvider instance;
    return &instance;
}

std::string ProxyProvider::getProxyString(const std::string& url) const
{
    return android_getProxyString(url);
}

} // namespace velloquin
