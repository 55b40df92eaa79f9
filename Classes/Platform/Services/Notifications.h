#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The system's notifications: local ones that the game schedules, and the player's opt-in to pushed ones.
/// Main thread only.
namespace velloquin {

struct PendingNotification {
    /// Begins with "EventEndingNotification", "EventReminderNotification" or "allowanceNotification".
    std::string name;
    std::string text;
    /// Seconds since 1970.
    int32_t fireTime = 0;
};

/// The platform keeps one scheduled notification for each code.
enum class NotificationRequestCode { EventEnding = 0, Allowance = 1, EventReminder = 2 };

void addNotification(const std::string& name, const std::string& text, int32_t fireTime);
/// In the order they were added.
std::vector<PendingNotification>& getAllNotifications();
bool sortNotificationsName(const PendingNotification& left, const PendingNotification& right);
bool sortNotificationsSeconds(const PendingNotification& left, const PendingNotification& right);
/// Empties the pending list, when `really` is true.
void clearAllNotifications(bool really);

NotificationRequestCode getRequestCode(const std::string& name);
/// Has the platform show a notification in `seconds` from now.
void setPushNotification(int32_t seconds, const std::string& text, const std::string& name, bool unused = false);
void clearNotification(const std::string& name);
bool isNotificationSet(const std::string& name);

/// Whether the system lets the application show notifications.
bool checkIfNotificationsOn();
/// Stores the player's choice and tells the server; returns what is in force. With `checkSystem` and `prompt`, a
/// player who opts in while the system forbids notifications is offered its settings.
bool saveNotificationStatus(bool enabled, bool checkSystem, bool sendPixel, bool prompt);
void sendNotificationStatusToServer(bool enabled);
/// The push token, or the empty text.
std::string getDeviceToken();

} // namespace velloquin
