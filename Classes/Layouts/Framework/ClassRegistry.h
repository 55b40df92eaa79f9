#pragma once

#include "Engine/Base/Ref.h"

#include <map>
#include <string>

/// Scenes, popups and the scene data that JSON can describe are created by class name. A class enters its map while
/// the library loads, through one line in its own source; after that the maps are only read.
namespace velloquin {

class PushedSceneBase;
class SceneDataBase;

using ClassMap = std::map<std::string, engine::Ref<PushedSceneBase> (*)()>;
using SceneDataClassMap = std::map<std::string, engine::Ref<SceneDataBase> (*)()>;

ClassMap* getClassMap();
SceneDataClassMap* getSceneDataClassMap();

/// A new instance, constructed but not initialised; null when no class has exactly that name.
engine::Ref<PushedSceneBase> getClassInstance(const std::string& name);
engine::Ref<SceneDataBase> getSceneDataClassInstance(const std::string& name);

template <class Scene>
engine::Ref<PushedSceneBase> createT()
{
    return engine::Ref<PushedSceneBase>::adopt(new Scene);
}

template <class Data>
engine::Ref<SceneDataBase> createSceneDataInstance()
{
    return engine::make<Data>();
}

} // namespace velloquin

/// Registers a scene or popup under its class name:  REGISTER_SCENE(ConfirmationPopup);
#define REGISTER_SCENE(Class)                                                                                          \
    [[maybe_unused]] static const bool reg##Class =                                                                    \
        ::velloquin::getClassMap()->emplace(#Class, &::velloquin::createT<Class>).second

/// Lets JSON name a scene-data class as its "type":  REGISTER_SCENE_DATA(ConfirmationSceneData);
#define REGISTER_SCENE_DATA(Class)                                                                                     \
    [[maybe_unused]] static const bool reg##Class =                                                                    \
        ::velloquin::getSceneDataClassMap()->emplace(#Class, &::velloquin::createSceneDataInstance<Class>).second
