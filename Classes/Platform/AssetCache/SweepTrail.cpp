#include "Platform/AssetCache/SweepTrail.h"

#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"

#include <mutex>

namespace velloquin {
namespace {

constexpr const char* kFunction = "lru_debug_function";
constexpr const char* kFileName = "lru_debug_dof_filename";
constexpr const char* kPreviousName = "lru_debug_dof_prevname";
constexpr const char* kCount = "lru_debug_dof_count";
constexpr const char* kSize = "lru_debug_dof_size";

/// The operation that the preferences were last seen to hold, so that a use of a cached picture, which enters the
/// same operation as the one before it nearly always, asks the platform's store nothing.
struct LastOperation {
    std::mutex lock;
    std::string name;
};

LastOperation& lastOperation()
{
    // Never destroyed: the threads that use cached pictures may outlive the statics.
    static auto* last = new LastOperation;
    return *last;
}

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
    // Every use of a cached picture comes through here, and a write goes to the disk. Only this function writes the
    // operation, so what the preferences were last seen to hold is what they hold: they are asked again only when
    // the operation changes. What is kept is read back after a write, so that a write the store did not take is
    // tried again by the next use, as before.
    LastOperation& last = lastOperation();
    const std::scoped_lock lock(last.lock);
    if (last.name == operation)
        return;
    last.name = getPrefsString(kFunction);
    if (last.name != operation) {
        setPrefsString(kFunction, operation);
        last.name = getPrefsString(kFunction);
    }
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
