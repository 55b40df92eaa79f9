#include "Data/Models/ModelFactory.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelKinds.h"

#include <utility>

namespace velloquin {

namespace {

// Fills the registry while the library loads, before any thread can ask for it.
[[maybe_unused]] const ModelFactory* const kRegistry = ModelFactory::singleton();

} // namespace

std::mutex ModelFactory::jsonMutex;

ModelFactory* ModelFactory::singleton()
{
    static ModelFactory* const instance = [] {
        auto* factory = new ModelFactory;
        registerModelKinds(*factory);
        return factory;
    }();
    return instance;
}

int ModelFactory::addInstance(const std::string& name, std::unique_ptr<DataObject> prototype)
{
    prototypes_.try_emplace(name, std::move(prototype));
    return static_cast<int>(prototypes_.size());
}

std::unique_ptr<DataObject> ModelFactory::create(const GameJSONValue& json) const
{
    const auto found = prototypes_.find(json["$"].GetString());
    return found == prototypes_.end() ? nullptr : found->second->initWithDocument(json);
}

std::unique_ptr<DataObject> ModelFactory::create(std::string_view text) const
{
    const std::lock_guard lock(jsonMutex);
    return create(parseJson(text));
}

std::unique_ptr<DataObject> ModelFactory::createOfKind(std::string_view kind, const GameJSONValue& json) const
{
    return json["$"].GetString() == kind ? create(json) : nullptr;
}

} // namespace velloquin
