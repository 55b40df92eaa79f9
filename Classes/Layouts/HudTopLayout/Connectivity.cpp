#include "Platform/Services/Connectivity.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {
namespace {

enum NetworkKind { kNoNetwork = 0, kWifi = 1, kCellular = 2 };

} // namespace

void HudTopLayout::internetConectivityChange()
{
    const bool popupsOn = GameApplication::areConnectionPopupsOn();
    if (getConnectivityStatus()) {
        if (GameApplication* application = GameApplication::getInstance())
            application->connectivityRegained();
        const ConnectionErrorPopup* popup = ConnectionErrorPopup::connectionPopup;
        if (popupsOn && popup && popup->getErrorType() == ConnectionErrorPopup::ErrorType::ConnectivityLost &&
            popup->goesWhenOnline())
            postWork(this, "internet_connectivity_hide_alert", &HudTopLayout::internetConnectivityHideAlert);
        return;
    }

    const GameApplication* application = GameApplication::getInstance();
    if (popupsOn || (application->launchStepDone && !application->getInternetConnectivityAlertOpen()))
        postWork(this, "internet_connectivity_show_alert", &HudTopLayout::internetConnectivityShowAlert);
}

void HudTopLayout::internetConnectivityShowAlert()
{
    GameApplication::getInstance()->internetConnectivityShowAlert(
        localizedBuiltin("Internet Unavailable"),
        localizedBuiltin("Internet connection unavailable. Please close and re-open."), true);
}

void HudTopLayout::internetConnectivityHideAlert()
{
    ConnectionErrorPopup::hide();
}

int HudTopLayout::getNetworkConnectivityType()
{
    const int kind = getConnectivityType();
    return getConnectivityStatus() && (kind == kWifi || kind == kCellular) ? kind : kNoNetwork;
}

bool HudTopLayout::isConnectedWithTheType(UserDetailsDataObject::UserDownloadSettings setting)
{
    using Setting = UserDetailsDataObject::UserDownloadSettings;
    const int kind = getNetworkConnectivityType();
    switch (setting) {
    case Setting::Wifi:
        return kind == kWifi;
    case Setting::Cellular:
        return kind == kCellular;
    case Setting::WifiAndCellular:
        return kind != kNoNetwork;
    default:
        return false;
    }
}

} // namespace velloquin
