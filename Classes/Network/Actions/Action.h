#pragma once

#include "Network/Actions/ActionCatalogue.h"
#include "Network/ServerCall.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velloquin {

class Action;
class GameJSONValue;

using ActionPtr = std::shared_ptr<Action>;

/// How an action reports to the request manager, on the reply's worker thread.
struct ActionListener {
    using Outcome = std::function<void(const GameJSONValue& data, const ActionPtr& action, bool handled)>;
    using MapParser = std::function<void(const GameJSONValue& map)>;

    Outcome success;
    Outcome failure;
    MapParser timeStampMap;
    MapParser staticActionsMap;
};

/// One server call through all its attempts: sends the request, and turns the reply into models and an outcome.
///
/// Only one attempt is out at a time, so the main thread and the reply's worker take turns with the object.
class Action : public std::enable_shared_from_this<Action> {
public:
    /// A name that the catalogue lacks makes an action that cannot be run.
    Action(std::string name, ActionParams params, CacheUse cacheUse);

    const std::string& name() const { return name_; }
    /// As the caller gave them, without the fields added for sending.
    const ActionParams& params() const { return params_; }
    const ActionDefinition* definition() const { return definition_; }
    bool has(ActionDefinition::Trait trait) const { return definition_ && definition_->has(trait); }
    CacheUse cacheUse() const { return cacheUse_; }

    /// Sends one attempt.
    void execute();

    /// Entry point of the reply's worker thread.
    void receiveResponseData(std::string text, bool handled);

    /// The last reply that counts. Set beforehand, it is the copy that a "HASH_MATCH" reply confirms.
    const std::string& replyText() const { return replyText_; }
    void setReplyText(std::string text) { replyText_ = std::move(text); }

    /// The request manager's bookkeeping, under its lock.
    struct RetryState {
        int retriesLeft = 0;
        int attemptCount = 0;
        float backOffSeconds = 1;
        bool attemptRunning = false;
        /// Of the last attempt; 0 for no answer at all.
        std::optional<int> httpStatus;
    } retry;

    /// The last reply could not be parsed.
    std::atomic<bool> invalidReply = false;
    /// The guided flows were told of this call's end when it was given up on: a reply that still comes is not told to
    /// them as a second end. Set on the main thread, when the drop is announced.
    std::atomic<bool> endedForTheFlows = false;

private:
    std::optional<GameJSONValue> takeReply(std::string text);
    void processResponse(const std::optional<GameJSONValue>& reply, const ActionListener& listener, bool handled);

    std::string name_;
    ActionParams params_;
    const ActionDefinition* definition_;
    CacheUse cacheUse_;
    std::string replyText_;
};

} // namespace velloquin
