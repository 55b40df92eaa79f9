#pragma once

#include "Data/Json/GameJSONValue.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// A position in an array or an object. Its base part is the container; `*` and `->` give the current value.
/// A whole walk is shorter with GameJSONValue::elements() or members().
class GameJSONValueIterator : public GameJSONValue {
public:
    GameJSONValueIterator() = default;
    GameJSONValueIterator(const GameJSONValue& container, std::int32_t index);

    const GameJSONValue& operator*() const { return current_.value; }
    const GameJSONValue* operator->() const { return &current_.value; }

    /// The current member's name; empty in an array.
    const std::string& name() const { return current_.name; }
    std::int32_t index() const { return index_; }

    GameJSONValueIterator& operator++();
    GameJSONValueIterator operator++(int);

    bool operator==(const GameJSONValueIterator& other) const
    {
        return current_.value == other.current_.value && index_ == other.index_;
    }

private:
    GameJSONMember current_;
    std::int32_t index_ = 0;
};

} // namespace velloquin
