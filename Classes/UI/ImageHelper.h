#pragma once

#include <string>

namespace velloquin {

/// Access to the device's photo album.
class ImageHelper {
public:
    /// On this platform the activity's share sheet saves pictures, so there is nothing to do here.
    static bool saveToPhoto(const std::string& /*path*/, bool /*flag*/ = false) { return true; }
};

} // namespace velloquin
