#pragma once

#include <cstdint>
#include <string>

/// Facts about the device and the application, and background threads.
namespace velloquin {

std::string getSystemVersionNumber();
std::string getBundleVersion();
/// The device's language code, such as "en".
std::string getCurrentDeviceLocale();
int32_t getHardDriveFreeSpaceMB();

/// Milliseconds since 1970, saturated to 32 bits: on any real date, 2147483647.
int32_t getCurrentDeviceTime();

/// Runs entry(argument) on a detached thread.
void runFunctionInBackground(void* (*entry)(void*), void* argument);

} // namespace velloquin
