/*
 * Pins down how JSON values behave when data is missing or has another type than expected: getters
 * convert or fall back to a default, and look-ups yield an empty value instead of failing. The
 * tests parse short texts, read them through GameJSONValue and compare the results with tables of
 * expected ones. The bulk readers, GetInts and the named-member walk, are also compared with the
 * single reads they stand in for, so the two ways must change together. The last tests cover parse
 * errors, parsing from a view, and writing with JsonObject and JsonArray.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValueIterator.h"
#include "Data/Json/JsonBuilder.h"

#include <gmock/gmock.h>

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

using testing::ElementsAre;

namespace {

GameJSONValue valueOf(const std::string& text)
{
    // The array is needed because a text must have an object or array at its root. Empty text
    // gives "[]", whose element 0 is absent, so the tables can use "" for a missing value.
    return parseJson("[" + text + "]")[0];
}

} // namespace

TEST(GameJSONValue, GettersConvertLeniently)
{
    // Integers and reals leave the 32-bit range differently: the integer 3000000000 reads as 0
    // from GetInt, while the real 1e30 is clamped to kLargest. GetInt64 clamps reals and numeric
    // strings to the same 32-bit limit, so "1099511627776" in quotes gives 2147483647.
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    // Numeric strings are read as far as they make sense, so " 12abc" gives 12. As booleans, "0",
    // "false" and "" are false but "False" is true, and 0.5 is false, like its whole part. A bare
    // true is 0 as a number.
    const struct {
        const char* json;
        std::int32_t asInt;
        std::int64_t asInt64;
        double asDouble;
        bool asBool;
        const char* asString;
    } cases[] = {
        {"-5", -5, -5, -5, true, "-5"},
        {"3000000000", 0, 3000000000, 0, false, "3000000000"},
        {"18446744073709551615", 0, 0, 0, false, "18446744073709551615"},
        {"-2.9", -2, -2, -2.9, true, "-2.9"},
        {"0.5", 0, 0, 0.5, false, "0.5"},
        {"1234567.0", 1234567, 1234567, 1234567, true, "1.23457e+06"},
        {"1e30", kLargest, kLargest, 1e30, true, "1e+30"},
        {R"(" 12abc")", 12, 12, 12, true, " 12abc"},
        {R"("1099511627776")", kLargest, kLargest, 1099511627776, true, "1099511627776"},
        {R"("0")", 0, 0, 0, false, "0"},
        {R"("false")", 0, 0, 0, false, "false"},
        {R"("False")", 0, 0, 0, true, "False"},
        {R"("")", 0, 0, 0, false, ""},
        {"true", 0, 0, 0, true, "true"},
        {"null", 0, 0, 0, false, ""},
        {"[1]", 0, 0, 0, false, ""},
        {"", 0, 0, 0, false, ""},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.json);
        const GameJSONValue value = valueOf(expected.json);
        EXPECT_EQ(value.GetInt(), expected.asInt);
        EXPECT_EQ(value.GetInt64(), expected.asInt64);
        EXPECT_DOUBLE_EQ(value.GetDouble(), expected.asDouble);
        EXPECT_EQ(value.GetBool(), expected.asBool);
        EXPECT_EQ(value.GetString(), expected.asString);
    }
}

TEST(GameJSONValue, TellsKindsApart)
{
    for (const char* json : {"7", R"("-7")", R"("007")"})
        EXPECT_TRUE(valueOf(json).IsInt()) << json;
    // A string counts as an int when it is digits after at most one minus, so leading zeros pass,
    // but a plus, a space or a lone minus does not. 7.0 fails though its value is whole, and
    // 3000000000 because it does not fit 32 bits.
    for (const char* json : {"7.0", "3000000000", R"("-")", R"("+7")", R"(" 7")", R"("")", "true"})
        EXPECT_FALSE(valueOf(json).IsInt()) << json;
    for (const char* json : {"", "null", "{}", "[]"})
        EXPECT_TRUE(valueOf(json).Empty() && valueOf(json).IsNull()) << json;
    // Unlike empty containers, an empty string, 0 and false count as values.
    for (const char* json : {R"("")", "0", "false", "[null]"})
        EXPECT_FALSE(valueOf(json).Empty() || valueOf(json).IsNull()) << json;

    std::vector<int> types;
    for (const GameJSONValue& value : parseJson(R"([null, false, true, {}, [], "", 1])").elements())
        types.push_back(value.GetType());
    // false and true share type 1, so 2 does not occur.
    EXPECT_THAT(types, ElementsAre(0, 1, 1, 3, 4, 5, 6));
}

TEST(GameJSONValue, LookUpsNeverFail)
{
    const GameJSONValue json = parseJson(R"({"a": [10, 20], "a": 2, "b": null})");
    // Of two members with the same name the first wins, so "a" is the array and not 2.
    EXPECT_EQ(json["a"][1].GetInt(), 20);
    // The name counts only up to its first NUL, so these three bytes find "a".
    EXPECT_EQ(json[std::string("a\0b", 3)], json["a"]);
    EXPECT_TRUE(json.HasMember("b"));
    // An absent value can be looked into again, so a chain needs no checks between its steps.
    // Names are case-sensitive, and an index finds nothing in an object.
    for (const GameJSONValue& absent : {json["A"], json[0], json["a"][-1], json["a"][2], json["a"]["x"][3]["y"]})
        EXPECT_EQ(absent, GameJSONValue());
}

TEST(GameJSONValue, NamedMembersAreFoundInOneWalkAsLookUpsFindThem)
{
    // Names of one length and first letter ("ab", "ax"), equal names in the object and among the names asked for, a
    // null member, a name the object lacks, and names of 63 letters and more, which differ only past the 63rd.
    const std::string longName(63, 'n');
    const GameJSONValue json = parseJson(R"({"ax": 1, "ab": [10, 20], "ab": 2, "b": null, "abc": 3, ")" + longName +
                                         R"(": 4, ")" + longName + R"(x": 5, ")" + longName + R"(yz": 6})");
    // kNames holds views, so these strings need variables that live as long as it does.
    // longestMissing has the length, the first 63 letters and the last letter of longest; only the
    // 64th letter tells them apart.
    const std::string longer = longName + "x";
    const std::string longest = longName + "yz";
    const std::string longestMissing = longName + "zz";
    const std::array<std::string_view, 10> kNames = {"ab", "missing", "b",     "ax",   "abc",
                                                     "ab", longName,  longest, longer, longestMissing};
    const GameJSONNamedMembers member(json, kNames);
    for (std::size_t position = 0; position < kNames.size(); ++position) {
        EXPECT_EQ(member[position], json[kNames[position]]) << kNames[position];
        EXPECT_EQ(member.has(position), json.HasMember(kNames[position])) << kNames[position];
    }
    // Positions 0 and 5 ask for the same name, and both must get the object's first "ab".
    EXPECT_EQ(member[0][1].GetInt(), 20);
    EXPECT_EQ(member[5][1].GetInt(), 20);
    EXPECT_EQ(member[7].GetInt(), 6);

    // Anything but an object has no members, and values given from before are emptied.
    std::array<GameJSONValue, 2> values = {json["ab"], json["ax"]};
    const std::array<std::string_view, 2> names = {"ab", "ax"};
    for (const GameJSONValue& notObject : {json["ab"], json["ax"], json["b"], GameJSONValue()}) {
        EXPECT_EQ(findNamedMembers(notObject, names, values), 0U);
        EXPECT_EQ(values[0], GameJSONValue());
        EXPECT_EQ(values[1], GameJSONValue());
        // Filled again so that the next round also starts with old values; otherwise the emptying
        // would be tested in the first round alone.
        values = {json["ab"], json["ax"]};
    }
    // The result has a bit set for each name found.
    EXPECT_EQ(findNamedMembers(json, names, values), 0b11U);
}

TEST(GameJSONValue, OutlivesItsDocument)
{
    GameJSONDocument document;
    ASSERT_TRUE(document.Parse(R"({"name": "a text too long to live inside its node"})"));
    const GameJSONValue name = document["name"];
    // This replaces what the document held, so name has to keep its text alive by itself.
    ASSERT_TRUE(document.Parse("[]"));
    EXPECT_EQ(name.GetString(), "a text too long to live inside its node");
}

TEST(GameJSONValue, VisitorsWalkArraysAndObjectsAlike)
{
    // kReverse turns arrays round but leaves objects in their written order, and array elements
    // are visited with an empty name. An empty object returns true and an empty array false, so
    // the result does not tell whether anything was visited.
    const struct {
        const char* json;
        int flags;
        const char* visited;
        bool result;
    } cases[] = {
        {"[1, 2]", 0, "=1;=2;", true},
        {"[1, 2]", GameJSONValue::kReverse, "=2;=1;", true},
        {R"({"b": 1, "a": 2})", GameJSONValue::kReverse, "b=1;a=2;", true},
        {"{}", 0, "", true},
        {"[]", 0, "", false},
        {"5", 0, "", false},
    };
    for (const auto& expected : cases) {
        std::string visited;
        const auto note = [&](const std::string& name, const GameJSONValue& value) {
            visited += name + "=" + value.GetString() + ";";
        };
        EXPECT_EQ(valueOf(expected.json).GetObjectValues(note, expected.flags), expected.result) << expected.json;
        EXPECT_EQ(visited, expected.visited);
    }

    std::string values;
    valueOf(R"({"b": 1, "a": 2})").GetArrayValues([&](const GameJSONValue& value) { values += value.GetString(); });
    EXPECT_EQ(values, "12");
    EXPECT_FALSE(valueOf("[1]").GetArrayValues(nullptr));
}

TEST(GameJSONValue, ReadsAllIntsAsEachElementReadsAlone)
{
    // An element that cannot be converted still takes its place as 0, so positions match the
    // source. The integer 4294967296 is out of range and gives 0, while the real 1e12 is clamped.
    // An object yields its values in written order, and the string "1,2" is not split.
    const struct {
        const char* json;
        std::vector<std::int32_t> ints;
    } cases[] = {
        {R"([3, -1, 2.9, "12abc", "x", true, null, 4294967296, 1e12, [7], {"a": 1}])",
         {3, -1, 2, 12, 0, 0, 0, 0, std::numeric_limits<std::int32_t>::max(), 0, 0}},
        {R"({"b": 5, "a": "6"})", {5, 6}},
        {"[]", {}},
        {"{}", {}},
        {"5", {}},
        {R"("1,2")", {}},
        {"null", {}},
    };
    for (const auto& expected : cases) {
        const GameJSONValue value = valueOf(expected.json);
        std::vector<std::int32_t> oneByOne;
        for (const GameJSONValue& element : value.elements())
            oneByOne.push_back(element.GetInt());
        EXPECT_EQ(value.GetInts(), expected.ints) << expected.json;
        EXPECT_EQ(value.GetInts(), oneByOne) << expected.json;
    }
    EXPECT_TRUE(GameJSONValue().GetInts().empty());
}

TEST(GameJSONValue, IteratorsFollowTheirContainer)
{
    const GameJSONValue json = parseJson(R"({"x": [1, [2]], "y": 3})");
    std::vector<std::string> seen;
    for (auto member = json.MemberBegin(); member != json.MemberEnd(); ++member)
        seen.push_back(member.name() + member->WriteToString());
    // The loop header has no increment because element++ in the body already steps on, handing
    // back the old position.
    for (auto element = json["x"].Begin(); element != json["x"].End();)
        seen.push_back((*element++).WriteToString());
    EXPECT_THAT(seen, ElementsAre("x[1,[2]]", "y3", "1", "[2]"));

    // Begin() walks arrays and MemberBegin() walks objects; on the other kind the range is empty.
    EXPECT_TRUE(json.Begin() == json.End());
    EXPECT_TRUE(json["x"].MemberBegin() == json["x"].MemberEnd());
}

TEST(GameJSONValue, WritesSixSignificantDigits)
{
    const GameJSONValue json = parseJson(R"({"a": [3.14159265, 1099511627776, "\"\n"], "b": null})");
    // The six digits apply to reals, while the integer 1099511627776 is written in full. A null is
    // written inside a container, but on its own it gives an empty string.
    EXPECT_EQ(json.WriteToString(), R"({"a":[3.14159,1099511627776,"\"\n"],"b":null})");
    EXPECT_EQ(json["b"].WriteToString(), "");
    EXPECT_EQ(parseJson(R"({"a": [0.5]})").WriteToString(true), "{\n    \"a\": [\n        0.5\n    ]\n}");
}

TEST(GameJSONDocument, SaysWhyATextIsRefused)
{
    const std::pair<std::string, const char*> cases[] = {
        {"5", "Expect either an object or array at root"},
        {" \n", "Text only contains white space(s)"},
        {"{} {}", "Nothing should follow the root object or array."},
        {"[oops]", "Invalid value"},
        {std::string(1'000'000, '['), "The document nests too deeply."},
    };
    for (const auto& [text, error] : cases) {
        GameJSONDocument document;
        // A good parse comes first, so that the failed one is seen to clear the old value as well.
        ASSERT_TRUE(document.Parse("[1]"));
        EXPECT_FALSE(document.Parse(text));
        EXPECT_EQ(document.GetParseError(), error);
        EXPECT_EQ(document, GameJSONValue());
    }
}

TEST(GameJSONDocument, ReadsAStringAsItReadsAViewOfTheSameBytes)
{
    using namespace std::string_literals;
    // Texts that end, or hold a NUL, where the reader is in the middle of something.
    const std::string texts[] = {
        R"({"a": [1, 2.5, true, null, "\u00e9"]})",
        R"({"a": "unclosed)",
        "[1, 2",
        "[12",
        "[-",
        R"(["\u00)",
        "[tru",
        R"(["\)",
        "{\"a\"",
        "{\"a\":",
        "{}\0{}"s,
        "[\"a\0b\"]"s,
        "[1\0]"s,
        "[1]  \n",
    };
    // Both overloads must agree, whether the text is accepted or not. The texts with an s suffix
    // keep their NUL bytes; a plain literal would end at the first one.
    for (const std::string& text : texts) {
        GameJSONDocument fromString;
        GameJSONDocument fromView;
        EXPECT_EQ(fromString.Parse(text), fromView.Parse(std::string_view(text))) << text;
        EXPECT_EQ(fromString.GetParseError(), fromView.GetParseError()) << text;
        EXPECT_EQ(fromString.WriteToString(), fromView.WriteToString()) << text;
    }
    // A view ends where it ends, whatever follows it.
    const std::string longer = "[1]]";
    // The view covers "[1]", and the bracket after it must not be read as part of the text.
    EXPECT_TRUE(GameJSONDocument().Parse(std::string_view(longer).substr(0, 3)));
    EXPECT_FALSE(GameJSONDocument().Parse(longer));
}

TEST(JsonBuilder, WritesWhatItIsGiven)
{
    // Members keep the order in which they were added, after those taken from the map. A parsed
    // value is written compactly, so "[ 7 ]" becomes [7], and an absent one is written as null
    // instead of dropping its member.
    const JsonObject object = JsonObject::of(std::map<std::string, std::string>{{"say \"hi\"", "a\nb"}})
                                  .add("ids", JsonArray::of(std::vector{1, 2}).add(nullptr).add(JsonObject()))
                                  .add("on", true)
                                  .add("stars", 4.5f)
                                  .add("parsed", parseJson("[ 7 ]"))
                                  .add("absent", GameJSONValue());
    EXPECT_EQ(object.text(),
              R"({"say \"hi\"":"a\nb","ids":[1,2,null,{}],"on":true,"stars":4.5,"parsed":[7],"absent":null})");
    EXPECT_EQ(object.value()["ids"].Size(), 4u);
}

} // namespace velloquin
