/*
 * Hands each parse to the shared delegate with the document itself as the target, so the result
 * lands in the handle it inherits.
 */
#include "Data/Json/GameJSONDocument.h"

#include "Data/Json/GameJSON_Delegate.h"

namespace velloquin {

bool GameJSONDocument::ParseJSON(std::string_view text)
{
    return _delegate->parseJSON(text, this);
}

bool GameJSONDocument::parseNulTerminated(const std::string& text)
{
    return _delegate->parseNulTerminatedJSON(text, this);
}

bool GameJSONDocument::ParseMsgPack(const char* data, std::size_t length)
{
    return _delegate->parseMsgPack(data, length, this);
}

std::string GameJSONDocument::GetParseError() const
{
    return _delegate->GetParseError(this);
}

GameJSONValue parseJson(std::string_view text)
{
    GameJSONDocument document;
    // The result can be ignored, because a failed parse leaves the document reading as empty.
    document.ParseJSON(text);
    return document;
}

} // namespace velloquin
