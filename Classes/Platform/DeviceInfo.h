#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// Sorts the device, once, into the class that picks layout variants and art sizes, and answers questions about its
/// display. All of it is static: DeviceInfo::isDevicePhone().
class DeviceInfo {
public:
    /// Bit patterns: each class of phone holds kPhone, each class of tablet kTablet.
    enum DeviceClass : int32_t {
        kPhone = 0x10,
        kPhoneTall = 0x11,
        kPhoneHD = 0x12,
        kPhoneTabletHD = 0x14,
        kTablet = 0x1000,
        kTabletHD = 0x1100,
        kTabletMini = 0x1200,
    };

    struct PixelSize {
        int width = 0;
        int height = 0;
        bool operator==(const PixelSize&) const = default;
    };

    static DeviceInfo* getInstance();

    /// Classifies the device: by its model name, then by its screen size, then by the platform's tablet flag.
    static void calcType();
    static int32_t getDeviceType();
    static bool isDeviceTypeOf(int32_t pattern) { return (getDeviceType() & pattern) == pattern; }

    /// True for phone HD and phone-tablet HD too.
    static bool isDevicePhone() { return isDeviceTypeOf(kPhone); }
    static bool isDevicePhoneHD() { return isDeviceTypeOf(kPhoneHD); }
    static bool isDevicePhoneTabletHD() { return isDeviceTypeOf(kPhoneTabletHD); }
    /// True for tablet HD and tablet mini too.
    static bool isDeviceTablet() { return isDeviceTypeOf(kTablet); }
    static bool isDeviceTabletHD() { return isDeviceTypeOf(kTabletHD); }
    static bool isDeviceTabletMini() { return isDeviceTypeOf(kTabletMini); }
    static bool isDevicePhoneType() { return isDevicePhone() || isDevicePhoneHD() || isDevicePhoneTabletHD(); }
    static bool isDeviceTabletType() { return isDeviceTablet() || isDeviceTabletHD() || isDeviceTabletMini(); }

    static int getScreenSize();
    static int getDPI();
    /// Whole multiples of 160 dpi.
    static float getDensity();
    static bool hasHighDensityDisplay();
    /// The application's memory limit in megabytes.
    static unsigned getMemLimit();
    static bool hasPermanentMenuKey();
    static bool isKindleFire();

    // Devices of other platforms, which shared screens ask about.
    static bool isDevicePhone5() { return false; }
    static bool isDevicePhone6() { return false; }
    static bool isDevicePhone6Zoomed() { return false; }
    static bool isDevicePhone6Plus() { return false; }
    static bool isDevicePhone6PlusZoomed() { return false; }
    static bool isDevicePhoneX() { return false; }
    static bool isDeviceSimulator() { return false; }
    static int iPhoneXHeightOffset() { return 0; }

    /// Model names match in any letter case.
    static bool modelInSet(const std::vector<std::string>& models, const std::string& name);
    static bool sizeInSet(const std::vector<PixelSize>& sizes, PixelSize size);
};

} // namespace velloquin
