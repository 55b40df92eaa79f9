// The HTTP leg of a call, and the error reports.

#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Http/HttpClient.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/Channel/Credentials.h"
#include "Network/Channel/ReplyDecoding.h"
#include "Network/Channel/RequestText.h"
#include "Network/Channel/Signatures.h"
#include "Network/Extract.h"
#include "Network/GameConstants.h"
#include "Network/NetworkHost.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Utilities/Base64.h"
#include "Utilities/EventUtil.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

using DataType = ActionDataManager::DataType;
using ErrorCode = ActionDataManager::ErrorCode;

constexpr const char* kMsgPackPreference = "msgpack_accepts_header";

std::vector<std::string> requestHeaders(DataType dataType)
{
    // The doubled quotes are what the server looks for.
    std::vector<std::string> headers = {"Expect:"};
    if (dataType == DataType::Json)
        headers.emplace_back("Accept: ''application/json''");
    else if (dataType == DataType::MsgPack)
        headers.emplace_back("Accept: ''application/vnd.msgpack''");
    return headers;
}

bool isSigned(const Action& action)
{
    if (action.name() == actions::kPoll)
        return ActionDataManager::singleton()->pollHasSession();
    return action.name() != actions::kLaunchGame;
}

std::string signedBody(const std::string& requestText, const Action& action, const SessionFields& session)
{
    const std::int64_t now = ActionManager::singleton()->getServerTime();
    const std::string token = action.has(ActionDefinition::kPreLogin) ? "" : session.userToken;
    return signedData(requestText, token, now) + "&timestamp=" + std::to_string(now);
}

/// The request text of a signed body; empty for an unsigned one.
std::string requestTextOf(std::string_view body)
{
    constexpr std::string_view kPrefix = "data=";
    if (!body.starts_with(kPrefix))
        return {};
    const std::size_t end = body.rfind('&') - kSignatureLength;
    return base64_decode(body.substr(kPrefix.size(), end - kPrefix.size()));
}

bool declaresMsgPack(const engine::HttpResponse& response)
{
    // HTTP/2 sends header names in lower case.
    return StringUtil::strtolower(response.headers).find("content-type: application/vnd.msgpack") != std::string::npos;
}

const char* errorType(ErrorCode code)
{
    switch (code) {
    case ErrorCode::InvalidJson:
        return "invalid_json";
    case ErrorCode::GarmentNotFound:
        return "garment_not_found";
    case ErrorCode::RequestFailed:
        return "request_failed";
    case ErrorCode::RestartGame:
        return "restart_game";
    case ErrorCode::GameCrashedLastSession:
        return "game_crashed_last_session";
    }
    return "";
}

engine::HttpClient& clientFor(const SessionFields& session)
{
    engine::HttpClient& client = engine::HttpClient::instance();
    client.setTimeouts(session.connectTimeoutSeconds, session.readTimeoutSeconds);
    return client;
}

} // namespace

/// The toggles arrive only through this channel, so what they said in the last run stands in for them.
DataType ActionDataManager::preferredDataType()
{
    const auto toggles = readModel<FeatureTogglesDataObject>();
    const bool msgPack =
        toggles ? toggles->isFeatureAvailable(Feature::MsgpackAcceptsHeader) : getPrefsBool(kMsgPackPreference);
    return msgPack ? DataType::MsgPack : DataType::None;
}

void ActionDataManager::rememberPreferredDataType()
{
    const bool msgPack = preferredDataType() == DataType::MsgPack;
    if (msgPack != getPrefsBool(kMsgPackPreference))
        setPrefsBool(kMsgPackPreference, msgPack);
}

bool ActionDataManager::pollHasSession() const
{
    return !firstPollPending_ && !ActionManager::singleton()->getSessionId().empty();
}

void ActionDataManager::makeCURLRequest(const std::string& baseUrl, const std::string& requestText,
                                        const ActionPtr& action)
{
    const SessionFields session = NetworkHost::current().session();
    auto request = std::make_shared<engine::HttpRequest>();
    request->method = engine::HttpRequest::Method::Post;
    request->url = baseUrl + "?a=" + action->name();
    request->tag = action->name();
    request->headers = requestHeaders(dataType_);
    request->body = isSigned(*action) ? signedBody(requestText, *action, session) : requestText;
    // The player that the request went out for, whom its reply may sign in again (see curlRequestCompleted).
    request->userData = session.userId;
    request->onCompleted = std::bind_front(&ActionDataManager::curlRequestCompleted, this, action);
    request->onDropped = [this, action](const engine::HttpRequest&) { curlRequestDropped(action); };
    clientFor(session).send(std::move(request));
}

void ActionDataManager::curlRequestCompleted(const ActionPtr& action, const engine::HttpResponse& response)
{
    {
        const Lock lock(mutex_);
        action->retry.httpStatus = response.status;
    }

    DecodedReply reply;
    if (response.status == engine::HttpResponse::kStatusOk) {
        reply = decode(*action, response);
    } else {
        reportFailedRequest(response);
        reply.text = base64_decode(response.body);
    }
    // A reply to a request of a player who has logged out since must not sign her in again, nor over a newer one.
    if (!reply.newUserToken.empty() && response.request->userData == NetworkHost::current().session().userId)
        NetworkHost::current().setUserUTK(reply.newUserToken, true);
    const bool handled =
        asksClientToAct(reply.data) && showServerNotice(reply.data["ResponseMetadata"], action->name());

    if (NetworkHost::current().session().logLatency)
        logLatency("Latency", action->name(), StringUtil::format("%1.2f", response.elapsedSeconds));
    engine::BackgroundWork::spawn([action, text = std::move(reply.text), handled]() mutable {
        action->receiveResponseData(std::move(text), handled);
    });
}

