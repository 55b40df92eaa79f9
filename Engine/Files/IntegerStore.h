// A few integers by key, kept in a file of the writable directory. Usable from any thread.
#pragma once

#include <string>

namespace engine {

class IntegerStore {
public:
    static int getInteger(const std::string& key, int fallback = 0);
    /// Written through to disk; false when that failed.
    static bool setInteger(const std::string& key, int value);
};

} // namespace engine
