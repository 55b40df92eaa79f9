#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace velloquin {

class BaseStep;

/// The guided flows' shared data store, and the one-operator expressions that their observers and conditions test.
///
/// Values are kept as text: an integer as its decimal text, a boolean as "true" or "false". A data path names a map
/// and a key: "sessionData.retries" is the session data's "retries", "userVariableMap.quenbryKey" the HUD's user
/// variable. Writes always go to the session data; the user variables are only read. Main thread only.
class GuidedFlowUtil {
public:
    using DataMap = std::map<std::string, std::string>;

    static constexpr std::string_view kSessionData = "sessionData";
    static constexpr std::string_view kUserVariableMap = "userVariableMap";

    /// A copy of the map that the path's prefix names; empty for any other prefix, or a path without ".".
    DataMap getDataMap(std::string_view path) const;
    /// The text after the first "."; the whole path when there is none.
    static std::string getDataKey(std::string_view path);

    std::string readStringData(std::string_view path) const;
    /// The stored text's leading decimal number; 0 when there is none.
    std::int64_t readInt64Data(std::string_view path) const;
    bool readBoolData(std::string_view path) const;

    /// Into the session data under the path's key, whatever its prefix. An empty key is ignored.
    void writeData(std::string_view path, const std::string& text);
    void writeData(std::string_view path, bool value);
    void writeData(std::string_view path, std::int64_t value);

    // The expression is an operator followed by its operand; the operand starts after the operator's width counted
    // from the start of the expression, wherever the operator stands in it. "*" is true for every value.

    static bool evaluateAsString(std::string_view expr, const std::string& value);
    static bool evaluateAsBool(std::string_view expr, bool value);
    static bool evaluateAsInt64(std::string_view expr, std::int64_t value);
    /// Only buttons match. "?name" compares the name with the button's kind and name and its parent's kind and layout;
    /// anything else is a target path that the step resolves.
    static bool evaluateAsNode(BaseStep& step, std::string_view expr, engine::Node* node);

    /// A decimal number read as a stream reads one: leading blanks skipped, up to the first character that cannot
    /// continue it; 0 when there is no number.
    static std::int64_t parseInt64(std::string_view text);

    /// The session data itself, for the screens and replies that fill it.
    DataMap& sessionData() { return sessionData_; }
    void clearSessionData() { sessionData_.clear(); }

private:
    DataMap sessionData_;
};

} // namespace velloquin
