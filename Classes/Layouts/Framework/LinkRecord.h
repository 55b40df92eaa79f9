#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace velloquin {

/// A link to a place in the game, or the analytics record of one: flat texts by key.
using LinkRecord = std::map<std::string, std::string>;

/// The keys of a link, and how their values are read. Links come from outside, so any text may stand anywhere.
namespace links {

inline constexpr const char* kScene = "Scene";
inline constexpr const char* kSecondaryScene = "SecondaryScene";
inline constexpr const char* kTab = "Tab";
inline constexpr const char* kGoToId = "GoToId";
inline constexpr const char* kWeb = "Web";
inline constexpr const char* kLayoutName = "LayoutName";
inline constexpr const char* kDataObjectNumber = "DataObjectNumber";
inline constexpr const char* kPopPrevious = "popPrevious";
inline constexpr const char* kHidePrevious = "hidePrevious";

/// The value of `key`; empty when absent.
std::string text(const LinkRecord& record, const char* key);

/// The number that the value of `key` begins with; 0 when it is absent, no number or too large.
std::int64_t number(const LinkRecord& record, const char* key);

/// A switch that is on unless its value is "false".
bool isOn(const LinkRecord& record, const char* key);

/// The tab that the record names, when it is a number below `tabCount`.
std::optional<int> tab(const LinkRecord& record, int tabCount);

/// The record without the entries whose value is "null", as the server writes an unset column.
LinkRecord withoutNulls(LinkRecord record);

} // namespace links

} // namespace velloquin
