#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// An empty list row of any height. It is parsed only once, so it can be reused.
class DynamicSpacerLayout : public PlacableLayout {
public:
    DynamicSpacerLayout();

    void parseLayout() override;
    std::string getObjectType() const override { return "DynamicSpacerLayout"; }
};

} // namespace velloquin
