#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Data/Json/GameJSONValueIterator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velloquin {

/// The back end that does the work of every GameJSONValue. Each operation takes the value it works on last, and
/// follows the rules written beside its namesake in GameJSONValue.h.
class GameJSON_Delegate {
public:
    virtual ~GameJSON_Delegate() = default;

    virtual bool HasMember(std::string_view key, const GameJSONValue* value) const = 0;
    virtual std::int32_t GetInt(const GameJSONValue* value) const = 0;
    virtual std::vector<std::int32_t> GetInts(const GameJSONValue* value) const = 0;
    virtual std::int64_t GetInt64(const GameJSONValue* value) const = 0;
    virtual float GetFloat(const GameJSONValue* value) const = 0;
    virtual double GetDouble(const GameJSONValue* value) const = 0;
    virtual std::string GetString(const GameJSONValue* value) const = 0;
    virtual bool GetBool(const GameJSONValue* value) const = 0;
    virtual unsigned Size(const GameJSONValue* value) const = 0;
    virtual bool Empty(const GameJSONValue* value) const = 0;
    virtual bool IsObject(const GameJSONValue* value) const = 0;
    virtual bool IsArray(const GameJSONValue* value) const = 0;
    virtual bool IsNumber(const GameJSONValue* value) const = 0;
    virtual bool IsInt(const GameJSONValue* value) const = 0;
    virtual bool IsString(const GameJSONValue* value) const = 0;
    virtual bool IsBool(const GameJSONValue* value) const = 0;
    virtual bool IsDouble(const GameJSONValue* value) const = 0;
    virtual bool IsInt64(const GameJSONValue* value) const = 0;
    virtual bool IsNull(const GameJSONValue* value) const = 0;
    virtual GameJSONValue::Type GetType(const GameJSONValue* value) const = 0;

    virtual bool parseJSON(std::string_view text, GameJSONValue* target) = 0;
    /// The same for a text followed by a NUL (`text.data()[text.size()]`), such as a string's: the reader stops at
    /// the NUL, as it stops at the end of a view, without checking every byte against the end.
    virtual bool parseNulTerminatedJSON(std::string_view text, GameJSONValue* target) = 0;
    virtual bool parseMsgPack(const char* data, std::size_t length, GameJSONValue* target) = 0;
    virtual std::string GetParseError(const GameJSONValue* target) const = 0;

    virtual GameJSONValue operatorBracket(std::string_view key, const GameJSONValue* value) const = 0;
    /// See findNamedMembers in GameJSONNamedMembers.h.
    virtual std::uint64_t FindMembers(std::span<const std::string_view> names, std::span<GameJSONValue> values,
                                      const GameJSONValue* value) const = 0;
    virtual GameJSONValue operatorBracket(int index, const GameJSONValue* value) const = 0;
    /// What stands at a position of an object or an array; empty beyond its end.
    virtual GameJSONMember MemberAt(std::int32_t index, const GameJSONValue* value) const = 0;
    virtual GameJSONValue ValueAt(std::int32_t index, const GameJSONValue* value) const = 0;
    virtual std::string WriteToString(bool indented, const GameJSONValue* value) const = 0;
    virtual bool GetObjectValues(const GameJSONValue::MemberVisitor& visitor, int flags,
                                 const GameJSONValue* value) const = 0;
    virtual bool GetArrayValues(const GameJSONValue::ElementVisitor& visitor, int flags,
                                const GameJSONValue* value) const = 0;
    virtual GameJSONValueIterator Begin(const GameJSONValue* value) const = 0;
    virtual GameJSONValueIterator End(const GameJSONValue* value) const = 0;
    virtual GameJSONValueIterator MemberBegin(const GameJSONValue* value) const = 0;
    virtual GameJSONValueIterator MemberEnd(const GameJSONValue* value) const = 0;

protected:
    using SharedDocument = std::shared_ptr<const GameJSONValue::GameJSONInternalData>;

    static const void* nodeOf(const GameJSONValue* value) { return value->node_; }
    static const SharedDocument& documentOf(const GameJSONValue* value) { return value->document_; }

    static GameJSONValue makeValue(const void* node, SharedDocument document)
    {
        GameJSONValue value;
        value.node_ = node;
        value.document_ = std::move(document);
        return value;
    }
};

} // namespace velloquin
