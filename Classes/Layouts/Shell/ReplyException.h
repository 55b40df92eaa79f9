#pragma once

#include <string>

namespace velloquin {

class GameJSONValue;

/// For a catch block around the reading of a reply: throws a text that names the operation, the exception being
/// handled and the reply, for the request layer to report. Credentials are blanked in the reply and in `storedReply`.
[[noreturn]] void rethrowWithReply(const std::string& operation, const GameJSONValue& reply,
                                   const std::string& storedReply = {});

} // namespace velloquin
