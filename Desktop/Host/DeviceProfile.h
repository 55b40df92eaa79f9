#pragma once

#include "Engine/Math/Geometry.h"

#include <string_view>

namespace desktop {

/// A device that the desktop can play. The game sorts it into its class by the screen's size.
struct DeviceProfile {
    std::string_view name;
    std::string_view model;
    engine::Size pixels;
    int dpi;
    bool isTablet;
};

inline constexpr DeviceProfile kPhone{"phone", "Desktop Phone", {720, 1280}, 320, false};
inline constexpr DeviceProfile kPhoneHD{"phone-hd", "Desktop Phone HD", {1080, 1920}, 480, false};
inline constexpr DeviceProfile kTablet{"tablet", "Desktop Tablet", {1152, 1536}, 240, true};

inline constexpr DeviceProfile kDevices[] = {kPhone, kPhoneHD, kTablet};

} // namespace desktop
