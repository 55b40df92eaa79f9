/*
 * Passes each asset problem to the log and then to one replaceable sink, which sits with its mutex
 * in a process-wide object made on first use.
 */
#include "Engine/Base/Diagnostics.h"

#include "Engine/Base/Immortal.h"
#include "Engine/Base/Log.h"

#include <mutex>

namespace engine {

namespace {

struct Listener {
    std::mutex mutex;
    AssetProblemSink sink;
};

} // namespace

std::string_view toString(AssetProblem problem)
{
    switch (problem) {
    case AssetProblem::MissingFile:
        return "missing file";
    case AssetProblem::DamagedFile:
        return "damaged file";
    case AssetProblem::MissingFrame:
        return "missing frame";
    case AssetProblem::MissingFont:
        return "missing font";
    case AssetProblem::MissingGlyph:
        return "missing glyph";
    case AssetProblem::MissingWidget:
        return "missing widget";
    case AssetProblem::BadProgram:
        return "bad program";
    }
    return "problem";
}

// A missing widget, logged at Debug, stays below the log's default threshold yet still reaches the
// sink.
void reportAssetProblem(AssetProblem problem, const std::string& detail)
{
    // Screens are meant to skip a widget that their layout lacks, so that is no error.
    writeLog(problem == AssetProblem::MissingWidget ? LogLevel::Debug : LogLevel::Error, kDefaultLogTag,
             std::string(toString(problem)) + ": " + detail);
    auto& listener = immortal<Listener>();
    // Held through the call, so a sink must not report a problem or replace itself: this mutex is
    // not recursive.
    const std::lock_guard lock(listener.mutex);
    if (listener.sink)
        listener.sink(problem, detail);
}

void setAssetProblemSink(AssetProblemSink sink)
{
    auto& listener = immortal<Listener>();
    const std::lock_guard lock(listener.mutex);
    listener.sink = std::move(sink);
}

} // namespace engine
