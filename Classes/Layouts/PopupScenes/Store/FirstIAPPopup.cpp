#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/Preferences.h"

namespace velloquin {

bool FirstIAPPopup::shouldShowPopup(bool isCash)
{
    return !getPrefsBool((isCash ? "first_iap_cash_" : "first_iap_diamonds_") +
                         HudTopLayout::getCachedUserIDAsString());
}

engine::Ref<FirstIAPPopupSceneData>
FirstIAPPopupSceneData::getDefaultDataAndShowPopup(bool isCash, bool show, engine::Ref<ConversionSceneData> fallback)
{
    auto data = engine::make<FirstIAPPopupSceneData>();
    data->isCash = isCash;
    data->fallback = std::move(fallback);
    if (!show)
        return data;
    sceneStack().pushPopup("FirstIAPPopup", "generic", data, kReplacePrevious);
    return nullptr;
}

} // namespace velloquin
