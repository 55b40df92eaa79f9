#include "Platform/AssetCache/SweepTrail.h"

#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"

namespace velloquin {
namespace {

constexpr const char* kFunction = "lru_debug_function";
constexpr const char* kFileName = "lru_debug_dof_filename";
constexpr const char* kPreviousName = "lru_debug_dof_prevname";
constexpr const char* kCount = "lru_debug_dof_count";
constexpr const char* kSize = "lru_debug_dof_size";

} // namespace

SweepTrail::SweepTrail(std::size_t entryCount)
{
    enter("deleteOldFiles");
    clear();
    setPrefsInt(kSize, static_cast<std::int32_t>(entryCount));
}

SweepTrail::~SweepTrail()
{
    clear();
}

void SweepTrail::examine(const std::string& key, std::size_t index)
{
    setPrefsString(kPreviousName, previousKey_);
    setPrefsInt(kCount, static_cast<std::int32_t>(index));
    setPrefsString(kFileName, key);
    previousKey_ = key;
}

void SweepTrail::enter(const std::string& operation)
{
    // Every use of a cached picture comes through here, and a write goes to the disk.
    if (getPrefsString(kFunction) != operation)
        setPrefsString(kFunction, operation);
}

void SweepTrail::clear()
{
    setPrefsInt(kCount, 0);
    setPrefsString(kFileName, "");
    setPrefsString(kPreviousName, "");
}

void SweepTrail::sendDebugPixlog()
{
    const std::string fileName = getPrefsString(kFileName);
    if (fileName.empty())
        return;
    Pixlog::logEvent("lru_debug_dof", {{kFunction, getPrefsString(kFunction)},
                                       {kCount, getPrefsInt(kCount)},
                                       {kSize, getPrefsInt(kSize)},
                                       {kFileName, fileName},
                                       {kPreviousName, getPrefsString(kPreviousName)}});
    setPrefsString(kFileName, "");
}

} // namespace velloquin
