/*
 * Hands breadcrumbs, user details and metadata straight to the Android crash reporter, and asks it
 * how the last run ended; nothing is kept here.
 */
#include "Platform/Services/CrashReports.h"

#include "Platform/Jni/Activity.h"

namespace velloquin {

void leaveBreadcrumb(const std::string& text)
{
    android_leaveBreadcrumb(text);
}

void setCrashlyticsUserIdAndUsername(const std::string& id, const std::string& name)
{
    android_setCrashlyticsUserIdAndUserName(id, name);
}

void setCrashlyticsKeyAndValue(const std::string& key, const std::string& value)
{
    android_setCrashlyticsMetadata(key, value);
}

bool getCrashlyticsDataUpdated()
{
    return android_CrashlyticsDataUpdated();
}

// The answer counts once getCrashlyticsDataUpdated() is true.
bool getCrashlyticsDidLastCrash()
{
    return android_CrashlyticsDidCrashOnLastLoad();
}

} // namespace velloquin
