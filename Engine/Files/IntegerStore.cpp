#include "Engine/Files/IntegerStore.h"

#include "Engine/Files/FileUtils.h"

#include <iomanip>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {

namespace {

using Values = std::map<std::string, int>;

std::mutex storeMutex;

/// Empty while there is no writable directory.
std::string storePath()
{
    const std::string directory = fileUtils().getWritablePath();
    return directory.empty() ? directory : directory + "integers.txt";
}

/// Each line is a quoted key and its number.
Values load(const std::string& path)
{
    std::istringstream lines(fileUtils().getStringFromFile(path));
    Values values;
    std::string key;
    int value = 0;
    while (lines >> std::quoted(key) >> value)
        values[key] = value;
    return values;
}

bool save(const std::string& path, const Values& values)
{
    std::ostringstream lines;
    for (const auto& [key, value] : values)
        lines << std::quoted(key) << ' ' << value << '\n';
    return FileUtils::writeFile(path, lines.str());
}

} // namespace

int IntegerStore::getInteger(const std::string& key, int fallback)
{
    const Values values = load(storePath());
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

bool IntegerStore::setInteger(const std::string& key, int value)
{
    const std::string path = storePath();
    if (path.empty())
        return false;
    const std::lock_guard lock(storeMutex);
    Values values = load(path);
    values[key] = value;
    return save(path, values);
}

} // namespace engine
