// A filter selection as text, so that it can be kept from one visit to an event to the next.
//
// Each value is three fields, every one followed by the separator: its name, its parent's name or a blank, and its
// category. Sub-types come last, after the types that they belong to.
#pragma once

#include <string>
#include <string_view>

namespace velloquin {

class FilterData;

std::string writeSelection(const FilterData& model, std::string_view separator);
/// Adds to the selection and recomputes. It skips values that the model no longer has, and stops at a broken record.
void readSelection(FilterData& model, std::string_view text, std::string_view separator);

} // namespace velloquin
