/*
 * Stores the guided flows' shared values as text and tests values against short expressions. Reads
 * and writes split a dotted path into a map name and a key, and the typed versions convert to and
 * from the stored text, so every type passes through the same string map. The evaluate functions
 * take a value that the caller has already read, cut the operand out of the expression by
 * position, and compare.
 */
#include "Tutorials/GuidedFlowUtil.h"

#include "Tutorials/BaseStep.h"
#include "Tutorials/TutorialHost.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <sstream>

namespace velloquin {
namespace {

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

/// The expression from its character at `position` on; empty when it is shorter.
std::string operandFrom(std::string_view expr, std::size_t position)
{
    return position < expr.size() ? std::string(expr.substr(position)) : std::string();
}

} // namespace

// The split is at the first dot, so a key may hold dots itself: "sessionData.a.b" names the key
// "a.b" in the session data.
GuidedFlowUtil::DataMap GuidedFlowUtil::getDataMap(std::string_view path) const
{
    const std::size_t dot = path.find('.');
    if (dot == std::string_view::npos)
        return {};
    const std::string_view prefix = path.substr(0, dot);
    if (prefix == kSessionData)
        return sessionData_;
    if (prefix == kUserVariableMap)
        return TutorialHost::current().userVariables();
    return {};
}

std::string GuidedFlowUtil::getDataKey(std::string_view path)
{
    const std::size_t dot = path.find('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

// A missing key, an unknown prefix and a path without a dot all read as empty text, which the
// typed reads turn into 0 and false.
std::string GuidedFlowUtil::readStringData(std::string_view path) const
{
    const DataMap map = getDataMap(path);
    const auto found = map.find(getDataKey(path));
    return found == map.end() ? std::string() : found->second;
}

std::int64_t GuidedFlowUtil::readInt64Data(std::string_view path) const
{
    return parseInt64(readStringData(path));
}

bool GuidedFlowUtil::readBoolData(std::string_view path) const
{
    return readStringData(path) == "true";
}

void GuidedFlowUtil::writeData(std::string_view path, const std::string& text)
{
    if (std::string key = getDataKey(path); !key.empty())
        sessionData_[std::move(key)] = text;
}

void GuidedFlowUtil::writeData(std::string_view path, bool value)
{
    // The explicit std::string selects the text overload. A bare literal would convert to bool in
    // preference to std::string, and this method would call itself without end.
    writeData(path, std::string(value ? "true" : "false"));
}

void GuidedFlowUtil::writeData(std::string_view path, std::int64_t value)
{
    writeData(path, StringUtil::convert(value));
}

std::int64_t GuidedFlowUtil::parseInt64(std::string_view text)
{
    std::istringstream stream{std::string(text)};
    std::int64_t value = 0;
    stream >> value;
    // A failed extraction stores 0, or the nearest limit when the number does not fit.
    return value;
}

bool GuidedFlowUtil::evaluateAsString(std::string_view expr, const std::string& value)
{
    if (expr == "*")
        return true;
    // "!=" has to be tested before "=", which it contains: "!=open" would otherwise be compared as
    // equality with "=open".
    if (contains(expr, "!="))
        return value != operandFrom(expr, 2);
    if (contains(expr, "="))
        return value == operandFrom(expr, 1);
    if (contains(expr, "!empty"))
        return !value.empty();
    // Without an operator the whole expression is the text to match. A value of "*" passes as
    // well.
    return value == expr || value == "*";
}

bool GuidedFlowUtil::evaluateAsBool(std::string_view expr, bool value)
{
    if (expr == "*")
        return true;
    if (contains(expr, "!="))
        return value != (operandFrom(expr, 2) == "true");
    std::string operand(expr);
    if (contains(expr, "=")) {
        // Both "=true" and "==true" are accepted. Cut at width 1, the second would leave "=true",
        // which is not "true" and would count as false.
        operand = operandFrom(expr, 1);
        if (contains(expr, "=="))
            operand = operandFrom(expr, 2);
    }
    // Any operand other than "true" stands for false, so "=no" holds for a false value.
    return value == (operand == "true");
}

bool GuidedFlowUtil::evaluateAsInt64(std::string_view expr, std::int64_t value)
{
    if (expr == "*")
        return true;
    // The two-character operators come first because they contain the shorter ones. For ">=5" a
    // test for ">" would cut the operand to "=5", which parses as 0, and a value of 3 would pass.
    if (contains(expr, ">="))
        return value >= parseInt64(operandFrom(expr, 2));
    if (contains(expr, "<="))
        return value <= parseInt64(operandFrom(expr, 2));
    if (contains(expr, "!="))
        return value != parseInt64(operandFrom(expr, 2));
    if (contains(expr, "<"))
        return value < parseInt64(operandFrom(expr, 1));
    if (contains(expr, ">"))
        return value > parseInt64(operandFrom(expr, 1));
    if (contains(expr, "="))
        return value == parseInt64(operandFrom(expr, 1));
    return value == parseInt64(expr);
}

bool GuidedFlowUtil::evaluateAsNode(BaseStep& step, std::string_view expr, engine::Node* node)
{
    const bool any = expr == "*";
    auto* button = dynamic_cast<PlacableButton*>(node);
    // A null node, or one that is no button, fails here even for "*".
    if (!button)
        return false;
    // A path that leads to no button gives null, which cannot equal the button checked above.
    if (!contains(expr, "?"))
        return dynamic_cast<PlacableButton*>(step.getTargetNode(expr, nullptr)) == button || any;

    const std::string name = operandFrom(expr, 1);
    if (name == button->kindName || name == button->getName())
        return true;
    engine::Node* parent = button->getParent();
    // The button may have no parent; both casts then give null and their tests are passed over.
    if (const auto* parentWidget = dynamic_cast<const PlacableBaseInterface*>(parent);
        parentWidget && name == parentWidget->kindName)
        return true;
    if (const auto* parentLayout = dynamic_cast<const PlacableLayout*>(parent);
        parentLayout && name == parentLayout->layoutName)
        return true;
    return any;
}

} // namespace velloquin
