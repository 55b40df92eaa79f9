#pragma once

#include <functional>
#include <map>
#include <string>

namespace velloquin {

/// The two hooks that the engine calls around every frame, and the named one-shot functions that they run.
/// Main thread only: other threads hand their work over through the work queue.
class UpdateHelper {
public:
    using UpdateFunc = std::function<void(void*)>;
    using FrameStep = std::function<void(float dt)>;

    /// Never destroyed: pending functions hold nodes, which must not die after the engine.
    static UpdateHelper& mgr;

    /// Runs `func` once at the start of the next frame. It replaces a pending function of the same name.
    static void addPreUpdateFunc(const std::string& name, UpdateFunc func, void* userData);
    static void addPreUpdateFunc(const std::string& name, std::function<void()> func);

    /// The same for the end of the frame, after the request and download managers have had their turn.
    static void addPostUpdateFunc(const std::string& name, UpdateFunc func, void* userData);
    static void addPostUpdateFunc(const std::string& name, std::function<void()> func);

    /// Also takes back a function of the frame's batch that has not run yet: its owner may be going.
    static void removeUpdateFuncByName(const std::string& name);

    /// Installs the per-frame step of the garment downloads and their manifests, which live above this layer.
    static void setGarmentDownloadStep(FrameStep step);

    static void preDrawScene(float dt);
    static void postDrawScene(float dt);

    /// Makes the engine call the two hooks.
    static void install();

private:
    using PendingFuncs = std::map<std::string, std::function<void()>>;

    static void runOnce(PendingFuncs& pending, PendingFuncs& due);

    PendingFuncs preDrawFuncs;
    PendingFuncs postDrawFuncs;
    /// The batches being run: what was pending when the frame's hook began, less what has run.
    PendingFuncs preDrawDue;
    PendingFuncs postDrawDue;
    FrameStep garmentDownloadStep_;
};

} // namespace velloquin
