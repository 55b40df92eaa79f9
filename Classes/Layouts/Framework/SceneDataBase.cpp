/*
 * Turns a JSON object into scene data: the registry makes the instance, which then parses its own
 * fields.
 */
#include "Layouts/Framework/SceneDataBase.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/ClassRegistry.h"

namespace velloquin {

engine::Ref<SceneDataBase> SceneDataBase::createSceneDataFromJson(const GameJSONValue& json)
{
    auto data = getSceneDataClassInstance(json["type"].GetString());
    if (data)
        data->parseJson(json);
    return data;
}

} // namespace velloquin
