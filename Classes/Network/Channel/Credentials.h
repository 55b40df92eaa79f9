#pragma once

#include <string>
#include <string_view>

namespace velloquin {

/// A JSON text with the values of session ids, tokens, keys, e-mail addresses, passwords and receipts blanked, at any
/// depth: fit to go into an error report, a pixel or a breadcrumb. The text need not be complete.
std::string withoutCredentials(std::string_view json);

} // namespace velloquin
