#include "Engine/Base/SystemProperties.h"

#include "Engine/Base/Immortal.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

struct Properties {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};

} // namespace

std::string getSystemProperty(const std::string& name)
{
    auto& properties = immortal<Properties>();
    const std::lock_guard lock(properties.mutex);
    const auto found = properties.values.find(name);
    return found == properties.values.end() ? std::string() : found->second;
}

void setSystemProperty(const std::string& name, std::string value)
{
    auto& properties = immortal<Properties>();
    const std::lock_guard lock(properties.mutex);
    properties.values[name] = std::move(value);
}

} // namespace engine
