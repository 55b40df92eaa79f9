#pragma once

#include <cstdint>
#include <string>

namespace velloquin {

/// One message of the clan's chat.
// TODO: not built yet: writing it as JSON and reading it back.
struct ChatMessage {
    enum class Type : int {
        Text = 0,
        LookShare = 1,
        Image = 2,
        AdviceRequest = 3,
        AdviceAnswer = 4,
        PurchaseNotice = 5,
        Broadcast = 6,
    };

    /// 0 and empty for a broadcast.
    std::int32_t senderUserId = 0;
    std::string senderUsername;
    std::string message;
    std::string imageURL;

    // A shared look and its owner.
    std::string lookShareAvatarURL;
    std::string lookEventName;
    std::string lookUsername;
    std::string lookUserPhoto;
    std::string lookClan;
    float lookRating = 0;
    std::int32_t lookUserID = 0;
    std::int64_t lookID = 0;
    int lookUserPhotoVersion = 0;
    bool isEventResultShare = false;

    /// Server seconds.
    std::int32_t ts = 0;
    Type msgType = Type::Text;
    std::int32_t adviceID = 0;
    /// How much of an advice answer is quotation.
    int appendedLength = 0;
    /// The owner's for a shared look, else the author's.
    int closetLevel = 0;
    int senderClosetLevel = 0;

    /// The message as the room carries it.
    // TODO: not built yet. It answers nothing.
    std::string toJSONString() const { return {}; }

    /// The JSON text of a message of words, as the room carries it.
    static std::string createTextMsg(std::int32_t /*senderId*/, const std::string& /*senderName*/,
                                     const std::string& /*text*/, Type /*type*/, int /*closetLevel*/,
                                     int /*senderClosetLevel*/)
    {
        return {};
    }
};

} // namespace velloquin
