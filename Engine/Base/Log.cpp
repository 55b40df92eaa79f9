/*
 * Sends log lines either to an installed sink or, filtered by a threshold, to standard error. Both
 * settings live in one object whose mutex is held while a line is delivered. Two threads therefore
 * never run the sink at once.
 */
#include "Engine/Base/Log.h"

#include "Engine/Base/Immortal.h"

#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

LogLevel thresholdFromEnvironment()
{
    // Read once, when the log state is first used; any value but exactly "debug" leaves Warning in
    // force.
    const char* setting = std::getenv("ENGINE_LOG");
    return setting && std::string_view(setting) == "debug" ? LogLevel::Debug : LogLevel::Warning;
}

struct LogState {
    // Recursive, so that a sink, which is called under the lock, can itself log on the same thread
    // without deadlock.
    std::recursive_mutex mutex;
    LogLevel threshold = thresholdFromEnvironment();
    LogSink sink;
};

char letterOf(LogLevel level)
{
    // Verbose (2) maps to index 0, so Warning (5) gives index 3, 'W'. The level must be one of the
    // enumerators.
    return "VDIWE"[static_cast<int>(level) - static_cast<int>(LogLevel::Verbose)];
}

} // namespace

void writeLog(LogLevel level, std::string_view tag, std::string_view message)
{
    auto& state = immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    if (state.sink)
        state.sink(level, tag, message);
    else if (level >= state.threshold)
        std::fputs(fmt::format("{}/{}: {}\n", letterOf(level), tag, message).c_str(), stderr);
}

void logDebug(std::string_view message, std::string_view tag)
{
    writeLog(LogLevel::Debug, tag, message);
}

void logInfo(std::string_view message, std::string_view tag)
{
    writeLog(LogLevel::Info, tag, message);
}

void logWarning(std::string_view message, std::string_view tag)
{
    writeLog(LogLevel::Warning, tag, message);
}

void logError(std::string_view message, std::string_view tag)
{
    writeLog(LogLevel::Error, tag, message);
}

void setLogThreshold(LogLevel level)
{
    auto& state = immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    state.threshold = level;
}

void setLogSink(LogSink sink)
{
    auto& state = immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

} // namespace engine
