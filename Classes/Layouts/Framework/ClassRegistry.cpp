/*
 * Holds two maps from class name to factory function and creates instances through one shared
 * lookup.
 */
#include "Layouts/Framework/ClassRegistry.h"

namespace velloquin {

namespace {

template <class Map>
auto instantiate(const Map& factories, const std::string& name)
{
    const auto entry = factories.find(name);
    return entry == factories.end() ? nullptr : entry->second();
}

} // namespace

ClassMap* getClassMap()
{
    // Built on the first call, so registrations during static initialisation may come in any
    // order; it is never deleted.
    static auto* const map = new ClassMap;
    return map;
}

SceneDataClassMap* getSceneDataClassMap()
{
    static auto* const map = new SceneDataClassMap;
    return map;
}

engine::Ref<PushedSceneBase> getClassInstance(const std::string& name)
{
    return instantiate(*getClassMap(), name);
}

engine::Ref<SceneDataBase> getSceneDataClassInstance(const std::string& name)
{
    return instantiate(*getSceneDataClassMap(), name);
}

} // namespace velloquin
