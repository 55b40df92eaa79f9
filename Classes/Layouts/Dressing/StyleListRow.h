#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The base of the plain rows of the dressing room's list. A row shows itself as soon as it is parsed.
class StyleListRow : public PlacableLayout {
public:
    void parseLayout() override;
    void onEnter() override;

protected:
    using PlacableLayout::PlacableLayout;

    virtual void showContent() = 0;
};

} // namespace velloquin
