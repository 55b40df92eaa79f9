// Reports of missing or damaged assets, which the engine survives but a test wants to hear of.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AssetProblem {
    MissingFile,
    DamagedFile,
    MissingFrame,
    MissingFont,
    MissingGlyph,
    BadProgram,
    MissingWidget
};

std::string_view toString(AssetProblem problem);

/// Logs an error and tells the sink. Usable from any thread.
void reportAssetProblem(AssetProblem problem, const std::string& detail);

/// The sink is called on the reporting thread, one report at a time. An empty sink removes it.
using AssetProblemSink = std::function<void(AssetProblem problem, const std::string& detail)>;
void setAssetProblemSink(AssetProblemSink sink);

} // namespace engine
