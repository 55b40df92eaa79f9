#include "Platform/Services/Connectivity.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {
namespace {

enum NetworkKind { kNoNetwork = 0, kWifi = 1, kCellular = 2 };

/// The dialog that says the network is gone, and goes once it is back.
bool showsTheOfflineDialog()
{
    const ConnectionErrorPopup* popup = ConnectionErrorPopup::connectionPopup;
    return popup && popup->getErrorType() == ConnectionErrorPopup::ErrorType::ConnectivityLost &&
           popup->goesWhenOnline();
}

} // namespace

void HudTopLayout::internetConectivityChange()
{
    const bool popupsOn = GameApplication::areConnectionPopupsOn();
    if (getConnectivityStatus()) {
        if (GameApplication* application = GameApplication::getInstance())
            application->connectivityRegained();
        if (popupsOn && showsTheOfflineDialog())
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
    // Departure: the dialog that shows when the order runs need not be the one that it was posted for. A call that
    // fails for the fourth time while the device is offline puts the dialog of failed calls in the offline dialog's
    // place, in the frame in which the network may return: taken away, that dialog's countdown would never send the
    // call again, and every later call would wait behind it for good. Only the offline dialog goes.
    if (showsTheOfflineDialog())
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
