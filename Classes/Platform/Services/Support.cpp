/*
 * Gathers the player's spending tier, tags and profile from the cached models and hands them to
 * the support desk and the segmentation service. Both draw on one tier table, so they agree on the
 * level while each gets its own name for it. Values are read afresh at each call, so a change in
 * the models reaches a service only when its function is called again.
 */
#include "Platform/Services/Support.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Platform/Jni/Activity.h"
#include "Platform/PlatformHost.h"
#include "Utilities/StringUtil.h"

#include <ctime>
#include <iterator>

namespace velloquin {
namespace {

/// What the two services call a level of spending.
struct SpendingTier {
    // The defaults describe an unknown tier: no names, and not counted as having paid.
    const char* supportType = "";
    const char* segmentationTag = "";
    bool hasPaid = false;
};

// The position in the table is the level itself, so reordering the rows would change players'
// tiers.
constexpr SpendingTier kSpendingTiers[] = {
    {"Non-spender", "non_payer", false},
    {"Twinkle", "twinkle", true},
    {"star", "star", true},
    {"Super Star", "super_star", true},
};

int32_t playerId()
{
    return PlatformHost::current().cachedUserID();
}

SpendingTier playerTier()
{
    // The fallback of -1 lies outside the table. Level 2 gives "star", while -1 or 4 gives the
    // unknown tier.
    const int32_t level = readField(playerId(), &UserDataObject::isw, -1);
    return level >= 0 && level < std::ssize(kSpendingTiers) ? kSpendingTiers[level] : SpendingTier{};
}

std::string trueOrFalse(bool value)
{
    return value ? "true" : "false";
}

std::string unlessZero(int32_t number)
{
    return number == 0 ? "" : std::to_string(number);
}

// Uses the device's time zone. For 5 March 2024 the month is 2, counted from zero, and the year
// 124, counted from 1900, which gives "03/05/24".
std::string localDate(const std::string& secondsSince1970)
{
    const std::time_t time = StringUtil::convert<long long>(secondsSince1970);
    std::tm local{};
    if (secondsSince1970.empty() || !localtime_r(&time, &local))
        return {};
    return StringUtil::format("%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
}

} // namespace

std::string getHelpshiftUserType()
{
    return playerTier().supportType;
}

std::string getHelpshiftUserTags()
{
    std::string tags = getHelpshiftUserType();
    // The comma depends on what has been gathered so far: "star" with tags a and b gives
    // "star,a,b", and an unknown tier gives "a,b" with no leading comma.
    for (const std::string& tag : readField(playerId(), &UserDataObject::tags))
        tags += tags.empty() ? tag : "," + tag;
    return tags;
}

void addHelpshiftTag(const std::string& tags)
{
    android_addHelpshiftTag(tags);
    android_addHelpshiftLanguage(PlatformHost::current().selectedLanguageCode());
}

void processHelpshiftTags()
{
    // Tags and language go out even without the user's model; the name, id and e-mail address need
    // it.
    addHelpshiftTag(getHelpshiftUserTags());
    if (const auto user = readModel<UserDataObject>(playerId()))
        android_setHSUserInfo(user->userName, std::to_string(playerId()),
                              readField(playerId(), &UserDetailsDataObject::userEmail));
}

void showFaq()
{
    processHelpshiftTags();
    android_showFaq(playerTier().hasPaid);
}

void logoutFromHelpShift()
{
    android_clearHSUserInfo();
    android_helpshiftLogout();
}

void batchTagging()
{
    const auto user = readModel<UserDataObject>(playerId());
    if (!user)
        return;
    // A missing closet model is sent as empty text, which keeps "not known" apart from "false" for
    // an empty closet.
    const auto closet = readModel<UserGarmentsDataObject>(playerId());
    android_batchTagging(std::to_string(playerId()), closet ? trueOrFalse(!closet->garments.empty()) : "",
                         playerTier().segmentationTag, trueOrFalse(user->clanId != 0),
                         StringUtil::join(user->tags, ","), localDate(user->installTime), unlessZero(user->closetValue),
                         unlessZero(user->closetLevel));
}

void clearBatchAttribute()
{
    android_clearBatch();
}

} // namespace velloquin
