#pragma once

#include <string>

namespace velloquin {

/// Asks the platform which HTTP proxy to use.
class ProxyProvider {
public:
    static ProxyProvider* getInstance();

    /// Empty when the URL needs none.
    std::string getProxyString(const std::string& url) const;
};

} // namespace velloquin
