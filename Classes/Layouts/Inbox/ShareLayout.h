#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The share card of a look, as the avatar's snapshot sees it: a container whose background gives the size of the
/// picture to capture.
class ShareLayout : public PlacableLayout {
public:
    ShareLayout() : PlacableLayout("share") {}

    std::string getObjectType() const override { return "ShareLayout"; }

    /// The size of the card's background "bg", which the snapshot captures whole; zero before the layout is parsed.
    engine::Size getTotlaSize() const;
};

} // namespace velloquin
