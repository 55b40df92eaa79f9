#pragma once

#include "Tests/Support/GameDriver.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace test {

/// Remembers the text keys that the game asked for in vain, and spots them, or an unfilled conversion, on screen.
class GameDriver::TextCheck {
public:
    TextCheck();
    ~TextCheck();

    /// The faulty ones among the texts, each only the first time it is met.
    std::vector<std::string> newFaults(const std::vector<std::string>& texts);
    std::set<std::string> missingKeys() const;

private:
    mutable std::mutex mutex_;
    std::set<std::string> missingKeys_;
    std::set<std::string> reported_;
};

} // namespace test
