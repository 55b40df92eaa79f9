// What the bar works out about the player's closet for other screens.
#include "Avatar/Garment.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/ClosetRules.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

using Closet = UserGarmentsDataObject;
using Tier = ClosetValueTierDataObject;
using Levels = std::map<std::int32_t, std::int32_t>;

// Shared by the saving and the loading of advice lists, so both must use it. The two storage calls
// take their arguments in different orders: saving passes the event id before the prefix, loading
// the prefix before the id.
constexpr const char* kAdviceListPrefix = "adviceImgList";

// Turns the tiers' lists of items into a map from item to level; the member pointer picks the hair
// or the makeup list. A tier of level 4 that lists 10 and 11 gives 10→4 and 11→4. An item listed
// in two tiers keeps the level of the tier read last.
Levels readUnlockLevels(std::vector<std::int32_t> Tier::*items)
{
    Levels levels;
    for (const Tier* tier : readModels<Tier>()) {
        for (const std::int32_t id : tier->*items)
            levels[id] = tier->closetLevel;
    }
    return levels;
}

std::map<std::string, std::int32_t> findBlackHair(const Closet& closet)
{
    std::vector<std::int32_t> ids;
    for (const auto& locked : closet.lockedHair)
        ids.push_back(locked.id);
    // Unlocked hair is added after locked hair, so where two black items share a name the unlocked
    // one overwrites the other in the map.
    ids.insert(ids.end(), closet.unlockedHair.begin(), closet.unlockedHair.end());

    std::map<std::string, std::int32_t> byName;
    for (const std::int32_t id : ids) {
        if (const auto catalogue = readGarments(id); catalogue && catalogue->getSecondaryTitle(id) == "Black")
            byName[std::string(catalogue->getName(id))] = id;
    }
    return byName;
}

// Empty slots in a look are null and are skipped, so the result can be shorter than the look.
std::vector<std::int32_t> idsOf(const std::vector<Garment*>& look)
{
    std::vector<std::int32_t> ids;
    for (const Garment* garment : look) {
        if (garment)
            ids.push_back(garment->id);
    }
    return ids;
}

} // namespace

void HudTopLayout::setUserGarmentDataID(std::int32_t id)
{
    // Cleared before the check for an empty closet, so that a player without garments does not
    // keep the former counts.
    closet_.seasonCounts.clear();
    wardrobe.garmentDataId = id;
    const std::vector<std::int32_t> owned = readField(id, &Closet::garments);
    if (owned.empty())
        return;

    filterData().addUnowrnFilterData(id);
    for (const std::int32_t garmentId : owned) {
        const std::string season = GarmentManager::getGarmentSeasonKey(garmentId);
        // Counts go by season, then by filter type: two garments alike in both give 2. A garment
        // without a catalogue is left out.
        if (const auto catalogue = readGarments(garmentId))
            ++closet_.seasonCounts[season][std::string(catalogue->getUserFilterType(garmentId))];
    }
}

int HudTopLayout::getUserGarmentCountByType(const std::string& type) const
{
    // The total is read from the closet itself, under the lock because the pointer leads into the
    // cache. Other types come from the counts made by setUserGarmentDataID, so they are as old as
    // its last call.
    if (type == "Total") {
        const ModelsCacheReadLock lock;
        const Closet* closet = getUserGarments();
        return closet ? static_cast<int>(closet->garments.size()) : 0;
    }
    // Year and season joined by a space, as in "2021 Spring".
    const std::string currentKey =
        StringUtil::format("%d %s", readField(&GameDataObject::currentYear), readField(&GameDataObject::currentSeason));
    return countInSeasons(closet_.seasonCounts, type, filterData().getCurrentSeasonKey(), currentKey);
}

std::int32_t HudTopLayout::getBlackIdForHairName(const std::string& name)
{
    // Filled on the first request and kept until clearClosetLookups. A search that finds no black
    // hair leaves the map empty, so the next call searches again. An unknown name gives 0.
    if (closet_.blackHairIds.empty()) {
        const ModelsCacheReadLock lock;
        if (const Closet* closet = getUserGarments())
            closet_.blackHairIds = findBlackHair(*closet);
    }
    const auto found = closet_.blackHairIds.find(name);
    return found != closet_.blackHairIds.end() ? found->second : 0;
}

