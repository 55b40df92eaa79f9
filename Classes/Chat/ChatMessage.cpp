/*
 * Turns clan chat messages into the JSON text that a room message carries, and reads such text
 * back into a ChatMessage. Writing goes through BodyWriter: a builder takes the shared opening
 * members, adds those of its kind and ends with the kind, the closet levels where the kind has
 * them, and the time. toJSONString picks the builder from the message's content, while the static
 * builders can also be called without a ChatMessage. Reading goes through init, which undoes the
 * Base64 and accepts the quoted ids that the builders write. Member order and spacing are part of
 * the output, so reordering a chain of calls changes the text.
 */
#include "Chat/ChatMessage.h"

#include "Data/Json/GameJSONDocument.h"
#include "Network/ActionManager.h"
#include "Utilities/Base64.h"

#include <fmt/format.h>

#include <charconv>

namespace velloquin {

namespace {

/// Writes one message object as the other clients write it: "{", then name ": " value pairs joined by ", ", and " }".
/// Some joints of the format have no blank after the comma; `tight` marks the joint after the value just written.
class BodyWriter {
public:
    // Writes the value bare, as in "ts": 5, whereas quoted writes the same number as "5". The two
    // forms are not interchangeable in this format.
    BodyWriter& number(std::string_view name, std::int64_t value) { return add(name, std::to_string(value)); }
    BodyWriter& string(std::string_view name, std::string_view value) { return add(name, quote(value)); }
    BodyWriter& quoted(std::string_view name, std::int64_t value) { return add(name, quote(std::to_string(value))); }
    BodyWriter& quoted(std::string_view name, std::string_view value) { return add(name, quote(value)); }

    /// The next member follows a bare ",".
    BodyWriter& tight()
    {
        joint_ = ",";
        return *this;
    }

    // Returns a new string and leaves the writer's own text without its closing brace.
    std::string finish() { return text_ + " }"; }

private:
    BodyWriter& add(std::string_view name, const std::string& value)
    {
        // A size of 1 means that only the opening brace is there, so the first member gets no
        // joint before it.
        if (text_.size() > 1)
            text_ += joint_;
        // Restores the normal joint after each member, so one call of tight affects exactly one
        // comma.
        joint_ = ", ";
        text_ += quote(name);
        text_ += ": ";
        text_ += value;
        return *this;
    }

    // Wraps the value in quotes and escapes what JSON does not allow bare inside a string. Names
    // and values both pass through here, so callers hand over raw text; text escaped beforehand
    // would be escaped twice.
    static std::string quote(std::string_view value)
    {
        std::string quoted = "\"";
        for (const char c : value) {
            switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\b':
                quoted += "\\b";
                break;
            case '\f':
                quoted += "\\f";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    quoted += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                else
                    quoted += c;
            }
        }
        return quoted + "\"";
    }

    std::string text_ = "{";
    // A view is enough because it only ever points at string literals, which also keeps copies of
    // the writer valid.
    std::string_view joint_ = ", ";
};

int wire(ChatMessage::Type type)
{
    return static_cast<int>(type);
}

/// The opening members that every kind shares.
BodyWriter opening(std::int32_t senderUserId, const std::string& senderUsername, const std::string& text)
{
    // Base64 hides whatever the player typed from the JSON syntax. For user 7, name Ann and text
    // hi, the writer now holds {"senderUserId": 7, "senderUsername": "Ann", "message": "aGk=" and
    // is still open for more members.
    BodyWriter writer;
    writer.number("senderUserId", senderUserId)
        .string("senderUsername", senderUsername)
        .string("message", base64_encode(text));
    return writer;
}

/// The closing members of the kinds that carry the closet levels: the kind and both levels, each after a bare ",",
/// then the time.
std::string closing(BodyWriter writer, ChatMessage::Type msgType, int closetLevel, int senderClosetLevel)
{
    // With kind 0 and levels 3 and 5 this appends "msgType": "0","closetLevel":
    // "3","senderClosetLevel": "5", "ts": and the bare time. The writer arrives by value, so the
    // caller's own is not changed.
    return writer.quoted("msgType", wire(msgType))
        .tight()
        .quoted("closetLevel", closetLevel)
        .tight()
        .quoted("senderClosetLevel", senderClosetLevel)
        .number("ts", serverNow())
        .finish();
}

/// A 64-bit id, whole whether it came as a number or as a quoted decimal.
std::int64_t readInt64(const GameJSONValue& value)
{
    if (!value.IsString())
        return value.GetInt64();
    // The pointers below run into this local copy, so it has to outlive the parse.
    const std::string text = value.GetString();
    std::int64_t parsed = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars skips neither blanks nor a plus sign, so both are stepped over by hand.
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    if (begin != end && *begin == '+')
        ++begin;
    // Parsing stops at the first character that is not a digit, and what follows is ignored: "
    // +42x" gives 42. Text without a leading number, or a number beyond 64 bits, sets the error
    // and gives 0.
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    return error == std::errc() ? parsed : 0;
}

} // namespace

