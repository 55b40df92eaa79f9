/*
 * Walks a container by position, fetching the member there on construction and after each step, so
 * that reading the current name or value costs no further lookup.
 */
#include "Data/Json/GameJSONValueIterator.h"

#include "Data/Json/GameJSON_Delegate.h"

namespace velloquin {

GameJSONValueIterator::GameJSONValueIterator(const GameJSONValue& container, std::int32_t index)
    : GameJSONValue(container), current_(_delegate->MemberAt(index, &container)), index_(index)
{}

GameJSONValueIterator& GameJSONValueIterator::operator++()
{
    current_ = _delegate->MemberAt(++index_, this);
    return *this;
}

GameJSONValueIterator GameJSONValueIterator::operator++(int)
{
    // The copy takes the current name and a share of the document with it, so prefix ++ is cheaper
    // in a loop.
    GameJSONValueIterator previous = *this;
    ++*this;
    return previous;
}

} // namespace velloquin
