#include "Data/Models/User/UserGarmentsDataObject.h"

#include "Data/Models/ModelField.h"

#include <utility>

namespace velloquin {

namespace {

std::vector<UserGarmentsDataObject::lockedGarmSet> readLockedSets(const GameJSONValue& list)
{
    std::vector<UserGarmentsDataObject::lockedGarmSet> sets;
    for (const GameJSONValue& set : list.elements())
        sets.push_back({set["id"].GetInt(), set["text"].GetString(), set["value"].GetString()});
    return sets;
}

UserGarmentsDataObject::Tags readTags(const GameJSONValue& idsByName)
{
    UserGarmentsDataObject::Tags tags;
    for (const auto& [name, tagId] : idsByName.members())
        tags.emplace_back(name, tagId.GetInt());
    return tags;
}

} // namespace

std::span<const ModelField> UserGarmentsDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"garments", &Self::garments},
        {"unused_garments", &Self::unusedGarments},
        {"borrowable_garments", &Self::borrowableGarments},
        {"unlocked_hair", &Self::unlockedHair},
        {"unlocked_makeup", &Self::unlockedMakeup},
        {"unlocked_hair_accessories", &Self::unlockedHairAccessories},
    };
    return kFields;
}

void UserGarmentsDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    indexOwnedGarments();
    indexUnwornGarments();
    lockedHair = readLockedSets(json["locked_hair"]);
    lockedMakeup = readLockedSets(json["locked_makeup"]);
    readFavorites(json["favorited_items"]);
    readTagData(json["tag_data"]);
}

void UserGarmentsDataObject::setGarments(Ids ids)
{
    garments = std::move(ids);
    indexOwnedGarments();
}

void UserGarmentsDataObject::setUnusedGarments(Ids ids)
{
    unusedGarments = std::move(ids);
    indexUnwornGarments();
}

void UserGarmentsDataObject::setResubmitUnusedGarments(Ids ids)
{
    resubmitUnusedGarments = std::move(ids);
    indexUnwornGarments();
}

void UserGarmentsDataObject::indexUnwornGarments()
{
    unworn_.reset();
    for (const std::int32_t garmentId : unwornGarments())
        unworn_.insert(garmentId);
}

void UserGarmentsDataObject::indexOwnedGarments()
{
    owned_.reset();
    for (const std::int32_t garmentId : garments) {
        if (garmentId != 0)
            owned_.insert(garmentId);
    }
}

void UserGarmentsDataObject::readFavorites(const GameJSONValue& favorites)
{
    favoriteMakeup.clear();
    for (const GameJSONValue& look : favorites["makeup"].elements())
        favoriteMakeup.push_back(look.GetString());

    favoriteModernMakeup.clear();
    for (const auto& [faceId, looks] : favorites["modern_makeup"].members()) {
        for (const GameJSONValue& garmentId : looks.elements())
            favoriteModernMakeup.emplace_back(garmentId.GetInt(), leadingInteger(faceId));
    }

    favoriteHair.clear();
    for (const auto& [garmentId, scope] : favorites["hair"].members())
        favoriteHair.emplace_back(leadingInteger(garmentId), scope.GetInt());
}

void UserGarmentsDataObject::readTagData(const GameJSONValue& tagData)
{
    hairStyleTags = readTags(tagData["hair_style"]);
    makeupStyleTags = readTags(tagData["makeup_style"]);
    hairColorTags = readTags(tagData["hair_color"]);
    makeupColorTags = readTags(tagData["makeup_color"]);

    tagResources.clear();
    for (const auto& [tagId, resource] : tagData["tag_resource_data"].members())
        tagResources[leadingInteger(tagId)] = resource.GetString();
}

} // namespace velloquin
