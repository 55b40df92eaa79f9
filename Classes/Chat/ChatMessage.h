#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace velloquin {

class GameJSONValue;

/// One message of the clan's chat, as the body of a room message carries it: a JSON object whose "message" is
/// Base64 text and whose "ts" is on the server's clock. Other players' clients read these texts, so the member names,
/// their order and the forms of their values are a wire format, written by hand to the byte.
struct ChatMessage {
    /// The kinds of message. Bodies from other clients may carry a value outside the list; it is kept as it came.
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
    /// Plain text here; Base64 on the wire.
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
    /// The advice thread of a request or an answer.
    std::int32_t adviceID = 0;
    /// How much of an advice answer is quotation.
    int appendedLength = 0;
    /// The owner's for a shared look, else the author's.
    int closetLevel = 0;
    int senderClosetLevel = 0;

    /// The message as the room carries it, written by the builder that its content calls for: a look picture makes
    /// a look share and an image a picture message, whatever the kind said; an unknown kind is written as text.
    /// So the kind may change.
    std::string toJSONString();

    /// Reads every member leniently; a member that is absent reads as 0, false or empty, but for the sender's name
    /// and the rating, which then stay as they were.
    void init(const GameJSONValue& json);
    /// Parses the text first; a text that is not JSON leaves the message as it was.
    void init(const char* text);
    static std::unique_ptr<ChatMessage> initWithDocument(const GameJSONValue& json);

    // The builders: each returns the text of one message, "ts" being now on the server's clock.
    static std::string createTextMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                     const std::string& text, Type msgType, int closetLevel, int senderClosetLevel);
    static std::string createImageURLMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                         const std::string& text, const std::string& imageURL, Type msgType,
                                         int closetLevel, int senderClosetLevel);
    static std::string createLookShareMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                          const std::string& text, const std::string& lookShareAvatarURL,
                                          const std::string& lookEventName, const std::string& lookUsername,
                                          const std::string& lookUserPhoto, int lookUserPhotoVersion,
                                          const std::string& lookClan, float lookRating, std::int32_t lookUserID,
                                          std::int64_t lookID, bool isEventResultShare, Type msgType, int closetLevel,
                                          int senderClosetLevel);
    static std::string createAdviceShareMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                            const std::string& text, std::int32_t adviceID, Type msgType,
                                            int closetLevel, int senderClosetLevel);
    static std::string createAdviceTextMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                           const std::string& text, std::int32_t adviceID, Type msgType,
                                           int appendedLength, int closetLevel, int senderClosetLevel);
    static std::string createPricingAlertMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                             const std::string& text, Type msgType);
};

/// A received message as the chat keeps it for replay: who sent it, by the room, and the body as it arrived.
struct MessageData {
    std::int32_t senderUserId = 0;
    std::string senderUsername;
    std::string json;
};

} // namespace velloquin