std::string ChatMessage::createTextMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                       const std::string& text, Type msgType, int closetLevel, int senderClosetLevel)
{
    return closing(opening(senderUserId, senderUsername, text), msgType, closetLevel, senderClosetLevel);
}

std::string ChatMessage::createImageURLMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                           const std::string& text, const std::string& imageURL, Type msgType,
                                           int closetLevel, int senderClosetLevel)
{
    // The address sits between the message and the kind, the place where each kind's own members
    // go.
    return closing(opening(senderUserId, senderUsername, text).string("imageURL", imageURL), msgType, closetLevel,
                   senderClosetLevel);
}

std::string ChatMessage::createLookShareMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                            const std::string& text, const std::string& lookShareAvatarURL,
                                            const std::string& lookEventName, const std::string& lookUsername,
                                            const std::string& lookUserPhoto, int lookUserPhotoVersion,
                                            const std::string& lookClan, float lookRating, std::int32_t lookUserID,
                                            std::int64_t lookID, bool isEventResultShare, Type msgType, int closetLevel,
                                            int senderClosetLevel)
{
    // The rating as printf's "%f" writes it: six decimals.
    const std::string rating = fmt::format("{:.6f}", static_cast<double>(lookRating));
    // Only lookClan follows a bare comma here; the other look members have the blank. A rating of
    // 4.5 goes out as "4.500000". The quoted lookID keeps all its digits even for a reader that
    // holds numbers as doubles, and readInt64 takes it back in that form.
    return closing(opening(senderUserId, senderUsername, text)
                       .string("lookShareAvatarURL", lookShareAvatarURL)
                       .string("lookEventName", lookEventName)
                       .string("lookUsername", lookUsername)
                       .string("lookUserPhoto", lookUserPhoto)
                       .quoted("lookUserPhotoVersion", lookUserPhotoVersion)
                       .tight()
                       .string("lookClan", lookClan)
                       .quoted("lookRating", rating)
                       .quoted("lookUserID", lookUserID)
                       .quoted("lookID", lookID)
                       .quoted("isEventResultShare", isEventResultShare ? "1" : "0"),
                   msgType, closetLevel, senderClosetLevel);
}

std::string ChatMessage::createAdviceShareMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                              const std::string& text, std::int32_t adviceID, Type msgType,
                                              int closetLevel, int senderClosetLevel)
{
    return closing(opening(senderUserId, senderUsername, text).quoted("adviceID", adviceID), msgType, closetLevel,
                   senderClosetLevel);
}

std::string ChatMessage::createAdviceTextMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                             const std::string& text, std::int32_t adviceID, Type msgType,
                                             int appendedLength, int closetLevel, int senderClosetLevel)
{
    // Does not use closing, because two things differ: senderClosetLevel follows a comma with a
    // blank, and appendedLength stands between it and the time.
    return opening(senderUserId, senderUsername, text)
        .quoted("adviceID", adviceID)
        .quoted("msgType", wire(msgType))
        .tight()
        .quoted("closetLevel", closetLevel)
        .quoted("senderClosetLevel", senderClosetLevel)
        .quoted("appendedLength", appendedLength)
        .number("ts", serverNow())
        .finish();
}

std::string ChatMessage::createPricingAlertMsg(std::int32_t senderUserId, const std::string& senderUsername,
                                               const std::string& text, Type msgType)
{
    // This kind carries no closet levels, so a message that had them reads back with 0 for both.
    return opening(senderUserId, senderUsername, text)
        .quoted("msgType", wire(msgType))
        .number("ts", serverNow())
        .finish();
}

