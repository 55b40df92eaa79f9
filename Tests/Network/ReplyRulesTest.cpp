// The channel's rules that need no server: the table of actions, reply decoding, the reply cache and redaction.

#include "Data/Json/GameJSONDocument.h"
#include "Network/ActionManager.h"
#include "Network/Actions/Action.h"
#include "Network/Channel/Credentials.h"
#include "Network/Channel/ReplyCache.h"
#include "Network/Channel/ReplyDecoding.h"
#include "Network/Channel/Signatures.h"
#include "Platform/Settings.h"
#include "Utilities/Base64.h"
#include "Utilities/MD5.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

TEST(ActionCatalogue, ACallThatCannotBeSentSaysWhy)
{
    const auto run = [](const char* name, const ActionParams& params) {
        return [=] { ActionManager::singleton()->runAction(ActionManager::createAction(name, params), nullptr); };
    };
    using testing::StrEq;
    using testing::ThrowsMessage;
    EXPECT_EQ(getActionClassMap().size(), 92U);
    EXPECT_THAT(run("Teleport", {}), ThrowsMessage<ActionError>(StrEq("Unknown action Teleport")));
    EXPECT_THAT(run("FlagContent", {{"type", ""}, {"offender_id", 4}}),
                ThrowsMessage<ActionError>(StrEq("reporter_id is a required argument for action FlagContent")));
}

TEST(Signatures, APictureIsSignedByTheTenCharactersItHasFromItsMiddle)
{
    Settings::set({.uploadSalt = "salt"});
    const std::string start(1024, 'x');
    EXPECT_EQ(pictureSignature("7", start + "0123456789abc"), md5("70123456789salt"));
    EXPECT_EQ(pictureSignature("7", start + "012"), md5("7012salt"));
    EXPECT_EQ(pictureSignature("7", "short"), md5("7salt"));
    EXPECT_EQ(outfitSignature("7", start + "012"), md5("0127salt"));
}

TEST(ReplyDecoding, ReadsEveryFormAndRefusesWrongSignatures)
{
    Settings::set({.clientSecret = "secret"});
    const std::string json = R"({"Data":{"utk":"abc"}})";
    const std::string packed = "\x81\xa4"
                               "Data\x81\xa3utk\xa3"
                               "abc";
    const auto sign = [](const std::string& content, const char* reversedToken) {
        return content + md5(std::string("secret") + reversedToken + content);
    };
    const ReplyContext text{.userToken = "xyz"};
    const ReplyContext msgPack{.msgPack = true, .userToken = "xyz"};
    const ReplyContext textLogin{.preLogin = true};
    const ReplyContext msgPackLogin{.msgPack = true, .preLogin = true};

    const struct {
        const char* name;
        std::string body;
        ReplyContext context;
        bool readable;
        std::string newToken;
    } cases[] = {
        {"plain", "\t\n" + json, text, true, ""},
        {"base64", base64_encode(json), text, true, ""},
        {"signed", base64_encode(sign(json, "zyx")), text, true, ""},
        {"signed, encoded twice", base64_encode(base64_encode(sign(json, "zyx"))), text, true, ""},
        {"signed by another", base64_encode(sign(json, "cba")), text, false, ""},
        {"login", base64_encode(sign(json, "cba")), textLogin, true, "abc"},
        {"forged login", base64_encode(sign(json, "")), textLogin, false, ""},
        {"unsigned login", json, textLogin, true, ""},
        {"msgpack", sign(packed, "zyx"), msgPack, true, ""},
        {"msgpack by another", sign(packed, "cba"), msgPack, false, ""},
        {"msgpack login", sign(packed, "cba"), msgPackLogin, true, "abc"},
        {"exempt msgpack", packed, {.msgPack = true, .msgPackSigned = false}, true, ""},
        {"nothing", "", text, false, ""},
        {"a web page", "<html><body>502 Bad Gateway, try again</body></html>", text, false, ""},
    };
    for (const auto& [name, body, context, readable, newToken] : cases) {
        const DecodedReply reply = decodeReply(body, context);
        EXPECT_EQ(parseJson(reply.text).WriteToString(), readable ? json : "") << name;
        EXPECT_EQ(reply.newUserToken, newToken) << name;
    }
}

TEST(ReplyCache, ServesAReplyOnlyWhileItsRulesVouchForIt)
{
    const struct {
        const char* rules;
        const char* tokens;
        int age;
        std::optional<std::int64_t> secondsLeft;
    } cases[] = {
        {R"({"ttl":600})", "{}", 599, 1},
        {R"({"ttl":600})", "{}", 600, std::nullopt},
        {R"({"ttl":600,"shop":3})", R"({"shop":3})", 0, 600},
        {R"({"ttl":600,"shop":3})", R"({"shop":4})", 0, std::nullopt},
        {R"({"ttl":600,"shop":3})", "{}", 0, 600},
        {R"({"ttl":0,"shop":3})", R"({"shop":3})", 9999, 0},
        {R"({"shop":3,"feed":1})", R"({"shop":3,"feed":2})", 0, std::nullopt},
        {R"({"shop":3})", "{}", 0, std::nullopt},
        {R"({"ttl":0})", "{}", 0, std::nullopt},
    };
    for (const auto& [rules, tokens, age, secondsLeft] : cases) {
        ReplyCache cache;
        cache.parseTimeStampMap(parseJson(std::string(R"({"List":)") + rules + "}"));
        cache.parseStaticActionsMap(parseJson(tokens));
        cache.store("List", {{"a", 1}, {"b", 2}}, parseJson("[1]"), false, 1000);

        EXPECT_FALSE(cache.find("List", {{"a", 1}}, 1000));
        const auto hit = cache.find("List", {{"b", 2}, {"a", 1}}, 1000 + age);
        EXPECT_EQ(hit ? std::optional(hit->secondsLeft) : std::nullopt, secondsLeft) << rules << tokens << age;
    }
}

TEST(Credentials, AreBlankedAtAnyDepthAndNothingElseIs)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"sid":"s","a":"sid","tokens":5})", R"({"sid":"","a":"sid","tokens":5})"},
        {R"({"Data":[{"utk" : 12}],"b":1})", R"({"Data":[{"utk" :""}],"b":1})"},
        {R"({"receipt":"{\"a\":\"},\"}","b":1})", R"({"receipt":"","b":1})"},
        {R"({"access_token":{"a":[1,"]"]},"b":1})", R"({"access_token":"","b":1})"},
        {R"({"a":"\"sid\":","password":"cut sho)", R"({"a":"\"sid\":","password":"")"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(withoutCredentials(text), expected);
}

} // namespace
} // namespace velloquin
