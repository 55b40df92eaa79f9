/*
 * Turns a reply body into JSON text, checking its signature and picking up the token of a first
 * login on the way. `decodeReply` trims the front and hands over to the msgpack or the text
 * reader, and both put the signature to `doSetUTK`. When that fails, the body comes back as it was
 * received, without data or token.
 */
#include "Network/Channel/ReplyDecoding.h"

#include "Data/Json/GameJSONDocument.h"
#include "Network/Channel/Signatures.h"
#include "Utilities/Base64.h"

#include <algorithm>

namespace velloquin {
namespace {

struct SignedContent {
    std::string_view content;
    std::string_view signature;
};

// The parts are views into `bytes`, which must outlive them and stay unchanged while they are
// read.
SignedContent splitSignature(std::string_view bytes)
{
    if (bytes.size() < kSignatureLength)
        return {bytes, {}};
    const std::size_t end = bytes.size() - kSignatureLength;
    return {bytes.substr(0, end), bytes.substr(end)};
}

bool expectsToken(const ReplyContext& context)
{
    // Once a user token is held, even a pre-login reply is checked against that one.
    return context.preLogin && context.userToken.empty();
}

/// Checks the signature, with the token that `data` brings when one is expected, and notes that token.
bool doSetUTK(const SignedContent& reply, const GameJSONValue& data, const ReplyContext& context, DecodedReply& decoded)
{
    if (reply.signature.empty())
        return true;
    const std::string token = expectsToken(context) ? data["utk"].GetString() : context.userToken;
    if (replySignature(reply.content, token) != reply.signature)
        return false;
    if (expectsToken(context))
        decoded.newUserToken = token;
    return true;
}

std::string decodedIfBase64(std::string text)
{
    std::string decoded = base64_decode(text);
    // An empty result counts as "not base64", and the text is kept.
    return decoded.empty() ? std::move(text) : std::move(decoded);
}

/// Spares the main thread a parse of megabytes that is bound to fail at the signature.
bool endsLikeJson(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return last != std::string_view::npos && (text[last] == '}' || text[last] == ']');
}

DecodedReply decodeText(std::string_view body, const ReplyContext& context)
{
    std::string text = decodedIfBase64(std::string(body));
    // Succeeds for plain JSON and for base64 of unsigned JSON. Signed text ends in its signature
    // instead of a bracket and goes on below.
    if (GameJSONDocument document; endsLikeJson(text) && document.ParseJSON(text))
        return {std::move(text), document["Data"]};

    // Takes off a second layer of base64 if there is one; otherwise the text stays as it is.
    text = decodedIfBase64(std::move(text));
    const SignedContent reply = splitSignature(text);
    // Parsed only when the token has to come out of the reply; otherwise `data` stays empty.
    const GameJSONValue data = expectsToken(context) ? parseJson(reply.content)["Data"] : GameJSONValue();
    DecodedReply decoded;
    if (!doSetUTK(reply, data, context, decoded))
        return {std::string(body)};
    // Cuts off the signature: 100 characters become 68. This has to follow the check, since
    // `reply` looks into this same text.
    text.resize(reply.content.size());
    decoded.text = std::move(text);
    return decoded;
}

DecodedReply decodeMsgPack(std::string_view body, const ReplyContext& context)
{
    const SignedContent reply = context.msgPackSigned ? splitSignature(body) : SignedContent{body, {}};
    GameJSONDocument document;
    document.ParseMsgPack(reply.content.data(), reply.content.size());

    DecodedReply decoded;
    if (!doSetUTK(reply, document["Data"], context, decoded))
        return {std::string(body)};
    // Written out as JSON, so that callers get one form whatever the encoding was.
    decoded.text = document.WriteToString();
    decoded.data = document["Data"];
    return decoded;
}

} // namespace

DecodedReply decodeReply(std::string_view body, const ReplyContext& context)
{
    // A body of nothing but tabs and newlines makes the search return npos. Limiting that to the
    // size leaves an empty view, where removing more than the view holds would be undefined.
    body.remove_prefix(std::min(body.find_first_not_of("\t\n"), body.size()));
    return context.msgPack ? decodeMsgPack(body, context) : decodeText(body, context);
}

bool asksClientToAct(const GameJSONValue& data)
{
    constexpr int kStatusAct = 2;
    return data["ResponseMetadata"]["status"].GetInt() == kStatusAct;
}

bool isRefusal(const GameJSONValue& data)
{
    // A reply without "ResponseMetadata" is an ordinary answer. Status 2 passes this test as well
    // as `asksClientToAct`.
    return data.HasMember("ResponseMetadata") && data["ResponseMetadata"]["status"].GetInt() != 0;
}

} // namespace velloquin
