#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "TouchHandler/TouchEventType.h"

namespace velloquin {

/// What the popups that claim rally pieces share: the claim, its animations, skip and close.
// TODO: not built yet. It is not registered, so no claim popup ever opens; its exit handler is the opener's only.
class ClaimPieceBasePopup : public GenericPopup {
public:
    /// Replaces the handler that the popup runs when the claim is over.
    void setOnExitHandler(TapHandler handler)
    {
        if (auto* data = sceneDataAs<GenericPopupSceneData>())
            data->setSecondaryHandler(std::move(handler));
    }
};

} // namespace velloquin
