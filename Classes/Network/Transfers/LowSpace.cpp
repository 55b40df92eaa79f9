// NetworkManager's warnings that the device is running out of storage.

#include "Network/NetworkManager.h"
#include "Network/NetworkScreenHost.h"
#include "Platform/CacheFolders.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/CrashReports.h"
#include "Platform/Services/System.h"

#include <utility>

namespace velloquin {
namespace {

constexpr int kLowSpaceMB = 50;
constexpr int kNoSpaceMB = 10;

void clearCacheData()
{
    // The cache goes before the popups close, and the game carries on, unlike after the other
    // warning.
    clearAllCachedData();
    NetworkScreenHost::current().popAllPopups();
}

void clearCacheDataAndExit()
{
    clearAllCachedData();
    android_exitGame(true);
}

void showWarning(const char* breadcrumb, const char* textKey, void (*onButton)())
{
    leaveBreadcrumb(breadcrumb);
    NetworkScreenHost::current().showConfirmation({.message = localized(textKey),
                                                   .firstButton = localized("localization_clear_cache"),
                                                   .onFirstButton = onButton});
}

} // namespace

// Runs after each completed download. Each of the two warnings shows once until
// resetLowSpaceWarnings().
void NetworkManager::warnOfLowSpace()
{
    const int freeMB = getHardDriveFreeSpaceMB();
    // The smaller limit is tested first because 8 MB is below both: it must give the warning that
    // ends in an exit, while 30 MB gives the milder one.
    if (freeMB <= kNoSpaceMB) {
        // exchange() sets the flag and tells whether it was set already, so later downloads skip
        // the popup.
        if (!std::exchange(warnedOfNoSpace_, true))
            showWarning("LowSpace10", "low_space_10", clearCacheDataAndExit);
    } else if (freeMB <= kLowSpaceMB) {
        if (!std::exchange(warnedOfLowSpace_, true))
            showWarning("LowSpace100", "low_space_100", clearCacheData);
    }
    // Once either warning has been shown, every further download refreshes the figure, even if
    // space has been freed since.
    if (warnedOfLowSpace_ || warnedOfNoSpace_)
        setCrashlyticsKeyAndValue("low_space_mb", std::to_string(freeMB));
}

void NetworkManager::resetLowSpaceWarnings()
{
    warnedOfLowSpace_ = false;
    warnedOfNoSpace_ = false;
}

} // namespace velloquin
