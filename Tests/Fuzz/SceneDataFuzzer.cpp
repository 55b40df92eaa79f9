// Any text as the scene data that a tutorial step or a server popup describes: read by the class that its "type"
// names, and by every other registered class too, then copied, emptied and read again.

#include "Data/Json/GameJSONDocument.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace velloquin;

namespace {

void readAndCopy(SceneDataBase& data, const GameJSONValue& json)
{
    data.parseJson(json);
    if (const engine::Ref<SceneDataBase> copy = data.clone()) {
        copy->clearData();
        copy->parseJson(json);
    }
    data.clearData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameJSONDocument document;
    document.Parse(std::string(reinterpret_cast<const char*>(data), size));

    const std::string type = document["type"].GetString();
    const engine::Ref<SceneDataBase> named = SceneDataBase::createSceneDataFromJson(document);
    if (static_cast<bool>(named) != getSceneDataClassMap()->contains(type))
        std::abort();
    for (const auto& [name, create] : *getSceneDataClassMap())
        readAndCopy(*create(), document);
    return 0;
}
