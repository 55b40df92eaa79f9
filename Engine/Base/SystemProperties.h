// The device's system properties, such as "ro.build.version.sdk". Usable from any thread.
#pragma once

#include <string>

namespace engine {

/// Empty when the platform has not set it.
std::string getSystemProperty(const std::string& name);
void setSystemProperty(const std::string& name, std::string value);

} // namespace engine
