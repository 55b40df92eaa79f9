/*
 * Runs the next step of the claim popup named in the scene data, if its handler still exists, and
 * only then closes itself through the base class.
 */
#include "Layouts/PopupScenes/Clans/FrenzyRewardClaimPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/PopupScenes/Clans/FrenzyRewardClaimPopupSceneData.h"

namespace velloquin {

REGISTER_SCENE(FrenzyRewardClaimPopup);

void FrenzyRewardClaimPopup::activateBtnClose(engine::Node* sender)
{
    if (const auto* data = sceneDataAs<FrenzyRewardClaimPopupSceneData>()) {
        if (const auto next = data->claimPopupNext.lock())
            (*next)(nullptr);
    }
    GenericPopup::activateBtnClose(sender);
}

} // namespace velloquin
