/*
 * Finds where each string starts in one pass, so getString needs no search, while
 * getIndexForString compares the strings one by one.
 */
#include "Data/Catalogue/StringTable.h"

#include <algorithm>

namespace velloquin {

void StringTable::init(std::string_view bytes, std::int32_t count)
{
    clear();
    first_ = bytes.data();
    // Each string takes at least one byte, so the size bounds what a wrong count can reserve.
    const std::size_t wanted = std::min(static_cast<std::size_t>(std::max(count, 0)), bytes.size());
    starts_.reserve(wanted + 1);
    starts_.push_back(0);
    for (std::size_t start = 0; starts_.size() <= wanted && start < bytes.size();) {
        // A last string without a NUL is ended as if it had one: "ab\0c" gives starts 0, 3, 5.
        start = std::min(bytes.find('\0', start), bytes.size()) + 1;
        starts_.push_back(static_cast<std::uint32_t>(start));
    }
}

void StringTable::clear()
{
    *this = {};
}

std::string_view StringTable::getString(std::int32_t index) const
{
    if (index < 0 || index >= count())
        return "";
    return {first_ + starts_[index], starts_[index + 1] - starts_[index] - 1};
}

std::int32_t StringTable::getIndexForString(std::string_view text) const
{
    for (std::int32_t index = 0; index < count(); ++index) {
        if (getString(index) == text)
            return index;
    }
    return -1;
}

} // namespace velloquin
