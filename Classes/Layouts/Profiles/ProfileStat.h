#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

/// One figure of a profile or a clan, over its caption.
class ProfileStat : public PlacableLayout {
public:
    ProfileStat() : PlacableLayout("profile_stat") {}

    std::string getObjectType() const override { return "ProfileStat"; }
    void onEnter() override;

    void setText(const std::string& text);
    void setSubText(const std::string& text);

private:
    /// Having a handler makes the cell consume its taps.
    void btnHandler() {}
};

} // namespace velloquin
