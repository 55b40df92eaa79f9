#pragma once

// The text of a request to the game server, before it is encoded and signed.

#include "Network/ActionParams.h"
#include "Network/SessionFields.h"

#include <string>

namespace velloquin {

/// Adds the common and the session's fields to `params` and returns them as the request text: a compact JSON object
/// of strings, or "&key=value" pairs for a "Poll" or "LaunchGame" without "sid". Uses up the recorded clicks.
std::string getPostStringFromParam(ActionParams& params, const std::string& action, bool withSid, bool withUserId,
                                   bool withDid, const SessionFields& session);

} // namespace velloquin
