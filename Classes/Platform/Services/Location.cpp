/*
 * Starts the platform's location updates and passes the first answer to the delegate set for it.
 * Set the delegates before starting. Each report empties only its own slot, so an update leaves
 * the fail delegate in place.
 */
#include "Platform/Services/Location.h"

#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"

#include <utility>

namespace velloquin {
namespace {

FastDelegate2<double, double> updateDelegate;
FastDelegate0 failDelegate;

} // namespace

void setLocationUpdateDelegate(FastDelegate2<double, double> delegate)
{
    updateDelegate = std::move(delegate);
}

void setLocationFailDelegate(FastDelegate0 delegate)
{
    failDelegate = std::move(delegate);
}

void startLocationUpdates()
{
    // The texts go first, because the start call carries none.
    android_loadLocationStrings(
        localized("tivro_needs_your_location_title"), localized("tivro_needs_your_location_body"),
        localized("continue"), localized("location_settings_redirect_title"),
        localized("location_settings_redirect_body"), localized("location_settings_redirect_negative_button"),
        localized("tivro_go_to_settings"));
    android_startLocationUpdates();
}

void locationUpdated(double latitude, double longitude)
{
    // The slot is emptied before the call, so a delegate that sets a new one while running doesn't
    // have it wiped afterwards.
    std::exchange(updateDelegate, {})(latitude, longitude);
}

void locationFailed()
{
    std::exchange(failDelegate, {})();
}

} // namespace velloquin
