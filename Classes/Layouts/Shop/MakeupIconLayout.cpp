/*
 * Shows a makeup look and stores it as a favourite in one of two closet lists, chosen by isModern.
 * Classic looks are stored by name, modern ones as a pair of id and face. isModern and modernFace
 * must therefore be set before the favourite is looked up or changed.
 */
#include "Layouts/Shop/MakeupIconLayout.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ActionParams.h"

#include <algorithm>

namespace velloquin {

MakeupIconLayout::MakeupIconLayout(std::int32_t makeupId) : FavoriteIconLayout(makeupId, "item_makeup")
{
    // Both limits are static and shared by all makeup tiles; the present values serve as
    // fallbacks.
    maxFavoriteMakeup = limitOr(readField(&GameDataObject::maxFavoriteMakeup), maxFavoriteMakeup);
    maxFavoriteModernMakeup = limitOr(readField(&GameDataObject::maxFavoriteModernMakeup), maxFavoriteModernMakeup);
}

void MakeupIconLayout::onEnter()
{
    showItem(levelText(hud().getHairMakeUpLevel(false, true, garmentId)));
    explainLockOnTap();
    showNewTag();
}

void MakeupIconLayout::showNewTag()
{
    const bool isNew = isNewHairOrMakeup(itemName());
    setChildVisible("alert", isNew);
    setChildVisible("alert_new", isNew);
    if (isNew) {
        labelNewTag();
        // Records the tag so that a later updateAlertTagState shows it again instead of hiding it.
        alertTagType = AlertTag::New;
    }
}

bool MakeupIconLayout::isFavoriteIn(const UserGarmentsDataObject& closet) const
{
    // The face is part of the match, so the same look on another face doesn't count.
    if (isModern)
        return std::ranges::count(closet.favoriteModernMakeup, std::pair(garmentId, modernFace)) > 0;
    return std::ranges::count(closet.favoriteMakeup, itemName()) > 0;
}

bool MakeupIconLayout::addFavorite(UserGarmentsDataObject& closet) const
{
    if (isModern) {
        const auto isForThisFace = [this](const auto& entry) { return entry.second == modernFace; };
        // Only entries for this face count toward the limit. With a limit of 2, a face with two
        // looks refuses a third, while another face can still take its own two.
        if (std::ranges::count_if(closet.favoriteModernMakeup, isForThisFace) >= maxFavoriteModernMakeup)
            return false;
        closet.favoriteModernMakeup.emplace_back(garmentId, modernFace);
    } else {
        if (std::ssize(closet.favoriteMakeup) >= maxFavoriteMakeup)
            return false;
        closet.favoriteMakeup.push_back(itemName());
    }
    return true;
}

void MakeupIconLayout::removeFavorite(UserGarmentsDataObject& closet) const
{
    if (!isModern) {
        // Removes every entry with this name, whereas the modern branch below removes the first
        // matching pair.
        std::erase(closet.favoriteMakeup, itemName());
        return;
    }
    auto& favorites = closet.favoriteModernMakeup;
    if (const auto entry = std::ranges::find(favorites, std::pair(garmentId, modernFace)); entry != favorites.end())
        favorites.erase(entry);
}

ActionParams MakeupIconLayout::describeFavorite() const
{
    // The face is sent for modern looks only, as a classic favourite doesn't depend on it.
    if (isModern)
        return {{"type_id", static_cast<int>(FavoriteType::ModernMakeup)}, {"face_id", modernFace}};
    return {{"type_id", static_cast<int>(FavoriteType::Makeup)}};
}

} // namespace velloquin
