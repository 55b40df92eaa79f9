/*
 * Parses JSON or msgpack into rapidjson documents and reads them through handles. A handle pairs a
 * pointer to a node with a share of the document around it, so handles to members and elements
 * copy no data and keep the whole document alive. Both text parsers check how the text starts,
 * then send the reader's events through a depth check into the document; msgpack is first written
 * out as JSON text and joins the same path. Readers turn a handle into its node and convert
 * leniently instead of failing. The last msgpack error is shared by all handles, under a mutex.
 */
#include "Data/Json/RapidJSONDelegate.h"

#include "Data/Json/MsgPackToJson.h"
#include "Data/Json/SixDigitWriter.h"
#include "Utilities/JsonText.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>

namespace velloquin {

namespace {

/// One parsed document, freed with the last value that shares it.
struct GameJSONRapidInternalData final : GameJSONValue::GameJSONInternalData {
    /// Null after a failed parse.
    const rapidjson::Value* root() const { return error ? nullptr : &document; }

    rapidjson::Document document;
    // Points to a string literal, so it needs no freeing. It stays with the document for
    // GetParseError().
    const char* error = nullptr;
};

/// Builds a document from the reader's events, and stops the reader where the text nests too deeply.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(rapidjson::Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    bool Int(int value) { return document_.Int(value); }
    bool Uint(unsigned value) { return document_.Uint(value); }
    bool Int64(std::int64_t value) { return document_.Int64(value); }
    bool Uint64(std::uint64_t value) { return document_.Uint64(value); }
    bool Double(double value) { return document_.Double(value); }
    // Part of the reader's handler interface. The reader calls it only under its
    // numbers-as-strings flag, which parseInto() does not pass.
    bool RawNumber(const char* text, rapidjson::SizeType size, bool copy) { return String(text, size, copy); }
    // The reader asks for a copy unless it parses in place, so the document owns its strings and
    // the source text may go after the parse.
    bool String(const char* text, rapidjson::SizeType size, bool copy) { return document_.String(text, size, copy); }
    bool Key(const char* text, rapidjson::SizeType size, bool copy) { return document_.Key(text, size, copy); }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType count) { return leave() && document_.EndObject(count); }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return leave() && document_.EndArray(count); }

private:
    // The root container is level 1, so 512 nested containers pass and the 513th returns false,
    // which makes the reader stop with a termination error.
    bool enter() { return ++depth_ <= RapidJSONDelegate::kMaxDepth; }
    bool leave() { return depth_-- > 0; }

    rapidjson::Document& document_;
    unsigned depth_ = 0;
};

/// rapidjson's input over a text that need not end with a NUL.
class TextStream {
public:
    using Ch = char;

    explicit TextStream(std::string_view text) : begin_(text.data()), next_(begin_), end_(begin_ + text.size()) {}

    char Peek() const { return next_ == end_ ? '\0' : *next_; }
    // At the end it gives NUL without moving on, so repeated calls stay within the text and Tell()
    // never exceeds its size.
    char Take() { return next_ == end_ ? '\0' : *next_++; }
    std::size_t Tell() const { return static_cast<std::size_t>(next_ - begin_); }

    // Named by the reader, but used only when it parses in place.
    char* PutBegin() { return nullptr; }
    void Put(char) {}
    std::size_t PutEnd(char*) { return 0; }

private:
    const char* begin_;
    const char* next_;
    const char* end_;
};

} // namespace

} // namespace velloquin

/// Lets the reader work on a local copy of the stream, as it does with its own.
template <>
struct rapidjson::StreamTraits<velloquin::TextStream> {
    enum { copyOptimization = 1 };
};

