// Handing replies to their callers on the main thread.

#include "Network/ActionDataManager.h"
#include "Network/Channel/Credentials.h"
#include "Network/Extract.h"
#include "Network/NetworkHost.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/Services/CrashReports.h"

#include <string_view>
#include <typeinfo>

namespace velloquin {
namespace {

/// Some compilers mark the names of types that only one file can see with a leading "*", which is no part of them.
std::string_view typeName(const std::type_info& type)
{
    std::string_view name = type.name();
    if (name.starts_with('*'))
        name.remove_prefix(1);
    return name;
}

/// Call while an exception is being handled.
std::string describeException(const std::string& actionName)
{
    try {
        throw;
    } catch (const std::exception& error) {
        return "EXCEPTION: action [e] [" + actionName + "]: (" + error.what() +
               ") type: " + std::string(typeName(typeid(error)));
    } catch (const std::string& text) {
        return "EXCEPTION: action [s] [" + actionName + "]: " + text;
    } catch (const char* text) {
        return "EXCEPTION: action [s] [" + actionName + "]: " + text;
    } catch (...) {
        return "EXCEPTION: action [u] [" + actionName + "] unknown";
    }
}

void callOwner(const ServerCallback& callback, const std::string& actionName, const GameJSONValue& data, bool success,
               bool handled)
{
    try {
        callback(data, success, handled);
    } catch (...) {
        std::string text = describeException(actionName);
        if (!data.Empty())
            text += " response:" + withoutCredentials(data.WriteToString());
        NetworkHost::current().handleException(text);
    }
}

} // namespace

void ActionDataManager::queueResponse(ActionResponse response)
{
    replyQueue_.push_back(std::move(response));
    postOrder("action_data_manager_process_response", &ActionDataManager::processCallBackResponse);
}

void ActionDataManager::postOrder(const char* name, void (ActionDataManager::*work)())
{
    // Each order stands for a piece of this manager's state, which a return to the foreground may keep.
    constexpr bool kReissue = true;
    WorkQueue::getInstance()->addWorker(this, {0, {this, work}, name, false, kReissue});
}

void ActionDataManager::processCallBackResponse()
{
    std::unique_lock lock(mutex_);
    if (replyQueue_.empty())
        return;
    ActionResponse reply = std::move(replyQueue_.front());
    replyQueue_.pop_front();
    const auto calls = extractIf(calls_, [&](const PendingCall& call) { return call.action == reply.action; });
    lock.unlock();
    // The reply that ends the line of failed actions may come before the main thread has opened the channel again;
    // its callback must find it open, or the calls it makes would wait behind the held ones for good.
    reopenChannel();

    const std::string& name = reply.action->name();
    if (name == actions::kGetUserData)
        rememberPreferredDataType();
    for (const PendingCall& call : calls) {
        if (name == actions::kGetGarments && !reply.fromCache)
            saveGarmentDataLocally(reply.action->replyText());
        leaveBreadcrumb(name + " processCallBackResponse 1");
        if (call.callback && reply.data.HasMember("ResponseMetadata"))
            reply.success = reply.data["ResponseMetadata"]["status"].GetInt() == 0;
        callOwner(call.callback, name, reply.data, reply.success, reply.handled);
        leaveBreadcrumb(name + " processCallBackResponse 2");
    }
    // A call whose drop a guided flow heard as its failure has ended for the flows already; its late reply ends it no
    // second time. Not among the request layer's own steps, which tell the flows of every reply (see announceDrop).
    if (!reply.action->endedForTheFlows)
        NetworkHost::current().fireGuidedFlowEvent(reply.success ? "ACTION_SUCCESS" : "ACTION_FAILED", name);
}

} // namespace velloquin
