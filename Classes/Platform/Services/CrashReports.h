#pragma once

#include <string>

/// The crash reporter. Any thread may call it.
namespace velloquin {

/// Adds a line to the trail that a crash report shows.
void leaveBreadcrumb(const std::string& text);
void setCrashlyticsUserIdAndUsername(const std::string& id, const std::string& name);
void setCrashlyticsKeyAndValue(const std::string& key, const std::string& value);

/// Whether the reporter knows yet how the last run ended.
bool getCrashlyticsDataUpdated();
bool getCrashlyticsDidLastCrash();

} // namespace velloquin
