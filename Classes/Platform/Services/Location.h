#pragma once

#include "Utilities/Delegate.h"

/// Asks the platform where the device is. Each delegate is called at most once. Main thread only.
namespace velloquin {

/// The delegate gets the latitude and the longitude.
void setLocationUpdateDelegate(FastDelegate2<double, double> delegate);
void setLocationFailDelegate(FastDelegate0 delegate);
void startLocationUpdates();

// From the platform.
void locationUpdated(double latitude, double longitude);
void locationFailed();

} // namespace velloquin
