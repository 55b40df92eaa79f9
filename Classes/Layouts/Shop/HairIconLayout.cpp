/*
 * Shows a hair style or one of its colours and stores it as a favourite in the player's closet. A
 * favourite is a pair of id and type, built in one place so that finding, adding, removing and
 * describing it agree.
 */
#include "Layouts/Shop/HairIconLayout.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ActionParams.h"

#include <algorithm>

namespace velloquin {

HairIconLayout::HairIconLayout(std::int32_t hairId) : HairIconLayout(hairId, false, {})
{
    // The limit is static, so the value from the game data holds for every hair tile. The present
    // limit is passed as the fallback.
    maxFavoriteHair = limitOr(readField(&GameDataObject::maxFavoriteHair), maxFavoriteHair);
}

HairIconLayout::HairIconLayout(std::int32_t hairId, bool isGroup, std::string styleName)
    : FavoriteIconLayout(hairId, "item_hair")
{
    FavoriteIconLayout::setIsGroup(isGroup);
    FavoriteIconLayout::setBrandType(std::move(styleName));
}

void HairIconLayout::onEnter()
{
    // A group shows the level of its style, a single colour its secondary title.
    showItem(getIsGroup() ? levelText(hud().getHairMakeUpLevel(true, false, garmentId))
                          : garmentValue(garmentId, &GarmentDataManager::getSecondaryTitle));
    showIfPlaced("alert_group", getIsGroup());
    showNewTag();
}

void HairIconLayout::showNewTag()
{
    // Only a group can be tagged as new.
    if (getIsGroup() && isNewHairOrMakeup(itemName()))
        return labelNewTag();
    setChildVisible("alert", false);
    if (!getIsGroup())
        setChildVisible("alert_new", false);
}

std::pair<std::int32_t, std::int32_t> HairIconLayout::favoriteEntry() const
{
    // The type keeps a group and a colour with the same id apart: {12, HairGroup} and {12, Hair}
    // are two favourites.
    return {garmentId, static_cast<int>(getIsGroup() ? FavoriteType::HairGroup : FavoriteType::Hair)};
}

bool HairIconLayout::isFavoriteIn(const UserGarmentsDataObject& closet) const
{
    return std::ranges::count(closet.favoriteHair, favoriteEntry()) > 0;
}

bool HairIconLayout::addFavorite(UserGarmentsDataObject& closet) const
{
    // With a limit of 6, a seventh favourite is refused and the closet stays unchanged.
    if (std::ssize(closet.favoriteHair) >= maxFavoriteHair)
        return false;
    closet.favoriteHair.push_back(favoriteEntry());
    return true;
}

void HairIconLayout::removeFavorite(UserGarmentsDataObject& closet) const
{
    auto& favorites = closet.favoriteHair;
    // Removing a favourite that isn't in the list does nothing.
    if (const auto entry = std::ranges::find(favorites, favoriteEntry()); entry != favorites.end())
        favorites.erase(entry);
}

ActionParams HairIconLayout::describeFavorite() const
{
    return {{"type_id", favoriteEntry().second}};
}

} // namespace velloquin