namespace velloquin {

namespace {

const char* errorText(rapidjson::ParseErrorCode code)
{
    switch (code) {
    case rapidjson::kParseErrorNone:
        return nullptr;
    case rapidjson::kParseErrorDocumentRootNotSingular:
        return "Nothing should follow the root object or array.";
    case rapidjson::kParseErrorValueInvalid:
        return "Invalid value";
    // The reader reports termination when a handler returns false, which is how enter() refuses a
    // level.
    case rapidjson::kParseErrorTermination:
        return "The document nests too deeply.";
    default:
        return rapidjson::GetParseError_En(code);
    }
}

/// Reads `text` through `stream`, which gives its bytes and then NULs. Returns the error text, or null.
template <typename Stream>
const char* parseInto(rapidjson::Document& document, std::string_view text, Stream stream)
{
    // These checks come before the stream is touched, so an empty view with a null pointer is
    // never read. A NUL as the first character after the white space counts as the end of the
    // text.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] == '\0')
        return "Text only contains white space(s)";
    // Scalars such as 12 or "a" are refused here, so a document that parsed has an array or an
    // object as its root.
    if (text[first] != '{' && text[first] != '[')
        return "Expect either an object or array at root";

    rapidjson::ParseResult result;
    // Populate() takes its generator by non-const reference, so the lambda needs a name. It moves
    // the built root into the document only when the generator returns true; after an error the
    // document stays null. The result is kept outside because Populate() does not pass it on.
    auto read = [&](rapidjson::Document& target) {
        DepthLimitedBuilder builder(target);
        result = rapidjson::Reader().Parse(stream, builder);
        return !result.IsError();
    };
    document.Populate(read);
    return errorText(result.Code());
}

template <typename Stream>
std::shared_ptr<GameJSONRapidInternalData> parsedDocument(std::string_view text, Stream stream)
{
    auto data = std::make_shared<GameJSONRapidInternalData>();
    // A failed parse still yields the data, since the error text lives in it.
    data->error = parseInto(data->document, text, stream);
    return data;
}

/// What an empty handle reads as: null. Never destroyed, as values may be read while the process exits.
const rapidjson::Value& nullValue()
{
    static const rapidjson::Value* const kNull = new rapidjson::Value;
    return *kNull;
}

/// An empty handle behaves as null does.
inline const rapidjson::Value& asValue(const void* node)
{
    return node ? *static_cast<const rapidjson::Value*>(node) : nullValue();
}

std::string_view textOf(const rapidjson::Value& string)
{
    // Takes the stored length, so a string with an escaped NUL inside is kept whole.
    return {string.GetString(), string.GetStringLength()};
}

const rapidjson::Value* findMember(const rapidjson::Value& object, std::string_view key)
{
    if (!object.IsObject())
        return nullptr;
    // The key ends at its first NUL, as a C string would. Without one, find() gives npos and
    // substr() keeps all of it.
    key = key.substr(0, key.find('\0'));
    // Most members differ from the key in length or in their first letter ("x", "y", "w" and "h" only in that), so
    // those are told apart here without a call to compare the rest.
    for (const auto& member : object.GetObject()) {
        const std::string_view name = textOf(member.name);
        // The sizes are compared first, so when the key is not empty neither is the name, and
        // front() is valid on both. Of members with equal names the first one wins.
        if (name.size() == key.size() && (key.empty() || name.front() == key.front()) && name == key)
            return &member.value;
    }
    return nullptr;
}

template <class Number>
std::int32_t saturate(Number value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    // Clamping has to come before the cast, as converting a double that does not fit is undefined.
    // 3e9 gives 2147483647, and -2.9 is cut towards zero to -2.
    return static_cast<std::int32_t>(std::clamp<Number>(value, Limits::min(), Limits::max()));
}

/// A value read as GameJSONValue::GetInt() reads it.
std::int32_t intOf(const rapidjson::Value& node)
{
    // IsInt() means that the number fits 32 bits. A wider integer is neither this nor a double, so
    // it ends as 0 below, as booleans, null and containers do.
    if (node.IsInt())
        return node.GetInt();
    if (node.IsDouble())
        return saturate(node.GetDouble());
    // Saturating is what atoi does on the 32-bit devices.
    return node.IsString() ? saturate(std::strtoll(node.GetString(), nullptr, 10)) : 0;
}

bool isIntegerText(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    // Only digits after one optional minus pass: "-12" does, while "", "-", "+5", " 5" and "1.0"
    // do not. The range is not checked.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// Calls `visit` with each position of a container, and gives the result that both visitors share.
template <class Visit>
bool visitPositions(const GameJSONValue& container, int flags, Visit visit)
{
    const auto size = static_cast<std::int32_t>(container.Size());
    // Only arrays honour the reverse flag; objects keep their order. With three elements the
    // reversed positions are 2, 1, 0.
    const bool reverse = container.IsArray() && (flags & GameJSONValue::kReverse);
    for (std::int32_t step = 0; step < size; ++step)
        visit(reverse ? size - 1 - step : step);
    // An empty object still counts as visited, but an empty array does not, and neither does a
    // scalar or null.
    return size > 0 || container.IsObject();
}

} // namespace

RapidJSONDelegate* RapidJSONDelegate::shared()
{
    // Created on the first call and never deleted, so values can still be read by destructors that
    // run at exit.
    static auto* const instance = new RapidJSONDelegate;
    return instance;
}

bool RapidJSONDelegate::HasMember(std::string_view key, const GameJSONValue* value) const
{
    // Tests for the member and not its value, so {"a": null} has "a".
    return findMember(asValue(nodeOf(value)), key) != nullptr;
}

std::int32_t RapidJSONDelegate::GetInt(const GameJSONValue* value) const
{
    return intOf(asValue(nodeOf(value)));
}

std::vector<std::int32_t> RapidJSONDelegate::GetInts(const GameJSONValue* value) const
{
    // Read in place: a handle for each element would take a reference on the document and give it back.
    const rapidjson::Value& node = asValue(nodeOf(value));
    // An element that cannot be read as a number adds 0 and is not skipped, so each number keeps
    // the position of its element. A scalar or null gives an empty list.
    std::vector<std::int32_t> numbers;
    if (node.IsArray()) {
        numbers.reserve(node.Size());
        for (const rapidjson::Value& element : node.GetArray())
            numbers.push_back(intOf(element));
    } else if (node.IsObject()) {
        numbers.reserve(node.MemberCount());
        for (const auto& member : node.GetObject())
            numbers.push_back(intOf(member.value));
    }
    return numbers;
}

std::int64_t RapidJSONDelegate::GetInt64(const GameJSONValue* value) const
{
    const rapidjson::Value& node = asValue(nodeOf(value));
    // Only a stored integer gets the full 64 bits. Doubles and strings go through GetInt() and
    // saturate at 32: 5000000000 is returned as it is, but "5000000000" gives 2147483647.
    return node.IsInt64() ? node.GetInt64() : GetInt(value);
}

float RapidJSONDelegate::GetFloat(const GameJSONValue* value) const
{
    return static_cast<float>(GetDouble(value));
}

double RapidJSONDelegate::GetDouble(const GameJSONValue* value) const
{
    const rapidjson::Value& node = asValue(nodeOf(value));
    if (node.IsDouble())
        return node.GetDouble();
    // A number without fraction or exponent is stored as an integer, not as a double, so 7 takes
    // the GetInt() path. Text is read as far as it is a number: "1.5x" gives 1.5 and "x" gives 0.
    return node.IsString() ? std::strtod(node.GetString(), nullptr) : GetInt(value);
}

std::string RapidJSONDelegate::GetString(const GameJSONValue* value) const
{
    const rapidjson::Value& node = asValue(nodeOf(value));
    if (node.IsString())
        return std::string(textOf(node));
    if (node.IsBool())
        return node.GetBool() ? "true" : "false";
    // This covers negative numbers and all up to the signed maximum; only greater ones reach the
    // unsigned branch.
    if (node.IsInt64())
        return std::to_string(node.GetInt64());
    if (node.IsUint64())
        return std::to_string(node.GetUint64());
    // Doubles keep six significant digits, so 0.1234567 gives "0.123457" and 1000000.0 gives
    // "1e+06". Null, arrays and objects give an empty string.
    return node.IsDouble() ? sixDigitText(node.GetDouble()) : std::string();
}

bool RapidJSONDelegate::GetBool(const GameJSONValue* value) const
{
    const rapidjson::Value& node = asValue(nodeOf(value));
    if (node.IsString()) {
        const std::string_view text = textOf(node);
        // The comparison is exact, so "False", "no" and "00" all count as true.
        return !text.empty() && text != "0" && text != "false";
    }
    // Numbers are cut to an integer first, so 0.5 is false and 1.5 is true. Null and containers
    // are false too.
    return node.IsNumber() ? GetInt(value) != 0 : node.IsTrue();
}

unsigned RapidJSONDelegate::Size(const GameJSONValue* value) const
{
    const rapidjson::Value& node = asValue(nodeOf(value));
    if (node.IsArray())
        return node.Size();
    return node.IsObject() ? node.MemberCount() : 0;
}

bool RapidJSONDelegate::Empty(const GameJSONValue* value) const
{
    const rapidjson::Value& node = asValue(nodeOf(value));
    // Scalars are never empty, not even "", 0 or false.
    return node.IsNull() || ((node.IsArray() || node.IsObject()) && Size(value) == 0);
}

bool RapidJSONDelegate::IsNull(const GameJSONValue* value) const
{
    // Wider than GetType(): an empty array is null here, yet its type is still kArrayType.
    return Empty(value);
}

bool RapidJSONDelegate::IsInt(const GameJSONValue* value) const
{
    const rapidjson::Value& node = asValue(nodeOf(value));
    // Text such as "12" passes as an integer here although IsNumber() refuses it. The number 1.0
    // does not pass, as it is stored as a double.
    return node.IsInt() || (node.IsString() && isIntegerText(textOf(node)));
}

bool RapidJSONDelegate::IsObject(const GameJSONValue* value) const
{
    return asValue(nodeOf(value)).IsObject();
}

bool RapidJSONDelegate::IsArray(const GameJSONValue* value) const
{
    return asValue(nodeOf(value)).IsArray();
}

bool RapidJSONDelegate::IsNumber(const GameJSONValue* value) const
{
    return asValue(nodeOf(value)).IsNumber();
}

bool RapidJSONDelegate::IsString(const GameJSONValue* value) const
{
    return asValue(nodeOf(value)).IsString();
}

bool RapidJSONDelegate::IsBool(const GameJSONValue* value) const
{
    return asValue(nodeOf(value)).IsBool();
}

bool RapidJSONDelegate::IsDouble(const GameJSONValue* value) const
{
    return asValue(nodeOf(value)).IsDouble();
}

bool RapidJSONDelegate::IsInt64(const GameJSONValue* value) const
{
    return asValue(nodeOf(value)).IsInt64();
}

GameJSONValue::Type RapidJSONDelegate::GetType(const GameJSONValue* value) const
{
    switch (asValue(nodeOf(value)).GetType()) {
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return GameJSONValue::kBoolType;
    case rapidjson::kObjectType:
        return GameJSONValue::kObjectType;
    case rapidjson::kArrayType:
        return GameJSONValue::kArrayType;
    case rapidjson::kStringType:
        return GameJSONValue::kStringType;
    case rapidjson::kNumberType:
        return GameJSONValue::kNumberType;
    case rapidjson::kNullType:
        break;
    }
    // An empty handle ends here as well, since asValue() gives it the null node.
    return GameJSONValue::kNullType;
}

bool RapidJSONDelegate::parseJSON(std::string_view text, GameJSONValue* target)
{
    // After a failure root() is null, so the target reads as null but still holds the document,
    // from which GetParseError() takes the text.
    const auto data = parsedDocument(text, TextStream(text));
    *target = makeValue(data->root(), data);
    return data->root() != nullptr;
}

bool RapidJSONDelegate::parseNulTerminatedJSON(std::string_view text, GameJSONValue* target)
{
    // The reader never reads past a NUL, which ends its text in every state: that is how it reads a C string. A NUL
    // within the text ends it here as it does in a view, which gives the reader a NUL there too.
    const auto data = parsedDocument(text, rapidjson::StringStream(text.data()));
    *target = makeValue(data->root(), data);
    return data->root() != nullptr;
}

bool RapidJSONDelegate::parseMsgPack(const char* data, std::size_t length, GameJSONValue* target)
{
    // Clearing comes first because the conversion may throw before the target is assigned. An
    // older value left in it would make the return below report success.
    target->Clear();
    std::string error;
    // The temporary JSON string lives until the parse call returns and ends with a NUL, as that
    // call requires. A lone scalar converts well but is refused as a root, which gives the
    // "unknown" text.
    try {
        // Going through text gives a msgpack reply exactly the values that its JSON twin would have.
        if (!parseNulTerminatedJSON(msgPackToJson({data, length}, kMaxDepth), target))
            error = "unknown msgpack error";
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    // Runs after a success too, where the empty string wipes the error of an earlier call.
    setMsgPackError(std::move(error));
    return nodeOf(target) != nullptr;
}

void RapidJSONDelegate::setMsgPackError(std::string error)
{
    const std::lock_guard lock(msgPackErrorMutex_);
    msgPackError_ = std::move(error);
}

std::string RapidJSONDelegate::GetParseError(const GameJSONValue* target) const
{
    // The stored msgpack error goes first, whichever target is asked about. The lock lasts for the
    // whole if statement, so the returned copy is made under it.
    if (const std::lock_guard lock(msgPackErrorMutex_); !msgPackError_.empty())
        return msgPackError_;
    // An empty handle has no document, hence the null test below.
    const auto* data = static_cast<const GameJSONRapidInternalData*>(documentOf(target).get());
    return data && data->error ? data->error : "";
}

GameJSONValue RapidJSONDelegate::operatorBracket(std::string_view key, const GameJSONValue* value) const
{
    const rapidjson::Value* member = findMember(asValue(nodeOf(value)), key);
    // A missing member gives an empty handle, which reads as null, so lookups can be chained
    // without a check at each step.
    return member ? makeValue(member, documentOf(value)) : GameJSONValue();
}

std::uint64_t RapidJSONDelegate::FindMembers(std::span<const std::string_view> names, std::span<GameJSONValue> values,
                                             const GameJSONValue* value) const
{
    const rapidjson::Value& object = asValue(nodeOf(value));
    // The result has 64 bits, one for each position. Names past the limit are not looked up, and
    // their values are left as they were.
    const std::size_t count = std::min({names.size(), values.size(), std::size_t{64}});
    // Cleared before any return, so a position whose bit is not set holds an empty handle. `value`
    // itself must not be among `values`, as it is still needed below.
    for (std::size_t position = 0; position < count; ++position)
        values[position].Clear();
    if (!object.IsObject() || count == 0)
        return 0;
    // The names of each length, as bits of their positions: a member is compared only with the names of its own
    // length, of which there are one or two, where a reader asks for a few dozen names and an object has a few.
    constexpr std::size_t kLengths = 64;
    // Left uninitialised on purpose of use: the next loop zeroes just the slots that occur, and
    // `lengths` keeps the others from being read.
    std::array<std::uint64_t, kLengths> ofLength;
    for (std::size_t position = 0; position < count; ++position)
        ofLength[std::min(names[position].size(), kLengths - 1)] = 0;
    std::uint64_t lengths = 0;
    for (std::size_t position = 0; position < count; ++position) {
        // Lengths of 63 and more share the last slot, where the full comparison tells them apart.
        // For "x", "id", "w", slot 1 holds binary 101, slot 2 holds 010, and `lengths` is 110.
        const std::size_t length = std::min(names[position].size(), kLengths - 1);
        ofLength[length] |= std::uint64_t{1} << position;
        lengths |= std::uint64_t{1} << length;
    }
    // Shifting a 64-bit one by 64 is undefined, so a full set of names needs its own case.
    const std::uint64_t all = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    std::uint64_t found = 0;
    for (const auto& member : object.GetObject()) {
        const std::string_view name = textOf(member.name);
        const std::size_t length = std::min(name.size(), kLengths - 1);
        if (!(lengths >> length & 1))
            continue;
        // Equal names all take the first member of their name.
        for (std::uint64_t left = ofLength[length] & ~found; left != 0; left &= left - 1) {
            // Takes the lowest set bit, which the loop step then removes. With slot 1 at 101, a
            // member "w" is tried at position 0, then matches at position 2. Masking out `found`
            // keeps a later duplicate from replacing the first.
            const auto position = static_cast<std::size_t>(std::countr_zero(left));
            if ((name.empty() || names[position].front() == name.front()) && names[position] == name) {
                found |= std::uint64_t{1} << position;
                values[position] = makeValue(&member.value, documentOf(value));
            }
        }
        if (found == all)
            break;
    }
    return found;
}

GameJSONValue RapidJSONDelegate::operatorBracket(int index, const GameJSONValue* value) const
{
    // Unlike ValueAt(), this does not index the members of an object.
    return IsArray(value) ? ValueAt(index, value) : GameJSONValue();
}

GameJSONMember RapidJSONDelegate::MemberAt(std::int32_t index, const GameJSONValue* value) const
{
    GameJSONMember member{.value = ValueAt(index, value)};
    // A value that is not empty proves the index to be in range, so the member list can be indexed
    // unchecked. Array elements keep an empty name.
    if (nodeOf(&member.value) && IsObject(value))
        member.name = textOf(asValue(nodeOf(value)).MemberBegin()[index].name);
    return member;
}

GameJSONValue RapidJSONDelegate::ValueAt(std::int32_t index, const GameJSONValue* value) const
{
    // Size() is 0 for scalars and null, so past this check the node is an array or an object with
    // that position.
    if (index < 0 || static_cast<unsigned>(index) >= Size(value))
        return {};
    const rapidjson::Value& node = asValue(nodeOf(value));
    return makeValue(node.IsArray() ? node.Begin() + index : &node.MemberBegin()[index].value, documentOf(value));
}

std::string RapidJSONDelegate::WriteToString(bool indented, const GameJSONValue* value) const
{
    const rapidjson::Value& node = asValue(nodeOf(value));
    // Tests the node and not IsNull(), so null gives an empty string while an empty array or
    // object is still written.
    if (node.IsNull())
        return {};
    return writeDocumentToString(node, indented);
}

bool RapidJSONDelegate::GetObjectValues(const GameJSONValue::MemberVisitor& visitor, int flags,
                                        const GameJSONValue* value) const
{
    // An empty visitor gives false without a visit. Arrays are accepted too, and their elements
    // come with empty names.
    return visitor && visitPositions(*value, flags, [&](std::int32_t index) {
               const GameJSONMember member = MemberAt(index, value);
               visitor(member.name, member.value);
           });
}

bool RapidJSONDelegate::GetArrayValues(const GameJSONValue::ElementVisitor& visitor, int flags,
                                       const GameJSONValue* value) const
{
    // On an object this visits the values of its members, without their names.
    return visitor && visitPositions(*value, flags, [&](std::int32_t index) { visitor(ValueAt(index, value)); });
}

GameJSONValueIterator RapidJSONDelegate::Begin(const GameJSONValue* value) const
{
    // For anything but an array, Begin() and End() both give a default iterator.
    return IsArray(value) ? GameJSONValueIterator(*value, 0) : GameJSONValueIterator();
}

GameJSONValueIterator RapidJSONDelegate::End(const GameJSONValue* value) const
{
    const auto size = static_cast<std::int32_t>(Size(value));
    return IsArray(value) ? GameJSONValueIterator(*value, size) : GameJSONValueIterator();
}

GameJSONValueIterator RapidJSONDelegate::MemberBegin(const GameJSONValue* value) const
{
    return IsObject(value) ? GameJSONValueIterator(*value, 0) : GameJSONValueIterator();
}

GameJSONValueIterator RapidJSONDelegate::MemberEnd(const GameJSONValue* value) const
{
    const auto size = static_cast<std::int32_t>(Size(value));
    // The end is the position after the last member, so an empty object starts and ends at 0.
    return IsObject(value) ? GameJSONValueIterator(*value, size) : GameJSONValueIterator();
}

} // namespace velloquin
