#pragma once

// From the bytes of an HTTP 200 reply to the JSON text that they stand for.

#include "Data/Json/GameJSONValue.h"

#include <string>
#include <string_view>

namespace velloquin {

/// What must be known of a call to read its reply.
struct ReplyContext {
    bool msgPack = false;
    /// A msgpack reply ends in a signature. A text reply shows by itself whether it does.
    bool msgPackSigned = true;
    /// The reply may bring the token that it is signed with.
    bool preLogin = false;
    std::string userToken;
};

struct DecodedReply {
    /// JSON text; or, when the reply is unreadable or its signature is wrong, something that does not parse.
    std::string text;
    /// The reply's "Data", where it had to be parsed anyway: never for signed text.
    GameJSONValue data = {};
    /// The token that a first login brought, vouched for by the signature.
    std::string newUserToken = {};
};

/// Reads plain JSON, base64 of JSON with or without a signature, or msgpack.
DecodedReply decodeReply(std::string_view body, const ReplyContext& context);

/// Whether a reply's "Data" is not an answer but an order to the client, in its "ResponseMetadata".
bool asksClientToAct(const GameJSONValue& data);

/// Whether a reply's "Data" answers with the server's "ResponseMetadata" status other than 0: a refusal, or an order to
/// the client. Such a reply concerns that moment only, so it is never kept in the reply cache.
bool isRefusal(const GameJSONValue& data);

} // namespace velloquin
