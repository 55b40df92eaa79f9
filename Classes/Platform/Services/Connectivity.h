#pragma once

/// Whether the device is online, as the platform last reported. Any thread may ask.
namespace velloquin {

/// Starts the platform's watch of the network.
void initReachability();

bool getConnectivityStatus();
int getConnectivityType();

/// From the platform.
void setConnectivityStatus(bool available, int type);

} // namespace velloquin
