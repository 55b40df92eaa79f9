#pragma once

#include <algorithm>
#include <functional>
#include <iterator>

namespace velloquin {

/// Moves the matching elements out of a sequence, keeping the order of both parts.
///
/// Callbacks are removed this way, and destroyed only once the lock is released: the last reference that a closure
/// holds may destroy an object whose destructor comes back to cancel its own callbacks.
template <class Sequence, class Predicate>
[[nodiscard]] Sequence extractIf(Sequence& sequence, Predicate matches)
{
    if (std::none_of(sequence.begin(), sequence.end(), matches))
        return {};
    const auto first = std::stable_partition(sequence.begin(), sequence.end(), std::not_fn(matches));
    Sequence extracted(std::make_move_iterator(first), std::make_move_iterator(sequence.end()));
    sequence.erase(first, sequence.end());
    return extracted;
}

} // namespace velloquin
