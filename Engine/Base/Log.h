// The device log. Usable from any thread.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// The priorities of the Android log.
enum class LogLevel { Verbose = 2, Debug = 3, Info = 4, Warning = 5, Error = 6 };

inline constexpr std::string_view kDefaultLogTag = "engine";

void writeLog(LogLevel level, std::string_view tag, std::string_view message);

void logDebug(std::string_view message, std::string_view tag = kDefaultLogTag);
void logInfo(std::string_view message, std::string_view tag = kDefaultLogTag);
void logWarning(std::string_view message, std::string_view tag = kDefaultLogTag);
void logError(std::string_view message, std::string_view tag = kDefaultLogTag);

/// The lowest level that reaches standard error: Warning, or Debug when the environment has ENGINE_LOG=debug.
void setLogThreshold(LogLevel level);

/// Sends every line, of any level, to the sink instead of standard error. An empty sink undoes that.
using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;
void setLogSink(LogSink sink);

} // namespace engine
