/*
 * Schedules local notifications with the platform, keeps a list of pending ones in memory, and
 * records the player's opt-in. The list and the schedule are separate: adding to one doesn't touch
 * the other. A notification's name decides its request code, and setting, clearing and asking all
 * use that code.
 */
#include "Platform/Services/Notifications.h"

#include "Network/ServerCall.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/PlatformHost.h"
#include "Platform/PlatformScreenHost.h"
#include "Platform/Preferences.h"
#include "Platform/Services/NativeAlerts.h"

#include <algorithm>
#include <limits>

namespace velloquin {
namespace {

constexpr std::string_view kReminderName = "EventReminderNotification";
constexpr int kNotificationSettingsAlert = 1;

std::vector<PendingNotification> pendingNotifications;

int32_t codeNumber(const std::string& name)
{
    return static_cast<int32_t>(getRequestCode(name));
}

/// A delay beyond 24 days does not fit; wrapped around, it would fire at once.
int32_t delayMilliseconds(int32_t seconds)
{
    using Limits = std::numeric_limits<int32_t>;
    // Widened to 64 bits before multiplying, so the product can't overflow. 2147483 seconds gives
    // 2147483000 and fits; 2147484 is held at 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{seconds} * 1000, Limits::min(), Limits::max()));
}

void offerSystemSettings()
{
    // The screen host is asked first, so that the player doesn't get both its popup and this
    // alert.
    if (!PlatformScreenHost::current().popupOffersNotificationSettings())
        return;
    showSettingsRedirectAlert(kNotificationSettingsAlert, localized("android_notifications_off_title"),
                              localized("android_notifications_off_body"), localized("localization_close"),
                              localized("android_settings"));
}

} // namespace

void addNotification(const std::string& name, const std::string& text, int32_t fireTime)
{
    pendingNotifications.push_back({name, text, fireTime});
}

// The live list, not a copy: a caller's sort or erase changes it for everyone, and a later add may
// move its elements.
std::vector<PendingNotification>& getAllNotifications()
{
    return pendingNotifications;
}

bool sortNotificationsName(const PendingNotification& left, const PendingNotification& right)
{
    return left.name < right.name;
}

// Strict, so equal times compare false both ways, as std::sort requires.
bool sortNotificationsSeconds(const PendingNotification& left, const PendingNotification& right)
{
    return left.fireTime < right.fireTime;
}

void clearAllNotifications(bool really)
{
    if (really)
        pendingNotifications.clear();
}

// Looks for the part anywhere in the name, and the first match wins. An unknown name counts as
// EventEnding.
NotificationRequestCode getRequestCode(const std::string& name)
{
    const auto mentions = [&](std::string_view part) { return name.find(part) != std::string::npos; };
    if (mentions("EventEndingNotification"))
        return NotificationRequestCode::EventEnding;
    if (mentions("allowanceNotification"))
        return NotificationRequestCode::Allowance;
    return mentions(kReminderName) ? NotificationRequestCode::EventReminder : NotificationRequestCode::EventEnding;
}

void setPushNotification(int32_t seconds, const std::string& text, const std::string& name, bool)
{
    const bool isReminder = getRequestCode(name) == NotificationRequestCode::EventReminder;
    // A reminder opens the event named by what follows the first 25 characters:
    // "EventReminderNotification42" passes "42". The name must therefore start with that word; any
    // name that contains it is long enough for substr().
    android_setPushNotification(codeNumber(name), delayMilliseconds(seconds), "Tivro Fashion", text,
                                isReminder ? "EventLevelOne" : "InboxLevelOne",
                                isReminder ? name.substr(kReminderName.size()) : "");
}

// Works by request code, so names of the same kind, such as two reminders, can't be told apart.
void clearNotification(const std::string& name)
{
    android_clearNotification(codeNumber(name));
}

bool isNotificationSet(const std::string& name)
{
    return android_isNotificationSet(codeNumber(name));
}

bool checkIfNotificationsOn()
{
    return android_checkIfNotificationsOn();
}

bool saveNotificationStatus(bool enabled, bool checkSystem, bool sendPixel, bool prompt)
{
    // Sent before the login check, so a choice made while logged out is still logged, though not
    // stored or sent to the server.
    if (sendPixel)
        Pixlog::logEvent("funnel_tracking", {{"status", enabled ? "enable_notify" : "disable_notify"}});
    if (!PlatformHost::current().isLoggedIn())
        return false;

    storeNotificationStatus(enabled);
    // Opting out empties the pending list only. Opting in offers the system's settings if the
    // caller wants both the check and the prompt and the system has notifications off.
    if (!enabled)
        clearAllNotifications(true);
    else if (checkSystem && prompt && !checkIfNotificationsOn())
        offerSystemSettings();
    sendNotificationStatusToServer(enabled);
    return enabled;
}

void sendNotificationStatusToServer(bool enabled)
{
    // The token is read only on opting in. Opting out, or having no token yet, sends "no_token",
    // so the field is never empty.
    const std::string token = enabled ? getDeviceToken() : "";
    callServer(nullptr, "SetPushToken",
               {{"token", token.empty() ? "no_token" : token},
                {"status", enabled ? "enabled" : "disabled"},
                {"device_id", Pixlog::getInstance()->getDeviceId()},
                {"device_version", android_getDeviceVersion()}});
}

std::string getDeviceToken()
{
    return android_getDeviceToken();
}

} // namespace velloquin
