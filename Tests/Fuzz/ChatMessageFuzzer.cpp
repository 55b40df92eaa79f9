// Any body that arrives in the clan's room is read without harm, and what the reader keeps is written and read back to
// the same message: a member never sees a row that a second client would read otherwise. The advice answer's quoted
// part is cut within the text, on a character's start, whatever length the body claims.

#include "Chat/ChatMessage.h"
#include "Layouts/Chat/ChatRowRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace velloquin;

namespace {

bool sameMessage(const ChatMessage& a, const ChatMessage& b)
{
    return a.senderUserId == b.senderUserId && a.senderUsername == b.senderUsername && a.message == b.message &&
           a.imageURL == b.imageURL && a.lookShareAvatarURL == b.lookShareAvatarURL && a.lookID == b.lookID &&
           a.lookUserID == b.lookUserID && a.adviceID == b.adviceID && a.msgType == b.msgType &&
           a.closetLevel == b.closetLevel && a.senderClosetLevel == b.senderClosetLevel;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    ChatMessage message;
    message.init(body.c_str());

    const auto [quoted, answer] = chat_rows::splitQuotedText(message.message, message.appendedLength);
    if (quoted.size() + answer.size() != message.message.size() || quoted + answer != message.message)
        std::abort();
    // A body may hold any bytes, so a text may begin inside a character; only a cut that was made must fall on a start.
    if (!quoted.empty() && !answer.empty() && (static_cast<unsigned char>(answer.front()) & 0xC0) == 0x80)
        std::abort();

    // Written, the kind may change to the one its content calls for; read back, it must stay what was written.
    ChatMessage written = message;
    const std::string text = written.toJSONString();
    ChatMessage back;
    back.init(text.c_str());
    // Writing as a look or a picture drops what that kind does not carry.
    if (written.msgType != ChatMessage::Type::AdviceRequest && written.msgType != ChatMessage::Type::AdviceAnswer)
        written.adviceID = 0;
    if (written.msgType != ChatMessage::Type::Image)
        written.imageURL = "";
    if (written.msgType != ChatMessage::Type::LookShare) {
        written.lookShareAvatarURL = "";
        written.lookID = 0;
        written.lookUserID = 0;
    }
    if (written.msgType == ChatMessage::Type::PurchaseNotice)
        written.closetLevel = written.senderClosetLevel = 0;
    if (!sameMessage(written, back))
        std::abort();
    return 0;
}
