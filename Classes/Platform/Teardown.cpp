/*
 * Swaps the bridge's callbacks for empty ones and drops the picker's delegate without calling it,
 * so a photo picked after logout reaches no old screen.
 */
#include "Platform/Teardown.h"

#include "Platform/Services/Facebook.h"
#include "Platform/Services/Location.h"
#include "Platform/Services/Notifications.h"
#include "Platform/Services/Pictures.h"

namespace velloquin::platform {

void tearDown()
{
    clearAllNotifications(true);
    forgetMediaPickerDelegate();
    setLocationUpdateDelegate({});
    setLocationFailDelegate({});
    setFBCustomDelegate({});
    setFBLoginCallback({});
    setFBLoginFailCallback({});
    setRequestSentCallback({});
}

} // namespace velloquin::platform
