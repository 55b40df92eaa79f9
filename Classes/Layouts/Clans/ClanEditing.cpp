/*
 * Chooses by feature flag which of two popups edits the clan, fills its data and pushes it in
 * place of the current one.
 */
#include "Layouts/Clans/ClanEditing.h"

#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanCreateEditSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"

namespace velloquin::clan_editing {

void openSettings(std::int64_t clanId, ClanScene* scene)
{
    // Set before either push, while the popup that has to slide out is still the current one.
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    if (isFeatureOn(Feature::AdvancedClanSearch)) {
        // The clan comes from the cached user model here; clanId and scene serve only the popup
        // below.
        auto data = GenericClanSettingsSceneData::forUserClan(
            readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId));
        sceneStack().pushPopup("GenericClanSettingsPopup", "generic", data, kReplacePrevious);
        return;
    }
    auto data = engine::make<ClanCreateEditSceneData>();
    data->clanId = clanId;
    data->editMark = 1;
    data->setClanScene(scene);
    sceneStack().pushPopup("ClanCreateEditPopup", "modal", data, kReplacePrevious);
}

} // namespace velloquin::clan_editing
