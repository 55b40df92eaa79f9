#include "Layouts/PopupScenes/Tutorials/GenericTipPopupData.h"

#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"
#include "Platform/DeviceInfo.h"

namespace velloquin {

REGISTER_SCENE_DATA(GenericTipPopupData);

GenericTipPopupData::GenericTipPopupData() : creationMillis(engine::Clock::milliseconds()) {}

engine::Ref<SceneDataBase> GenericTipPopupData::clone() const
{
    auto copy = engine::make<GenericTipPopupData>(*this);
    copy->creationMillis = engine::Clock::milliseconds();
    return copy;
}

void GenericTipPopupData::parseJson(const GameJSONValue& json)
{
    readIfPresent(json, "to_upper_case", toUpperCase);
    readIfPresent(json, "has_click_quad", hasClickQuad);
    readIfPresent(json, "manual_close", manualClose);
    readLocalizedIfPresent(json, "button_label", yesLabel);
    readLocalizedIfPresent(json, "button_label_2", noLabel);
    arrowLocation = json["arrow_location"].GetInt();
    const bool tablet = DeviceInfo::isDeviceTabletType();
    const char* keyX = tablet ? "tablet_offset_x" : "phone_offset_x";
    const char* keyY = tablet ? "tablet_offset_y" : "phone_offset_y";
    readIfPresent(json, keyX, offset.x);
    readIfPresent(json, keyY, offset.y);
}

} // namespace velloquin
