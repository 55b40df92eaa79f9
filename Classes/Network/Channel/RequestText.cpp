/*
 * Completes the caller's parameters in place and renders them as the request text. Fields about
 * the app and device go into every request, and those of the session into all but "Poll" and
 * "LaunchGame". A parameter that the caller already set under one of the added names is
 * overwritten.
 */
#include "Network/Channel/RequestText.h"

#include "Data/Json/JsonBuilder.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Platform/Pixlog.h"
#include "Platform/PixlogHooks.h"
#include "Platform/UUIDManagerCPP.h"

namespace velloquin {
namespace {

/// The server reads this form as it stands, so nothing is escaped.
std::string pairsText(const ActionParams& params)
{
    // The first pair starts with "&" too, so the text can follow other fields directly.
    std::string text;
    for (const auto& [key, value] : params)
        text += '&' + key + '=' + value;
    return text;
}

void addSessionFields(ActionParams& params, bool withUserId, bool withDid, const SessionFields& session)
{
    // An empty season is left out altogether, not sent as an empty string.
    if (!session.season.empty())
        params["season"] = session.season;
    if (withUserId)
        params["user_id"] = std::to_string(session.userId);
    if (withDid)
        params["did"] = Pixlog::getInstance()->getDeviceId();
    params["session_id"] = Pixlog::getInstance()->getSessionId();
    params["locale"] = session.locale;

    ActionDataManager* requests = ActionDataManager::singleton();
    // The clicks must be read before the reset. They go into this one text, so building a text and
    // discarding it loses them.
    params["click_tracking"] = requests->getClickTrackingPostString();
    requests->resetClickTrackingString();
}

} // namespace

std::string getPostStringFromParam(ActionParams& params, const std::string& action, bool withSid, bool withUserId,
                                   bool withDid, const SessionFields& session)
{
    params["action"] = action;
    params["os"] = pixLogGetOsName();
    params["version"] = UUIDManagerCPP::getInstance()->getBundleVersion();
    params["device_version"] = pixLogGetDeviceVersion();
    if (withSid)
        params["sid"] = ActionManager::singleton()->getSessionId();

    // "Poll" and "LaunchGame" leave the recorded clicks for a later action and ignore `withUserId`
    // and `withDid`. With "sid" they still become JSON.
    if (action != actions::kPoll && action != actions::kLaunchGame)
        addSessionFields(params, withUserId, withDid, session);
    else if (!withSid)
        return pairsText(params);
    return JsonObject::of(params).text();
}

} // namespace velloquin
