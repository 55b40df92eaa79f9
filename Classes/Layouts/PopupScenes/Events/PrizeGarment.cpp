#include "Layouts/PopupScenes/Events/PrizeGarment.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Catalogue/GarmentDataManager.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Layouts/PopupScenes/Store/HairAccessorySceneData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Platform/LocalizationManager.h"

#include <string>

namespace velloquin {

void openPrizeGarment(std::int32_t garmentId)
{
    const std::string name = garmentValue(garmentId, &GarmentDataManager::getName);
    if (garmentValue(garmentId, &GarmentDataManager::getSuperType) == "hair_accessory") {
        auto data = engine::make<HairAccessorySceneData>();
        data->setText(name, "", "");
        const std::string description =
            localized("hair_accessory_popup_description", BaseDressScene::getSortedHairAccessoryHairList(name).text);
        data->setData(HairAccessorySceneData::types::Locked, name, description,
                      {.id = garmentId,
                       .name = name,
                       .hairStyle = garmentValue(garmentId, &GarmentDataManager::getSecondaryTitle)},
                      "");
        sceneStack().pushPopup("HairAccessoryPopup", "generic", data);
        return;
    }
    auto data = engine::make<ModalItemPopupData>();
    data->setId(garmentId);
    data->fromPrize = true;
    // The garment downloads keep no queue of garments waiting their turn, each starts at once, so there is none to
    // empty before the page of the prize asks for its own.
    sceneStack().setCurrentPopupExitTransitionFunc({});
    sceneStack().pushPopup("ModalItemPopupScene", "modal_item", data,
                           {.enterTransition = &PushedSceneBase::transitionSlideHeaderContainerInFromRight});
}

} // namespace velloquin
