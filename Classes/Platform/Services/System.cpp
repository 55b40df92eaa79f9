/*
 * Answers questions about the device through the platform layer, and starts background threads at
 * a raised priority where the system permits it.
 */
#include "Platform/Services/System.h"

#include "Engine/Base/Application.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Platform/Jni/Activity.h"

#include <sys/resource.h>

#include <algorithm>
#include <limits>

namespace velloquin {
namespace {

/// Raises the calling thread's priority for a while, so that a thread it starts inherits it. Most processes are not
/// allowed to; nothing changes then.
class PriorityBoost {
public:
    // A lower number means a higher priority, so 0 becomes -10. The members must stay declared in
    // this order, because the second initializer uses the first.
    PriorityBoost()
        : earlier_(getpriority(PRIO_PROCESS, 0)), raised_(setpriority(PRIO_PROCESS, 0, earlier_ - kSteps) == 0)
    {}
    ~PriorityBoost()
    {
        if (raised_)
            setpriority(PRIO_PROCESS, 0, earlier_);
    }
    // A copy would restore the priority a second time, perhaps while the original still needs it
    // raised.
    PriorityBoost(const PriorityBoost&) = delete;
    PriorityBoost& operator=(const PriorityBoost&) = delete;

private:
    static constexpr int kSteps = 10;

    int earlier_;
    bool raised_;
};

} // namespace

std::string getSystemVersionNumber()
{
    return android_getDeviceVersion();
}

std::string getBundleVersion()
{
    return android_getVersionName();
}

std::string getCurrentDeviceLocale()
{
    return engine::Application::getCurrentLanguageCode();
}

int32_t getHardDriveFreeSpaceMB()
{
    return android_getHardDriveFreeSpaceMB();
}

int32_t getCurrentDeviceTime()
{
    // The limit is applied in 64 bits, before the cast could cut off the high bits.
    return static_cast<int32_t>(
        std::min<int64_t>(engine::Clock::wallMilliseconds(), std::numeric_limits<int32_t>::max()));
}

void runFunctionInBackground(void* (*entry)(void*), void* argument)
{
    // Lives until the thread has been started, then gives the caller its old priority back. Only
    // the pointer is captured, so what `argument` points to must outlive the work; the entry's
    // result is discarded.
    const PriorityBoost boost;
    engine::BackgroundWork::spawn([entry, argument] { entry(argument); });
}

} // namespace velloquin
