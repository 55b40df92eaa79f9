/*
 * Declares the back end that answers for GameJSONValue handles. Each call gets the handle it works
 * on, so the object itself holds nothing about a document, and one instance serves all handles. A
 * parse call fills its target, and the readers then work on that handle or on handles derived from
 * it. The only member data is the last msgpack error with its mutex.
 */
#pragma once

#include "Data/Json/GameJSON_Delegate.h"

#include <mutex>
#include <string>

namespace velloquin {

/// The JSON back end: documents live in rapidjson's model, and msgpack is turned into the same documents.
class RapidJSONDelegate final : public GameJSON_Delegate {
public:
    /// Deeper documents are refused: parsing and writing recurse, and the input may be hostile.
    static constexpr unsigned kMaxDepth = 512;

    /// The one instance of the run. It is installed as GameJSONValue::_delegate when the library loads.
    static RapidJSONDelegate* shared();

    bool HasMember(std::string_view key, const GameJSONValue* value) const override;
    std::int32_t GetInt(const GameJSONValue* value) const override;
    // Reads all elements in one call, each as GetInt() would.
    std::vector<std::int32_t> GetInts(const GameJSONValue* value) const override;
    std::int64_t GetInt64(const GameJSONValue* value) const override;
    float GetFloat(const GameJSONValue* value) const override;
    double GetDouble(const GameJSONValue* value) const override;
    std::string GetString(const GameJSONValue* value) const override;
    bool GetBool(const GameJSONValue* value) const override;
    unsigned Size(const GameJSONValue* value) const override;
    bool Empty(const GameJSONValue* value) const override;
    bool IsObject(const GameJSONValue* value) const override;
    bool IsArray(const GameJSONValue* value) const override;
    bool IsNumber(const GameJSONValue* value) const override;
    // Also true for text that holds an integer, so it does not imply IsNumber().
    bool IsInt(const GameJSONValue* value) const override;
    bool IsString(const GameJSONValue* value) const override;
    bool IsBool(const GameJSONValue* value) const override;
    bool IsDouble(const GameJSONValue* value) const override;
    bool IsInt64(const GameJSONValue* value) const override;
    // Gives the same answer as Empty(), so empty arrays and objects count as null.
    bool IsNull(const GameJSONValue* value) const override;
    GameJSONValue::Type GetType(const GameJSONValue* value) const override;

    bool parseJSON(std::string_view text, GameJSONValue* target) override;
    // The character just past the view must be a NUL: the reader goes by that and not by the
    // view's size.
    bool parseNulTerminatedJSON(std::string_view text, GameJSONValue* target) override;
    bool parseMsgPack(const char* data, std::size_t length, GameJSONValue* target) override;
    // A pending msgpack error hides the target's own, until another parseMsgPack() call replaces
    // it.
    std::string GetParseError(const GameJSONValue* target) const override;

    GameJSONValue operatorBracket(std::string_view key, const GameJSONValue* value) const override;
    // Bit n of the result tells whether names[n] was found; at most 64 names are handled. One pass
    // over the members serves all names.
    std::uint64_t FindMembers(std::span<const std::string_view> names, std::span<GameJSONValue> values,
                              const GameJSONValue* value) const override;
    GameJSONValue operatorBracket(int index, const GameJSONValue* value) const override;
    GameJSONMember MemberAt(std::int32_t index, const GameJSONValue* value) const override;
    GameJSONValue ValueAt(std::int32_t index, const GameJSONValue* value) const override;
    // Null gives an empty string, not the text "null".
    std::string WriteToString(bool indented, const GameJSONValue* value) const override;
    bool GetObjectValues(const GameJSONValue::MemberVisitor& visitor, int flags,
                         const GameJSONValue* value) const override;
    bool GetArrayValues(const GameJSONValue::ElementVisitor& visitor, int flags,
                        const GameJSONValue* value) const override;
    GameJSONValueIterator Begin(const GameJSONValue* value) const override;
    GameJSONValueIterator End(const GameJSONValue* value) const override;
    GameJSONValueIterator MemberBegin(const GameJSONValue* value) const override;
    GameJSONValueIterator MemberEnd(const GameJSONValue* value) const override;

private:
    void setMsgPackError(std::string error);

    // Mutable because GetParseError() is const and must lock it too.
    mutable std::mutex msgPackErrorMutex_;
    std::string msgPackError_;
};

} // namespace velloquin
