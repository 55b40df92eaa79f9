#include "Data/Models/ModelsCache.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelFactory.h"
#include "Engine/Base/BackgroundWork.h"

#include <utility>

namespace velloquin {

constinit ReadWriteLock ModelsCache::lock_mc("ModelsCache");
const std::atomic<int>& ModelsCache::readlock_count = lock_mc.readers();
const std::atomic<int>& ModelsCache::writelock_count = lock_mc.writers();

ModelsCache* ModelsCache::singleton()
{
    static auto* const modelCache = new ModelsCache;
    return modelCache;
}

DataObject* ModelsCache::get(std::string_view kind, std::int64_t id) const
{
    const ModelsById* all = getAll(kind);
    if (!all)
        return nullptr;
    const auto found = all->find(id);
    return found == all->end() ? nullptr : found->second.get();
}

const ModelsCache::ModelsById* ModelsCache::getAll(std::string_view kind) const
{
    const auto found = models_.find(kind);
    return found == models_.end() ? nullptr : &found->second;
}

void ModelsCache::addModel(std::string_view kind, std::int64_t id, const GameJSONValue& json)
{
    if (DataObject* known = get(kind, id))
        known->init(json, false);
    else if (auto created = ModelFactory::singleton()->create(json))
        models_[std::string(kind)][id] = std::move(created);
}

void ModelsCache::parseAndCreateModel(const GameJSONValue& json)
{
    addModel(json["$"].GetString(), json["id"].GetInt64(), json);
}

void ModelsCache::parseAndCreateModels(const GameJSONValue& models)
{
    if (!models.IsArray())
        return;
    for (const GameJSONValue& model : models.elements())
        parseAndCreateModel(model);
}

void ModelsCache::storeModels(const GameJSONValue& models)
{
    const ModelsCacheWriteLock lock;
    parseAndCreateModels(models);
}

void ModelsCache::createModelFromString(std::string text, std::function<void()> done)
{
    engine::BackgroundWork::spawn([this, text = std::move(text), done = std::move(done)] {
        {
            const ModelsCacheWriteLock lock;
            const std::lock_guard parseLock(ModelFactory::jsonMutex);
            parseAndCreateModels(parseJson(text)["Models"]);
        }
        if (done)
            done();
    });
}

void ModelsCache::tearDown()
{
    const ModelsCacheWriteLock lock;
    singleton()->models_.clear();
}

} // namespace velloquin
