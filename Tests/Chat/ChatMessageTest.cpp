/*
 * Pins down the JSON text that ChatMessage writes and how it reads such text back. Static builders
 * are compared character by character with expected strings, while toJSONString is checked for the
 * builder it picks and for a full round trip through init. The remaining tests cover lenient
 * reading, what a second init resets, and bodies that cannot be used. The fixture freezes the
 * clock, because each written message carries the current time as "ts".
 */
#include "Chat/ChatMessage.h"

#include "Data/Json/GameJSONDocument.h"
#include "Engine/Base/Clock.h"

#include <gtest/gtest.h>

using namespace velloquin;
using Type = ChatMessage::Type;

namespace {

// Nothing has set the channel's clock, so the server's time is the device's.
struct ChatMessageTest : testing::Test {
    // Frozen first, so the time cannot move between writing a message and comparing its "ts".
    ChatMessageTest()
    {
        engine::Clock::freeze();
        engine::Clock::setWallSeconds(1700000000);
    }
    // Runs even when an assertion fails, so the next test does not inherit a stopped clock.
    ~ChatMessageTest() override { engine::Clock::unfreeze(); }
};

// Starts from a new message each time. This matters because init leaves some members alone when
// the body lacks them, so a reused message could show values from an earlier text.
ChatMessage read(const std::string& text)
{
    ChatMessage message;
    message.init(text.c_str());
    return message;
}

TEST_F(ChatMessageTest, EachBuilderWritesItsMembersInOrderWithTheFormatsOwnJoints)
{
    // The uneven spaces after commas are part of the expected text, so tidying them in a builder
    // fails here. "Hello" is written in Base64, the kind and levels are quoted numbers, and the
    // sender's id and the time are bare.
    EXPECT_EQ(ChatMessage::createTextMsg(42, "Mia", "Hello", Type::Text, 3, 4),
              R"({"senderUserId": 42, "senderUsername": "Mia", "message": "SGVsbG8=", "msgType": "0",)"
              R"("closetLevel": "3","senderClosetLevel": "4", "ts": 1700000000 })");
    EXPECT_EQ(ChatMessage::createImageURLMsg(42, "Mia", "Hi", "pic_7.png", Type::Image, 3, 4),
              R"({"senderUserId": 42, "senderUsername": "Mia", "message": "SGk=", "imageURL": "pic_7.png", )"
              R"("msgType": "2","closetLevel": "3","senderClosetLevel": "4", "ts": 1700000000 })");
    // The rating 4.5 is written with six decimals, the flag as "1", and the look's id, 5000000000,
    // is too large for 32 bits and must not be cut.
    EXPECT_EQ(ChatMessage::createLookShareMsg(42, "Mia", "Hi", "look.png", "Gala", "Zoe", "zoe.png", 2, "Silk", 4.5f,
                                              77, 5000000000LL, true, Type::LookShare, 9, 3),
              R"({"senderUserId": 42, "senderUsername": "Mia", "message": "SGk=", "lookShareAvatarURL": "look.png", )"
              R"("lookEventName": "Gala", "lookUsername": "Zoe", "lookUserPhoto": "zoe.png", )"
              R"("lookUserPhotoVersion": "2","lookClan": "Silk", "lookRating": "4.500000", "lookUserID": "77", )"
              R"("lookID": "5000000000", "isEventResultShare": "1", "msgType": "1","closetLevel": "9",)"
              R"("senderClosetLevel": "3", "ts": 1700000000 })");
    EXPECT_EQ(ChatMessage::createAdviceShareMsg(42, "Mia", "Hi", 12, Type::AdviceRequest, 3, 4),
              R"({"senderUserId": 42, "senderUsername": "Mia", "message": "SGk=", "adviceID": "12", "msgType": "3",)"
              R"("closetLevel": "3","senderClosetLevel": "4", "ts": 1700000000 })");
    // The length 6 is passed before the two levels but written after them, as "appendedLength".
    EXPECT_EQ(ChatMessage::createAdviceTextMsg(42, "Mia", "Hi", 12, Type::AdviceAnswer, 6, 3, 4),
              R"({"senderUserId": 42, "senderUsername": "Mia", "message": "SGk=", "adviceID": "12", "msgType": "4",)"
              R"("closetLevel": "3", "senderClosetLevel": "4", "appendedLength": "6", "ts": 1700000000 })");
    // This builder takes no closet levels, and its text has none.
    EXPECT_EQ(ChatMessage::createPricingAlertMsg(42, "Mia", "Hi", Type::PurchaseNotice),
              R"({"senderUserId": 42, "senderUsername": "Mia", "message": "SGk=", "msgType": "5", "ts": 1700000000 })");
}

TEST_F(ChatMessageTest, TheTimeIsTheServersClock)
{
    // Differs from the fixture's time by 123 seconds, so a time remembered from before this call
    // would fail.
    engine::Clock::setWallSeconds(1700000123);
    EXPECT_EQ(read(ChatMessage::createTextMsg(1, "a", "b", Type::Text, 0, 0)).ts, 1700000123);
}

TEST_F(ChatMessageTest, NamesWithQuotesAndControlsAreEscapedAndReadBack)
{
    const std::string name = "Mia \"the\" \\ best\n\x01";
    const std::string text = ChatMessage::createTextMsg(1, name, "x", Type::Text, 0, 0);
    EXPECT_NE(text.find(R"("Mia \"the\" \\ best\n\u0001")"), std::string::npos) << text;
    GameJSONDocument document;
    // The text must parse as ordinary JSON, not just satisfy the message's own reader.
    ASSERT_TRUE(document.ParseJSON(text));
    EXPECT_EQ(read(text).senderUsername, name);
}

// Each case gives a message, the kind expected once it is written, one piece of text that must
// appear and one that must not. The absent piece shows that another builder's members did not slip
// in.
TEST_F(ChatMessageTest, WritingChoosesTheBuilderByContent)
{
    struct Case {
        const char* what;
        ChatMessage message;
        Type written;
        const char* present;
        const char* absent;
    };
    // Both addresses are filled and the kind is never set, so the choice has to come from the
    // content.
    ChatMessage lookAndImage;
    lookAndImage.lookShareAvatarURL = "look.png";
    lookAndImage.imageURL = "pic.png";
    ChatMessage imageKindWithoutImage;
    imageKindWithoutImage.msgType = Type::Image;
    ChatMessage unknownKind;
    // A value outside the kinds expected here, to reach the fallback to text.
    unknownKind.msgType = static_cast<Type>(7);
    ChatMessage broadcast;
    broadcast.msgType = Type::Broadcast;
    ChatMessage answer;
    answer.msgType = Type::AdviceAnswer;
    answer.appendedLength = 4;
    ChatMessage notice;
    notice.msgType = Type::PurchaseNotice;
    notice.closetLevel = 5;

    // The loop copies each case because the list's elements are const, while writing may change
    // the message's kind.
    for (Case c : std::initializer_list<Case>{
             {"a look wins over an image", lookAndImage, Type::LookShare, R"("lookShareAvatarURL": "look.png")",
              "imageURL"},
             {"an image kind writes an empty image", imageKindWithoutImage, Type::Image, R"("imageURL": "")", "look"},
             {"an unknown kind is text", unknownKind, Type::Text, R"("msgType": "0",)", "imageURL"},
             {"a broadcast keeps its kind", broadcast, Type::Broadcast, R"("msgType": "6",)", "imageURL"},
             {"an answer has its quotation", answer, Type::AdviceAnswer, R"("appendedLength": "4")", "imageURL"},
             {"a notice has no closet levels", notice, Type::PurchaseNotice, R"("msgType": "5", "ts")", "closetLevel"},
         }) {
        const std::string text = c.message.toJSONString();
        // toJSONString also stores the kind it chose in the message: the unknown 7 has become Text
        // by now.
        EXPECT_EQ(c.message.msgType, c.written) << c.what;
        EXPECT_NE(text.find(c.present), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(text.find(c.absent), std::string::npos) << c.what << ": " << text;
        // Reading the text back must give the same kind, so the writer and the reader agree on its
        // number.
        EXPECT_EQ(read(text).msgType, c.written) << c.what;
    }
}

// Gives the look's members values of their own, so that two swapped members or a dropped one would
// show. The time is left unset, since writing supplies it.
TEST_F(ChatMessageTest, ALookShareReadsBackWhole)
{
    ChatMessage look;
    look.senderUserId = 42;
    look.senderUsername = "Mia";
    // The accented letter takes more than one byte in UTF-8, so this also checks that Base64
    // carries bytes beyond ASCII.
    look.message = "Voilà";
    look.lookShareAvatarURL = "look.png";
    look.lookEventName = "Gala";
    look.lookUsername = "Zoe";
    look.lookUserPhoto = "zoe.png";
    look.lookClan = "Silk";
    // 3.25 is exact in binary and fits in six decimals, so the text loses nothing.
    look.lookRating = 3.25f;
    look.lookUserID = 77;
    look.lookID = 9007199254740993LL; // beyond what a double holds whole
    look.lookUserPhotoVersion = 2;
    look.isEventResultShare = true;
    look.closetLevel = 9;
    look.senderClosetLevel = 3;

    const ChatMessage back = read(look.toJSONString());
    EXPECT_EQ(back.senderUserId, 42);
    EXPECT_EQ(back.senderUsername, "Mia");
    EXPECT_EQ(back.message, "Voilà");
    EXPECT_EQ(back.lookShareAvatarURL, "look.png");
    EXPECT_EQ(back.lookEventName, "Gala");
    EXPECT_EQ(back.lookUsername, "Zoe");
    EXPECT_EQ(back.lookUserPhoto, "zoe.png");
    EXPECT_EQ(back.lookClan, "Silk");
    EXPECT_FLOAT_EQ(back.lookRating, 3.25f);
    EXPECT_EQ(back.lookUserID, 77);
    // Passing through a double would have turned this id into 9007199254740992.
    EXPECT_EQ(back.lookID, 9007199254740993LL);
    EXPECT_EQ(back.lookUserPhotoVersion, 2);
    EXPECT_TRUE(back.isEventResultShare);
    EXPECT_EQ(back.closetLevel, 9);
    EXPECT_EQ(back.senderClosetLevel, 3);
    // Comes from the frozen clock at writing, not from the look, which never had a time set.
    EXPECT_EQ(back.ts, 1700000000);
}

TEST_F(ChatMessageTest, ReadingIsLenient)
{
    // Numbers bare or quoted read alike; a bare 64-bit look id reads whole too.
    EXPECT_EQ(read(R"({"msgType": 3, "adviceID": 12})").msgType, Type::AdviceRequest);
    EXPECT_EQ(read(R"({"msgType": "3", "adviceID": "12"})").adviceID, 12);
    // Above the 32-bit range, so a reader that narrows the bare number would fail here.
    EXPECT_EQ(read(R"({"lookID": 5000000000})").lookID, 5000000000LL);
    EXPECT_EQ(read(R"({"lookID": "5000000000"})").lookID, 5000000000LL);
    EXPECT_FLOAT_EQ(read(R"({"lookRating": 4.5})").lookRating, 4.5f);
    EXPECT_FLOAT_EQ(read(R"({"lookRating": "4.500000"})").lookRating, 4.5f);

    // The legacy "sender" names the author only without "senderUsername".
    EXPECT_EQ(read(R"({"sender": "Old"})").senderUsername, "Old");
    // The newer name wins although "sender" comes first in the text.
    EXPECT_EQ(read(R"({"sender": "Old", "senderUsername": "New"})").senderUsername, "New");

    // A string member takes a number's text; the flag reads numbers and strings.
    EXPECT_EQ(read(R"({"lookClan": 12})").lookClan, "12");
    // 2 is true as well, so the flag is not compared with 1.
    EXPECT_TRUE(read(R"({"isEventResultShare": 2})").isEventResultShare);
    for (const char* no : {R"("")", R"("0")", R"("false")", "0"})
        EXPECT_FALSE(read(std::string(R"({"isEventResultShare": )") + no + "}").isEventResultShare) << no;

    // Unknown kinds are kept as they came; Base64 is decoded up to the first stranger.
    EXPECT_EQ(static_cast<int>(read(R"({"msgType": 99})").msgType), 99);
    // The four symbols before the star make three whole bytes, "Hel"; what follows the star is
    // dropped, though it would be valid by itself.
    EXPECT_EQ(read(R"({"message": "SGVs*bG8="})").message, "Hel");
}

// Fills a message completely, then reads a body holding only "ts" into the same object. Whoever
// reuses a message for several bodies must expect the earlier sender's name and rating to remain
// when the new body omits them, while the other members checked here fall back to zero, empty,
// false or Text.
TEST_F(ChatMessageTest, AbsentMembersResetButTheNameAndRatingStay)
{
    ChatMessage message = read(ChatMessage::createLookShareMsg(5, "Mia", "Hi", "look.png", "Gala", "Zoe", "z.png", 2,
                                                               "Silk", 4.5f, 77, 8, true, Type::LookShare, 9, 3));
    message.init(R"({"ts": 5})");
    EXPECT_EQ(message.senderUsername, "Mia");
    EXPECT_FLOAT_EQ(message.lookRating, 4.5f);
    EXPECT_EQ(message.senderUserId, 0);
    EXPECT_EQ(message.lookShareAvatarURL, "");
    EXPECT_EQ(message.lookID, 0);
    EXPECT_FALSE(message.isEventResultShare);
    EXPECT_EQ(message.msgType, Type::Text);
    EXPECT_EQ(message.ts, 5);
}

TEST_F(ChatMessageTest, ABodyThatIsNotJsonLeavesTheMessageAsItWas)
{
    // Covers an empty body, plain words, an object cut off after its key, and valid JSON that is a
    // string rather than an object. The cut one names "ts", yet the 9 must stay, so nothing is
    // applied from a body that fails to parse.
    for (const char* body : {"", "not json", "{\"ts\": ", "\"just a string\""}) {
        ChatMessage message;
        message.ts = 9;
        message.senderUsername = "kept";
        message.init(body);
        EXPECT_EQ(message.ts, 9) << body;
        EXPECT_EQ(message.senderUsername, "kept") << body;
    }
    ChatMessage empty;
    // The cast passes the null as a C string pointer. It is treated like an unusable body, and the
    // time stays at its initial 0.
    empty.init(static_cast<const char*>(nullptr));
    EXPECT_EQ(empty.ts, 0);
}

} // namespace
