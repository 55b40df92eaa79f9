#include "Platform/UpdateHelper.h"

#include "Engine/Base/Director.h"
#include "Network/ActionDataManager.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"

#include <utility>

namespace velloquin {

UpdateHelper& UpdateHelper::mgr = *new UpdateHelper;

void UpdateHelper::addPreUpdateFunc(const std::string& name, UpdateFunc func, void* userData)
{
    addPreUpdateFunc(name, [func = std::move(func), userData] { func(userData); });
}

void UpdateHelper::addPreUpdateFunc(const std::string& name, std::function<void()> func)
{
    mgr.preDrawFuncs[name].swap(func);
}

void UpdateHelper::addPostUpdateFunc(const std::string& name, UpdateFunc func, void* userData)
{
    addPostUpdateFunc(name, [func = std::move(func), userData] { func(userData); });
}

void UpdateHelper::addPostUpdateFunc(const std::string& name, std::function<void()> func)
{
    mgr.postDrawFuncs[name].swap(func);
}

void UpdateHelper::removeUpdateFuncByName(const std::string& name)
{
    // What a function captured may call back in here as it dies, so it dies after it has left the map.
    const auto preDraw = mgr.preDrawFuncs.extract(name);
    const auto postDraw = mgr.postDrawFuncs.extract(name);
    const auto preDrawDue = mgr.preDrawDue.extract(name);
    const auto postDrawDue = mgr.postDrawDue.extract(name);
}

void UpdateHelper::setGarmentDownloadStep(FrameStep step)
{
    mgr.garmentDownloadStep_ = std::move(step);
}

void UpdateHelper::preDrawScene(float)
{
    runOnce(mgr.preDrawFuncs, mgr.preDrawDue);
}

void UpdateHelper::postDrawScene(float dt)
{
    NetworkManager::GetInstance()->update(dt);
    WorkQueue::getInstance()->update(dt);
    if (mgr.garmentDownloadStep_)
        mgr.garmentDownloadStep_(dt);
    ActionDataManager::singleton()->update(dt);
    runOnce(mgr.postDrawFuncs, mgr.postDrawDue);
}

void UpdateHelper::install()
{
    engine::director().setPreDrawCallback(&preDrawScene);
    engine::director().setPostDrawCallback(&postDrawScene);
}

void UpdateHelper::runOnce(PendingFuncs& pending, PendingFuncs& due)
{
    // Functions added while the batch runs wait for the next frame. Each leaves the batch before it runs, so that one
    // which ends the owner of another (a reload does so to every screen) lets that owner take its function back.
    due = std::exchange(pending, {});
    while (!due.empty()) {
        const auto next = due.extract(due.begin());
        next.mapped()();
    }
}

} // namespace velloquin
