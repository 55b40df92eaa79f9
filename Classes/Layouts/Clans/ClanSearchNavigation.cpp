/*
 * Opens the clan search either as a scene of its own, when the feature is on and the user has the
 * modern interface, or as a popup pushed on the scene stack.
 */
#include "Data/Models/Game/Feature.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"

namespace velloquin {

namespace {

constexpr int kModernInterface = 3;

} // namespace

void goToClanSearch(const engine::Ref<ClanSearchSceneData>& data)
{
    if (isFeatureOn(Feature::AdvancedClanSearch) && HudTopLayout::getUserUIVersion() == kModernInterface) {
        // The scene has its own refine selection and needs no data.
        SwitchSceneManager::switchScene(SceneType::ClanSearch);
        return;
    }
    // A null `data` is allowed; the popup then gets fresh search data.
    engine::Ref<ClanSearchSceneData> searchData = data ? data : engine::make<ClanSearchSceneData>();
    sceneStack().pushPopup("ClanSearchPopup", "modal", searchData, kReplacePrevious);
}

} // namespace velloquin