DecodedReply ActionDataManager::decode(const Action& action, const engine::HttpResponse& response) const
{
    return decodeReply(response.body,
                       {.msgPack = dataType_ == DataType::MsgPack || declaresMsgPack(response),
                        .msgPackSigned = !firstPollPending_ && !action.has(ActionDefinition::kUnsignedReply),
                        .preLogin = action.has(ActionDefinition::kPreLogin),
                        .userToken = NetworkHost::current().session().userToken});
}

/// No reply will come. The call is over, unless it is one that the whole channel waits for: the head of the failed
/// calls, which is retried, or the first poll, which is sent again; or a purchase of diamonds, which is sent again.
void ActionDataManager::curlRequestDropped(const ActionPtr& action)
{
    ActionManager::singleton()->removeActionCallback(action.get());
    std::vector<PendingCall> dropped;
    bool pollAgain = false;
    {
        const Lock lock(mutex_);
        action->retry.attemptRunning = false;
        if (isHead(action)) {
            delayedRetryFailedAction(kSilentRetrySeconds);
            return;
        }
        dropped = extractIf(calls_, [&](const PendingCall& call) { return call.action == action; });
        pollAgain = wasTheAwaitedPoll(dropped);
    }
    // A purchase of diamonds outlives the return from the background that empties the client's queues, as it outlives
    // its owner: its receipt, or the reply that grants it, may be among what the return drops, and without a reply the
    // store never consumes the purchase nor thanks for it, and keeps it as the one that runs. It goes again, held as
    // any call until the return's first poll has answered; the server grants a receipt once however often it comes.
    // Not among the request layer's own steps, which drop it as any other.
    if (action->name() == actions::kBuyDiamonds) {
        for (const PendingCall& call : dropped)
            start({call.owner, action->name(), action->params(), call.callback, action->cacheUse()});
        return;
    }
    // Told as a removed callback is, so that a screen that waits for the reply stops waiting. Not among the request
    // layer's own steps, which drop the call without a word: a popup whose buttons wait for the reply would wait for
    // good, and so would the touches that a tutorial holds back for it.
    if (!pollAgain) {
        for (const PendingCall& call : dropped)
            announceDrop(call.owner, call.action->name(), DropCause::ChannelReset, call.action);
        return;
    }
    sendFirstPollAgain();
}

/// Every held call waits for the first poll. Emptying the client's queues, as the trip to the background does, may
/// drop it while it waits behind a slow request, and the return does not always ask for another: a return during a
/// load, whose user data is not in yet, never runs the check that polls again. Without another poll the held calls
/// would never go out, and the loading screen would stay for good.
bool ActionDataManager::wasTheAwaitedPoll(const std::vector<PendingCall>& dropped) const
{
    const auto isPoll = [](const PendingCall& call) { return call.action->name() == actions::kPoll; };
    return firstPollPending_ && std::ranges::any_of(dropped, isPoll) && std::ranges::none_of(calls_, isPoll);
}

void ActionDataManager::sendFirstPollAgain()
{
    if (const auto poll = pollingActions_.find(actions::kPoll); poll != pollingActions_.end() && poll->second.owner)
        start(poll->second);
}

void ActionDataManager::logLatency(const char* actionItem, const std::string& actionName, const std::string& seconds)
{
    const std::int32_t userId = NetworkHost::current().session().userId;
    PixelPairs pairs = {{"action_name", actionName}, {"latency_time", seconds}, {"tivro_id", userId}};
    if (userId != 0)
        pairs.add({"user_id", userId});
    Pixlog::logEvent(actionItem, pairs);
}

void ActionDataManager::reportFailedRequest(const engine::HttpResponse& response)
{
    logError({{"error_code", response.status},
              {"name", withoutCredentials(requestTextOf(response.request->body))},
              {"url_value", response.request->url},
              {"error_buffer", response.errorText}},
             ErrorCode::RequestFailed);
}

void ActionDataManager::logError(ActionParams fields, ErrorCode code)
{
    for (auto& [key, value] : fields)
        value = StringUtil::urlencode(value);
    fields.try_emplace("error_type", errorType(code));

    const Lock lock(mutex_);
    errorReports_.push_back(std::move(fields));
    postOrder("log_error_worker", &ActionDataManager::logErrorWorker);
}

/// Sends every waiting report, as a restart may have swallowed the orders of earlier ones.
void ActionDataManager::logErrorWorker()
{
    std::unique_lock lock(mutex_);
    std::deque<ActionParams> reports = std::exchange(errorReports_, {});
    lock.unlock();

    const SessionFields session = NetworkHost::current().session();
    for (ActionParams& fields : reports) {
        // Without "sid": this text goes into an address, and addresses end up in logs.
        const std::string text = getPostStringFromParam(fields, "Error", false, true, false, session);
        auto request = std::make_shared<engine::HttpRequest>();
        request->url = GameConstants::getInstance()->apiBase() + "/error.php?" +
                       signedData(text, {}, ActionManager::singleton()->getServerTime());
        clientFor(session).send(std::move(request));
    }
}

} // namespace velloquin
