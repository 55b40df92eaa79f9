#pragma once

#include "Utilities/Delegate.h"

namespace velloquin {

/// Other platforms' way to ask for the permission to push. It does nothing here: see saveNotificationStatus() in
/// Notifications.h for the working opt-in.
class NotificationHelper {
public:
    enum class NotificationStatus { Unknown, Enabled, Disabled };

    void init() {}
    void destroy() {}

    bool isDeviceNotificationEnabled() const { return false; }
    bool isGameNotificationEnabled() const { return false; }

    /// The callback is never called.
    void enableNotifications(bool /*enable*/, const FastDelegate1<bool>& /*done*/, bool /*prompt*/) {}
    void fetchCurrentNotificationStatus() {}
    void setCurrentDeviceNotificationStatus(NotificationStatus /*status*/) {}
    void registerForPushNotifications() {}
    void unregisterPushNotifications() {}
    void makePixlogCall(bool /*enabled*/) {}
    void tryToShowSystemPromp() {}
    void showGotoSettingsPrompt() {}
    void saveNotificationStatus(bool /*enabled*/) {}
    void saveNotificationStatusToServer(bool /*enabled*/) {}
    void saveGameNotificationStatus(bool /*enabled*/) {}
    void loadGameNotificationStatus() {}
};

} // namespace velloquin
