/*
 * Feeds MessagePack bytes to GameJSONDocument and compares the JSON text or the error that comes
 * out. Valid data is packed by Python, while damaged data is written by hand as bytes.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Tests/Support/Programs.h"

#include <gtest/gtest.h>

namespace velloquin {

using namespace std::string_literals;

namespace {

/// The document as JSON text, or its error.
std::string unpack(const std::string& bytes)
{
    GameJSONDocument document;
    return document.ParseMsgPack(bytes.data(), bytes.size()) ? document.WriteToString() : document.GetParseError();
}

} // namespace

TEST(MsgPack, ReadsWhatPythonPacks)
{
    // Number and boolean keys become text, while binary and array keys become "". In the last case
    // the nil key and the "c" after it are dropped, yet "after" still arrives, so the bytes of
    // dropped members must be read through.
    const std::pair<const char*, const char*> cases[] = {
        {R"([None, True, 2**40, 2**64 - 1, -2**63, "\u00e9\n", b"raw", msgpack.ExtType(5, b"x"), {}, []])",
         R"([null,true,1099511627776,18446744073709551615,-9223372036854775808,"é\n","raw",null,{},[]])"},
        {R"({7: 1, -7: 2, True: 3, 0.25: 4, b"bin": 5, "k": {"a": [6]}})",
         R"({"7":1,"-7":2,"true":3,"0.25":4,"":5,"k":{"a":[6]}})"},
        {R"({(1, (2, None)): [1], "next": 2})", R"({"":[1],"next":2})"},
        {R"([{"a": 1, "b": 2, None: {"x": [3]}, "c": {None: 4}}, "after"])", R"([{"a":1,"b":2},"after"])"},
    };
    for (const auto& [python, json] : cases)
        EXPECT_EQ(unpack(test::packWithPython(python)), json);
}

TEST(MsgPack, FloatsPassThroughTheirText)
{
    // The text closes the list and adds an argument to the packing call. As a single float 0.1 is
    // about 0.10000000149; written with six digits and read back, it is exactly 0.1.
    const std::string bytes = test::packWithPython("[0.1, 3.14159265], use_single_float=True") + "trailing bytes";
    GameJSONDocument document;
    ASSERT_TRUE(document.ParseMsgPack(bytes.data(), bytes.size()));
    EXPECT_EQ(document[0].GetDouble(), 0.1);
    EXPECT_EQ(document[1].GetDouble(), 3.14159);
}

TEST(MsgPack, RefusesDamagedAndHostileData)
{
    EXPECT_EQ(unpack(""), "insufficient bytes");
    EXPECT_EQ(unpack("\x92\x01"), "insufficient bytes");
    EXPECT_EQ(unpack("\xdd\xff\xff\xff\xff\x01"), "insufficient bytes") << "claims four billion elements";
    EXPECT_EQ(unpack("\x91\xc1"), "parse error");
    EXPECT_EQ(unpack("\xa2hi"), "unknown msgpack error");
    // The s suffix keeps the float's two zero bytes, which a plain literal would lose.
    EXPECT_EQ(unpack("\x91\xca\x7f\xc0\0\0"s), "unknown msgpack error") << "JSON has no NaN";
    EXPECT_EQ(unpack(std::string(1'000'000, '\x91')), "depth size overflow");
}

TEST(MsgPack, ItsErrorStaysUntilTheNextMsgPackParse)
{
    GameJSONDocument text;
    // unpack uses a document of its own, yet text reports this error, even over its own later
    // failure. Parsing an empty array successfully clears it.
    unpack("\x92");
    text.Parse("[oops]");
    EXPECT_EQ(text.GetParseError(), "insufficient bytes");
    unpack("\x90");
    EXPECT_EQ(text.GetParseError(), "Invalid value");
}

} // namespace velloquin
