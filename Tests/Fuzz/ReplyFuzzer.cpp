// Any bytes as the body of a reply, through decoding and into the models. The first byte chooses how it is read.

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelFactory.h"
#include "Network/Channel/Credentials.h"
#include "Network/Channel/ReplyCache.h"
#include "Network/Channel/ReplyDecoding.h"
#include "Network/Channel/Signatures.h"
#include "Utilities/Base64.h"

#include <cstdint>

using namespace velloquin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto option = [&](int bit) { return (data[0] >> bit & 1) != 0; };
    const ReplyContext context{.msgPack = option(0), .msgPackSigned = option(1), .preLogin = option(2)};

    // No fuzzer guesses a digest, so some inputs are signed here.
    std::string body(data + 1, data + size);
    if (option(3)) {
        body += replySignature(body, "");
        if (!context.msgPack)
            body = base64_encode(body);
    }

    const DecodedReply reply = decodeReply(body, context);
    asksClientToAct(reply.data);
    withoutCredentials(reply.text);

    const GameJSONValue document = parseJson(reply.text);
    ReplyCache cache;
    cache.parseTimeStampMap(document["TimestampMap"]);
    cache.parseStaticActionsMap(document["static_action_map"]);
    cache.store("Poll", {}, document["Data"], false, document["ts"].GetInt());
    cache.find("Poll", {}, 0);
    for (const GameJSONValue& model : document["Models"].elements())
        ModelFactory::singleton()->create(model);
    return 0;
}
