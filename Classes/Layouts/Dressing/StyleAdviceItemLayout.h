#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// One of the three look slots of the dressing room's advice flyout: an empty frame that offers to add the look, or
/// the look's picture with a button that takes it out again.
class StyleAdviceItemLayout : public PlacableLayout {
public:
    StyleAdviceItemLayout();

    std::string getObjectType() const override { return "StyleAdviceItemLayout"; }
    void onEnter() override;
};

} // namespace velloquin
