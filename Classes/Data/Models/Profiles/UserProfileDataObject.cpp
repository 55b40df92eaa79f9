/*
 * Maps the JSON keys of a player's public profile to members through one constant table.
 */
#include "Data/Models/Profiles/UserProfileDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

// A new member needs a row here as well as its declaration, since this class has no other code
// that reads JSON.
std::span<const ModelField> UserProfileDataObject::fields() const
{
    // The rows are built at compile time and never change, so threads can read them at once
    // without a lock. "id" and "user_id" are separate rows for separate members: setting one does
    // not change the other.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"user_id", &Self::userId},
        {"user_name", &Self::userName},
        {"user_photo", &Self::userPhoto},
        {"user_photo_version", &Self::userPhotoVersion},
        {"user_likes", &Self::userLikes},
        {"user_closet_value", &Self::userClosetValue},
        {"user_seasonal_closet_value", &Self::userSeasonalClosetValue},
        {"closet_level", &Self::closetLevel},
        {"user_outfit_count", &Self::userOutfitCount},
        {"user_style_rating", &Self::userStyleRating},
        {"user_style_stars", &Self::userStyleStars},
        {"user_career_stars", &Self::userCareerStars},
        {"user_friends_count", &Self::userFriendsCount},
        {"user_facebook_id", &Self::userFacebookId},
        {"user_sub_loc", &Self::userSubLoc},
        {"card_id", &Self::cardId},
        {"clan_id", &Self::clanId},
        {"clan_profile_name", &Self::clanProfileName},
        {"clan_profile_sub_title", &Self::clanProfileSubTitle},
        {"clan_lend_count", &Self::clanLendCount},
        {"last_event_entered", &Self::lastEventEntered},
    };
    return kFields;
}

} // namespace velloquin
