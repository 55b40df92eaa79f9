#pragma once

#include "Engine/Math/Geometry.h"

#include <string>

namespace engine {
class Image;
class Node;
} // namespace engine

/// What other platforms offer and this one does not. Each gives a fixed answer, so that the screens that are shared
/// between platforms need no platform tests.
namespace velloquin {

// Always false, so that every screen takes its branch for older systems.
inline bool isSystemVersionEqualTo(const std::string& /*version*/)
{
    return false;
}
inline bool isSystemVersionGreaterThan(const std::string& /*version*/)
{
    return false;
}
inline bool isSystemVersionGreaterThanOrEqualTo(const std::string& /*version*/)
{
    return false;
}

inline bool canOpenUrl(const std::string& /*url*/)
{
    return false;
}
inline bool hasFbMessengerInstalled()
{
    return false;
}
inline bool isDeviceNotificationEnabled()
{
    return false;
}

struct ShareTexts;

/// Sharing goes through showShareOptions() here.
inline void showSharingOptions(const engine::Image* /*image*/, engine::Vec2 /*anchor*/, const ShareTexts& /*texts*/,
                               int /*kind*/, bool /*animated*/)
{}
inline void dismissSharingOptions() {}
inline void copyToPasteBoard(const std::string& /*text*/) {}
inline void postToPinterest(const std::string& /*picture*/, const std::string& /*link*/, const std::string& /*text*/) {}
inline void sharePixlog(const std::string& /*target*/, const std::string& /*source*/, const std::string& /*result*/) {}

inline void startTremorAds() {}
inline void registerForPushNotification() {}
inline void closeWebView() {}
inline void reloadWebView() {}
inline void closeFaq() {}
inline void initializeStore() {}
inline void saveMeshManifest() {}
inline void loadMeshManifest() {}
inline void flushOldIphone6GarmentImages() {}

} // namespace velloquin
