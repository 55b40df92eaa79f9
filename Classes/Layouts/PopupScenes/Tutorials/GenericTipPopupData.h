#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "TouchHandler/TouchEventType.h"

#include <optional>
#include <string>

namespace velloquin {

/// What a tip bubble says, where its arrow points, and what its button does.
// TODO: not built yet. "GenericTipPopup" is not registered, so the bubble never opens.
class GenericTipPopupData : public Cloneable<GenericTipPopupData> {
public:
    std::string text;
    std::string buttonLabel;
    /// Which side of the bubble its arrow is on.
    int arrowLocation = 0;
    TapHandler buttonHandler;
    /// In window points; none when the bubble points at nothing.
    std::optional<engine::Rect> targetRect;
};

} // namespace velloquin
