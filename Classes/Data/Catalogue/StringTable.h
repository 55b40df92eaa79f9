#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velloquin {

/// An index over consecutive NUL-ended strings inside a loaded catalogue. The strings are not copied.
class StringTable {
public:
    /// Indexes the first `count` strings of `bytes`, or as many as it holds.
    void init(std::string_view bytes, std::int32_t count);
    void clear();

    /// "" for an index that the table does not have.
    std::string_view getString(std::int32_t index) const;
    /// The first index of the text, or -1.
    std::int32_t getIndexForString(std::string_view text) const;

    std::int32_t count() const { return starts_.empty() ? 0 : static_cast<std::int32_t>(starts_.size() - 1); }

private:
    const char* first_ = nullptr;
    /// Offsets, which take half the room of pointers. One more entry marks the end of the last string.
    std::vector<std::uint32_t> starts_;
};

} // namespace velloquin