int HudTopLayout::getHairMakeUpLevel(bool hair, bool makeup, std::int32_t garmentId)
{
    // Hair decides which cache is used, even when makeup is set too. With hair set, item 7 in a
    // tier of level 3 makes the first call read the tiers and return 3; the second finds it in the
    // cache. With neither flag set, both caches are emptied and the result is 0.
    Levels& levels = hair ? closet_.hairLevels : closet_.makeupLevels;
    if ((hair || makeup) && levels.contains(garmentId))
        return levels[garmentId];
    if (hair && makeup && !closet_.hairLevels.empty() && closet_.makeupLevels.contains(garmentId))
        return closet_.makeupLevels[garmentId];

    // An item that a filled cache lacks may belong to a tier that has arrived since.
    if (!levels.empty() || (!hair && !makeup)) {
        // Both caches go, since new tiers would make either out of date, though just the chosen
        // one is refilled below. An item that no tier lists causes this reread on each request.
        closet_.hairLevels.clear();
        closet_.makeupLevels.clear();
    }
    if (hair || makeup)
        levels = readUnlockLevels(hair ? &Tier::hair : &Tier::makeup);
    const auto found = levels.find(garmentId);
    return found != levels.end() ? found->second : 0;
}

void HudTopLayout::clearClosetLookups()
{
    // The season counts stay: setUserGarmentDataID rebuilds them.
    closet_.blackHairIds.clear();
    closet_.hairLevels.clear();
    closet_.makeupLevels.clear();
}

void HudTopLayout::updateClanClosetValueBy(int delta)
{
    if (!isFeatureOn(Feature::ClanBorrow) || delta <= 0 || !readModel<UserDataObject>(getCachedUserID()))
        return;

    const std::int32_t clanId = readField(getCachedUserID(), &UserDataObject::clanId);
    std::int32_t before = 0;
    // The exchange stores the new value and hands back the old one: 1000 with a delta of 50 leaves
    // 1050 in the model and 1000 in before. If the clan's model is absent, before stays 0 and the
    // banner runs from 0 to the delta.
    if (const auto clan = writeModel<ClanDataObject>(clanId))
        before = std::exchange(clan->closetValue, clan->closetValue + delta);
    // The dressing room holds its own copy of the value, which has to follow the model.
    if (auto* room = sceneStack().currentSceneAs<BaseDressScene>())
        room->clan.closetValue = before + delta;

    showBanner({.title = localized("notification_title_clan_closet_value"),
                .type = NotificationData::Type::Reward,
                .oldValue = before,
                .newValue = before + delta,
                .reward = NotificationData::Reward::ClanClosetValue});
}

float HudTopLayout::calculateBonusNum(float divisor, float cap, const std::vector<Garment*>& look, std::int64_t,
                                      std::int32_t viewedId) const
{
    // Without the game model or the player's closet there is nothing to compare the look with, and
    // the bonus is 0.
    const auto game = readModel<GameDataObject>();
    const Closet* closet = game ? getUserGarments() : nullptr;
    if (!closet)
        return 0;
    return unwornBonus(describeLook(idsOf(look), *closet, viewedId),
                       {divisor, cap, game->borrowedNewItemsBonusCap, game->unwornBonusMultipliers});
}

float HudTopLayout::calculateSeasonNum(float percentCap, const std::vector<Garment*>& look, std::int64_t eventId,
                                       std::int32_t viewedId) const
{
    const auto game = readModel<GameDataObject>();
    const auto event = readModel<EventDataObject>(eventId);
    // Game, event and closet must all be present, or the bonus is 0. The event supplies the two
    // pairs of year and collection that the look is judged against.
    const Closet* closet = game && event ? getUserGarments() : nullptr;
    if (!closet)
        return 0;
    return seasonBonus(describeLook(idsOf(look), *closet, viewedId),
                       {.percentCap = percentCap,
                        .borrowedPriceCap = game->borrowedSeasonBonusCap,
                        .primary = {event->year, event->collection},
                        .secondary = {event->secondaryYear, event->secondaryCollection}});
}

void HudTopLayout::saveAdviceEventImgList(std::int64_t eventId)
{
    const auto list = adviceEventImgList.find(eventId);
    // An event with no list is saved as an empty text. Names are joined by commas, so a name must
    // not contain one.
    const std::string text = list != adviceEventImgList.end() ? StringUtil::join(list->second, ",") : std::string();
    saveLocalData(text, std::to_string(eventId), kAdviceListPrefix, true);
}

void HudTopLayout::loadAdviceEventImgList(std::int64_t eventId)
{
    auto& names = adviceEventImgList[eventId];
    names = StringUtil::split(loadLocalData(kAdviceListPrefix, std::to_string(eventId), true), ",");
    // An empty text splits into a single empty name, which is dropped so that the list ends up
    // empty. Reading the last name relies on the split returning at least one piece.
    if (names.back().empty())
        names.pop_back();
}

} // namespace velloquin
