#pragma once

#include <rapidjson/fwd.h>

#include <string>

namespace velloquin {

/// The JSON text of a value: compact, or indented by four spaces. Floating numbers keep six significant digits.
/// A null value gives "[blank json]".
std::string writeDocumentToString(const rapidjson::Value& value, bool pretty = false);

} // namespace velloquin
