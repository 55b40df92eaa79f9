#pragma once

// All that a screen needs to talk to the game server. The machinery behind it is ActionDataManager.

#include "Network/ActionParams.h"
#include "Network/Owner.h"
#include "Utilities/Delegate.h"

#include <string>
#include <utility>

namespace velloquin {

class GameJSONValue;

/// Receives a reply's "Data" on the main thread. `handled`: the player has already been told about this reply.
using ServerCallback = FastDelegate3<const GameJSONValue& /*data*/, bool /*success*/, bool /*handled*/>;

/// Custom events, each with the action's name as its text.
inline constexpr const char* kActionFailureEvent = "ActionDataManager::ACTION_FAILURE";
inline constexpr const char* kActionRemovedEvent = "ActionDataManager::ACTION_REMOVED";

/// Why the request layer gave up on a call that had no answer yet.
enum class DropCause {
    /// A return from the background, a reload or a log-out: the channel starts anew.
    ChannelReset,
    /// A server notice on another call, which orders no restart, took every other call with it.
    Notice,
    /// A server notice that orders no restart answered the call itself, whose action hands no notice to its caller.
    /// Told only to a listener that counts its calls one by one, as a guided flow does (DroppedCalls::listenToEach): a
    /// screen hears of it no more than of its call's failure, which the notice has told the player, and one that asked
    /// again would send into the notice once more.
    NoticeOnTheCall,
};

/// Told with kCallDroppedEvent, once for each call given up on, beside the name alone that kActionRemovedEvent tells.
/// Screens hear of it through DroppedCalls.
struct DroppedCall {
    Owner owner;
    std::string action;
    DropCause cause = DropCause::ChannelReset;
    /// Set by a listener that has told the guided flows of the call's end, as a failure: should the request still be
    /// answered, its reply is then not told to them again. Any other call's late reply is told as every reply is.
    mutable bool endedForTheFlows = false;
};
inline constexpr const char* kCallDroppedEvent = "ActionDataManager::CALL_DROPPED";

/// Bypass: the call is neither answered from the reply cache nor kept in it.
enum class CacheUse { Normal = 0, Bypass = 1 };

/// Sends a server action. An owner that goes away calls cancelServerCalls(this).
void callServer(Owner owner, const std::string& action, const ActionParams& params = {}, ServerCallback callback = {},
                CacheUse cacheUse = CacheUse::Normal);

/// The same with a member function:
///
///     callServer(this, "BuyGarment", {{"garment_id", id}}, &Buyer::boughtGarmentCallback);
template <class T, class Base, class Function>
void callServer(T* owner, const std::string& action, const ActionParams& params, Function Base::*callback,
                CacheUse cacheUse = CacheUse::Normal)
{
    callServer(Owner(owner), action, params, ServerCallback(owner, callback), cacheUse);
}

/// Forgets the owner's pending and held calls, so that no late reply reaches it.
void cancelServerCalls(Owner owner);

/// Whether a call of the owner to the action waits for its reply: sent, held or to be retried, and neither answered
/// nor given up on.
bool awaitsReply(Owner owner, const std::string& action);

} // namespace velloquin
