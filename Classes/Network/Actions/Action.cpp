/*
 * Carries one server call from its parameters to its outcome. execute() builds the request text
 * and hands it to the request manager; the answer returns through receiveResponseData, which holds
 * the reply lock while it claims the listener, picks the JSON that counts and reports. The clock,
 * the maps and the models are updated before success is reported, so the listener's success
 * handler runs after them.
 */
#include "Network/Actions/Action.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelFactory.h"
#include "Data/Models/ModelsCache.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/Channel/ReplyDecoding.h"
#include "Network/Channel/RequestText.h"
#include "Network/GameConstants.h"
#include "Network/NetworkHost.h"

#include <algorithm>

namespace velloquin {
namespace {

const ActionDefinition* findDefinition(const std::string& name)
{
    const auto& definitions = getActionClassMap();
    const auto found = definitions.find(name);
    return found == definitions.end() ? nullptr : &found->second;
}

std::optional<GameJSONValue> parseReply(const std::string& text)
{
    const std::scoped_lock lock(ModelFactory::jsonMutex);
    GameJSONDocument document;
    if (!document.ParseJSON(text))
        return std::nullopt;
    return document;
}

void dropLeadingBlanks(std::string& text)
{
    const auto firstBrace = std::find(text.begin(), text.end(), '{');
    text.erase(0, std::count_if(text.begin(), firstBrace, [](char c) { return c == ' ' || c == '\n'; }));
}

} // namespace

// The lookup reads name_, since name has already been moved from; this relies on name_ being
// declared before definition_.
Action::Action(std::string name, ActionParams params, CacheUse cacheUse)
    : name_(std::move(name)), params_(std::move(params)), definition_(findDefinition(name_)), cacheUse_(cacheUse)
{
    if (definition_)
        retry.retriesLeft = definition_->retries;
}

void Action::execute()
{
    // A copy for each attempt: the attempt number and whatever prepare adds do not pile up in
    // params_.
    ActionParams params = params_;
    params.set({"attempt", retry.attemptCount});
    if (definition_->prepare)
        definition_->prepare(*this, params);

    ActionDataManager* requests = ActionDataManager::singleton();
    const bool withSid = name_ == actions::kPoll ? requests->pollHasSession() : has(ActionDefinition::kSid);
    const std::string text = getPostStringFromParam(params, name_, withSid, has(ActionDefinition::kUserId),
                                                    has(ActionDefinition::kDid), NetworkHost::current().session());
    const std::string url = GameConstants::getInstance()->apiBase() + std::string(definition_->endpoint);
    // shared_from_this() needs the action to be owned by a shared_ptr, as createAction arranges.
    requests->makeCURLRequest(url, text, shared_from_this());
}

void Action::receiveResponseData(std::string text, bool handled)
{
    ActionManager* manager = ActionManager::singleton();
    const std::scoped_lock lock(manager->replyLock());
    // Without a listener the text is dropped unparsed, and the stored reply stays as it was.
    if (const ActionListener* listener = manager->takeActionCallback(this))
        processResponse(takeReply(std::move(text)), *listener, handled);
}

/// Stores the text as the reply, unless it only confirms the stored one, and parses the reply that counts.
std::optional<GameJSONValue> Action::takeReply(std::string text)
{
    dropLeadingBlanks(text);
    std::optional<GameJSONValue> reply = parseReply(text);
    // The stored copy is parsed in place of this short answer and stays stored. For GetGarments,
    // offerLocalGarments put it there before sending. If that copy does not parse, the call ends
    // as an invalid reply.
    if (reply && (*reply)["status"].GetString().starts_with("HASH_MATCH"))
        return parseReply(replyText_);
    replyText_ = std::move(text);
    return reply;
}

void Action::processResponse(const std::optional<GameJSONValue>& reply, const ActionListener& listener, bool handled)
{
    if (!reply) {
        // Set before the failure is reported, so the listener can tell an unreadable reply from a
        // refusal, though its data is empty.
        invalidReply = true;
        listener.failure({}, shared_from_this(), handled);
        return;
    }
    const GameJSONValue data = (*reply)["Data"];
    // Returns before the clock, maps and models are touched: such a reply leaves nothing behind
    // but its stored text.
    if (asksClientToAct(data)) {
        listener.failure(data, shared_from_this(), handled);
        return;
    }

    if (reply->HasMember("ts"))
        ActionManager::singleton()->noteServerTime(static_cast<std::int32_t>((*reply)["ts"].GetInt64()));
    listener.timeStampMap((*reply)["TimestampMap"]);
    listener.staticActionsMap((*reply)["static_action_map"]);
    if (const GameJSONValue models = (*reply)["Models"]; models.IsArray())
        ModelsCache::singleton()->storeModels(models);
    listener.success(data, shared_from_this(), handled);
}

} // namespace velloquin
