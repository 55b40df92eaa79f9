/*
 * Passes reads of a JSON value to one shared delegate, giving it the handle itself as the last
 * argument. A handle is a bare node pointer plus a shared pointer to the document that keeps the
 * node alive, so the two must change together. Range-for walks start in elements() or members(),
 * whose ranges keep their own copy of the handle and come back to the delegate for each position.
 */
#include "Data/Json/GameJSONValue.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValueIterator.h"
#include "Data/Json/RapidJSONDelegate.h"

namespace velloquin {

// Set while static objects are initialised, so a static object in another source file must not
// count on it being there when its own constructor reads JSON.
GameJSON_Delegate* GameJSONValue::_delegate = RapidJSONDelegate::shared();

bool GameJSONValue::HasMember(std::string_view key) const
{
    return _delegate->HasMember(key, this);
}

std::int32_t GameJSONValue::GetInt() const
{
    return _delegate->GetInt(this);
}

std::vector<std::int32_t> GameJSONValue::GetInts() const
{
    return _delegate->GetInts(this);
}

std::int64_t GameJSONValue::GetInt64() const
{
    return _delegate->GetInt64(this);
}

float GameJSONValue::GetFloat() const
{
    return _delegate->GetFloat(this);
}

double GameJSONValue::GetDouble() const
{
    return _delegate->GetDouble(this);
}

std::string GameJSONValue::GetString() const
{
    return _delegate->GetString(this);
}

bool GameJSONValue::GetBool() const
{
    return _delegate->GetBool(this);
}

unsigned GameJSONValue::Size() const
{
    return _delegate->Size(this);
}

bool GameJSONValue::Empty() const
{
    return _delegate->Empty(this);
}

bool GameJSONValue::IsObject() const
{
    return _delegate->IsObject(this);
}

bool GameJSONValue::IsArray() const
{
    return _delegate->IsArray(this);
}

bool GameJSONValue::IsNumber() const
{
    return _delegate->IsNumber(this);
}

bool GameJSONValue::IsInt() const
{
    return _delegate->IsInt(this);
}

bool GameJSONValue::IsString() const
{
    return _delegate->IsString(this);
}

bool GameJSONValue::IsBool() const
{
    return _delegate->IsBool(this);
}

bool GameJSONValue::IsDouble() const
{
    return _delegate->IsDouble(this);
}

bool GameJSONValue::IsInt64() const
{
    return _delegate->IsInt64(this);
}

bool GameJSONValue::IsNull() const
{
    return _delegate->IsNull(this);
}

GameJSONValue::Type GameJSONValue::GetType() const
{
    return _delegate->GetType(this);
}

GameJSONValue GameJSONValue::operator[](std::string_view key) const
{
    return _delegate->operatorBracket(key, this);
}

// A literal 0 as the index picks this overload, since int matches exactly while a string view
// would need a conversion.
GameJSONValue GameJSONValue::operator[](int index) const
{
    return _delegate->operatorBracket(index, this);
}

std::string GameJSONValue::WriteToString(bool indented) const
{
    return _delegate->WriteToString(indented, this);
}

bool GameJSONValue::GetObjectValues(const MemberVisitor& visitor, int flags) const
{
    return _delegate->GetObjectValues(visitor, flags, this);
}

bool GameJSONValue::GetArrayValues(const ElementVisitor& visitor, int flags) const
{
    return _delegate->GetArrayValues(visitor, flags, this);
}

GameJSONValueIterator GameJSONValue::Begin() const
{
    return _delegate->Begin(this);
}

GameJSONValueIterator GameJSONValue::End() const
{
    return _delegate->End(this);
}

GameJSONValueIterator GameJSONValue::MemberBegin() const
{
    return _delegate->MemberBegin(this);
}

GameJSONValueIterator GameJSONValue::MemberEnd() const
{
    return _delegate->MemberEnd(this);
}

// Other copies of the handle are unaffected: the document is freed only when the last of them lets
// go.
void GameJSONValue::Clear()
{
    node_ = nullptr;
    document_.reset();
}

GameJSONElements GameJSONValue::elements() const
{
    return GameJSONElements(*this);
}

GameJSONMembers GameJSONValue::members() const
{
    return GameJSONMembers(*this);
}

// The values are written through the span while GameJSONNamedMembers is still initialising
// `found_`. That works because it declares `values_` first, so the array is already constructed;
// swapping those two fields would break it.
std::uint64_t findNamedMembers(const GameJSONValue& object, std::span<const std::string_view> names,
                               std::span<GameJSONValue> values)
{
    return GameJSONValue::_delegate->FindMembers(names, values, &object);
}

// The cursor calls this on each dereference. For an array of three, begin() stands at 0 and end()
// at Size(), 3, so a range-for asks for 0, 1 and 2. It fetches the value alone, which spares the
// name string that MemberAt returns with it.
GameJSONValue GameJSONElements::at(unsigned index) const
{
    return GameJSONValue::_delegate->ValueAt(static_cast<std::int32_t>(index), &container_);
}

GameJSONMember GameJSONMembers::at(unsigned index) const
{
    return GameJSONValue::_delegate->MemberAt(static_cast<std::int32_t>(index), &container_);
}

} // namespace velloquin
