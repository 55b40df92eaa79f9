#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

class GameJSON_Delegate;
class GameJSONElements;
class GameJSONMembers;
class GameJSONValueIterator;

/// A read-only handle on one value of a parsed document.
///
/// Reading never fails: a missing key, an index out of range or a value of another type gives an empty value, 0,
/// false or "", so `reply["a"][3]["b"].GetInt()` needs no checks. Copies share the document and keep it alive, and
/// any number of threads may read it at once.
class GameJSONValue {
public:
    /// What keeps a parsed document alive; the back end derives from it.
    class GameJSONInternalData {
    public:
        virtual ~GameJSONInternalData() = default;
    };

    enum Type { kNullType = 0, kBoolType = 1, kObjectType = 3, kArrayType = 4, kStringType = 5, kNumberType = 6 };

    /// The visitors' flag that walks an array from its last element.
    static constexpr int kReverse = 1;

    using MemberVisitor = std::function<void(const std::string& name, const GameJSONValue& value)>;
    using ElementVisitor = std::function<void(const GameJSONValue& element)>;

    /// The back end behind every value: RapidJSONDelegate::shared().
    static GameJSON_Delegate* _delegate;

    bool HasMember(std::string_view key) const;
    GameJSONValue operator[](std::string_view key) const;
    GameJSONValue operator[](int index) const;

    /// A double is truncated and a string read like atoi; an integer beyond 32 bits gives 0.
    std::int32_t GetInt() const;
    /// What elements() walks, each read as GetInt(); nothing for anything but an array or an object.
    std::vector<std::int32_t> GetInts() const;
    /// Whole only for a number; anything else reads as GetInt().
    std::int64_t GetInt64() const;
    float GetFloat() const;
    /// A string is read like strtod; an integer reads as GetInt().
    double GetDouble() const;
    /// Numbers and booleans give their text; null, objects and arrays give "".
    std::string GetString() const;
    /// A string is true unless it is "", "0" or "false"; a number when GetInt() is not 0.
    bool GetBool() const;

    Type GetType() const;
    /// True for a missing value, null, {} and []; false for every string, number and boolean.
    bool Empty() const;
    /// The same test as Empty().
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsNumber() const;
    /// Also true for a string of decimal digits with an optional "-".
    bool IsInt() const;
    bool IsInt64() const;
    bool IsDouble() const;
    bool IsString() const;
    bool IsBool() const;

    /// The number of elements or members; 0 for anything else.
    unsigned Size() const;

    /// Makes this handle empty and lets go of the document.
    void Clear();

    /// JSON text, with doubles cut to six significant digits. Null and empty values give "".
    std::string WriteToString(bool indented = false) const;

    /// `for (const auto& element : json.elements())`: an array's elements, or an object's values.
    GameJSONElements elements() const;
    /// `for (const auto& [name, value] : json.members())`: an object's members in document order, or an array's
    /// elements under the name "".
    GameJSONMembers members() const;

    /// Visits what members() walks. False for an empty array and for anything but an array or an object.
    bool GetObjectValues(const MemberVisitor& visitor, int flags = 0) const;
    /// Visits what elements() walks, with the same result as GetObjectValues().
    bool GetArrayValues(const ElementVisitor& visitor, int flags = 0) const;

    /// Iterators over an array and over an object; see GameJSONValueIterator.h.
    GameJSONValueIterator Begin() const;
    GameJSONValueIterator End() const;
    GameJSONValueIterator MemberBegin() const;
    GameJSONValueIterator MemberEnd() const;

    /// Identity, not content: whether both refer to the same node.
    bool operator==(const GameJSONValue& other) const { return node_ == other.node_; }

private:
    friend class GameJSON_Delegate;

    const void* node_ = nullptr;
    std::shared_ptr<const GameJSONInternalData> document_;
};

struct GameJSONMember {
    std::string name;
    GameJSONValue value;
};

/// The position of a range-for in a container; `Range` says what stands there.
template <class Range>
class GameJSONCursor {
public:
    GameJSONCursor(const Range& range, unsigned index) : range_(&range), index_(index) {}

    auto operator*() const { return range_->at(index_); }
    GameJSONCursor& operator++()
    {
        ++index_;
        return *this;
    }
    bool operator==(const GameJSONCursor&) const = default;

private:
    const Range* range_;
    unsigned index_;
};

/// The range of GameJSONValue::elements(). It shares the document, so it may be taken from a temporary.
class GameJSONElements {
public:
    explicit GameJSONElements(const GameJSONValue& container) : container_(container) {}

    GameJSONValue at(unsigned index) const;
    GameJSONCursor<GameJSONElements> begin() const { return {*this, 0}; }
    GameJSONCursor<GameJSONElements> end() const { return {*this, container_.Size()}; }

private:
    GameJSONValue container_;
};

/// The range of GameJSONValue::members(). It shares the document, so it may be taken from a temporary.
class GameJSONMembers {
public:
    explicit GameJSONMembers(const GameJSONValue& container) : container_(container) {}

    GameJSONMember at(unsigned index) const;
    GameJSONCursor<GameJSONMembers> begin() const { return {*this, 0}; }
    GameJSONCursor<GameJSONMembers> end() const { return {*this, container_.Size()}; }

private:
    GameJSONValue container_;
};

} // namespace velloquin
