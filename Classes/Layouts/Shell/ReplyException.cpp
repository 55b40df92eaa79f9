/*
 * Rebuilds the exception being handled as a text with the operation and the reply, and throws that
 * text as a std::string.
 */
#include "Layouts/Shell/ReplyException.h"

#include "Data/Json/GameJSONValue.h"
#include "Network/Channel/Credentials.h"

#include <exception>
#include <typeinfo>

namespace velloquin {
namespace {

std::string describeCurrentException()
{
    try {
        // Rethrowing lets the handlers below sort the exception by type. Outside a catch block
        // there is nothing to rethrow, and the program would terminate.
        throw;
    } catch (const std::exception& error) {
        std::string_view type = typeid(error).name();
        if (type.starts_with('*'))
            type.remove_prefix(1);
        return "[e] - exception:[" + std::string(type) + "] - (" + error.what() + ")";
    } catch (const std::string& text) {
        return "[s] - exception:[" + text + "]";
    } catch (...) {
        return "[u] - exception:[unknown]";
    }
}

} // namespace

void rethrowWithReply(const std::string& operation, const GameJSONValue& reply, const std::string& storedReply)
{
    std::string text =
        operation + " " + describeCurrentException() + " response:" + withoutCredentials(reply.WriteToString());
    if (!storedReply.empty())
        text += " previousGarmentResponse:" + withoutCredentials(storedReply);
    // A catch of std::exception does not receive this.
    throw text;
}

} // namespace velloquin
