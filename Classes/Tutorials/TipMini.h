#pragma once

#include "Data/Models/Game/Feature.h"
#include "Engine/Scene/Node.h"

#include <string>

namespace velloquin {

/// The small arrow tips of the bottom bar, by tag.
// TODO: not built yet. No tip is ever due or shown.
class TipMini : public engine::Node {
public:
    enum class ArrowLocation : int { RightOfNode = 6, AboveNode = 7 };

    static bool shouldSeeTipMini(const std::string& /*tag*/, Feature /*feature*/, int /*subType*/) { return false; }
    static TipMini* create(const std::string& /*tag*/) { return nullptr; }
    void setKey(const std::string& /*key*/) {}
    /// A tap on the tip goes to `button`.
    void addToLayout(engine::Node* /*parent*/, const std::string& /*text*/, ArrowLocation /*arrow*/,
                     engine::Vec2 /*offset*/, engine::Node* /*button*/)
    {}

    static bool getShouldSeeTipMini(const std::string& /*tag*/) { return false; }
    static bool getHasSeenTipMini(const std::string& /*tag*/) { return false; }
    static void setHasSeenTipMini(const std::string& /*tag*/, bool /*seen*/) {}
    static void clearTipByTag(const std::string& /*tag*/) {}
    static void clearAllTips() {}
};

} // namespace velloquin
