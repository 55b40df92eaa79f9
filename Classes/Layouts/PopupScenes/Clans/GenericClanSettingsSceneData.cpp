/*
 * Chooses the footer of the clan settings form by the clan id: above 0 offers leaving and saving,
 * anything else offers creation.
 */
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"

#include "Platform/LocalizationManager.h"

namespace velloquin {

engine::Ref<GenericClanSettingsSceneData> GenericClanSettingsSceneData::forUserClan(int userClanId)
{
    auto data = engine::make<GenericClanSettingsSceneData>();
    data->setClanId(userClanId);
    data->setShowConfirmOnExit(false);
    // The handlers below are left empty, so the popup that is shown has to wire the taps itself.
    const FooterButtonOptions shown{.disableAllOnTap = true, .spinnerWhenDisabled = false, .showWithoutHandler = true};
    if (userClanId > 0) {
        data->setupButtonByIndex(1, localized("leave"), {}, shown);
        data->setupButtonByIndex(2, localized("clan_settings_save"), {}, shown);
    } else {
        data->setupButtonByIndex(1, localized("create"), {}, shown);
    }
    return data;
}

} // namespace velloquin
