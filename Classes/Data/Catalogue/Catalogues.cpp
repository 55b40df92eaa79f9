/*
 * Ties each catalogue to its own static lock and hands both out as a LockedCatalogue, so callers
 * get a reader and its lock in one step. The garmentValue overloads go through readGarments, call
 * one getter through a member pointer and release the lock on return.
 */
#include "Data/Catalogue/Catalogues.h"

#include "Data/Catalogue/BinaryDataManager.h"

namespace velloquin {

LockedCatalogue<GarmentDataManager> readGarments(std::optional<std::int32_t> id)
{
    return {BinaryDataManager::getInstance()->garmentDataManager, GarmentDataManager::lock_mc, id};
}

LockedCatalogue<SilhouetteDataManager> readSilhouettes(std::optional<std::int32_t> id)
{
    return {BinaryDataManager::getInstance()->silhouetteDataManager, SilhouetteDataManager::mcLock, id};
}

LockedCatalogue<AvatarDataManager> readAvatars(std::optional<std::int32_t> id)
{
    return {BinaryDataManager::getInstance()->avatarDataManager, AvatarDataManager::mcLock, id};
}

std::string garmentValue(std::int32_t id, std::string_view (GarmentDataManager::*getter)(std::int32_t) const)
{
    const auto garments = readGarments(id);
    // The text is copied while garments still holds the lock, since a view would point into a file
    // that a reload may free.
    return garments ? std::string((*garments.*getter)(id)) : std::string();
}

std::int32_t garmentValue(std::int32_t id, std::int32_t (GarmentDataManager::*getter)(std::int32_t) const)
{
    const auto garments = readGarments(id);
    return garments ? (*garments.*getter)(id) : 0;
}

bool garmentValue(std::int32_t id, bool (GarmentDataManager::*getter)(std::int32_t) const)
{
    const auto garments = readGarments(id);
    return garments && (*garments.*getter)(id);
}

std::string garmentSuperType(std::int32_t id)
{
    return garmentValue(id, &GarmentDataManager::getSuperType);
}

std::set<std::int32_t> knownGarments(const std::vector<std::int32_t>& ids)
{
    // One lock spans the walk, so every id is judged against the same load.
    const auto garments = readGarments();
    std::set<std::int32_t> known;
    for (const std::int32_t id : ids) {
        if (garments->isValidIndex(id))
            known.insert(id);
    }
    return known;
}

} // namespace velloquin
