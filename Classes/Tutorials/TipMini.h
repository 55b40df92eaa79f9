#pragma once

#include <string>

namespace velloquin {

/// The small arrow tips of the bottom bar, by tag.
// TODO: not built yet. No tip is ever due or shown.
class TipMini {
public:
    static bool getShouldSeeTipMini(const std::string& /*tag*/) { return false; }
    static bool getHasSeenTipMini(const std::string& /*tag*/) { return false; }
    static void setHasSeenTipMini(const std::string& /*tag*/, bool /*seen*/) {}
    static void clearTipByTag(const std::string& /*tag*/) {}
    static void clearAllTips() {}
};

} // namespace velloquin
