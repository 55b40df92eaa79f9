#pragma once

#include <cstdint>
#include <string>

namespace velloquin {

/// What the server channel needs to know of the player's session.
struct SessionFields {
    /// 0 while nobody is logged in.
    std::int32_t userId = 0;
    /// The login token (UTK). It signs requests and is never part of one.
    std::string userToken;
    std::string season;
    std::string locale;
    int connectTimeoutSeconds = 30;
    int readTimeoutSeconds = 30;
    bool logLatency = true;
};

} // namespace velloquin
