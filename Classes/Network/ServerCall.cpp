#include "Network/ServerCall.h"

#include "Network/ActionDataManager.h"

namespace velloquin {

void callServer(Owner owner, const std::string& action, const ActionParams& params, ServerCallback callback,
                CacheUse cacheUse)
{
    ActionDataManager::singleton()->loadAction(owner, action, params, std::move(callback), cacheUse);
}

void cancelServerCalls(Owner owner)
{
    ActionDataManager::singleton()->removeAllCallbacksForObject(owner);
}

bool awaitsReply(Owner owner, const std::string& action)
{
    return ActionDataManager::singleton()->awaitsReply(owner, action);
}

} // namespace velloquin
