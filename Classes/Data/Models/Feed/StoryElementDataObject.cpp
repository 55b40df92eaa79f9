#include "Data/Models/Feed/StoryElementDataObject.h"

#include "Data/Models/ModelFactory.h"
#include "Data/Models/ModelField.h"
#include "Engine/Base/Log.h"

namespace velloquin {

namespace {

/// The members of nested objects count as the link's own.
TextMap readFlattenedLink(const GameJSONValue& json)
{
    TextMap link;
    for (const auto& [name, value] : json.members()) {
        if (value.Size() == 0)
            link[name] = value.GetString();
        for (const auto& [innerName, innerValue] : value.members())
            link[innerName] = innerValue.GetString();
    }
    return link;
}

} // namespace

std::span<const ModelField> StoryElementDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"text", &Self::text},
        {"layout", &Self::layout},
        {"story_id", &Self::storyId},
        {"is_caption", &Self::isCaption},
        {"should_image_dictate_size", &Self::shouldImageDictateSize},
    };
    return kFields;
}

void StoryElementDataObject::init(const GameJSONValue& json, bool isNew)
{
    engine::logDebug(json.WriteToString(), kKind);
    DataObject::init(json, isNew);
    if (const GameJSONValue list = json["elements"]; list.IsArray() || list.IsObject()) {
        elements.clear();
        for (const GameJSONValue& element : list.elements())
            elements.push_back(readTextMap(element));
    }
    if (json.HasMember("deep_link"))
        deepLink = readFlattenedLink(json["deep_link"]);
}

std::vector<StoryElementDataObject> StoryElementDataObject::readList(const GameJSONValue& list)
{
    std::vector<StoryElementDataObject> elements;
    for (const GameJSONValue& json : list.elements()) {
        if (const auto element = ModelFactory::singleton()->createAs<StoryElementDataObject>(json))
            elements.push_back(*element);
    }
    return elements;
}

} // namespace velloquin
