// TODO: not built yet. The bar shows nothing.
#include "Layouts/HudTopLayout/HudTopLayout.h"

namespace velloquin {

// clang-format off
void HudTopLayout::notify(const char*, std::int32_t, const std::vector<UpdatedProperty>&) {}
void HudTopLayout::addUserDataObserver() {}
void HudTopLayout::updateHUDItems() {}
void HudTopLayout::rewriteCurrencyLine() {}
void HudTopLayout::updateAlertTxt() {}
void HudTopLayout::updateAllTextures() {}
void HudTopLayout::setAlert(int, bool) {}
void HudTopLayout::showDiamondAlert(bool) {}
void HudTopLayout::showChatAlert(bool, int, bool) {}
void HudTopLayout::showChatBtn(bool) {}
void HudTopLayout::enableChatBtn(bool) {}
// Callers are told that the chat button is hidden, which agrees with the empty show and enable
// methods above.
bool HudTopLayout::isChatBtnVisible() const { return false; }
void HudTopLayout::rebuildSettingsMenu() {}
void HudTopLayout::recreatePicMeterOnAndroid(float) {}
void HudTopLayout::refreshUserInbox(bool) {}
void HudTopLayout::syncClientServerNotificationStatus() {}
void HudTopLayout::toolBoxYesHandler() {}
void HudTopLayout::closeToolboxAlertPopup() {}
void HudTopLayout::noPopup(engine::Node*) {}
// The one setter here with an effect. Any id other than `kNotFetched` lets `getUserGarments()`
// look up the closet instead of returning null. `getUserGarmentData()` calls it for each id in a
// reply, so the last id stays.
void HudTopLayout::setUserGarmentDataID(std::int32_t id) { wardrobe.garmentDataId = id; }
void HudTopLayout::clearClosetLookups() {}
// clang-format on

} // namespace velloquin
