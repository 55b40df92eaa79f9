/*
 * Builds the copy from a default object, so a field not assigned here is reset.
 */
#include "Layouts/PopupScenes/Clans/ClanPopupPopupData.h"

namespace velloquin {

engine::Ref<SceneDataBase> ClanPopupPopupData::clone() const
{
    auto copy = engine::make<ClanPopupPopupData>();
    copy->clanId = clanId;
    copy->tab = tab;
    return copy;
}

} // namespace velloquin