std::string ChatMessage::toJSONString()
{
    // The look is tested before the image, so a message holding both goes out as a look share
    // without its imageURL. The kind is set before the builder runs, so that the text and this
    // object agree. The object's own ts is not written either: the builder stamps the present
    // time, and two calls may give different texts.
    if (!lookShareAvatarURL.empty() || msgType == Type::LookShare) {
        msgType = Type::LookShare;
        return createLookShareMsg(senderUserId, senderUsername, message, lookShareAvatarURL, lookEventName,
                                  lookUsername, lookUserPhoto, lookUserPhotoVersion, lookClan, lookRating, lookUserID,
                                  lookID, isEventResultShare, msgType, closetLevel, senderClosetLevel);
    }
    if (!imageURL.empty() || msgType == Type::Image) {
        msgType = Type::Image;
        return createImageURLMsg(senderUserId, senderUsername, message, imageURL, msgType, closetLevel,
                                 senderClosetLevel);
    }
    // Reached only without a look picture or an image. Broadcast uses the same builder as plain
    // text but needs its own case, since the default would turn its 6 into 0. An unlisted kind
    // such as 9 ends in the default and becomes 0.
    switch (msgType) {
    case Type::AdviceRequest:
        return createAdviceShareMsg(senderUserId, senderUsername, message, adviceID, msgType, closetLevel,
                                    senderClosetLevel);
    case Type::AdviceAnswer:
        return createAdviceTextMsg(senderUserId, senderUsername, message, adviceID, msgType, appendedLength,
                                   closetLevel, senderClosetLevel);
    case Type::PurchaseNotice:
        return createPricingAlertMsg(senderUserId, senderUsername, message, msgType);
    case Type::Broadcast:
        return createTextMsg(senderUserId, senderUsername, message, msgType, closetLevel, senderClosetLevel);
    default:
        msgType = Type::Text;
        return createTextMsg(senderUserId, senderUsername, message, msgType, closetLevel, senderClosetLevel);
    }
}

void ChatMessage::init(const GameJSONValue& json)
{
    // Overwrites the object in place. The newer name member wins when a body has both
    // senderUsername and sender.
    senderUserId = json["senderUserId"].GetInt();
    if (json.HasMember("senderUsername"))
        senderUsername = json["senderUsername"].GetString();
    else if (json.HasMember("sender"))
        senderUsername = json["sender"].GetString();
    message = base64_decode(json["message"].GetString());

    imageURL = json["imageURL"].GetString();
    lookShareAvatarURL = json["lookShareAvatarURL"].GetString();
    lookEventName = json["lookEventName"].GetString();
    lookUsername = json["lookUsername"].GetString();
    lookUserPhoto = json["lookUserPhoto"].GetString();
    lookClan = json["lookClan"].GetString();
    if (json.HasMember("lookRating"))
        lookRating = static_cast<float>(json["lookRating"].GetDouble());

    lookUserID = json["lookUserID"].GetInt();
    // Goes through readInt64 because the builders write this id in quotes.
    lookID = readInt64(json["lookID"]);
    lookUserPhotoVersion = json["lookUserPhotoVersion"].GetInt();
    ts = json["ts"].GetInt();
    isEventResultShare = json["isEventResultShare"].GetBool();
    adviceID = json["adviceID"].GetInt();
    // The enum has int as its fixed underlying type, so a number outside the list is a valid value
    // and is held until toJSONString replaces it.
    msgType = static_cast<Type>(json["msgType"].GetInt());
    appendedLength = json["appendedLength"].GetInt();
    closetLevel = json["closetLevel"].GetInt();
    senderClosetLevel = json["senderClosetLevel"].GetInt();
}

void ChatMessage::init(const char* text)
{
    if (!text)
        return;
    GameJSONDocument document;
    // The cast selects the overload that takes a JSON value. The members are strings of their own,
    // so nothing refers to the document once it is destroyed here.
    if (document.ParseJSON(text))
        init(static_cast<const GameJSONValue&>(document));
}

std::unique_ptr<ChatMessage> ChatMessage::initWithDocument(const GameJSONValue& json)
{
    // Starting from a fresh object means that a missing name or rating comes out empty or 0, where
    // init on a reused message would keep the earlier one.
    auto message = std::make_unique<ChatMessage>();
    message->init(json);
    return message;
}

} // namespace velloquin
